#pragma once
// The report model: a plain description of a band report (page, bands,
// elements, aggregates, variables). It holds no data and no behaviour beyond
// small builders, so that a template file or a designer can read and write it
// field by field. All lengths are millimetres; element positions are relative
// to the top-left corner of their band (or of their column cell).
//
// Texts are templates: literal text with references in brackets.
//   [FIELD]            a field of the band's row (sub-detail source first, then master)
//   [source.FIELD]     a field of a named source (its current row)
//   [FIELD|#,0.00]     the same with its own display format
//   [Page] [Pages]     page number and page count ("Página [Page] de [Pages]")
//   [Date] [Time]      date and time of printing; [Line] detail row number
//   [Title]            the report title
//   [name]             an aggregate or a report variable of that name, or a
//                      value answered by the caller's value request
//   [[                 a literal "["
// Names compare without regard to case. A reference nobody answers stays in
// the text as written, so that a misspelt name shows on paper.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantHash>

namespace qel::report {

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font &, const Font &) = default;
};
size_t qHash(const Font &font, size_t seed = 0);

// Lines drawn on the sides of an element's rectangle.
struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;
    bool any() const { return left || top || right || bottom; }
    static Frame all(double width = 0.2) { return {true, true, true, true, width}; }
};

enum class ElementKind { Text, Line, Box, Picture, Barcode };
enum class BarcodeType { Ean13, Code128, Interleaved2of5 };
enum class PictureFit { Stretch, KeepAspect };

struct Element {
    ElementKind kind = ElementKind::Text;
    QRectF rect;
    // Text: the template. Picture: a template giving a file path or a blob
    // field (QByteArray). Barcode: a template giving the data to encode.
    QString text;
    QString displayFormat; // numbers: formatFloat pattern ("#,0.00", "R$ #,0.00", "0000")
    Font font;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool stretch = false; // the element (and its band) grows to fit the wrapped text
    Frame frame;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    double lineWidth = 0.2; // Line and Box
    BarcodeType barcode = BarcodeType::Code128;
    bool barcodeText = true; // human-readable text under the bars
    PictureFit fit = PictureFit::KeepAspect;
    QString printWhen; // template; the element is left out when it gives "", "0" or zero
    // Text: degrees counter-clockwise, 0, 90 (reads upwards) or 270 (reads
    // downwards); the text is laid out along the rectangle's height.
    int rotation = 0;

    static Element textAt(double x, double y, double w, double h, const QString &text);
    static Element line(double x1, double y1, double x2, double y2, double width = 0.2);
    static Element box(double x, double y, double w, double h, double width = 0.2);
    static Element picture(double x, double y, double w, double h, const QString &source);
    static Element barcodeAt(double x, double y, double w, double h, BarcodeType type, const QString &data);

    Element &format(const QString &pattern) { displayFormat = pattern; return *this; }
    Element &alignRight() { align = Align::Right; return *this; }
    Element &alignCenter() { align = Align::Center; return *this; }
    Element &middle() { valign = VAlign::Middle; return *this; }
    Element &bold(bool on = true) { font.bold = on; return *this; }
    Element &size(double points) { font.pointSize = points; return *this; }
    Element &wrap(bool grow = true) { wordWrap = true; stretch = grow; return *this; }
    Element &framed(Frame f = Frame::all()) { frame = f; return *this; }
    Element &when(const QString &condition) { printWhen = condition; return *this; }
    Element &rotated(int degrees) { rotation = normalRotation(degrees); return *this; }
    // 90 and 270 as given (or reached by whole turns); anything else is 0.
    static int normalRotation(int degrees);
};

enum class BandKind {
    Title,           // once, on the first page, below the page header
    PageHeader,      // top of every page (printOnFirstPage decides the first)
    ColumnHeader,    // every page, below the page header (and the title)
    GroupHeader,     // when the group key of its level changes
    Detail,          // once per master row
    SubDetailHeader, // before the rows of a sub-detail (parent = the sub-detail)
    SubDetail,       // once per row of a further source linked to the master row
    SubDetailFooter, // after the rows of a sub-detail (parent = the sub-detail)
    GroupFooter,     // when its group ends (fields of the group's last row)
    Summary,         // once, after the last row
    PageFooter,      // bottom of every page (printOnLastPage decides the last)
    Child            // right after its parent band, whenever the parent prints
};

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 5;
    QList<Element> elements;

    int groupLevel = 0;     // GroupHeader/GroupFooter: 0 is the outermost group
    QString groupKey;       // GroupHeader: template, e.g. "[COD_GRUPO]"
    QString dataSource;     // SubDetail: the name of its source
    QString masterField;    // SubDetail link: rows whose detailField equals the
    QString detailField;    //   master row's masterField; empty = all rows
    QString parent;         // Child, SubDetailHeader, SubDetailFooter: the band they belong to

    bool keepTogether = false;    // Detail: with its children and sub-details on one page
    bool newPageBefore = false;   // GroupHeader: each group starts a page
    bool atBottom = false;        // Summary: placed at the foot of the last page
    bool printOnFirstPage = true; // PageHeader/PageFooter
    bool printOnLastPage = true;  // PageHeader/PageFooter
    QString printWhen;            // template; the band is left out when it gives "", "0" or zero

    Band &add(const Element &element) { elements.append(element); return *this; }
};

enum class AggregateFunction { Sum, Count, Average, Minimum, Maximum };
enum class AggregateReset { Report, Page, Group, MasterRow };

// A running value over the rows of a band, referenced by name in texts.
struct Aggregate {
    QString name;
    AggregateFunction function = AggregateFunction::Sum;
    QString field;     // the field summed; Count with no field counts rows
    QString band;      // the band whose rows count; empty = the master detail
    AggregateReset reset = AggregateReset::Report;
    int groupLevel = 0; // reset Group: the level whose header restarts it
};

enum class PaperSize { A4, Letter, Custom };
enum class ColumnOrder { AcrossThenDown, DownThenAcross };

struct Page {
    PaperSize paper = PaperSize::A4;
    double width = 210, height = 297; // Custom paper, as given (portrait sense)
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int columns = 1;       // detail cells across the page (labels)
    double columnGap = 0;
    ColumnOrder columnOrder = ColumnOrder::AcrossThenDown;
    int copiesAcross = 1;  // the page is cut in equal parts, each printing the same content

    QSizeF size() const; // the sheet, orientation applied
    static Page custom(double width, double height);
};

struct Report {
    QString title;
    Page page;
    QList<Band> bands;
    QList<Aggregate> aggregates;
    QVariantHash variables; // run-time labels and values ("Periodo", "IMAGEM"...)
    int copies = 1;         // copies a printer makes (preset in the print dialog); not kept in templates

    Band &addBand(BandKind kind, double height, const QString &name = {});
    Aggregate &addAggregate(const QString &name, AggregateFunction function, const QString &field,
                            AggregateReset reset = AggregateReset::Report, int groupLevel = 0);
};

} // namespace qel::report

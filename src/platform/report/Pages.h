#pragma once
// Rendered pages: what the engine places, in millimetres from the sheet's
// top-left corner. Every output (preview, printer, PDF, spreadsheet, rich
// text, images, the text dump, dot-matrix text) draws from these.

#include "platform/report/Barcode.h"
#include "platform/report/ReportModel.h"

#include <QImage>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

namespace qel::report {

enum class PrimitiveKind { Text, Line, Box, Image, Barcode };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QRectF rect;
    QString text;          // Text: as printed
    QVariant value;        // Text: the raw value when the text is one single reference (spreadsheet cells)
    QString displayFormat; // the format that value was printed with
    Font font;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    int rotation = 0;      // Text: Element::rotation
    Frame frame;
    QColor color = Qt::black;
    QColor background;
    double lineWidth = 0.2;
    QImage image;          // Image
    PictureFit fit = PictureFit::KeepAspect;
    std::shared_ptr<const BarcodeShape> barcode; // Barcode
};

// One printed band, with what it placed; the spreadsheet export reads the
// band kinds to tell detail rows from headers and sums.
struct PlacedBand {
    BandKind kind = BandKind::Detail;
    int groupLevel = 0;
    QString name;
    QRectF rect;
    QList<Primitive> items;
};

struct RenderedPage {
    int number = 0;
    QSizeF size; // mm
    QList<PlacedBand> bands;
};

// Progress of a long job: pages done and the total (0 while unknown).
// Returning false cancels the job.
using Progress = std::function<bool(int done, int total)>;

// Receives pages one at a time, so that long exports never hold them all.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual bool begin(const Report &report, int pageCount) { Q_UNUSED(report); Q_UNUSED(pageCount); return true; }
    virtual bool addPage(const RenderedPage &page) = 0; // false: stop (error or cancel)
    virtual bool finish() { return true; }
    QString errorString() const { return m_error; }

protected:
    QString m_error;
};

// All pages in memory: the preview's copy, from which it prints and exports.
struct PageList {
    QString title;
    QList<RenderedPage> pages;
    Report report; // the model the pages came from (column layout of exports)
};

class PageListSink : public PageSink {
public:
    explicit PageListSink(PageList &target) : m_target(target) {}
    bool begin(const Report &report, int pageCount) override;
    bool addPage(const RenderedPage &page) override;

private:
    PageList &m_target;
};

// Feeds stored pages to another sink (export from the preview).
bool replay(const PageList &pages, PageSink &sink, const Progress &progress = {});

} // namespace qel::report

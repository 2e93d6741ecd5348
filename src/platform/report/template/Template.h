#pragma once
// Report templates: a band report (ReportModel.h) with the variables it
// declares, kept in files of our own XML format. Version 1:
//
//   <qel-report version="1">
//     <title>Texto do título</title>
//     <page paper="A4|Letter|Custom" width="210" height="297"
//           orientation="portrait|landscape" margin-left="10" margin-top="10"
//           margin-right="10" margin-bottom="10" columns="1" column-gap="0"
//           column-order="across|down" copies-across="1"/>
//     <variables>
//       <variable name="PERIODO" type="text|integer|number|date|boolean">default</variable>
//     </variables>
//     <sums>
//       <sum name="TotalGrupo" function="sum|count|average|minimum|maximum"
//            field="VALOR" band="" reset="report|page|group|row" group-level="0"/>
//     </sums>
//     <bands>
//       <band kind="title|page-header|column-header|group-header|detail|
//                   sub-detail-header|sub-detail|sub-detail-footer|group-footer|
//                   summary|page-footer|child"
//             name="" height="5" dataset="" group-level="0" group-key="[FIELD]"
//             master-field="" detail-field="" parent="" keep-together="false"
//             new-page-before="false" at-bottom="false" first-page="true"
//             last-page="true" print-when="">
//         <text x="0" y="0" w="30" h="5" format="#,0.00" align="left|center|right"
//               valign="top|middle|bottom" wrap="false" stretch="false"
//               font="Arial" size="10" bold="false" italic="false" underline="false"
//               frame="ltrb" frame-width="0.2" color="#000000" background="#ffffff"
//               print-when="">Cliente: [NOME_CLI]</text>
//         <line x1="0" y1="0" x2="190" y2="0" width="0.2" color="#000000"/>
//         <box x="0" y="0" w="50" h="20" width="0.2"/>
//         <picture x="0" y="0" w="30" h="20" fit="keep-aspect|stretch">[IMAGEM]</picture>
//         <barcode x="0" y="0" w="50" h="12" type="ean13|code128|interleaved2of5"
//                  human-readable="true">[CODIGO_BARRA]</barcode>
//       </band>
//     </bands>
//   </qel-report>
//
// Lengths are millimetres; attributes left out take the defaults shown. The
// first detail band reads the dataset it names; sub-detail bands read theirs.
// Data bands without a detail band each print once, in their order. In the
// title, page header and column header, fields of the detail's dataset read
// its first row (those bands print before any row). Full description:
// docs/TEMPLATES.md.
//
// Texts hold literal text and bracketed parts:
//   [FIELD] [dataset.FIELD] [Variable] [Page] [Pages] [Date] [Time] [Line]
//   [TotalGrupo]                 a sum declared under <sums> (running total)
//   [expression]                 see Expression.h: IIF(VALOR > 0, 'Sim', 'Não'),
//                                QUANT * VALOR, UpperCase(NOME_CLI) + ' - ' + CIDADE_CLI
//   [anything|#,0.00]            the value with a display format
//   [[                           a literal "["
// A bracket that is neither a name nor an expression prints as written:
// templates carry no script.

#include "platform/report/ReportModel.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace qel::report {

struct TemplateVariable {
    QString name;
    QVariant defaultValue; // QString, qint64, double, QDate or bool
    friend bool operator==(const TemplateVariable &, const TemplateVariable &) = default;
};

struct Template {
    Report report;
    QList<TemplateVariable> variables;

    // The designer's empty report: A4 portrait, 10 mm margins, Arial 10.
    static Template empty();
    static Font defaultFont();

    const TemplateVariable *variable(const QString &name) const; // case-insensitive
};

bool operator==(const Template &a, const Template &b);
bool operator==(const Element &a, const Element &b);
bool operator==(const Band &a, const Band &b);
bool operator==(const Page &a, const Page &b);
bool operator==(const Aggregate &a, const Aggregate &b);
bool operator==(const Frame &a, const Frame &b);

inline const char *kTemplateRoot = "qel-report";
inline constexpr int kTemplateVersion = 1;

// What a template file may hold; a file beyond these is refused with a
// message, never read into a report that would exhaust the machine. Lengths
// (millimetres) and counts outside their ranges are refused the same way.
inline constexpr qint64 kMaxTemplateBytes = 8 * 1024 * 1024;
inline constexpr int kMaxTemplateElements = 20000; // XML elements
inline constexpr int kMaxTemplateDepth = 32;       // XML nesting
inline constexpr double kMaxTemplateLength = 10000; // mm
inline constexpr int kMaxTemplateColumns = 100;    // columns and copies across
inline constexpr int kMaxTemplateGroupLevel = 50;

QByteArray templateToXml(const Template &t);

// The size, element count and nesting checked before a file is read; false
// with the reason in `error`.
bool templateWithinLimits(const QByteArray &xml, QString *error);

// Reads our format; false with the reason in `error` for anything else
// (another XML root, a later version, not XML at all, beyond the limits).
bool templateFromXml(const QByteArray &xml, Template &out, QString *error);

// Writes atomically, creating the folder when it is missing; "" on success,
// otherwise the message to show.
QString saveTemplate(const Template &t, const QString &path);

// Names of the kinds as written in the files.
QString bandKindName(BandKind kind);
std::optional<BandKind> bandKindFromName(const QString &name);

} // namespace qel::report

#include "platform/report/template/Template.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace qel::report {

Font Template::defaultFont()
{
    Font f;
    f.family = QStringLiteral("Arial");
    f.pointSize = 10;
    return f;
}

Template Template::empty()
{
    Template t;
    t.report.page = Page(); // A4 portrait, 10 mm margins
    return t;
}

const TemplateVariable *Template::variable(const QString &name) const
{
    for (const TemplateVariable &v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

bool operator==(const Frame &a, const Frame &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.width == b.width;
}

bool operator==(const Element &a, const Element &b)
{
    return a.kind == b.kind && a.rect == b.rect && a.text == b.text && a.displayFormat == b.displayFormat
           && a.font == b.font && a.align == b.align && a.valign == b.valign && a.wordWrap == b.wordWrap
           && a.stretch == b.stretch && a.frame == b.frame && a.color == b.color && a.background == b.background
           && a.lineWidth == b.lineWidth && a.barcode == b.barcode && a.barcodeText == b.barcodeText
           && a.fit == b.fit && a.printWhen == b.printWhen && a.rotation == b.rotation;
}

bool operator==(const Band &a, const Band &b)
{
    return a.kind == b.kind && a.name == b.name && a.height == b.height && a.elements == b.elements
           && a.groupLevel == b.groupLevel && a.groupKey == b.groupKey && a.dataSource == b.dataSource
           && a.masterField == b.masterField && a.detailField == b.detailField && a.parent == b.parent
           && a.keepTogether == b.keepTogether && a.newPageBefore == b.newPageBefore && a.atBottom == b.atBottom
           && a.printOnFirstPage == b.printOnFirstPage && a.printOnLastPage == b.printOnLastPage
           && a.printWhen == b.printWhen;
}

bool operator==(const Page &a, const Page &b)
{
    return a.paper == b.paper && a.width == b.width && a.height == b.height && a.landscape == b.landscape
           && a.marginLeft == b.marginLeft && a.marginTop == b.marginTop && a.marginRight == b.marginRight
           && a.marginBottom == b.marginBottom && a.columns == b.columns && a.columnGap == b.columnGap
           && a.columnOrder == b.columnOrder && a.copiesAcross == b.copiesAcross;
}

bool operator==(const Aggregate &a, const Aggregate &b)
{
    return a.name == b.name && a.function == b.function && a.field == b.field && a.band == b.band
           && a.reset == b.reset && a.groupLevel == b.groupLevel;
}

bool operator==(const Template &a, const Template &b)
{
    return a.report.title == b.report.title && a.report.page == b.report.page && a.report.bands == b.report.bands
           && a.report.aggregates == b.report.aggregates && a.report.variables == b.report.variables
           && a.variables == b.variables;
}

namespace {

template <typename E>
struct Names {
    E value;
    const char *name;
};

const Names<BandKind> kBandKinds[] = {
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "page-header"},
    {BandKind::ColumnHeader, "column-header"},
    {BandKind::GroupHeader, "group-header"},
    {BandKind::Detail, "detail"},
    {BandKind::SubDetailHeader, "sub-detail-header"},
    {BandKind::SubDetail, "sub-detail"},
    {BandKind::SubDetailFooter, "sub-detail-footer"},
    {BandKind::GroupFooter, "group-footer"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "page-footer"},
    {BandKind::Child, "child"},
};
const Names<Align> kAligns[] = {{Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}};
const Names<VAlign> kVAligns[] = {{VAlign::Top, "top"}, {VAlign::Middle, "middle"}, {VAlign::Bottom, "bottom"}};
const Names<PaperSize> kPapers[] = {{PaperSize::A4, "A4"}, {PaperSize::Letter, "Letter"}, {PaperSize::Custom, "Custom"}};
const Names<ColumnOrder> kOrders[] = {{ColumnOrder::AcrossThenDown, "across"}, {ColumnOrder::DownThenAcross, "down"}};
const Names<BarcodeType> kBarcodes[] = {
    {BarcodeType::Ean13, "ean13"}, {BarcodeType::Code128, "code128"}, {BarcodeType::Interleaved2of5, "interleaved2of5"}};
const Names<PictureFit> kFits[] = {{PictureFit::KeepAspect, "keep-aspect"}, {PictureFit::Stretch, "stretch"}};
const Names<AggregateFunction> kFunctions[] = {
    {AggregateFunction::Sum, "sum"}, {AggregateFunction::Count, "count"}, {AggregateFunction::Average, "average"},
    {AggregateFunction::Minimum, "minimum"}, {AggregateFunction::Maximum, "maximum"}};
const Names<AggregateReset> kResets[] = {
    {AggregateReset::Report, "report"}, {AggregateReset::Page, "page"}, {AggregateReset::Group, "group"},
    {AggregateReset::MasterRow, "row"}};
const Names<ElementKind> kElements[] = {
    {ElementKind::Text, "text"}, {ElementKind::Line, "line"}, {ElementKind::Box, "box"},
    {ElementKind::Picture, "picture"}, {ElementKind::Barcode, "barcode"}};

template <typename E, size_t N>
QString nameOf(const Names<E> (&table)[N], E value)
{
    for (const auto &entry : table)
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    return QString::fromLatin1(table[0].name);
}

template <typename E, size_t N>
E valueOf(const Names<E> (&table)[N], QStringView name, E fallback)
{
    for (const auto &entry : table)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    return fallback;
}

QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString boolText(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString colorText(const QColor &c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

class Writer {
public:
    explicit Writer(QByteArray *out) : x(out) { x.setAutoFormatting(true); x.setAutoFormattingIndent(2); }

    void write(const Template &t)
    {
        x.writeStartDocument();
        x.writeStartElement(QLatin1String(kTemplateRoot));
        x.writeAttribute(QStringLiteral("version"), QString::number(kTemplateVersion));
        if (!t.report.title.isEmpty())
            x.writeTextElement(QStringLiteral("title"), t.report.title);
        writePage(t.report.page);
        if (!t.variables.isEmpty()) {
            x.writeStartElement(QStringLiteral("variables"));
            for (const TemplateVariable &v : t.variables)
                writeVariable(QStringLiteral("variable"), v.name, v.defaultValue);
            x.writeEndElement();
        }
        if (!t.report.variables.isEmpty()) {
            // Fixed values given in code (rare): kept so a saved model loads back the same.
            x.writeStartElement(QStringLiteral("constants"));
            QStringList keys = t.report.variables.keys();
            keys.sort();
            for (const QString &k : keys)
                writeVariable(QStringLiteral("constant"), k, t.report.variables.value(k));
            x.writeEndElement();
        }
        if (!t.report.aggregates.isEmpty()) {
            x.writeStartElement(QStringLiteral("sums"));
            for (const Aggregate &a : t.report.aggregates) {
                x.writeStartElement(QStringLiteral("sum"));
                x.writeAttribute(QStringLiteral("name"), a.name);
                x.writeAttribute(QStringLiteral("function"), nameOf(kFunctions, a.function));
                if (!a.field.isEmpty())
                    x.writeAttribute(QStringLiteral("field"), a.field);
                if (!a.band.isEmpty())
                    x.writeAttribute(QStringLiteral("band"), a.band);
                x.writeAttribute(QStringLiteral("reset"), nameOf(kResets, a.reset));
                if (a.groupLevel != 0)
                    x.writeAttribute(QStringLiteral("group-level"), QString::number(a.groupLevel));
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeStartElement(QStringLiteral("bands"));
        for (const Band &b : t.report.bands)
            writeBand(b);
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndDocument();
    }

private:
    void attr(const char *name, const QString &value) { x.writeAttribute(QLatin1String(name), value); }
    void attr(const char *name, double value) { attr(name, number(value)); }
    void flag(const char *name, bool value, bool byDefault)
    {
        if (value != byDefault)
            attr(name, boolText(value));
    }

    void writeVariable(const QString &tag, const QString &name, const QVariant &value)
    {
        x.writeStartElement(tag);
        x.writeAttribute(QStringLiteral("name"), name);
        QString type = QStringLiteral("text"), text = value.toString();
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
            type = QStringLiteral("integer");
            break;
        case QMetaType::Double: case QMetaType::Float:
            type = QStringLiteral("number");
            text = number(value.toDouble());
            break;
        case QMetaType::QDate:
            type = QStringLiteral("date");
            text = value.toDate().toString(Qt::ISODate);
            break;
        case QMetaType::Bool:
            type = QStringLiteral("boolean");
            text = boolText(value.toBool());
            break;
        default:
            break;
        }
        x.writeAttribute(QStringLiteral("type"), type);
        x.writeCharacters(text);
        x.writeEndElement();
    }

    void writePage(const Page &p)
    {
        x.writeStartElement(QStringLiteral("page"));
        attr("paper", nameOf(kPapers, p.paper));
        if (p.paper == PaperSize::Custom) {
            attr("width", p.width);
            attr("height", p.height);
        }
        attr("orientation", p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        attr("margin-left", p.marginLeft);
        attr("margin-top", p.marginTop);
        attr("margin-right", p.marginRight);
        attr("margin-bottom", p.marginBottom);
        if (p.columns != 1)
            attr("columns", QString::number(p.columns));
        if (p.columnGap != 0)
            attr("column-gap", p.columnGap);
        if (p.columnOrder != ColumnOrder::AcrossThenDown)
            attr("column-order", nameOf(kOrders, p.columnOrder));
        if (p.copiesAcross != 1)
            attr("copies-across", QString::number(p.copiesAcross));
        x.writeEndElement();
    }

    void writeBand(const Band &b)
    {
        x.writeStartElement(QStringLiteral("band"));
        attr("kind", nameOf(kBandKinds, b.kind));
        if (!b.name.isEmpty())
            attr("name", b.name);
        attr("height", b.height);
        if (!b.dataSource.isEmpty())
            attr("dataset", b.dataSource);
        if (b.groupLevel != 0)
            attr("group-level", QString::number(b.groupLevel));
        if (!b.groupKey.isEmpty())
            attr("group-key", b.groupKey);
        if (!b.masterField.isEmpty())
            attr("master-field", b.masterField);
        if (!b.detailField.isEmpty())
            attr("detail-field", b.detailField);
        if (!b.parent.isEmpty())
            attr("parent", b.parent);
        flag("keep-together", b.keepTogether, false);
        flag("new-page-before", b.newPageBefore, false);
        flag("at-bottom", b.atBottom, false);
        flag("first-page", b.printOnFirstPage, true);
        flag("last-page", b.printOnLastPage, true);
        if (!b.printWhen.isEmpty())
            attr("print-when", b.printWhen);
        for (const Element &e : b.elements)
            writeElement(e);
        x.writeEndElement();
    }

    void writeElement(const Element &e)
    {
        const Element d; // defaults
        x.writeStartElement(nameOf(kElements, e.kind));
        if (e.kind == ElementKind::Line) {
            attr("x1", e.rect.left());
            attr("y1", e.rect.top());
            attr("x2", e.rect.right());
            attr("y2", e.rect.bottom());
        } else {
            attr("x", e.rect.x());
            attr("y", e.rect.y());
            attr("w", e.rect.width());
            attr("h", e.rect.height());
        }
        if (!e.displayFormat.isEmpty())
            attr("format", e.displayFormat);
        if (e.align != d.align)
            attr("align", nameOf(kAligns, e.align));
        if (e.valign != d.valign)
            attr("valign", nameOf(kVAligns, e.valign));
        flag("wrap", e.wordWrap, false);
        flag("stretch", e.stretch, false);
        if (e.rotation != 0)
            attr("rotation", double(e.rotation));
        if (e.font.family != d.font.family)
            attr("font", e.font.family);
        if (e.font.pointSize != d.font.pointSize)
            attr("size", e.font.pointSize);
        flag("bold", e.font.bold, false);
        flag("italic", e.font.italic, false);
        flag("underline", e.font.underline, false);
        if (e.frame.any()) {
            QString sides;
            if (e.frame.left) sides += u'l';
            if (e.frame.top) sides += u't';
            if (e.frame.right) sides += u'r';
            if (e.frame.bottom) sides += u'b';
            attr("frame", sides);
        }
        if (e.frame.width != d.frame.width)
            attr("frame-width", e.frame.width);
        if (e.color != d.color)
            attr("color", colorText(e.color));
        if (e.background.isValid())
            attr("background", colorText(e.background));
        if (e.lineWidth != d.lineWidth)
            attr("width", e.lineWidth);
        if (e.kind == ElementKind::Barcode || e.barcode != d.barcode)
            attr("type", nameOf(kBarcodes, e.barcode));
        flag("human-readable", e.barcodeText, true);
        if (e.fit != d.fit)
            attr("fit", nameOf(kFits, e.fit));
        if (!e.printWhen.isEmpty())
            attr("print-when", e.printWhen);
        if (!e.text.isEmpty())
            x.writeCharacters(e.text);
        x.writeEndElement();
    }

    QXmlStreamWriter x;
};

class Reader {
public:
    explicit Reader(const QByteArray &xml) : x(xml) {}

    bool read(Template &t, QString *error)
    {
        if (!x.readNextStartElement()) {
            fail(QStringLiteral("o arquivo não é um modelo de relatório"));
        } else if (x.name() != QLatin1String(kTemplateRoot)) {
            fail(QStringLiteral("o arquivo não é um modelo de relatório deste sistema (<%1>)").arg(x.name()));
        } else {
            bool ok = false;
            const int version = x.attributes().value(QStringLiteral("version")).toInt(&ok);
            if (!ok || version < 1 || version > kTemplateVersion)
                fail(QStringLiteral("versão de modelo não suportada: %1")
                         .arg(x.attributes().value(QStringLiteral("version"))));
            else
                readRoot(t);
        }
        if (m_error.isEmpty() && x.hasError())
            fail(QStringLiteral("XML inválido na linha %1: %2").arg(x.lineNumber()).arg(x.errorString()));
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return false;
        }
        return true;
    }

private:
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }
    QString text(const char *name) const { return x.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char *name) const { return x.attributes().hasAttribute(QLatin1String(name)); }
    double num(const char *name, double fallback, double minimum = -kMaxTemplateLength,
               double maximum = kMaxTemplateLength)
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = text(name).toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("número inválido em %1=\"%2\" (linha %3)").arg(QLatin1String(name), text(name)).arg(x.lineNumber()));
            return fallback;
        }
        if (!std::isfinite(v) || v < minimum || v > maximum) {
            fail(QStringLiteral("valor fora do limite em %1=\"%2\" (linha %3; de %4 a %5)")
                     .arg(QLatin1String(name), text(name))
                     .arg(x.lineNumber())
                     .arg(minimum)
                     .arg(maximum));
            return fallback;
        }
        return v;
    }
    int integer(const char *name, int fallback, int minimum, int maximum)
    {
        return int(num(name, fallback, minimum, maximum));
    }
    bool boolean(const char *name, bool fallback)
    {
        return has(name) ? text(name).compare(u"true", Qt::CaseInsensitive) == 0 || text(name) == u"1" : fallback;
    }

    void readRoot(Template &t)
    {
        t = Template();
        while (x.readNextStartElement()) {
            if (x.name() == u"title") {
                t.report.title = x.readElementText();
            } else if (x.name() == u"page") {
                readPage(t.report.page);
                x.skipCurrentElement();
            } else if (x.name() == u"variables") {
                while (x.readNextStartElement()) {
                    TemplateVariable v;
                    readVariable(v.name, v.defaultValue);
                    t.variables.append(v);
                }
            } else if (x.name() == u"constants") {
                while (x.readNextStartElement()) {
                    QString name;
                    QVariant value;
                    readVariable(name, value);
                    t.report.variables.insert(name, value);
                }
            } else if (x.name() == u"sums") {
                while (x.readNextStartElement()) {
                    Aggregate a;
                    a.name = text("name");
                    a.function = valueOf(kFunctions, text("function"), AggregateFunction::Sum);
                    a.field = text("field");
                    a.band = text("band");
                    a.reset = valueOf(kResets, text("reset"), AggregateReset::Report);
                    a.groupLevel = integer("group-level", 0, 0, kMaxTemplateGroupLevel);
                    t.report.aggregates.append(a);
                    x.skipCurrentElement();
                }
            } else if (x.name() == u"bands") {
                while (x.readNextStartElement()) {
                    if (x.name() != u"band") {
                        x.skipCurrentElement();
                        continue;
                    }
                    t.report.bands.append(readBand());
                }
            } else {
                x.skipCurrentElement(); // later additions to the format are ignored
            }
        }
    }

    void readVariable(QString &name, QVariant &value)
    {
        name = text("name");
        const QString type = text("type");
        const QString raw = x.readElementText();
        if (type == u"integer")
            value = raw.toLongLong();
        else if (type == u"number")
            value = raw.toDouble();
        else if (type == u"date")
            value = QDate::fromString(raw, Qt::ISODate);
        else if (type == u"boolean")
            value = raw.compare(u"true", Qt::CaseInsensitive) == 0;
        else
            value = raw;
    }

    void readPage(Page &p)
    {
        p.paper = valueOf(kPapers, text("paper"), PaperSize::A4);
        p.width = num("width", p.width, 1, kMaxTemplateLength);
        p.height = num("height", p.height, 1, kMaxTemplateLength);
        p.landscape = text("orientation") == u"landscape";
        p.marginLeft = num("margin-left", p.marginLeft, 0, kMaxTemplateLength);
        p.marginTop = num("margin-top", p.marginTop, 0, kMaxTemplateLength);
        p.marginRight = num("margin-right", p.marginRight, 0, kMaxTemplateLength);
        p.marginBottom = num("margin-bottom", p.marginBottom, 0, kMaxTemplateLength);
        p.columns = integer("columns", 1, 1, kMaxTemplateColumns);
        p.columnGap = num("column-gap", 0, 0, kMaxTemplateLength);
        p.columnOrder = valueOf(kOrders, text("column-order"), ColumnOrder::AcrossThenDown);
        p.copiesAcross = integer("copies-across", 1, 1, kMaxTemplateColumns);
    }

    Band readBand()
    {
        Band b;
        b.kind = valueOf(kBandKinds, text("kind"), BandKind::Detail);
        b.name = text("name");
        b.height = num("height", b.height, 0, kMaxTemplateLength);
        b.dataSource = text("dataset");
        b.groupLevel = integer("group-level", 0, 0, kMaxTemplateGroupLevel);
        b.groupKey = text("group-key");
        b.masterField = text("master-field");
        b.detailField = text("detail-field");
        b.parent = text("parent");
        b.keepTogether = boolean("keep-together", false);
        b.newPageBefore = boolean("new-page-before", false);
        b.atBottom = boolean("at-bottom", false);
        b.printOnFirstPage = boolean("first-page", true);
        b.printOnLastPage = boolean("last-page", true);
        b.printWhen = text("print-when");
        while (x.readNextStartElement()) {
            const QString tag = x.name().toString();
            bool known = false;
            for (const auto &entry : kElements)
                known = known || tag == QLatin1String(entry.name);
            if (!known) {
                x.skipCurrentElement();
                continue;
            }
            b.elements.append(readElement(valueOf(kElements, tag, ElementKind::Text)));
        }
        return b;
    }

    Element readElement(ElementKind kind)
    {
        Element e;
        e.kind = kind;
        if (kind == ElementKind::Line)
            e.rect = QRectF(QPointF(num("x1", 0), num("y1", 0)), QPointF(num("x2", 0), num("y2", 0)));
        else
            e.rect = QRectF(num("x", 0), num("y", 0), num("w", 0), num("h", 0));
        e.displayFormat = text("format");
        e.align = valueOf(kAligns, text("align"), Align::Left);
        e.valign = valueOf(kVAligns, text("valign"), VAlign::Top);
        e.wordWrap = boolean("wrap", false);
        e.stretch = boolean("stretch", false);
        e.rotation = Element::normalRotation(int(num("rotation", 0)));
        if (has("font"))
            e.font.family = text("font");
        e.font.pointSize = num("size", e.font.pointSize, 1, 1000);
        e.font.bold = boolean("bold", false);
        e.font.italic = boolean("italic", false);
        e.font.underline = boolean("underline", false);
        const QString sides = text("frame");
        e.frame.left = sides.contains(u'l');
        e.frame.top = sides.contains(u't');
        e.frame.right = sides.contains(u'r');
        e.frame.bottom = sides.contains(u'b');
        e.frame.width = num("frame-width", e.frame.width, 0, 100);
        if (has("color"))
            e.color = QColor::fromString(text("color"));
        if (has("background"))
            e.background = QColor::fromString(text("background"));
        e.lineWidth = num("width", e.lineWidth, 0, 100);
        e.barcode = valueOf(kBarcodes, text("type"), BarcodeType::Code128);
        e.barcodeText = boolean("human-readable", true);
        e.fit = valueOf(kFits, text("fit"), PictureFit::KeepAspect);
        e.printWhen = text("print-when");
        e.text = x.readElementText(QXmlStreamReader::SkipChildElements);
        return e;
    }

    QXmlStreamReader x;
    QString m_error;
};

} // namespace

QByteArray templateToXml(const Template &t)
{
    QByteArray out;
    Writer(&out).write(t);
    return out;
}

// One cheap pass before the real read: the size, the count and the nesting of
// the elements, so the reader never takes in more than a template can be.
bool templateWithinLimits(const QByteArray &xml, QString *error)
{
    const auto refuse = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (xml.size() > kMaxTemplateBytes)
        return refuse(QStringLiteral("arquivo grande demais (mais de %1 MB)").arg(kMaxTemplateBytes / (1024 * 1024)));
    QXmlStreamReader scan(xml);
    int depth = 0;
    int elements = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxTemplateDepth)
                return refuse(QStringLiteral("elementos aninhados demais (mais de %1 níveis, linha %2)")
                                  .arg(kMaxTemplateDepth)
                                  .arg(scan.lineNumber()));
            if (++elements > kMaxTemplateElements)
                return refuse(QStringLiteral("objetos demais (mais de %1)").arg(kMaxTemplateElements));
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true; // XML errors are reported by the real read
}

bool templateFromXml(const QByteArray &xml, Template &out, QString *error)
{
    if (!templateWithinLimits(xml, error))
        return false;
    Template t;
    if (!Reader(xml).read(t, error))
        return false;
    out = std::move(t);
    return true;
}

QString saveTemplate(const Template &t, const QString &path)
{
    // The report folder of a fresh shop may not exist yet.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Não foi possível criar a pasta \"%1\" para o modelo de relatório.").arg(folder);
    QString error;
    if (!files::writeWhole(path, templateToXml(t), &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return QStringLiteral("Não foi possível gravar o modelo de relatório \"%1\": %2").arg(path, error);
    return {};
}

QString bandKindName(BandKind kind)
{
    return nameOf(kBandKinds, kind);
}

std::optional<BandKind> bandKindFromName(const QString &name)
{
    for (const auto &entry : kBandKinds)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    return std::nullopt;
}

} // namespace qel::report

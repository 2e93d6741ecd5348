#include "platform/report/Renderer.h"

#include "platform/format/DisplayFormat.h"
#include "platform/format/Money.h"
#include "platform/report/Painting.h"

#include <QImage>
#include <cmath>
#include <limits>

namespace qel::report {

QString formatValue(const QVariant &value, const QString &displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v)) // a division by zero in the data prints, it does not stop the report
            return std::isnan(v) ? QStringLiteral("NAN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
        return fmt::formatFloat(displayFormat.isEmpty() ? QStringLiteral("0.##########") : displayFormat, v);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return displayFormat.isEmpty() ? value.toString() : fmt::formatFloat(displayFormat, value.toDouble());
    case QMetaType::QDate:
        return fmt::formatDate(value.toDate());
    case QMetaType::QTime:
        return fmt::formatTime(value.toTime(), true);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return fmt::formatDate(dt.date());
        return fmt::formatDate(dt.date()) + u' ' + fmt::formatTime(dt.time(), true);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QByteArray:
        return {}; // blobs print as pictures, never as text
    default:
        break;
    }
    const QString text = value.toString();
    if (!displayFormat.isEmpty()) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok)
            return fmt::formatFloat(displayFormat, v);
    }
    return text;
}

namespace {

constexpr double kEpsilon = 0.001;

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One piece of a compiled template.
struct Part {
    enum Kind { Literal, PageNo, PageCount, Date, Time, Line, Title, Aggregate, Constant, Field, Request };
    Kind kind = Literal;
    QString text;     // literal text, or the reference as written
    QString name;
    QString format;
    const DataSource *source = nullptr;
    int field = -1;
    int index = -1;   // aggregate
    QVariant value;   // constant (a report variable)
};

struct Compiled {
    QList<Part> parts;
    bool single = false; // exactly one reference, no literal text around it
};

struct AggregateState {
    qel::Money sum;
    double sumDouble = 0; // values too large for the fixed point
    qint64 count = 0;
    double minimum = 0, maximum = 0;
    bool any = false;
    void reset() { *this = AggregateState(); }
};

// Where the row values of a band come from while it prints.
struct RowContext {
    int masterRow = -1;
    const DataSource *subSource = nullptr;
    int subRow = -1;
    int subLine = 0; // position among the rows linked to the master row
};

struct Piece {
    const Band *band = nullptr;
    RowContext ctx;
    double height = 0;
};

class Engine {
public:
    // The caller owns the progress callback (null: none); a pointer cannot bind
    // to a temporary that is gone before the engine runs.
    Engine(const Report &report, const ReportData &data, PageSink *sink, int totalPages, const Progress *progress)
        : m_report(report), m_data(data), m_sink(sink), m_totalPages(totalPages), m_progress(progress)
    {
        m_sheet = report.page.size();
        const int copies = std::max(1, report.page.copiesAcross);
        m_copyWidth = m_sheet.width() / copies;
        m_contentLeft = report.page.marginLeft;
        m_contentWidth = m_copyWidth - report.page.marginLeft - report.page.marginRight;
        m_columns = std::max(1, report.page.columns);
        m_cellWidth = (m_contentWidth - (m_columns - 1) * report.page.columnGap) / m_columns;
        m_aggregates.resize(report.aggregates.size());
        indexBands();
    }

    bool run();
    int pageCount() const { return m_pageNo; }
    bool stopped() const { return m_stopped; }

private:
    void indexBands();
    const Compiled &compiled(const QString &text, const Band *band);
    Compiled compile(const QString &text, const Band *band) const;
    const DataSource *rowSourceOf(const Band *band) const;
    const DataSource *sourceNamed(const QString &name) const;
    QVariant partValue(const Part &part, const RowContext &ctx) const;
    QString evaluate(const QString &text, const Band *band, const RowContext &ctx, QVariant *single = nullptr);
    bool condition(const QString &text, const Band *band, const RowContext &ctx);

    double measure(const Band &band, const RowContext &ctx);
    void emitBand(const Band &band, const RowContext &ctx, double x, double y, double width, double height);
    QList<Piece> withChildren(const Band *band, const RowContext &ctx);
    void placeFullWidth(const Band *band, const RowContext &ctx, double keepExtra = 0);
    void placePieces(const QList<Piece> &pieces, bool keepTogether);
    void placeDetailCell(const QList<Piece> &pieces);
    void flushColumns();

    void ensureSpace(double height);
    void startPage();
    void finishPage(bool last);
    void accumulate(const Band *band, const RowContext &ctx);
    void resetAggregates(AggregateReset reset, int level = -1);
    QList<int> linkedRows(const Band &sub, int masterRow) const;
    QString groupKey(int level, int row);

    const Report &m_report;
    const ReportData &m_data;
    PageSink *m_sink; // null while counting
    int m_totalPages;
    const Progress *m_progress;

    QSizeF m_sheet;
    double m_copyWidth = 0, m_contentLeft = 0, m_contentWidth = 0, m_cellWidth = 0;
    int m_columns = 1;

    const Band *m_pageHeader = nullptr, *m_pageFooter = nullptr, *m_title = nullptr;
    const Band *m_columnHeader = nullptr, *m_detail = nullptr, *m_summary = nullptr;
    QList<const Band *> m_groupHeaders, m_groupFooters; // by level
    QList<const Band *> m_subDetails;
    QHash<QString, QList<const Band *>> m_children; // parent name (upper) -> children in order
    QHash<QString, const Band *> m_subHeaders, m_subFooters;

    QHash<const QString *, QHash<const Band *, Compiled>> m_compiled;
    QList<AggregateState> m_aggregates;
    QList<QList<int>> m_aggregateFields; // per aggregate: field index (-1) for its band's source
    QHash<QString, QImage> m_pictures;

    RenderedPage m_page;
    int m_pageNo = 0;
    double m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
    bool m_pageOpen = false, m_stopped = false;
    RowContext m_lastCtx;
    int m_column = 0;
    double m_rowTop = 0, m_rowHeight = 0, m_columnTop = 0;
};

void Engine::indexBands()
{
    QMap<int, const Band *> headers, footers;
    for (const Band &band : m_report.bands) {
        switch (band.kind) {
        case BandKind::Title: m_title = &band; break;
        case BandKind::PageHeader: m_pageHeader = &band; break;
        case BandKind::ColumnHeader: m_columnHeader = &band; break;
        case BandKind::GroupHeader: headers.insert(band.groupLevel, &band); break;
        case BandKind::GroupFooter: footers.insert(band.groupLevel, &band); break;
        case BandKind::Detail: if (!m_detail) m_detail = &band; break;
        case BandKind::SubDetail: m_subDetails.append(&band); break;
        case BandKind::SubDetailHeader: m_subHeaders.insert(band.parent.toUpper(), &band); break;
        case BandKind::SubDetailFooter: m_subFooters.insert(band.parent.toUpper(), &band); break;
        case BandKind::Summary: m_summary = &band; break;
        case BandKind::PageFooter: m_pageFooter = &band; break;
        case BandKind::Child: m_children[band.parent.toUpper()].append(&band); break;
        }
    }
    // Levels are ordered by their numbers; a footer without a header (or the
    // reverse) still takes part in the breaks of its level.
    QList<int> levels = headers.keys();
    for (int level : footers.keys())
        if (!levels.contains(level))
            levels.append(level);
    std::sort(levels.begin(), levels.end());
    for (int level : levels) {
        m_groupHeaders.append(headers.value(level));
        m_groupFooters.append(footers.value(level));
    }
    m_aggregateFields.resize(m_report.aggregates.size());
}

const DataSource *Engine::sourceNamed(const QString &name) const
{
    for (auto it = m_data.sources.constBegin(); it != m_data.sources.constEnd(); ++it)
        if (sameName(it.key(), name))
            return it.value();
    return nullptr;
}

const DataSource *Engine::rowSourceOf(const Band *band) const
{
    if (band) {
        const Band *owner = band;
        // Children and sub-detail headers read the rows of the band they belong to.
        for (int depth = 0; depth < 8 && owner && !owner->parent.isEmpty()
                            && owner->kind != BandKind::SubDetail; ++depth) {
            const Band *next = nullptr;
            for (const Band &b : m_report.bands)
                if (sameName(b.name, owner->parent))
                    next = &b;
            owner = next;
        }
        if (owner && owner->kind == BandKind::SubDetail)
            return sourceNamed(owner->dataSource);
    }
    return m_data.master;
}

Compiled Engine::compile(const QString &text, const Band *band) const
{
    Compiled result;
    const DataSource *rowSource = rowSourceOf(band);
    int references = 0;
    QString literal;
    const auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            Part p;
            p.text = literal;
            result.parts.append(p);
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'[') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const qsizetype end = text.indexOf(u']', i + 1);
        if (end < 0) {
            literal += text.mid(i);
            break;
        }
        flushLiteral();
        Part p;
        p.text = text.mid(i, end - i + 1);
        QString inner = text.mid(i + 1, end - i - 1);
        const qsizetype bar = inner.indexOf(u'|');
        if (bar >= 0) {
            p.format = inner.mid(bar + 1);
            inner = inner.left(bar);
        }
        p.name = inner.trimmed();
        i = end;
        ++references;

        static const QList<std::pair<QString, Part::Kind>> builtins = {
            {QStringLiteral("Page"), Part::PageNo}, {QStringLiteral("Pages"), Part::PageCount},
            {QStringLiteral("Date"), Part::Date}, {QStringLiteral("Time"), Part::Time},
            {QStringLiteral("Line"), Part::Line}, {QStringLiteral("Title"), Part::Title}};
        bool found = false;
        for (const auto &[name, kind] : builtins)
            if (sameName(p.name, name)) {
                p.kind = kind;
                found = true;
            }
        for (int a = 0; !found && a < m_report.aggregates.size(); ++a)
            if (sameName(m_report.aggregates.at(a).name, p.name)) {
                p.kind = Part::Aggregate;
                p.index = a;
                found = true;
            }
        for (auto it = m_report.variables.constBegin(); !found && it != m_report.variables.constEnd(); ++it)
            if (sameName(it.key(), p.name)) {
                p.kind = Part::Constant;
                p.value = it.value();
                found = true;
            }
        const qsizetype dot = p.name.indexOf(u'.');
        if (!found && dot > 0) {
            const QString sourceName = p.name.left(dot);
            const DataSource *source = sourceNamed(sourceName);
            if (!source && sameName(sourceName, QStringLiteral("master")))
                source = m_data.master;
            if (source) {
                const int field = source->fieldIndex(p.name.mid(dot + 1));
                if (field >= 0) {
                    p.kind = Part::Field;
                    p.source = source;
                    p.field = field;
                    found = true;
                }
            }
        }
        for (const DataSource *source : {rowSource, m_data.master}) {
            if (found || !source)
                continue;
            const int field = source->fieldIndex(p.name);
            if (field >= 0) {
                p.kind = Part::Field;
                p.source = source;
                p.field = field;
                found = true;
            }
        }
        if (!found)
            p.kind = Part::Request;
        result.parts.append(p);
    }
    flushLiteral();
    result.single = references == 1 && result.parts.size() == 1;
    return result;
}

const Compiled &Engine::compiled(const QString &text, const Band *band)
{
    auto &perBand = m_compiled[&text];
    auto it = perBand.find(band);
    if (it == perBand.end())
        it = perBand.insert(band, compile(text, band));
    return *it;
}

QVariant Engine::partValue(const Part &part, const RowContext &ctx) const
{
    switch (part.kind) {
    case Part::Literal: return part.text;
    case Part::PageNo: return m_pageNo;
    case Part::PageCount: return m_totalPages > 0 ? m_totalPages : m_pageNo;
    case Part::Date: return m_data.printedAt.date();
    case Part::Time: return fmt::formatTime(m_data.printedAt.time(), true);
    case Part::Line: return ctx.subSource ? ctx.subLine + 1 : ctx.masterRow + 1;
    case Part::Title: return m_report.title;
    case Part::Constant: return part.value;
    case Part::Aggregate: {
        const Aggregate &a = m_report.aggregates.at(part.index);
        const AggregateState &s = m_aggregates.at(part.index);
        switch (a.function) {
        case AggregateFunction::Sum: return s.sum.toDouble() + s.sumDouble;
        case AggregateFunction::Count: return s.count;
        case AggregateFunction::Average:
            return s.count ? (s.sum.toDouble() + s.sumDouble) / double(s.count) : 0.0;
        case AggregateFunction::Minimum: return s.any ? QVariant(s.minimum) : QVariant();
        case AggregateFunction::Maximum: return s.any ? QVariant(s.maximum) : QVariant();
        }
        return {};
    }
    case Part::Field: {
        int row = 0;
        if (part.source == ctx.subSource)
            row = ctx.subRow;
        else if (part.source == m_data.master)
            row = ctx.masterRow;
        // Any other source reads its first row (a header dataset of one row).
        if (row < 0 || row >= part.source->rowCount())
            return {};
        return part.source->value(row, part.field);
    }
    case Part::Request:
        if (m_data.valueRequest)
            if (auto answer = m_data.valueRequest(part.name))
                return *answer;
        return {};
    }
    return {};
}

QString Engine::evaluate(const QString &text, const Band *band, const RowContext &ctx, QVariant *single)
{
    if (text.isEmpty())
        return {};
    const Compiled &c = compiled(text, band);
    QString out;
    for (const Part &part : c.parts) {
        if (part.kind == Part::Literal) {
            out += part.text;
            continue;
        }
        const QVariant value = partValue(part, ctx);
        if (part.kind == Part::Request && !value.isValid()) {
            out += part.text; // nobody answers: keep it visible
            continue;
        }
        if (c.single && single)
            *single = value;
        out += formatValue(value, part.format);
    }
    return out;
}

bool Engine::condition(const QString &text, const Band *band, const RowContext &ctx)
{
    if (text.isEmpty())
        return true;
    QVariant raw;
    const QString result = evaluate(text, band, ctx, &raw).trimmed();
    if (raw.isValid() && !raw.isNull() && raw.canConvert<double>() && raw.typeId() != QMetaType::QString
        && raw.typeId() != QMetaType::QDate && raw.typeId() != QMetaType::QDateTime)
        return raw.toDouble() != 0;
    if (result.isEmpty() || result == u"0" || result.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const auto number = fmt::parseNumber(result);
    return !(number && *number == 0);
}

double Engine::measure(const Band &band, const RowContext &ctx)
{
    double height = band.height;
    for (const Element &e : band.elements) {
        if (e.kind != ElementKind::Text || !e.stretch)
            continue;
        if (!condition(e.printWhen, &band, ctx))
            continue;
        const QString text = evaluate(e.text, &band, ctx);
        const double needed = textHeight(e.font, text, e.rect.width(), e.wordWrap);
        height = std::max(height, e.rect.top() + std::max(needed, e.rect.height()));
    }
    return height;
}

void Engine::emitBand(const Band &band, const RowContext &ctx, double x, double y, double width, double height)
{
    m_lastCtx = ctx;
    if (!m_sink)
        return; // counting pass: only the heights matter
    PlacedBand placed;
    placed.kind = band.kind;
    placed.groupLevel = band.groupLevel;
    placed.name = band.name;
    placed.rect = QRectF(x, y, width, height);
    const double grow = height - band.height;
    for (const Element &e : band.elements) {
        if (!condition(e.printWhen, &band, ctx))
            continue;
        Primitive p;
        p.rect = e.rect.translated(x, y);
        p.font = e.font;
        p.align = e.align;
        p.valign = e.valign;
        p.wordWrap = e.wordWrap;
        p.frame = e.frame;
        p.color = e.color;
        p.background = e.background;
        p.lineWidth = e.lineWidth;
        p.fit = e.fit;
        switch (e.kind) {
        case ElementKind::Text: {
            p.kind = PrimitiveKind::Text;
            QVariant raw;
            p.text = evaluate(e.text, &band, ctx, &raw);
            if (!e.displayFormat.isEmpty() && raw.isValid()) {
                p.text = formatValue(raw, e.displayFormat);
                p.displayFormat = e.displayFormat;
            } else if (raw.isValid()) {
                const Compiled &c = compiled(e.text, &band);
                p.displayFormat = c.parts.value(0).format;
            }
            p.value = raw;
            if (e.stretch) {
                // A stretching text reaches down to the band's new bottom, so frames close.
                const double needed = textHeight(e.font, p.text, e.rect.width(), e.wordWrap);
                p.rect.setHeight(std::max(e.rect.height(), std::max(needed, e.rect.height() + grow)));
            }
            break;
        }
        case ElementKind::Line:
            p.kind = PrimitiveKind::Line;
            break;
        case ElementKind::Box:
            p.kind = PrimitiveKind::Box;
            break;
        case ElementKind::Picture: {
            p.kind = PrimitiveKind::Image;
            QVariant raw;
            const QString path = evaluate(e.text, &band, ctx, &raw).trimmed();
            if (raw.typeId() == QMetaType::QByteArray) {
                p.image = QImage::fromData(raw.toByteArray());
            } else if (!path.isEmpty()) {
                auto it = m_pictures.find(path);
                if (it == m_pictures.end())
                    it = m_pictures.insert(path, QImage(path)); // unreadable: left out, not an error
                p.image = *it;
            }
            if (p.image.isNull())
                continue;
            break;
        }
        case ElementKind::Barcode: {
            p.kind = PrimitiveKind::Barcode;
            p.text = evaluate(e.text, &band, ctx);
            p.barcode = encodeBarcode(e.barcode, p.text, e.barcodeText);
            if (!p.barcode)
                continue;
            break;
        }
        }
        placed.items.append(std::move(p));
    }
    m_page.bands.append(std::move(placed));
}

QList<Piece> Engine::withChildren(const Band *band, const RowContext &ctx)
{
    QList<Piece> pieces;
    if (!band || !condition(band->printWhen, band, ctx))
        return pieces;
    pieces.append({band, ctx, measure(*band, ctx)});
    if (!band->name.isEmpty())
        for (const Band *child : m_children.value(band->name.toUpper()))
            pieces += withChildren(child, ctx);
    return pieces;
}

void Engine::ensureSpace(double height)
{
    if (!m_pageOpen) {
        startPage();
        return;
    }
    // A band taller than an empty page is placed all the same (and clipped by
    // the paper), rather than asking for pages forever.
    if (m_y + height > m_bodyBottom + kEpsilon && m_y > m_bodyTop + kEpsilon) {
        finishPage(false);
        startPage();
    }
}

void Engine::placeFullWidth(const Band *band, const RowContext &ctx, double keepExtra)
{
    const QList<Piece> pieces = withChildren(band, ctx);
    if (pieces.isEmpty())
        return;
    flushColumns();
    double total = 0;
    for (const Piece &p : pieces)
        total += p.height;
    ensureSpace(total + keepExtra);
    for (const Piece &p : pieces) {
        ensureSpace(p.height);
        if (p.band->kind == BandKind::Detail || p.band->kind == BandKind::SubDetail)
            accumulate(p.band, p.ctx);
        emitBand(*p.band, p.ctx, m_contentLeft, m_y, m_contentWidth, p.height);
        m_y += p.height;
    }
}

void Engine::placePieces(const QList<Piece> &pieces, bool keepTogether)
{
    if (pieces.isEmpty())
        return;
    if (keepTogether) {
        double total = 0;
        for (const Piece &p : pieces)
            total += p.height;
        ensureSpace(total);
    }
    for (const Piece &p : pieces) {
        ensureSpace(p.height);
        if (p.band->kind == BandKind::Detail || p.band->kind == BandKind::SubDetail)
            accumulate(p.band, p.ctx);
        emitBand(*p.band, p.ctx, m_contentLeft, m_y, m_contentWidth, p.height);
        m_y += p.height;
    }
}

// Several columns: the detail with its children fills one cell, across the
// row first (labels) or down the column first.
void Engine::placeDetailCell(const QList<Piece> &pieces)
{
    if (pieces.isEmpty())
        return;
    double total = 0;
    for (const Piece &p : pieces)
        total += p.height;
    if (!m_pageOpen)
        startPage();
    const bool across = m_report.page.columnOrder == ColumnOrder::AcrossThenDown;
    if (across) {
        if (m_column == 0) {
            ensureSpace(total);
            m_rowTop = m_y;
            m_rowHeight = 0;
        }
    } else if (m_y + total > m_bodyBottom + kEpsilon && m_y > m_columnTop + kEpsilon) {
        ++m_column;
        m_y = m_columnTop;
        if (m_column >= m_columns) {
            finishPage(false);
            startPage();
        }
    }
    const double x = m_contentLeft + m_column * (m_cellWidth + m_report.page.columnGap);
    double y = across ? m_rowTop : m_y;
    for (const Piece &p : pieces) {
        accumulate(p.band, p.ctx);
        emitBand(*p.band, p.ctx, x, y, m_cellWidth, p.height);
        y += p.height;
    }
    if (across) {
        m_rowHeight = std::max(m_rowHeight, total);
        if (++m_column >= m_columns) {
            m_column = 0;
            m_y = m_rowTop + m_rowHeight;
        } else {
            m_y = m_rowTop;
        }
    } else {
        m_y = y;
        m_rowHeight = std::max(m_rowHeight, y);
    }
}

// Back to full width after a run of cells.
void Engine::flushColumns()
{
    if (m_columns <= 1 || !m_pageOpen)
        return;
    if (m_report.page.columnOrder == ColumnOrder::AcrossThenDown) {
        if (m_column > 0)
            m_y = m_rowTop + m_rowHeight;
    } else if (m_column > 0 || m_rowHeight > 0) {
        m_y = std::max(m_y, m_rowHeight);
    }
    m_column = 0;
    m_rowHeight = 0;
    m_columnTop = m_y;
}

void Engine::startPage()
{
    ++m_pageNo;
    m_pageOpen = true;
    m_page = RenderedPage();
    m_page.number = m_pageNo;
    m_page.size = m_sheet;
    m_y = m_report.page.marginTop;
    m_bodyBottom = m_sheet.height() - m_report.page.marginBottom;
    if (m_pageFooter)
        m_bodyBottom -= m_pageFooter->height;
    resetAggregates(AggregateReset::Page);
    const auto furniture = [&](const Band *band) {
        for (const Piece &p : withChildren(band, m_lastCtx)) {
            emitBand(*p.band, p.ctx, m_contentLeft, m_y, m_contentWidth, p.height);
            m_y += p.height;
        }
    };
    if (m_pageHeader && (m_pageNo > 1 || m_pageHeader->printOnFirstPage))
        furniture(m_pageHeader);
    if (m_pageNo == 1 && m_title)
        furniture(m_title);
    if (m_columnHeader)
        furniture(m_columnHeader);
    m_bodyTop = m_y;
    m_column = 0;
    m_rowHeight = 0;
    m_columnTop = m_y;
}

void Engine::finishPage(bool last)
{
    if (!m_pageOpen)
        return;
    if (m_pageFooter && (!last || m_pageFooter->printOnLastPage) && (m_pageNo > 1 || m_pageFooter->printOnFirstPage)) {
        double y = m_sheet.height() - m_report.page.marginBottom - m_pageFooter->height;
        for (const Piece &p : withChildren(m_pageFooter, m_lastCtx)) {
            emitBand(*p.band, p.ctx, m_contentLeft, y, m_contentWidth, p.height);
            y += p.height;
        }
    }
    m_pageOpen = false;
    if (m_sink) {
        const int copies = std::max(1, m_report.page.copiesAcross);
        const qsizetype original = m_page.bands.size();
        for (int copy = 1; copy < copies; ++copy)
            for (qsizetype i = 0; i < original; ++i) {
                PlacedBand twin = m_page.bands.at(i);
                const double dx = copy * m_copyWidth;
                twin.rect.translate(dx, 0);
                for (Primitive &item : twin.items)
                    item.rect.translate(dx, 0);
                m_page.bands.append(std::move(twin));
            }
        if (!m_sink->addPage(m_page))
            m_stopped = true;
    }
    m_page = RenderedPage();
    if (m_progress && *m_progress && !(*m_progress)(m_pageNo, m_totalPages))
        m_stopped = true;
}

void Engine::resetAggregates(AggregateReset reset, int level)
{
    for (int i = 0; i < m_report.aggregates.size(); ++i) {
        const Aggregate &a = m_report.aggregates.at(i);
        if (a.reset == reset && (level < 0 || a.groupLevel == level))
            m_aggregates[i].reset();
    }
}

void Engine::accumulate(const Band *band, const RowContext &ctx)
{
    for (int i = 0; i < m_report.aggregates.size(); ++i) {
        const Aggregate &a = m_report.aggregates.at(i);
        const bool mine = a.band.isEmpty() ? band == m_detail : sameName(a.band, band->name);
        if (!mine)
            continue;
        const DataSource *source = band->kind == BandKind::SubDetail ? ctx.subSource : m_data.master;
        const int row = band->kind == BandKind::SubDetail ? ctx.subRow : ctx.masterRow;
        AggregateState &s = m_aggregates[i];
        if (a.field.isEmpty()) {
            ++s.count;
            continue;
        }
        if (!source)
            continue;
        const QVariant value = source->value(row, a.field);
        if (!value.isValid() || value.isNull())
            continue;
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            continue;
        ++s.count;
        // Amounts are summed in fixed point, so that a column of cents adds up
        // to what its printed lines add up to.
        if (std::fabs(v) < 1e12)
            s.sum += qel::Money::fromDouble(v);
        else
            s.sumDouble += v;
        s.minimum = s.any ? std::min(s.minimum, v) : v;
        s.maximum = s.any ? std::max(s.maximum, v) : v;
        s.any = true;
    }
}

QList<int> Engine::linkedRows(const Band &sub, int masterRow) const
{
    QList<int> rows;
    const DataSource *source = sourceNamed(sub.dataSource);
    if (!source)
        return rows;
    const bool linked = !sub.masterField.isEmpty() && !sub.detailField.isEmpty() && m_data.master;
    const int detailField = linked ? source->fieldIndex(sub.detailField) : -1;
    const QVariant key = linked ? m_data.master->value(masterRow, sub.masterField) : QVariant();
    for (int r = 0; r < source->rowCount(); ++r) {
        if (!linked) {
            rows.append(r);
            continue;
        }
        const QVariant v = source->value(r, detailField);
        if (!v.isNull() && !key.isNull() && v.toString().trimmed() == key.toString().trimmed())
            rows.append(r);
    }
    return rows;
}

QString Engine::groupKey(int level, int row)
{
    const Band *header = m_groupHeaders.at(level);
    if (!header)
        return {};
    RowContext ctx;
    ctx.masterRow = row;
    return evaluate(header->groupKey, header, ctx);
}

bool Engine::run()
{
    const int rows = m_data.master ? m_data.master->rowCount() : 0;
    const int levels = int(m_groupHeaders.size());
    QStringList keys(levels);
    startPage();
    for (int row = 0; row < rows && !m_stopped; ++row) {
        RowContext ctx;
        ctx.masterRow = row;
        int firstChanged = row == 0 ? 0 : levels;
        QStringList newKeys(levels);
        for (int level = 0; level < levels; ++level) {
            newKeys[level] = groupKey(level, row);
            if (row > 0 && firstChanged == levels && newKeys[level] != keys[level])
                firstChanged = level;
        }
        if (row > 0) {
            RowContext previous;
            previous.masterRow = row - 1;
            for (int level = levels - 1; level >= firstChanged; --level)
                placeFullWidth(m_groupFooters.at(level), previous);
        }
        for (int level = firstChanged; level < levels; ++level) {
            resetAggregates(AggregateReset::Group, level);
            const Band *header = m_groupHeaders.at(level);
            if (!header)
                continue;
            if (header->newPageBefore && m_y > m_bodyTop + kEpsilon) {
                flushColumns();
                finishPage(false);
                startPage();
            }
            // A group head never stays alone at the foot of a page.
            placeFullWidth(header, ctx, m_detail ? m_detail->height : 0);
        }
        keys = newKeys;

        QList<Piece> block = withChildren(m_detail, ctx);
        const bool detailPrints = !block.isEmpty();
        if (detailPrints)
            resetAggregates(AggregateReset::MasterRow);
        for (const Band *sub : m_subDetails) {
            if (!detailPrints)
                break;
            const QList<int> subRows = linkedRows(*sub, row);
            if (subRows.isEmpty())
                continue;
            RowContext subCtx = ctx;
            subCtx.subSource = sourceNamed(sub->dataSource);
            subCtx.subRow = subRows.first();
            if (const Band *head = m_subHeaders.value(sub->name.toUpper()))
                block += withChildren(head, subCtx);
            for (int i = 0; i < subRows.size(); ++i) {
                subCtx.subRow = subRows.at(i);
                subCtx.subLine = i;
                block += withChildren(sub, subCtx);
            }
            subCtx.subRow = subRows.last();
            if (const Band *foot = m_subFooters.value(sub->name.toUpper())) {
                // The footer's sums cover all its rows: measured now, evaluated when placed.
                block += withChildren(foot, subCtx);
            }
        }
        if (m_columns > 1)
            placeDetailCell(block);
        else
            placePieces(block, m_detail && m_detail->keepTogether);
    }
    if (rows > 0 && !m_stopped) {
        RowContext last;
        last.masterRow = rows - 1;
        for (int level = levels - 1; level >= 0; --level)
            placeFullWidth(m_groupFooters.at(level), last);
    }
    if (m_summary && !m_stopped) {
        RowContext last;
        last.masterRow = rows - 1;
        QList<Piece> pieces = withChildren(m_summary, last);
        if (!pieces.isEmpty()) {
            flushColumns();
            double total = 0;
            for (const Piece &p : pieces)
                total += p.height;
            ensureSpace(total);
            if (m_summary->atBottom)
                m_y = std::max(m_y, m_bodyBottom - total);
            for (const Piece &p : pieces) {
                emitBand(*p.band, p.ctx, m_contentLeft, m_y, m_contentWidth, p.height);
                m_y += p.height;
            }
        }
    }
    if (!m_stopped)
        finishPage(true);
    return !m_stopped;
}

bool referencesPageCount(const Report &report)
{
    for (const Band &band : report.bands)
        for (const Element &e : band.elements)
            if (e.text.contains(QLatin1String("[Pages"), Qt::CaseInsensitive))
                return true;
    return false;
}

} // namespace

bool render(const Report &report, const ReportData &data, PageSink &sink, const Progress &progress)
{
    int total = 0;
    if (referencesPageCount(report)) {
        Engine counter(report, data, nullptr, 0, nullptr);
        counter.run();
        total = counter.pageCount();
        if (progress && !progress(0, total))
            return false;
    }
    if (!sink.begin(report, total))
        return false;
    Engine engine(report, data, &sink, total, &progress);
    if (!engine.run())
        return false;
    return sink.finish();
}

PageList renderPages(const Report &report, const ReportData &data, const Progress &progress)
{
    PageList pages;
    PageListSink sink(pages);
    render(report, data, sink, progress);
    return pages;
}

bool PageListSink::begin(const Report &report, int pageCount)
{
    m_target.title = report.title;
    m_target.report = report;
    m_target.pages.clear();
    if (pageCount > 0)
        m_target.pages.reserve(pageCount);
    return true;
}

bool PageListSink::addPage(const RenderedPage &page)
{
    m_target.pages.append(page);
    return true;
}

bool replay(const PageList &pages, PageSink &sink, const Progress &progress)
{
    if (!sink.begin(pages.report, int(pages.pages.size())))
        return false;
    for (const RenderedPage &page : pages.pages) {
        if (!sink.addPage(page))
            return false;
        if (progress && !progress(page.number, int(pages.pages.size())))
            return false;
    }
    return sink.finish();
}

} // namespace qel::report

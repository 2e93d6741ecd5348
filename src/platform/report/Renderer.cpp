#include "platform/report/Renderer.h"

#include "platform/format/DisplayFormat.h"
#include "platform/format/Money.h"
#include "platform/report/Painting.h"

#include <QImage>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace qel::report {

namespace {

const fmt::NumberPattern &plainDoublePattern()
{
    static const fmt::NumberPattern pattern(QStringLiteral("0.##########"));
    return pattern;
}

QString formatWith(const QVariant &value, const fmt::NumberPattern &pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v)) // a division by zero in the data prints, it does not stop the report
            return std::isnan(v) ? QStringLiteral("NAN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
        return (pattern.isEmpty() ? plainDoublePattern() : pattern).format(v);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return pattern.isEmpty() ? value.toString() : pattern.format(value.toDouble());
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
    if (!pattern.isEmpty()) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (ok)
            return pattern.format(v);
    }
    return text;
}

} // namespace

QString formatValue(const QVariant &value, const QString &displayFormat)
{
    return formatWith(value, fmt::NumberPattern(displayFormat));
}

namespace {

constexpr double kEpsilon = 0.001;

// The counting pass keeps where every 16th page begins (pages 1, 17, 33...):
// a page is laid out from the mark before it, the pages in between without
// their contents (a fraction of a millisecond each), so the marks of a
// report of any length take next to nothing.
constexpr int kPagesPerMark = 16;

size_t markBefore(int page)
{
    return size_t((page - 1) / kPagesPerMark);
}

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
    fmt::NumberPattern pattern; // the format, read once
    const DataSource *source = nullptr;
    int field = -1;
    int index = -1;   // aggregate
    QVariant value;   // constant (a report variable)
};

// A template read once per report: texts, conditions and group keys are
// evaluated from these, never parsed again per row.
struct Compiled {
    QList<Part> parts;
    bool single = false; // exactly one reference, no literal text around it
    bool isEmpty() const { return parts.isEmpty(); }
};

struct CompiledElement {
    Compiled text, when;
    fmt::NumberPattern format;
};

// What a sub-detail band reads: its source, and how its rows are found from
// the master row (an index from the link value to the rows, built once).
struct SubLink {
    const DataSource *source = nullptr;
    bool linked = false;
    int masterField = -1;
    int detailField = -1;
    bool indexed = false;
    QHash<QString, QList<int>> rowsByKey;
    QList<int> all; // not linked: every row
};

struct CompiledBand {
    Compiled when, groupKey;
    std::vector<CompiledElement> elements;
    QList<int> aggregates; // the aggregates this band's rows count in
    QList<int> aggregateFields; // for each of them: the field read (-1: none)
    SubLink sub;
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

// Where the layout stands between two steps (a step places one master row,
// or begins the report, or ends it). Everything the layout of the following
// pages depends on is here, so a page can be laid out again from the cursor
// of the step during which it began.
struct Cursor {
    enum Phase { Begin, Rows, End, Done };
    Phase phase = Begin;
    int row = 0;
    QStringList keys;
    std::vector<AggregateState> aggregates;
    int pageNo = 0;
    double y = 0, bodyTop = 0, bodyBottom = 0;
    bool pageOpen = false;
    RowContext lastCtx;
    int column = 0;
    double rowTop = 0, rowHeight = 0, columnTop = 0;
};

class Engine {
public:
    // sink null: the counting pass (heights only, no page contents).
    Engine(const Report &report, const ReportData &data, PageSink *sink, Progress progress)
        : m_report(report), m_data(data), m_sink(sink), m_progress(std::move(progress))
    {
        m_sheet = report.page.size();
        const int copies = std::max(1, report.page.copiesAcross);
        m_copyWidth = m_sheet.width() / copies;
        m_contentLeft = report.page.marginLeft;
        m_contentWidth = m_copyWidth - report.page.marginLeft - report.page.marginRight;
        m_columns = std::max(1, report.page.columns);
        m_cellWidth = (m_contentWidth - (m_columns - 1) * report.page.columnGap) / m_columns;
        indexBands();
        compileBands();
        m_at.aggregates.resize(size_t(report.aggregates.size()));
    }

    void setTotalPages(int total) { m_totalPages = total; }
    void recordPageStarts(std::vector<Cursor> *starts) { m_pageStarts = starts; }

    // From the start, or from the cursor where page `page` began; pages
    // before `page` are laid out without contents and not handed on.
    void restart(const Cursor &from, int page)
    {
        m_at = from;
        m_wantFrom = page;
        m_stopped = false;
        m_reached = false;
    }
    void stopAfterPage(int page)
    {
        m_stopAfter = page;
        m_reached = false;
    }

    // Runs steps until the end, a cancel, or the page to stop after; at most
    // `steps` of them when positive. True when the report is done.
    bool run(int steps = 0);
    bool done() const { return m_at.phase == Cursor::Done; }
    bool stopped() const { return m_stopped; }
    int pageCount() const { return m_at.pageNo; }
    int rowsDone() const { return m_at.row; }

private:
    void indexBands();
    void compileBands();
    CompiledBand &compiledBand(const Band &band) { return m_compiled[size_t(&band - m_report.bands.constData())]; }
    Compiled compile(const QString &text, const Band *band) const;
    const DataSource *rowSourceOf(const Band *band) const;
    const DataSource *sourceNamed(const QString &name) const;
    QVariant partValue(const Part &part, const RowContext &ctx) const;
    QString evaluate(const Compiled &c, const RowContext &ctx, QVariant *single = nullptr,
                     const fmt::NumberPattern *elementFormat = nullptr);
    bool condition(const Compiled &c, const RowContext &ctx);

    void step();
    void placeRow(int row);
    void placeEnd();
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
    bool wanted() const { return m_sink && m_at.pageNo >= m_wantFrom; }
    void accumulate(const Band *band, const RowContext &ctx);
    void resetAggregates(AggregateReset reset, int level = -1);
    const QList<int> &linkedRows(const Band &sub, int masterRow);
    QString groupKey(int level, int row);

    const Report &m_report;
    const ReportData &m_data;
    PageSink *m_sink;
    Progress m_progress; // held by value: callers pass temporaries
    int m_totalPages = 0;

    QSizeF m_sheet;
    double m_copyWidth = 0, m_contentLeft = 0, m_contentWidth = 0, m_cellWidth = 0;
    int m_columns = 1;

    const Band *m_pageHeader = nullptr, *m_pageFooter = nullptr, *m_title = nullptr;
    const Band *m_columnHeader = nullptr, *m_detail = nullptr, *m_summary = nullptr;
    QList<const Band *> m_groupHeaders, m_groupFooters; // by level
    QList<const Band *> m_subDetails;
    QHash<QString, QList<const Band *>> m_children; // parent name (upper) -> children in order
    QHash<QString, const Band *> m_subHeaders, m_subFooters;

    std::vector<CompiledBand> m_compiled; // by band position
    QHash<QString, QImage> m_pictures;
    const QList<int> m_noRows;

    Cursor m_at, m_stepStart;
    std::vector<Cursor> *m_pageStarts = nullptr;
    int m_wantFrom = 1, m_stopAfter = 0;
    bool m_stopped = false, m_reached = false;
    RenderedPage m_page;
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
}

void Engine::compileBands()
{
    m_compiled.resize(size_t(m_report.bands.size()));
    for (const Band &band : m_report.bands) {
        CompiledBand &c = compiledBand(band);
        c.when = compile(band.printWhen, &band);
        c.groupKey = compile(band.groupKey, &band);
        c.elements.reserve(size_t(band.elements.size()));
        for (const Element &e : band.elements)
            c.elements.push_back({compile(e.text, &band), compile(e.printWhen, &band), fmt::NumberPattern(e.displayFormat)});
        if (band.kind == BandKind::SubDetail) {
            c.sub.source = sourceNamed(band.dataSource);
            c.sub.linked = c.sub.source && m_data.master && !band.masterField.isEmpty() && !band.detailField.isEmpty();
            if (c.sub.linked) {
                c.sub.masterField = m_data.master->fieldIndex(band.masterField);
                c.sub.detailField = c.sub.source->fieldIndex(band.detailField);
            }
        }
        const DataSource *rows = band.kind == BandKind::SubDetail ? c.sub.source : m_data.master;
        for (int i = 0; i < m_report.aggregates.size(); ++i) {
            const Aggregate &a = m_report.aggregates.at(i);
            const bool mine = a.band.isEmpty() ? &band == m_detail : sameName(a.band, band.name);
            if (!mine)
                continue;
            c.aggregates.append(i);
            c.aggregateFields.append(a.field.isEmpty() || !rows ? -1 : rows->fieldIndex(a.field));
        }
    }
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
    if (text.isEmpty())
        return result;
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
            p.pattern = fmt::NumberPattern(p.format);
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

QVariant Engine::partValue(const Part &part, const RowContext &ctx) const
{
    switch (part.kind) {
    case Part::Literal: return part.text;
    case Part::PageNo: return m_at.pageNo;
    case Part::PageCount: return m_totalPages > 0 ? m_totalPages : m_at.pageNo;
    case Part::Date: return m_data.printedAt.date();
    case Part::Time: return fmt::formatTime(m_data.printedAt.time(), true);
    case Part::Line: return ctx.subSource ? ctx.subLine + 1 : ctx.masterRow + 1;
    case Part::Title: return m_report.title;
    case Part::Constant: return part.value;
    case Part::Aggregate: {
        const Aggregate &a = m_report.aggregates.at(part.index);
        const AggregateState &s = m_at.aggregates.at(size_t(part.index));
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

// The printed text. A text that is one single reference hands its raw value
// back through `single`, and is formatted with the element's own display
// format when it has one (once, not with the reference's format first).
QString Engine::evaluate(const Compiled &c, const RowContext &ctx, QVariant *single,
                         const fmt::NumberPattern *elementFormat)
{
    if (c.isEmpty())
        return {};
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
        if (c.single && single) {
            *single = value;
            return formatWith(value, elementFormat && value.isValid() ? *elementFormat : part.pattern);
        }
        out += formatWith(value, part.pattern);
    }
    return out;
}

bool Engine::condition(const Compiled &c, const RowContext &ctx)
{
    if (c.isEmpty())
        return true;
    QVariant raw;
    const QString result = evaluate(c, ctx, &raw).trimmed();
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
    const CompiledBand &cb = compiledBand(band);
    for (qsizetype i = 0; i < band.elements.size(); ++i) {
        const Element &e = band.elements.at(i);
        if (e.kind != ElementKind::Text || !e.stretch)
            continue;
        const CompiledElement &ce = cb.elements[size_t(i)];
        if (!condition(ce.when, ctx))
            continue;
        const QString text = evaluate(ce.text, ctx);
        const double needed = textHeight(e.font, text, e.rect.width(), e.wordWrap);
        height = std::max(height, e.rect.top() + std::max(needed, e.rect.height()));
    }
    return height;
}

void Engine::emitBand(const Band &band, const RowContext &ctx, double x, double y, double width, double height)
{
    m_at.lastCtx = ctx;
    if (!wanted())
        return; // counting, or a page laid out only to reach a later one: heights only
    PlacedBand placed;
    placed.kind = band.kind;
    placed.groupLevel = band.groupLevel;
    placed.name = band.name;
    placed.rect = QRectF(x, y, width, height);
    placed.items.reserve(band.elements.size());
    const double grow = height - band.height;
    const CompiledBand &cb = compiledBand(band);
    for (qsizetype i = 0; i < band.elements.size(); ++i) {
        const Element &e = band.elements.at(i);
        const CompiledElement &ce = cb.elements[size_t(i)];
        if (!condition(ce.when, ctx))
            continue;
        Primitive p;
        p.rect = e.rect.translated(x, y);
        p.font = e.font;
        p.align = e.align;
        p.valign = e.valign;
        p.wordWrap = e.wordWrap;
        p.rotation = e.rotation;
        p.frame = e.frame;
        p.color = e.color;
        p.background = e.background;
        p.lineWidth = e.lineWidth;
        p.fit = e.fit;
        switch (e.kind) {
        case ElementKind::Text: {
            p.kind = PrimitiveKind::Text;
            QVariant raw;
            p.text = evaluate(ce.text, ctx, &raw, e.displayFormat.isEmpty() ? nullptr : &ce.format);
            if (raw.isValid())
                p.displayFormat = e.displayFormat.isEmpty() ? ce.text.parts.value(0).format : e.displayFormat;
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
            const QString path = evaluate(ce.text, ctx, &raw).trimmed();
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
            p.text = evaluate(ce.text, ctx);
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
    if (!band || !condition(compiledBand(*band).when, ctx))
        return pieces;
    pieces.append({band, ctx, measure(*band, ctx)});
    if (!band->name.isEmpty())
        for (const Band *child : m_children.value(band->name.toUpper()))
            pieces += withChildren(child, ctx);
    return pieces;
}

void Engine::ensureSpace(double height)
{
    if (!m_at.pageOpen) {
        startPage();
        return;
    }
    // A band taller than an empty page is placed all the same (and clipped by
    // the paper), rather than asking for pages forever.
    if (m_at.y + height > m_at.bodyBottom + kEpsilon && m_at.y > m_at.bodyTop + kEpsilon) {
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
        emitBand(*p.band, p.ctx, m_contentLeft, m_at.y, m_contentWidth, p.height);
        m_at.y += p.height;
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
        emitBand(*p.band, p.ctx, m_contentLeft, m_at.y, m_contentWidth, p.height);
        m_at.y += p.height;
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
    if (!m_at.pageOpen)
        startPage();
    const bool across = m_report.page.columnOrder == ColumnOrder::AcrossThenDown;
    if (across) {
        if (m_at.column == 0) {
            ensureSpace(total);
            m_at.rowTop = m_at.y;
            m_at.rowHeight = 0;
        }
    } else if (m_at.y + total > m_at.bodyBottom + kEpsilon && m_at.y > m_at.columnTop + kEpsilon) {
        ++m_at.column;
        m_at.y = m_at.columnTop;
        if (m_at.column >= m_columns) {
            finishPage(false);
            startPage();
        }
    }
    const double x = m_contentLeft + m_at.column * (m_cellWidth + m_report.page.columnGap);
    double y = across ? m_at.rowTop : m_at.y;
    for (const Piece &p : pieces) {
        accumulate(p.band, p.ctx);
        emitBand(*p.band, p.ctx, x, y, m_cellWidth, p.height);
        y += p.height;
    }
    if (across) {
        m_at.rowHeight = std::max(m_at.rowHeight, total);
        if (++m_at.column >= m_columns) {
            m_at.column = 0;
            m_at.y = m_at.rowTop + m_at.rowHeight;
        } else {
            m_at.y = m_at.rowTop;
        }
    } else {
        m_at.y = y;
        m_at.rowHeight = std::max(m_at.rowHeight, y);
    }
}

// Back to full width after a run of cells.
void Engine::flushColumns()
{
    if (m_columns <= 1 || !m_at.pageOpen)
        return;
    if (m_report.page.columnOrder == ColumnOrder::AcrossThenDown) {
        if (m_at.column > 0)
            m_at.y = m_at.rowTop + m_at.rowHeight;
    } else if (m_at.column > 0 || m_at.rowHeight > 0) {
        m_at.y = std::max(m_at.y, m_at.rowHeight);
    }
    m_at.column = 0;
    m_at.rowHeight = 0;
    m_at.columnTop = m_at.y;
}

void Engine::startPage()
{
    if (m_pageStarts && m_at.pageNo % kPagesPerMark == 0)
        m_pageStarts->push_back(m_stepStart); // page pageNo + 1 begins in this step
    ++m_at.pageNo;
    m_at.pageOpen = true;
    m_page = RenderedPage();
    m_page.number = m_at.pageNo;
    m_page.size = m_sheet;
    m_at.y = m_report.page.marginTop;
    m_at.bodyBottom = m_sheet.height() - m_report.page.marginBottom;
    if (m_pageFooter)
        m_at.bodyBottom -= m_pageFooter->height;
    resetAggregates(AggregateReset::Page);
    const auto furniture = [&](const Band *band) {
        for (const Piece &p : withChildren(band, m_at.lastCtx)) {
            emitBand(*p.band, p.ctx, m_contentLeft, m_at.y, m_contentWidth, p.height);
            m_at.y += p.height;
        }
    };
    if (m_pageHeader && (m_at.pageNo > 1 || m_pageHeader->printOnFirstPage))
        furniture(m_pageHeader);
    if (m_at.pageNo == 1 && m_title)
        furniture(m_title);
    if (m_columnHeader)
        furniture(m_columnHeader);
    m_at.bodyTop = m_at.y;
    m_at.column = 0;
    m_at.rowHeight = 0;
    m_at.columnTop = m_at.y;
}

void Engine::finishPage(bool last)
{
    if (!m_at.pageOpen)
        return;
    if (m_pageFooter && (!last || m_pageFooter->printOnLastPage) && (m_at.pageNo > 1 || m_pageFooter->printOnFirstPage)) {
        double y = m_sheet.height() - m_report.page.marginBottom - m_pageFooter->height;
        for (const Piece &p : withChildren(m_pageFooter, m_at.lastCtx)) {
            emitBand(*p.band, p.ctx, m_contentLeft, y, m_contentWidth, p.height);
            y += p.height;
        }
    }
    m_at.pageOpen = false;
    if (wanted()) {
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
    if (m_progress && m_at.pageNo >= m_wantFrom && !m_progress(m_at.pageNo, m_totalPages))
        m_stopped = true;
    if (m_stopAfter > 0 && m_at.pageNo >= m_stopAfter)
        m_reached = true;
}

void Engine::resetAggregates(AggregateReset reset, int level)
{
    for (int i = 0; i < m_report.aggregates.size(); ++i) {
        const Aggregate &a = m_report.aggregates.at(i);
        if (a.reset == reset && (level < 0 || a.groupLevel == level))
            m_at.aggregates[size_t(i)].reset();
    }
}

void Engine::accumulate(const Band *band, const RowContext &ctx)
{
    const CompiledBand &cb = compiledBand(*band);
    if (cb.aggregates.isEmpty())
        return;
    const DataSource *source = band->kind == BandKind::SubDetail ? ctx.subSource : m_data.master;
    const int row = band->kind == BandKind::SubDetail ? ctx.subRow : ctx.masterRow;
    for (qsizetype k = 0; k < cb.aggregates.size(); ++k) {
        const Aggregate &a = m_report.aggregates.at(cb.aggregates.at(k));
        AggregateState &s = m_at.aggregates[size_t(cb.aggregates.at(k))];
        if (a.field.isEmpty()) {
            ++s.count;
            continue;
        }
        const int field = cb.aggregateFields.at(k);
        if (!source || field < 0)
            continue;
        const QVariant value = source->value(row, field);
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

// The rows of a sub-detail that belong to a master row: those whose link
// field reads as the master's (trimmed text), found through an index built
// on first use; every row when the band has no link.
const QList<int> &Engine::linkedRows(const Band &sub, int masterRow)
{
    SubLink &link = compiledBand(sub).sub;
    if (!link.source)
        return m_noRows;
    if (!link.linked) {
        if (link.all.size() != link.source->rowCount()) {
            link.all.clear();
            for (int r = 0; r < link.source->rowCount(); ++r)
                link.all.append(r);
        }
        return link.all;
    }
    if (!link.indexed) {
        link.indexed = true;
        for (int r = 0; r < link.source->rowCount(); ++r) {
            const QVariant v = link.source->value(r, link.detailField);
            if (!v.isNull())
                link.rowsByKey[v.toString().trimmed()].append(r);
        }
    }
    const QVariant key = m_data.master->value(masterRow, link.masterField);
    if (key.isNull())
        return m_noRows;
    const auto it = link.rowsByKey.constFind(key.toString().trimmed());
    return it == link.rowsByKey.constEnd() ? m_noRows : *it;
}

QString Engine::groupKey(int level, int row)
{
    const Band *header = m_groupHeaders.at(level);
    if (!header)
        return {};
    RowContext ctx;
    ctx.masterRow = row;
    return evaluate(compiledBand(*header).groupKey, ctx);
}

bool Engine::run(int steps)
{
    for (int n = 0; m_at.phase != Cursor::Done && !m_stopped && !m_reached && (steps <= 0 || n < steps); ++n)
        step();
    return done();
}

void Engine::step()
{
    m_stepStart = m_at;
    switch (m_at.phase) {
    case Cursor::Begin:
        m_at.keys = QStringList(m_groupHeaders.size());
        startPage();
        m_at.phase = Cursor::Rows;
        break;
    case Cursor::Rows:
        if (m_at.row >= (m_data.master ? m_data.master->rowCount() : 0)) {
            m_at.phase = Cursor::End;
            break;
        }
        placeRow(m_at.row);
        ++m_at.row;
        break;
    case Cursor::End:
        placeEnd();
        m_at.phase = Cursor::Done;
        break;
    case Cursor::Done:
        break;
    }
}

void Engine::placeRow(int row)
{
    const int levels = int(m_groupHeaders.size());
    RowContext ctx;
    ctx.masterRow = row;
    int firstChanged = row == 0 ? 0 : levels;
    QStringList newKeys(levels);
    for (int level = 0; level < levels; ++level) {
        newKeys[level] = groupKey(level, row);
        if (row > 0 && firstChanged == levels && newKeys[level] != m_at.keys[level])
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
        if (header->newPageBefore && m_at.y > m_at.bodyTop + kEpsilon) {
            flushColumns();
            finishPage(false);
            startPage();
        }
        // A group head never stays alone at the foot of a page.
        placeFullWidth(header, ctx, m_detail ? m_detail->height : 0);
    }
    m_at.keys = newKeys;

    QList<Piece> block = withChildren(m_detail, ctx);
    const bool detailPrints = !block.isEmpty();
    if (detailPrints)
        resetAggregates(AggregateReset::MasterRow);
    for (const Band *sub : m_subDetails) {
        if (!detailPrints)
            break;
        const QList<int> &subRows = linkedRows(*sub, row);
        if (subRows.isEmpty())
            continue;
        RowContext subCtx = ctx;
        subCtx.subSource = compiledBand(*sub).sub.source;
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

void Engine::placeEnd()
{
    const int rows = m_data.master ? m_data.master->rowCount() : 0;
    const int levels = int(m_groupHeaders.size());
    if (rows > 0) {
        RowContext last;
        last.masterRow = rows - 1;
        for (int level = levels - 1; level >= 0 && !m_stopped; --level)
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
                m_at.y = std::max(m_at.y, m_at.bodyBottom - total);
            for (const Piece &p : pieces) {
                emitBand(*p.band, p.ctx, m_contentLeft, m_at.y, m_contentWidth, p.height);
                m_at.y += p.height;
            }
        }
    }
    if (!m_stopped)
        finishPage(true);
}

bool referencesPageCount(const Report &report)
{
    for (const Band &band : report.bands)
        for (const Element &e : band.elements)
            if (e.text.contains(QLatin1String("[Pages"), Qt::CaseInsensitive))
                return true;
    return false;
}

// Keeps the pages handed to it (one page, or a short run of them).
class CollectSink : public PageSink {
public:
    QList<RenderedPage> pages;
    bool addPage(const RenderedPage &page) override
    {
        pages.append(page);
        return true;
    }
};

} // namespace

struct PageLayout::Private {
    Report report;
    ReportData data;
    bool needsCount = false;
    std::vector<Cursor> starts; // where every kPagesPerMark-th page begins, from the counting pass
    std::unique_ptr<Engine> counter;
    int total = 0; // 0 until counted
    std::atomic<int> laidOut{0};

    Private(const Report &r, const ReportData &d) : report(r), data(d), needsCount(referencesPageCount(r))
    {
        counter = std::make_unique<Engine>(report, data, nullptr, Progress());
        counter->recordPageStarts(&starts);
    }
};

PageLayout::PageLayout(const Report &report, const ReportData &data) : d(std::make_unique<Private>(report, data)) {}

PageLayout::~PageLayout() = default;

const Report &PageLayout::report() const
{
    return d->report;
}

bool PageLayout::needsPageCount() const
{
    return d->needsCount;
}

bool PageLayout::countSome(int rows)
{
    if (d->total > 0)
        return true;
    if (d->counter->run(rows > 0 ? rows : 0)) {
        d->total = d->counter->pageCount();
        d->counter.reset(); // its caches are not needed any more
    }
    return d->total > 0;
}

bool PageLayout::count(const Progress &progress)
{
    while (!countSome(256)) {
        if (progress && !progress(pagesCounted(), 0))
            return false;
    }
    return true;
}

bool PageLayout::counted() const
{
    return d->total > 0;
}

int PageLayout::pagesCounted() const
{
    return d->counter ? d->counter->pageCount() : d->total;
}

int PageLayout::pageCount() const
{
    return d->total;
}

int PageLayout::pagesLaidOut() const
{
    return d->laidOut;
}

bool PageLayout::concurrentReads() const
{
    if (d->data.valueRequest || (d->data.master && !d->data.master->concurrentReads()))
        return false;
    for (const DataSource *source : d->data.sources)
        if (source && !source->concurrentReads())
            return false;
    return true;
}

int PageLayout::rowCount() const
{
    return d->data.master ? d->data.master->rowCount() : 0;
}

int PageLayout::rowsCounted() const
{
    return d->counter ? d->counter->rowsDone() : rowCount();
}

bool PageLayout::render(PageSink &sink, const Progress &progress, int from, int to)
{
    if (d->needsCount && !count(progress))
        return false;
    from = std::max(1, from);
    if (counted() && from > d->total)
        return false;
    while (pagesCounted() < from && !countSome(256)) {
    }
    if (from > pagesCounted())
        return false;
    // Counted before: the sink learns the page count, as the page texts do.
    if (!sink.begin(d->report, d->total))
        return false;
    struct Counting : PageSink {
        PageSink &inner;
        std::atomic<int> &laidOut;
        Counting(PageSink &s, std::atomic<int> &n) : inner(s), laidOut(n) {}
        bool addPage(const RenderedPage &page) override
        {
            ++laidOut;
            return inner.addPage(page);
        }
    } counting(sink, d->laidOut);
    Engine engine(d->report, d->data, &counting, progress);
    engine.setTotalPages(d->total);
    engine.restart(d->starts[markBefore(from)], from);
    if (to > 0)
        engine.stopAfterPage(to);
    engine.run();
    if (engine.stopped())
        return false;
    return sink.finish();
}

std::optional<RenderedPage> PageLayout::page(int n)
{
    if (n < 1)
        return std::nullopt;
    if (d->needsCount)
        count();
    while (pagesCounted() < n && !countSome(256)) {
    }
    if (n > pagesCounted())
        return std::nullopt;
    CollectSink sink;
    Engine engine(d->report, d->data, &sink, Progress());
    engine.setTotalPages(d->total);
    engine.restart(d->starts[markBefore(n)], n);
    engine.stopAfterPage(n);
    engine.run();
    if (sink.pages.isEmpty())
        return std::nullopt;
    ++d->laidOut;
    return sink.pages.takeFirst();
}

struct PageStream::Private {
    PageLayout &layout;
    CollectSink pages;
    Engine engine;
    int next;

    Private(PageLayout &l, int from)
        : layout(l), engine(l.d->report, l.d->data, &pages, Progress()), next(std::max(1, from))
    {
    }
};

PageStream::PageStream(PageLayout &layout, int from)
{
    if (layout.needsPageCount())
        layout.count();
    from = std::max(1, from);
    while (layout.pagesCounted() < from && !layout.countSome(256)) {
    }
    d = std::make_unique<Private>(layout, from);
    if (from > layout.pagesCounted()) {
        d->next = 0; // past the end
        return;
    }
    d->engine.setTotalPages(layout.pageCount());
    d->engine.restart(layout.d->starts[markBefore(from)], from);
}

PageStream::~PageStream() = default;

std::optional<RenderedPage> PageStream::next()
{
    if (d->pages.pages.isEmpty() && d->next > 0 && !d->engine.done()) {
        d->engine.stopAfterPage(d->next);
        d->engine.run();
    }
    if (d->pages.pages.isEmpty()) {
        d->next = 0;
        return std::nullopt;
    }
    ++d->layout.d->laidOut;
    RenderedPage page = d->pages.pages.takeFirst();
    d->next = page.number + 1;
    return page;
}

bool render(const Report &report, const ReportData &data, PageSink &sink, const Progress &progress)
{
    PageLayout layout(report, data);
    return layout.render(sink, progress);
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

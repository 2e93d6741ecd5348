#include "platform/report/Painting.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QSet>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace qel::report {

namespace {

constexpr double kMeasureDpi = 600;
constexpr double kMmPerInch = 25.4;

// Text is measured on one fixed high-resolution device, so that the layout
// does not depend on the screen the report happens to be built on.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(kMeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

int textFlags(Align align, VAlign valign, bool wordWrap)
{
    int flags = wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    switch (align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    }
    switch (valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    return flags;
}

QPen penOf(const QColor &color, double widthMm, double dotsPerMm)
{
    QPen pen(color);
    pen.setWidthF(std::max(1.0, widthMm * dotsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintBarcode(QPainter &painter, const BarcodeShape &shape, const QRectF &target)
{
    if (shape.size.width() <= 0 || shape.size.height() <= 0)
        return;
    const double sx = target.width() / shape.size.width();
    const double sy = target.height() / shape.size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : shape.bars)
        painter.drawRect(QRectF(target.left() + bar.left() * sx, target.top() + bar.top() * sy,
                                bar.width() * sx, bar.height() * sy));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    for (const auto &label : shape.labels) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, int(std::lround(label.fontSize * sy))));
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const double width = metrics.horizontalAdvance(label.text);
        double x = target.left() + label.position.x() * sx;
        if (label.halign == 0)
            x -= width / 2;
        else if (label.halign == 2)
            x -= width;
        painter.drawText(QPointF(x, target.top() + label.position.y() * sy), label.text);
    }
}

struct FontKey {
    Font font;
    int dpi = 0; // the device's logical resolution: fonts are laid out for it
    friend bool operator==(const FontKey &, const FontKey &) = default;
};

size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpi);
}

// A line of text laid out once, with what drawing it in a rectangle needs.
struct TextLine {
    QList<QGlyphRun> runs;
    double naturalWidth = 0, advance = 0, height = 0;
};

// One-line texts put together from their characters' glyphs, without the
// text engine: most of a long report's texts (codes, amounts, names) appear
// once, and shaping each costs more than painting it. A character is used
// when the font draws it with one glyph of its own, a pair of neighbours
// when shaping them together moves nothing (no kerning, no ligature); both
// are learnt once per font by laying them out, so a composed line has the
// very glyphs and positions the text engine would give it. Anything else
// goes to the text engine.
class Composer {
public:
    bool compose(const QFont &font, const QString &text, TextLine &out)
    {
        if (text.size() > kMaxLength)
            return false;
        m_indexes.clear();
        m_positions.clear();
        double x = 0;
        const Glyph *previous = nullptr;
        char16_t before = 0;
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            const Glyph *glyph = glyphOf(font, c);
            if (!glyph)
                return false;
            if (previous && !apart(font, before, *previous, c, *glyph))
                return false;
            m_indexes.push_back(glyph->index);
            m_positions.push_back(QPointF(x, m_baseline));
            x += glyph->advance;
            previous = glyph;
            before = c;
        }
        if (!previous)
            return false;
        QGlyphRun run = m_run;
        run.setGlyphIndexes(m_indexes);
        run.setPositions(m_positions);
        out.runs = {run};
        out.advance = x;
        out.naturalWidth = x + previous->trailing;
        out.height = m_height;
        return true;
    }

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0, trailing = 0; // trailing: the natural width past the advance, when last
        bool usable = false, learnt = false;
    };
    enum Pair : quint8 { Unknown, Apart, Together };

    static constexpr qsizetype kMaxLength = 200;
    static constexpr qsizetype kMaxPairs = 1 << 14; // bounds the pairs beyond Latin-1 a font keeps

    static void layOut(QTextLayout &layout, QTextLine &line)
    {
        layout.setCacheEnabled(true);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
    }

    const Glyph *glyphOf(const QFont &font, char16_t c)
    {
        if (c < 0x20 || c >= 0x0300 || c == 0x00AD)
            return nullptr; // controls, soft hyphens and beyond Latin: the text engine decides
        if (m_glyphs.empty())
            m_glyphs.resize(kGlyphs);
        Glyph &glyph = m_glyphs[c];
        if (!glyph.learnt) {
            glyph.learnt = true;
            QTextLayout layout(QString(QChar(c)), font);
            QTextLine line;
            layOut(layout, line);
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() == 1 && runs.front().glyphIndexes().size() == 1
                && runs.front().positions().front().x() == 0) {
                const QGlyphRun &run = runs.front();
                if (!m_known) { // the first character gives the font's run, baseline and line height
                    m_run = run;
                    m_baseline = run.positions().front().y();
                    m_height = line.height();
                    m_known = true;
                }
                glyph.usable = run.rawFont() == m_run.rawFont() && run.flags() == m_run.flags()
                               && run.positions().front().y() == m_baseline && line.height() == m_height;
                glyph.index = run.glyphIndexes().front();
                glyph.advance = line.horizontalAdvance();
                glyph.trailing = line.naturalTextWidth() - line.horizontalAdvance();
            }
        }
        return glyph.usable ? &glyph : nullptr;
    }

    bool apart(const QFont &font, char16_t a, const Glyph &ga, char16_t b, const Glyph &gb)
    {
        // Latin-1 pairs in a table, the rarer ones in a hash
        const bool latin1 = a < 0x100 && b < 0x100;
        if (latin1 && m_latin1Pairs.empty())
            m_latin1Pairs.assign(size_t(1) << 16, Unknown);
        const quint32 key = (quint32(a) << 16) | b;
        Pair *known = nullptr;
        if (latin1) {
            known = &m_latin1Pairs[(size_t(a) << 8) | b];
        } else if (auto it = m_pairs.find(key); it != m_pairs.end()) {
            known = &*it;
        }
        if (known && *known != Unknown)
            return *known == Apart;
        const Pair pair = shapesApart(font, a, ga, b, gb) ? Apart : Together;
        if (latin1) {
            *known = pair;
        } else {
            if (m_pairs.size() >= kMaxPairs)
                m_pairs.clear();
            m_pairs.insert(key, pair);
        }
        return pair == Apart;
    }

    bool shapesApart(const QFont &font, char16_t a, const Glyph &ga, char16_t b, const Glyph &gb) const
    {
        const QChar both[] = {QChar(a), QChar(b)};
        QTextLayout layout(QString(both, 2), font);
        QTextLine line;
        layOut(layout, line);
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || line.horizontalAdvance() != ga.advance + gb.advance)
            return false;
        return runs.front().glyphIndexes() == QList<quint32>{ga.index, gb.index}
               && runs.front().positions() == QList<QPointF>{QPointF(0, m_baseline), QPointF(ga.advance, m_baseline)};
    }

    static constexpr size_t kGlyphs = 0x0300;
    std::vector<Glyph> m_glyphs;        // by character, below kGlyphs
    std::vector<Pair> m_latin1Pairs;    // by the two characters
    QHash<quint32, Pair> m_pairs;       // the other pairs
    QGlyphRun m_run; // the font's: glyphs and positions are replaced
    double m_baseline = 0, m_height = 0;
    bool m_known = false;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// Laid-out lines of the texts a report repeats (headings, amounts, dates),
// per font and resolution: shaping a text is most of what drawing it costs
// on our side. A text is kept from its second appearance on, so that the
// unique texts of a long report (descriptions, codes) do not fill the cache.
class TextLines {
public:
    const TextLine &line(const QFont &font, const FontKey &key, const QString &text)
    {
        auto &lines = m_lines[key];
        if (auto it = lines.constFind(text); it != lines.constEnd())
            return *it;
        const size_t seen = qHash(text, qHash(key)) | 1; // 0 marks a free slot
        if (m_seen.empty())
            m_seen.assign(kSeenSlots, 0);
        size_t &slot = m_seen[seen & (kSeenSlots - 1)];
        if (slot != seen) {
            slot = seen;
            m_scratch = layOut(font, key, text);
            return m_scratch;
        }
        if (++m_count > kMaxLines) { // more repeated texts than a report has: start again
            m_lines.clear();
            m_count = 1;
        }
        return *m_lines[key].insert(text, layOut(font, key, text));
    }

private:
    // As QPainter::drawText lays out a single line: one unbounded line, left
    // aligned (the alignment is applied when drawing).
    TextLine layOut(const QFont &font, const FontKey &key, const QString &text)
    {
        TextLine composed;
        if (m_composers[key].compose(font, text, composed))
            return composed;
        QTextLayout layout(text, font);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setLineWidth(0x01000000);
        l.setPosition(QPointF(0, 0));
        layout.endLayout();
        TextLine out;
        out.runs = layout.glyphRuns();
        out.naturalWidth = l.naturalTextWidth();
        out.advance = l.horizontalAdvance();
        out.height = l.height();
        return out;
    }

    // Bounds per painting thread: a few MB whatever the report's length.
    // The texts seen once are remembered in a table of fixed size, taken
    // whole at the first text (a newer text takes the slot of an older
    // one), so a long report holds no more than a short one.
    static constexpr int kMaxLines = 2000;
    static constexpr size_t kSeenSlots = size_t(1) << 14;
    QHash<FontKey, QHash<QString, TextLine>> m_lines;
    QHash<FontKey, Composer> m_composers;
    std::vector<size_t> m_seen;
    TextLine m_scratch;
    int m_count = 0;
};

// The caches of fonts and laid-out lines, one set per painting thread; the
// GUI thread's go with the application (fonts must not outlive it).
struct PaintCaches {
    QHash<FontKey, QFont> fonts;
    QHash<Font, QFontMetricsF> measures; // on the fixed measuring device
    TextLines lines;
};

PaintCaches *g_caches = nullptr;              // the GUI thread's
thread_local PaintCaches *t_caches = nullptr; // another painting thread's (PaintingThread)

void dropCaches()
{
    delete g_caches;
    g_caches = nullptr;
}

PaintCaches &caches()
{
    if (t_caches)
        return *t_caches;
    if (!g_caches) {
        g_caches = new PaintCaches;
        qAddPostRoutine(dropCaches);
    }
    return *g_caches;
}

TextLines &textLines()
{
    return caches().lines;
}

// One QFont per style and device, not one per text drawn.
const QFont &deviceFont(const Font &font, QPaintDevice *device, FontKey &key)
{
    auto &fonts = caches().fonts;
    key = FontKey{font, device ? device->logicalDpiY() : 0};
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.insert(key, device ? QFont(toQFont(font), device) : toQFont(font));
    return *it;
}

const QFontMetricsF &measuring(const Font &font)
{
    auto &measures = caches().measures;
    auto it = measures.find(font);
    if (it == measures.end())
        it = measures.insert(font, QFontMetricsF(toQFont(font), &measureDevice()));
    return *it;
}

// Texts that print as QPainter::drawText would lay them out on one line,
// without the text engine: no line breaks, tabs or surrounding blanks.
bool plainLine(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    for (QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c.category() == QChar::Other_Format || c.unicode() >= 0x0590)
            return false; // breaks, tabs, and scripts that need more than one line of Latin text
    return true;
}

// The glyphs of one-line texts drawn one after another in the same font and
// colour, drawn as one run: a PDF engine writes a text object with its state
// and colour for every run, more than a short text's glyphs take. Anything
// else painted flushes it first, so what is drawn over what stays the same.
class GlyphBatch {
public:
    explicit GlyphBatch(QPainter &painter) : m_painter(painter) {}
    GlyphBatch(const GlyphBatch &) = delete;
    GlyphBatch &operator=(const GlyphBatch &) = delete;

    void add(const QGlyphRun &run, QPointF origin, const QColor &color)
    {
        if (run.overline() || run.underline() || run.strikeOut()) { // decorations span the whole run
            flush();
            m_painter.setPen(color);
            m_painter.drawGlyphRun(origin, run);
            return;
        }
        if (!m_indexes.isEmpty() && (color != m_color || run.rawFont() != m_run.rawFont() || run.flags() != m_run.flags()))
            flush();
        if (m_indexes.isEmpty()) {
            m_run = run;
            m_color = color;
        }
        m_indexes += run.glyphIndexes();
        for (const QPointF &at : run.positions())
            m_positions.push_back(origin + at);
    }

    void flush()
    {
        if (m_indexes.isEmpty())
            return;
        m_run.setGlyphIndexes(m_indexes);
        m_run.setPositions(m_positions);
        m_painter.setPen(m_color);
        m_painter.drawGlyphRun(QPointF(0, 0), m_run);
        m_indexes.clear();
        m_positions.clear();
        m_run = QGlyphRun();
    }

private:
    QPainter &m_painter;
    QGlyphRun m_run;
    QColor m_color;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// Draws a one-line text in `r` as drawText(r, flags, text) places it; false
// when that needs the full text engine (wrapping, clipping, other scripts).
bool drawLine(QPainter &painter, GlyphBatch &batch, const QRectF &r, const Primitive &item)
{
    if (item.wordWrap || !plainLine(item.text) || !painter.transform().isIdentity())
        return false;
    FontKey key;
    const QFont &font = deviceFont(item.font, painter.device(), key);
    const TextLine &line = textLines().line(font, key, item.text);
    double yoff = 0;
    switch (item.valign) {
    case VAlign::Top: break;
    case VAlign::Middle: yoff = -std::round(-(r.height() - line.height) / 2); break;
    case VAlign::Bottom: yoff = r.height() - line.height; break;
    }
    double xoff = 0;
    switch (item.align) {
    case Align::Left: break;
    case Align::Center: xoff = (r.width() - line.advance) / 2; break;
    case Align::Right: xoff = r.width() - line.advance; break;
    }
    double boundsX = xoff;
    if (item.align == Align::Right)
        boundsX = r.width() - line.naturalWidth;
    else if (item.align == Align::Center)
        boundsX = std::round((r.width() - line.naturalWidth) / 2);
    // A text larger than its rectangle is clipped by drawText: leave it to it.
    if (!r.contains(QRectF(r.x() + boundsX, r.y() + yoff, line.naturalWidth, line.height)))
        return false;
    const QPointF origin(r.x() + xoff, r.y() + yoff);
    for (const QGlyphRun &run : line.runs)
        batch.add(run, origin, item.color);
    return true;
}

} // namespace

QFont toQFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double textHeight(const Font &font, const QString &text, double width, bool wordWrap)
{
    const QFontMetricsF &metrics = measuring(font);
    const double dotsPerMm = kMeasureDpi / kMmPerInch;
    if (!wordWrap || text.isEmpty())
        return metrics.height() / dotsPerMm;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width * dotsPerMm, 1e7),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return bounds.height() / dotsPerMm;
}

double textWidth(const Font &font, const QString &text)
{
    const QFontMetricsF &metrics = measuring(font);
    return metrics.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
}

void paintPage(QPainter &painter, const RenderedPage &page, double dotsPerMm, QPointF origin)
{
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(origin.x() + mm.left() * dotsPerMm, origin.y() + mm.top() * dotsPerMm,
                      mm.width() * dotsPerMm, mm.height() * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    GlyphBatch batch(painter);
    for (const PlacedBand &band : page.bands) {
        for (const Primitive &item : band.items) {
            const QRectF r = toDevice(item.rect);
            if (item.kind != PrimitiveKind::Text || item.background.isValid())
                batch.flush();
            switch (item.kind) {
            case PrimitiveKind::Text: {
                if (item.background.isValid())
                    painter.fillRect(r, item.background);
                if (!item.text.isEmpty() && item.rotation != 0) {
                    batch.flush();
                    // Laid out along the height, turned about the centre.
                    painter.save();
                    painter.translate(r.center());
                    painter.rotate(item.rotation == 90 ? -90 : 90);
                    FontKey key;
                    painter.setFont(deviceFont(item.font, painter.device(), key));
                    painter.setPen(item.color);
                    painter.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()),
                                     textFlags(item.align, item.valign, item.wordWrap), item.text);
                    painter.restore();
                } else if (!item.text.isEmpty() && !drawLine(painter, batch, r, item)) {
                    batch.flush();
                    FontKey key;
                    painter.setFont(deviceFont(item.font, painter.device(), key));
                    painter.setPen(item.color);
                    painter.drawText(r, textFlags(item.align, item.valign, item.wordWrap), item.text);
                }
                if (item.frame.any()) {
                    batch.flush();
                    painter.setPen(penOf(Qt::black, item.frame.width, dotsPerMm));
                    if (item.frame.left) painter.drawLine(r.topLeft(), r.bottomLeft());
                    if (item.frame.right) painter.drawLine(r.topRight(), r.bottomRight());
                    if (item.frame.top) painter.drawLine(r.topLeft(), r.topRight());
                    if (item.frame.bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
                }
                break;
            }
            case PrimitiveKind::Line:
                painter.setPen(penOf(item.color, item.lineWidth, dotsPerMm));
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case PrimitiveKind::Box:
                painter.setPen(penOf(item.color, item.lineWidth, dotsPerMm));
                painter.setBrush(item.background.isValid() ? QBrush(item.background) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
                painter.setBrush(Qt::NoBrush);
                break;
            case PrimitiveKind::Image: {
                QRectF target = r;
                if (item.fit == PictureFit::KeepAspect && !item.image.isNull()) {
                    QSizeF fitted = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
                }
                painter.drawImage(target, item.image);
                break;
            }
            case PrimitiveKind::Barcode:
                if (item.barcode)
                    paintBarcode(painter, *item.barcode, r);
                break;
            }
        }
    }
    batch.flush();
    painter.restore();
}

PaintingThread::PaintingThread()
{
    t_caches = new PaintCaches;
}

PaintingThread::~PaintingThread()
{
    delete t_caches;
    t_caches = nullptr;
}

QImage pageImage(const RenderedPage &page, double dpi)
{
    const double dotsPerMm = dpi / kMmPerInch;
    QImage image(std::max(1, int(std::lround(page.size.width() * dotsPerMm))),
                 std::max(1, int(std::lround(page.size.height() * dotsPerMm))), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerMm);
    return image;
}

} // namespace qel::report

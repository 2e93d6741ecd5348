#include "platform/report/DraftText.h"

#include "platform/format/Latin1.h"

#include <cmath>

namespace qel::report {

namespace {

constexpr double kMmPerInch = 25.4;

void put(QList<QString> &grid, int row, int column, const QString &text)
{
    if (row < 0 || column < 0 || text.isEmpty())
        return;
    while (grid.size() <= row)
        grid.append(QString());
    QString &line = grid[row];
    if (line.size() < column + text.size())
        line += QString(column + text.size() - line.size(), u' ');
    line.replace(column, text.size(), text);
}

// Words to lines of at most `width` characters; a word longer than a line is cut.
QStringList wrapped(const QString &text, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString current;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            QString w = word;
            while (w.size() > width) {
                if (!current.isEmpty()) {
                    lines << current;
                    current.clear();
                }
                lines << w.left(width);
                w = w.mid(width);
            }
            if (current.isEmpty())
                current = w;
            else if (current.size() + 1 + w.size() <= width)
                current += u' ' + w;
            else {
                lines << current;
                current = w;
            }
        }
        lines << current;
    }
    return lines;
}

} // namespace

bool DraftTextSink::addPage(const RenderedPage &page)
{
    const double charMm = kMmPerInch / m_options.charsPerInch;
    const double lineMm = kMmPerInch / m_options.linesPerInch;
    QList<QString> grid;
    for (const PlacedBand &band : page.bands) {
        for (const Primitive &item : band.items) {
            const int column = int(std::lround(item.rect.left() / charMm));
            const int row = int(std::lround(item.rect.top() / lineMm));
            const int width = std::max(1, int(std::lround(item.rect.width() / charMm)));
            if (item.kind == PrimitiveKind::Line && std::fabs(item.rect.height()) < 0.01) {
                const QRectF r = item.rect.normalized();
                put(grid, row, int(std::lround(r.left() / charMm)),
                    QString(std::max(1, int(std::lround(r.width() / charMm))), u'-'));
                continue;
            }
            if (item.kind != PrimitiveKind::Text || item.text.isEmpty())
                continue;
            const QStringList lines = item.wordWrap ? wrapped(item.text, width) : QStringList{item.text};
            for (int i = 0; i < lines.size(); ++i) {
                QString text = lines.at(i).left(width);
                int at = column;
                if (item.align == Align::Right)
                    at = column + width - int(text.size());
                else if (item.align == Align::Center)
                    at = column + (width - int(text.size())) / 2;
                put(grid, row + i, at, text);
            }
        }
    }
    QByteArray out;
    for (const QString &line : grid) {
        QString trimmed = line;
        while (!trimmed.isEmpty() && trimmed.back() == u' ')
            trimmed.chop(1);
        out += latin1::encode(trimmed) + m_options.lineEnd;
    }
    if (m_options.formFeed)
        out += '\f';
    m_bytes += out;
    return true;
}

QByteArray draftText(const Report &report, const ReportData &data, const DraftOptions &options)
{
    DraftTextSink sink(options);
    render(report, data, sink);
    return sink.bytes();
}

QString printDraft(const Report &report, const ReportData &data, const QString &printerName,
                   const textprint::PortMap &ports, const DraftOptions &options)
{
    return textprint::writeRaw(printerName, draftText(report, data, options), ports);
}

} // namespace qel::report

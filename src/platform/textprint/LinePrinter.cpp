#include "platform/textprint/LinePrinter.h"

#include "platform/textprint/Printers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>

namespace qel::textprint {

namespace {

LineCapture *g_capture = nullptr;

constexpr double kCharactersPerInch = 10.0 * 12.0 / 7.0; // 10 cpi in condensed print
constexpr double kLinesPerInch = 6.0;

// A monospaced font whose advance is exactly one character cell of the device.
QFont cellFont(QPaintDevice *device, double cellWidth, bool bold)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setBold(bold);
    font.setPixelSize(100);
    const double advance = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('M'));
    font.setPixelSize(std::max(1, int(100 * cellWidth / std::max(1.0, advance))));
    return font;
}

} // namespace

QList<BoldSpan> PrintedLine::boldSpans() const
{
    QList<BoldSpan> spans;
    for (int i = 0; i < bold.size(); ++i) {
        if (!bold.at(i))
            continue;
        if (!spans.isEmpty() && spans.last().start + spans.last().length == i)
            ++spans.last().length;
        else
            spans.append({i, 1});
    }
    return spans;
}

LineDocument::LineDocument(int printWidth)
    : m_printWidth(std::max(1, printWidth))
{
}

PrintedLine &LineDocument::current()
{
    return m_lines.last();
}

void LineDocument::print(int column, const QString &text, bool bold)
{
    if (text.isEmpty())
        return;
    column = std::max(0, column);
    PrintedLine &line = current();
    const int end = column + int(text.size());
    if (line.text.size() < end) {
        line.text = line.text.leftJustified(end, u' ');
        line.bold.append(QByteArray(end - line.bold.size(), 0));
    }
    line.text.replace(column, text.size(), text);
    for (int i = column; i < end; ++i)
        line.bold[i] = bold ? 1 : 0;
}

void LineDocument::printRun(int column, QChar character, int count, bool bold)
{
    print(column, QString(std::max(0, count), character), bold);
}

void LineDocument::printCentred(const QString &text, bool bold)
{
    print(std::max(0, (m_printWidth - int(text.size())) / 2), text, bold);
}

void LineDocument::newLine(int count)
{
    for (int i = 0; i < count; ++i)
        m_lines.append(PrintedLine{});
}

void LineDocument::eject()
{
    current().ejectAfter = true;
    m_lines.append(PrintedLine{});
}

QList<PrintedLine> LineDocument::lines() const
{
    QList<PrintedLine> all = m_lines;
    // The line printing would go on on is not part of the document until
    // something is printed on it or it is ejected.
    if (!all.isEmpty() && all.last().text.isEmpty() && !all.last().ejectAfter)
        all.removeLast();
    return all;
}

QString LineDocument::dump() const
{
    QString out;
    for (const PrintedLine &line : lines()) {
        QString text;
        int at = 0;
        for (const BoldSpan &span : line.boldSpans()) {
            text += line.text.mid(at, span.start - at) + QStringLiteral("**") + line.text.mid(span.start, span.length)
                + QStringLiteral("**");
            at = span.start + span.length;
        }
        text += line.text.mid(at);
        out += text + u'\n';
        if (line.ejectAfter)
            out += QStringLiteral("<FF>\n");
    }
    return out;
}

LineCapture::LineCapture()
    : m_previous(g_capture)
{
    g_capture = this;
}

LineCapture::~LineCapture()
{
    g_capture = m_previous;
}

QString printLines(const LineDocument &document, const QString &printerName, const LinePrintOptions &options,
                   QWidget *parent)
{
    if (g_capture) {
        if (!g_capture->failWith.isEmpty())
            return g_capture->failWith;
        g_capture->m_jobs.append({printerName, document, options});
        return {};
    }

    QPrinter printer(QPrinter::HighResolution);
    const QString error = selectPrinter(printer, printerName, UnknownPrinter::Refuse);
    if (!error.isEmpty())
        return error;
    printer.setDocName(options.documentName);
    if (options.printDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        if (dialog.exec() != QDialog::Accepted)
            return QStringLiteral("Impressão cancelada.");
    }

    const QList<PrintedLine> lines = document.lines();
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Não foi possível iniciar a impressão.");
    const double cell = printer.resolution() / kCharactersPerInch;
    const double lineHeight = printer.resolution() / kLinesPerInch;
    const QFont normal = cellFont(&printer, cell, false);
    const QFont bold = cellFont(&printer, cell, true);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double top = 0;
    const double bottom = area.height();

    std::unique_ptr<QProgressDialog> progress;
    if (options.progress) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0,
                                                     int(lines.size()), parent);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }

    double y = top;
    for (int n = 0; n < lines.size(); ++n) {
        const PrintedLine &line = lines.at(n);
        if (y + lineHeight > bottom) { // no page break of its own: a full page goes on on the next
            if (!printer.newPage()) {
                painter.end();
                return QStringLiteral("Erro ao enviar o texto para a impressora.");
            }
            y = top;
        }
        int at = 0;
        const auto draw = [&](int from, int length, bool isBold) {
            if (length <= 0)
                return;
            painter.setFont(isBold ? bold : normal);
            const QFontMetricsF metrics(painter.font(), &printer);
            for (int i = 0; i < length; ++i) // one cell per character, whatever the glyph
                painter.drawText(QPointF((from + i) * cell, y + metrics.ascent()), line.text.mid(from + i, 1));
        };
        for (const BoldSpan &span : line.boldSpans()) {
            draw(at, span.start - at, false);
            draw(span.start, span.length, true);
            at = span.start + span.length;
        }
        draw(at, int(line.text.size()) - at, false);
        y += lineHeight;
        if (line.ejectAfter && n + 1 < lines.size()) {
            if (!printer.newPage()) {
                painter.end();
                return QStringLiteral("Erro ao enviar o texto para a impressora.");
            }
            y = top;
        }
        if (progress) {
            progress->setValue(n + 1);
            QApplication::processEvents();
            if (progress->wasCanceled()) {
                printer.abort();
                painter.end();
                return QStringLiteral("Impressão cancelada.");
            }
        }
    }
    if (!painter.end())
        return QStringLiteral("Erro ao concluir a impressão.");
    return {};
}

} // namespace qel::textprint

// 50,000 detail rows in 100 groups from an in-memory row set: time to the
// first page, to all the preview's pages, and to a finished PDF and xlsx,
// with the peak resident memory after each step.

#include "platform/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace qel::report;

namespace {

QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).simplified());
    return QStringLiteral("?");
}

// Stops at the first page: what a user waits for before seeing anything.
class FirstPageSink : public PageSink {
public:
    bool addPage(const RenderedPage &) override { return false; }
};

Report makeReport()
{
    Report report;
    report.title = QStringLiteral("Vendas por Produto");
    report.addBand(BandKind::PageHeader, 12)
        .add(Element::textAt(0, 0, 120, 6, "[Title]").bold().size(12))
        .add(Element::textAt(120, 0, 70, 6, "Página [Page] de [Pages]").alignRight());
    report.addBand(BandKind::ColumnHeader, 6)
        .add(Element::textAt(0, 0, 25, 5, "Código").bold())
        .add(Element::textAt(25, 0, 95, 5, "Descrição").bold())
        .add(Element::textAt(120, 0, 25, 5, "Quant.").bold().alignRight())
        .add(Element::textAt(145, 0, 45, 5, "Total").bold().alignRight());
    Band &head = report.addBand(BandKind::GroupHeader, 6);
    head.groupKey = QStringLiteral("[GRUPO]");
    head.add(Element::textAt(0, 0, 190, 6, "Grupo [GRUPO]").bold());
    report.addBand(BandKind::Detail, 4.5)
        .add(Element::textAt(0, 0, 25, 4.5, "[ID_PRODUTO]"))
        .add(Element::textAt(25, 0, 95, 4.5, "[DESCRICAO]"))
        .add(Element::textAt(120, 0, 25, 4.5, "[QUANTIDADE]").format("#,0.000").alignRight())
        .add(Element::textAt(145, 0, 45, 4.5, "[TOTAL]").format("R$ #,0.00").alignRight());
    report.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(145, 0, 45, 5, "[SomaGrupo]").format("R$ #,0.00").alignRight().bold());
    report.addBand(BandKind::Summary, 6)
        .add(Element::textAt(0, 0, 120, 5, "Total de Itens : [Itens]").bold())
        .add(Element::textAt(145, 0, 45, 5, "[SomaGeral]").format("R$ #,0.00").alignRight().bold());
    report.addBand(BandKind::PageFooter, 5).add(Element::textAt(0, 0, 190, 4, "Emitido em [Date] [Time]").size(7));
    report.addAggregate("SomaGrupo", AggregateFunction::Sum, "TOTAL", AggregateReset::Group, 0);
    report.addAggregate("SomaGeral", AggregateFunction::Sum, "TOTAL");
    report.addAggregate("Itens", AggregateFunction::Count, {});
    return report;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    constexpr int kRows = 50000;
    RowSet rows({"GRUPO", "ID_PRODUTO", "DESCRICAO", "QUANTIDADE", "TOTAL"});
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.appendRow({i / 500 + 1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                        QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i + 1), 1 + (i % 7) * 0.5,
                        12.34 + (i % 100) * 1.01});
    const Report report = makeReport();
    ReportData data;
    data.master = &rows;
    QTemporaryDir dir;
    std::printf("rows: %d, peak RSS after filling: %s\n", kRows, qPrintable(peakMemory()));

    QElapsedTimer timer;
    timer.start();
    FirstPageSink first;
    render(report, data, first);
    std::printf("first page (page count pass + page 1): %lld ms, peak RSS %s\n", timer.elapsed(),
                qPrintable(peakMemory()));

    const QString pdf = dir.filePath("bench.pdf");
    timer.restart();
    QString error = exportReport(report, data, ExportFormat::Pdf, pdf);
    std::printf("PDF streamed: %lld ms, %lld KB%s, peak RSS %s\n", timer.elapsed(), QFileInfo(pdf).size() / 1024,
                qPrintable(error.isEmpty() ? QString() : " (" + error + ")"), qPrintable(peakMemory()));

    const QString xlsx = dir.filePath("bench.xlsx");
    timer.restart();
    error = exportReport(report, data, ExportFormat::Xlsx, xlsx);
    std::printf("xlsx streamed: %lld ms, %lld KB%s, peak RSS %s\n", timer.elapsed(), QFileInfo(xlsx).size() / 1024,
                qPrintable(error.isEmpty() ? QString() : " (" + error + ")"), qPrintable(peakMemory()));

    timer.restart();
    const PageList pages = renderPages(report, data);
    std::printf("preview pages (all %lld in memory): %lld ms, peak RSS %s\n", qint64(pages.pages.size()),
                timer.elapsed(), qPrintable(peakMemory()));
    return 0;
}

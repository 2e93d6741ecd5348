// The report engine alone, from rows held in memory (no database): a grouped
// list of 4.5 mm detail rows under a page header with "Página n de m".
//   first page   the page count pass and page 1 laid out
//   all pages    every page laid out, one after the other, none kept
//   PDF          the whole PDF written
//   xlsx         the whole spreadsheet written
// Each measure is run the given number of rounds; the table gives min and
// median, and the time per page, then a result line per measure (no goals:
// the goals are on the user's path). The user's path (query + preview, query +
// PDF, against the raw query) is bench/reports.
//
// Usage: bench_report [--rows 5000,50000,500000] [--rounds 5] [--pasta DIR]
//   --rows    sizes to measure, comma separated (default 5000,50000,500000)
//   --rounds  rounds per size, at least 1 (default 5)

#include "../common/Bench.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qel::report;

namespace {

qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    return 0;
}

// Stops at the first page: what a user waits for before seeing anything.
class FirstPageSink : public PageSink {
public:
    bool addPage(const RenderedPage &) override { return false; }
};

// Takes every page and keeps none.
class CountingSink : public PageSink {
public:
    int pages = 0;
    bool addPage(const RenderedPage &) override
    {
        ++pages;
        return true;
    }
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

double minOf(const std::vector<double> &v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes{5000, 50000, 500000};
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--rows") {
            sizes.clear();
            for (const QString &part : args[i + 1].split(u',', Qt::SkipEmptyParts))
                if (const int n = part.trimmed().toInt(); n > 0)
                    sizes << n;
        } else if (args[i] == u"--rounds") {
            rounds = std::max(1, args[i + 1].toInt());
        }
    }
    const Report report = makeReport();
    QTemporaryDir dir;
    std::vector<std::pair<QString, bench::Series>> resultados;
    std::printf("Report engine from rows in memory, %d rounds (min / median)\n\n", rounds);
    std::printf("| rows | measure | ms | ms per page | pages / KB |\n|---:|---|---:|---:|---:|\n");
    for (int kRows : sizes) {
        RowSet rows({"GRUPO", "ID_PRODUTO", "DESCRICAO", "QUANTIDADE", "TOTAL"});
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.appendRow({i / 500 + 1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                            QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i + 1), 1 + (i % 7) * 0.5,
                            12.34 + (i % 100) * 1.01});
        ReportData data;
        data.master = &rows;
        std::vector<double> first, all, pdf, xlsx;
        int pages = 0;
        qint64 pdfKb = 0, xlsxKb = 0;
        const auto timed = [](auto &&work) {
            QElapsedTimer t;
            t.start();
            work();
            return double(t.nsecsElapsed()) / 1e6;
        };
        for (int round = 0; round < rounds; ++round) {
            first.push_back(timed([&] {
                FirstPageSink sink;
                render(report, data, sink);
            }));
            all.push_back(timed([&] {
                CountingSink sink;
                render(report, data, sink);
                pages = sink.pages;
            }));
            const QString pdfPath = dir.filePath("bench.pdf"), xlsxPath = dir.filePath("bench.xlsx");
            pdf.push_back(timed([&] { exportReport(report, data, ExportFormat::Pdf, pdfPath); }));
            xlsx.push_back(timed([&] { exportReport(report, data, ExportFormat::Xlsx, xlsxPath); }));
            pdfKb = QFileInfo(pdfPath).size() / 1024;
            xlsxKb = QFileInfo(xlsxPath).size() / 1024;
        }
        const auto line = [&](const char *measure, const std::vector<double> &v, int perPages, qint64 last) {
            std::printf("| %d | %s | %.0f / %.0f | %.3f | %lld |\n", kRows, measure, minOf(v), medianOf(v),
                        medianOf(v) / std::max(1, perPages), last);
            bench::Series serie;
            for (double x : v)
                serie.add(x);
            resultados.emplace_back(QStringLiteral("report engine %1, %2 rows").arg(QLatin1String(measure)).arg(kRows),
                                    serie);
        };
        line("first page (count + page 1)", first, 1, 1);
        line("all pages laid out, none kept", all, pages, pages);
        line("PDF written", pdf, pages, pdfKb);
        line("xlsx written", xlsx, pages, xlsxKb);
        std::fflush(stdout);
    }
    std::printf("\npeak memory of the process: %lld MB\n\n", peakKb() / 1024);
    for (const auto &[medida, serie] : resultados)
        bench::result(medida, "ms", serie, {}, QStringLiteral("-"));
    return 0;
}

// A report of 50,000 detail rows with one group level read from the database:
// time to the first preview page, and to a finished PDF and xlsx, beside the
// raw query time of the same rows, in the same run.
//
// Usage: bench_relatorio [rows]

#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/Report.h"
#include "reports/FonteRelatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace qel::report;

namespace {

const char *kQuery = "select GRUPO, ID_PRODUTO, DESCRICAO, QUANTIDADE, TOTAL from ITEM order by GRUPO, ID_PRODUTO";

class FirstPage : public PageSink {
public:
    bool addPage(const RenderedPage &) override { return false; } // stop after page 1
};

QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return {};
}

Report layout()
{
    Report r;
    r.title = QStringLiteral("ITENS POR GRUPO");
    relatorios::cabecalhoPadrao(r, 190);
    Band &head = r.addBand(BandKind::GroupHeader, 6);
    head.groupKey = QStringLiteral("[GRUPO]");
    head.add(Element::textAt(0, 1, 190, 5, QStringLiteral("Grupo [GRUPO]")).bold());
    r.addBand(BandKind::Detail, 4.5)
        .add(Element::textAt(0, 0, 25, 4.5, QStringLiteral("[ID_PRODUTO]")))
        .add(Element::textAt(25, 0, 105, 4.5, QStringLiteral("[DESCRICAO]")))
        .add(Element::textAt(130, 0, 25, 4.5, QStringLiteral("[QUANTIDADE]")).format(QStringLiteral("#,0.000")).alignRight())
        .add(Element::textAt(155, 0, 35, 4.5, QStringLiteral("[TOTAL]")).format(QStringLiteral("R$ #,0.00")).alignRight());
    r.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(155, 0, 35, 5, QStringLiteral("[SomaGrupo]")).format(QStringLiteral("#,0.00")).alignRight().bold());
    r.addBand(BandKind::Summary, 6)
        .add(Element::textAt(0, 0, 100, 5, QStringLiteral("Total de Itens : [Itens]")).bold())
        .add(Element::textAt(155, 0, 35, 5, QStringLiteral("[SomaGeral]")).format(QStringLiteral("R$ #,0.00")).alignRight().bold());
    r.addAggregate(QStringLiteral("SomaGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL"), AggregateReset::Group, 0);
    r.addAggregate(QStringLiteral("SomaGeral"), AggregateFunction::Sum, QStringLiteral("TOTAL"));
    r.addAggregate(QStringLiteral("Itens"), AggregateFunction::Count, {});
    r.variables.insert(QStringLiteral("Empresa"), QStringLiteral("LOJA DE TESTE"));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    fb::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("bench.fdb"));
    fb::Connection db;
    db.create(params);
    db.executeImmediate(QStringLiteral("CREATE TABLE ITEM (GRUPO INTEGER, ID_PRODUTO VARCHAR(27), DESCRICAO VARCHAR(60), "
                                       "QUANTIDADE DOUBLE PRECISION, TOTAL DOUBLE PRECISION)"));
    {
        fb::Transaction tx(db);
        fb::BulkInsert bulk(tx, QStringLiteral("ITEM"),
                            {QStringLiteral("GRUPO"), QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL")});
        for (int i = 0; i < rows; ++i)
            bulk.addRow({i / 500 + 1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                         QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1), 1 + (i % 7) * 0.5,
                         12.34 + (i % 100) * 1.01});
        bulk.flush();
        tx.commit();
    }

    QElapsedTimer timer;
    timer.start();
    {
        fb::Transaction tx(db);
        fb::Statement query(tx, QLatin1String(kQuery));
        fb::ResultSet cursor = query.open(tx);
        std::vector<QVariantList> memory;
        while (cursor.next())
            memory.push_back({cursor.value(0), cursor.value(1), cursor.value(2), cursor.value(3), cursor.value(4)});
    }
    const double raw = double(timer.nsecsElapsed()) / 1e6;

    const Report report = layout();
    auto timed = [&](auto &&work) {
        QElapsedTimer t;
        t.start();
        ds::ClientDataSet data(db);
        data.setSql(QLatin1String(kQuery));
        data.open();
        relatorios::FonteDataSet source(data);
        ReportData reportData;
        reportData.master = &source;
        work(reportData);
        return double(t.nsecsElapsed()) / 1e6;
    };
    const double first = timed([&](ReportData &d) {
        FirstPage sink;
        render(report, d, sink);
    });
    const double pdf = timed([&](ReportData &d) { exportReport(report, d, ExportFormat::Pdf, dir.filePath("r.pdf")); });
    const double xlsx = timed([&](ReportData &d) { exportReport(report, d, ExportFormat::Xlsx, dir.filePath("r.xlsx")); });

    std::printf("%d rows, one group level; raw query into memory %.0f ms\n", rows, raw);
    std::printf("  query + first page: %.0f ms (x%.2f of the raw query)\n", first, first / raw);
    std::printf("  query + whole PDF:  %.0f ms (x%.2f), %lld KB\n", pdf, pdf / raw,
                QFileInfo(dir.filePath("r.pdf")).size() / 1024);
    std::printf("  query + whole xlsx: %.0f ms (x%.2f), %lld KB\n", xlsx, xlsx / raw,
                QFileInfo(dir.filePath("r.xlsx")).size() / 1024);
    std::printf("  peak memory: %s\n", qPrintable(peakMemory()));
    return 0;
}

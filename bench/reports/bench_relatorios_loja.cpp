// Two shop reports on the user's path, beside their raw query in the same run:
// "Vendas por Período" by sale and the stock inventory, over a shop database
// of N sale items and N stock note items.
//   preview  Imprimir as the parameter form calls it: the query into the
//            report form's dataset and the preview window showing page 1
//            painted (then the last page is shown and the window closed);
//   pdf      Imprimir with the whole PDF written instead of the preview;
//   raw      the same query text and parameters through the access layer,
//            every value fetched into memory.
// Every measure runs in a fresh child process after a warm-up (metadata,
// fonts, a first window or PDF page), so its peak memory is its own.
//
// Usage: bench_relatorios_loja [--rows 50000] [--rounds 3]
// Goals at 50,000: first page at most 2 times the query, the PDF at most 5.

#include "../common/PrevisaoRelatorio.h"
#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/Report.h"
#include "reports/LeituraRelatorio.h"
#include "reports/untReportInventarioEstoqueProduto.h"
#include "reports/untReportOrcamentoPeriodo.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

using namespace qel::report;

namespace {



// Fills the shop in one transaction, parent rows before the rows that refer to them. Each sale
// takes five items and each stock note ten, so 50,000 rows give 10,000 sales and 5,000 notes.
void fill(fb::Connection &db, int rows)
{
    fb::Transaction tx(db);
    const auto run = [&](const QString &sql, const QVariantList &values) {
        fb::Statement st(tx, sql);
        for (int i = 0; i < values.size(); ++i)
            st.setParam(i, values.at(i));
        st.execute(tx);
    };
    run(QStringLiteral("INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('LOJA', 'LOJA DE TESTE LTDA')"), {});
    run(QStringLiteral("INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (10, 'FORNECEDOR DE TESTE')"), {});
    run(QStringLiteral("INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'CLIENTE DE TESTE', 'S')"), {});
    // Groups 1 to 10 must exist for the products below, whose group is 1 + p % 10.
    for (int g = 1; g <= 10; ++g)
        run(QStringLiteral("INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (?, ?)"), {g, QStringLiteral("GRUPO %1").arg(g)});
    fb::Statement produto(tx, QStringLiteral("INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, CODIGO_FOR, "
                                             "COD_UNIDADE, PRECO_CUSTO, PRECO_VENDA) VALUES (?, ?, ?, 10, 'UN', 5, 9)"));
    // The codes are six digits padded with zeros, 000000 to 000999. The item loops build their
    // product codes with the same format and the same modulus of 1000, so each item finds its
    // product.
    for (int p = 0; p < 1000; ++p) {
        produto.setParam(0, QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')));
        produto.setParam(1, QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(p));
        produto.setParam(2, 1 + p % 10);
        produto.execute(tx);
    }
    fb::Statement venda(tx, QStringLiteral("INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, "
                                           "DESCONTO, TOTAL_VENDA, STATUS) VALUES (?, 7, 1, 1, ?, 1, 49, 'FINALIZADO')"));
    fb::Statement item(tx, QStringLiteral("INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, "
                                          "VALOR_UNITARIO, TOTAL_UNITARIO, TIPO) VALUES (?, ?, 'ITEM', 1, 10, 10, 'N')"));
    // The sale header goes in with the first of its five items, before them. For i = 7 the item
    // belongs to sale 2 (7 / 5 + 1) and product 000049 (7 * 7 % 1000). Five items of 10 less the
    // discount of 1 make the header's fixed total of 49.
    for (int i = 0; i < rows; ++i) {
        if (i % 5 == 0) {
            venda.setParam(0, i / 5 + 1);
            // The day offset runs from 0 to 359, so the sales lie between 1 January and 25
            // December 2024, inside the period that both the report and the raw query ask for.
            venda.setParam(1, QDate(2024, 1, 1).addDays(i / 5 % 360));
            venda.execute(tx);
        }
        item.setParam(0, i / 5 + 1);
        item.setParam(1, QStringLiteral("%1").arg(i * 7 % 1000, 6, 10, QLatin1Char('0')));
        item.execute(tx);
    }
    fb::Statement nota(tx, QStringLiteral("INSERT INTO ESTOQUE_PRODUTO (ID_ESTOQUE, NUM_NOTA, DATA, CODIGO_FOR, "
                                          "TIPO_ESTOQUE) VALUES (?, ?, ?, 10, ?)"));
    fb::Statement entrada(tx, QStringLiteral("INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, "
                                             "PRECO_UNITARIO, TIPO) VALUES (?, ?, 2, 5, 'N')"));
    for (int i = 0; i < rows; ++i) {
        if (i % 10 == 0) {
            nota.setParam(0, i / 10 + 1);
            nota.setParam(1, QString::number(i / 10 + 1));
            nota.setParam(2, QDate(2024, 1, 1).addDays(i / 10 % 360));
            // The remainder is the condition here: notes 1, 5, 9 and so on, where i / 10 is a
            // multiple of 4, get S and the other three in four get E.
            nota.setParam(3, i / 10 % 4 ? QStringLiteral("E") : QStringLiteral("S"));
            nota.execute(tx);
        }
        entrada.setParam(0, i / 10 + 1);
        entrada.setParam(1, QStringLiteral("%1").arg(i * 3 % 1000, 6, 10, QLatin1Char('0')));
        entrada.execute(tx);
    }
    tx.commit();
}

// The sales period as dates. imprimir() writes the same days as text, so a change here must be
// made there too, or the report and its raw query would read different rows.
const QDate kIni(2024, 1, 1), kFim(2024, 12, 31);

// Gives the SQL and parameters the report class itself builds, with the same filters imprimir()
// passes, so that the ratio compares one query with itself. A name other than "vendas" selects the
// inventory.
relatorios::Selecao consulta(const QString &relatorio)
{
    if (relatorio == u"vendas") {
        const relatorios::ConsultaRelatorio c = TfrmReportOrcamentoPeriodo::consulta(kIni, kFim, {}, {}, {}, {}, 0, 0);
        return {c.sql(), c.parametros()};
    }
    return TfrmReportInventarioEstoqueProduto::consulta(QDate(2000, 1, 1), kFim, {}, {}, 0, QStringLiteral("2"));
}

// Runs the report through its public entry point. Nothing is returned: the figures come from the
// viewer that child() installs, so that must be in place before this call.
void imprimir(const QString &relatorio)
{
    if (relatorio == u"vendas")
        TfrmReportOrcamentoPeriodo().Imprimir(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"), {}, {}, {}, {}, 0, 0);
    else
        TfrmReportInventarioEstoqueProduto().Imprimir(QStringLiteral("01/01/2000"), QStringLiteral("31/12/2024"), {}, {}, 0,
                                                      QStringLiteral("Descrição do Produto"), QStringLiteral("2"));
}

// The floor of the comparison: opens the report's query, turns each column of each row into a
// QVariant and keeps them all, so the memory of the full result counts in the peak. Returns the
// number of rows.
qint64 rawQuery(fb::Connection &db, const QString &relatorio)
{
    const relatorios::Selecao c = consulta(relatorio);
    fb::Transaction tx(db);
    fb::Statement st(tx, c.sql);
    for (const auto &[nome, valor] : c.parametros)
        st.setParam(nome, valor);
    fb::ResultSet cursor = st.open(tx);
    std::vector<QVariantList> memory;
    while (cursor.next()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << cursor.value(i);
        memory.push_back(std::move(row));
    }
    return qint64(memory.size());
}


// One measure in its own process: attach, warm up, reset the peak, run, print one RESULT line. The
// global Dados points at a local object for the length of the run, because the report forms are
// called without a connection.
int child(const QString &mode, const QString &relatorio, const QString &path)
{
    TDados dados;
    Dados = &dados;
    fb::ConnectionParams params;
    params.database = path;
    dados.Conexao.attach(params);
    rawQuery(dados.Conexao, relatorio); // warm-up: metadata and pages in the cache
    QTemporaryDir dir;
    QElapsedTimer timer;
    qint64 elapsed = 0, extra = 0;
    bool aquecendo = true;
    // Takes the place of the report viewer for both the warm-up and the measured run. It stores
    // its figures in elapsed and extra, so the measured run overwrites what the warm-up left.
    relatorios::definirVisualizador([&](const Report &r, const ReportData &d, QWidget *) {
        if (mode == u"preview") {
            QElapsedTimer nenhum;
            nenhum.start();
            // In the measured run the watcher reads the timer started before Imprimir, so the time
            // to the first paint includes the query. The warm-up gets a throwaway clock instead.
            bench::PreviewWatcher watcher(aquecendo ? nenhum : timer);
            qApp->installEventFilter(&watcher);
            ReportPreview::preview(r, d, nullptr);
            qApp->removeEventFilter(&watcher);
            elapsed = watcher.firstPaintNs;
            extra = watcher.pages;
        } else {
            exportReport(r, d, ExportFormat::Pdf, dir.filePath(QStringLiteral("r.pdf")));
            // The time is taken before the file size is read, so that step stays out of the
            // figure. The size is in whole KB, rounded down.
            elapsed = timer.nsecsElapsed();
            extra = QFile(dir.filePath(QStringLiteral("r.pdf"))).size() / 1024;
        }
    });
    // The raw mode paints nothing and skips this. The other modes send a report of one row and one
    // text through the same viewer, so loading fonts and the first window or PDF page is not
    // charged to the measured run.
    if (mode != u"raw") { // warm-up of fonts and painting: one small run
        RowSet one({"X"});
        one.appendRow({1});
        ReportData data;
        data.master = &one;
        Report r;
        r.addBand(BandKind::Detail, 5).add(Element::textAt(0, 0, 50, 5, QStringLiteral("[X]")));
        timer.start();
        relatorios::visualizar(r, data, nullptr);
    }
    aquecendo = false;
    // The peak is reset after the warm-ups, so they do not set the high-water mark, and before the
    // timer starts, so the reset is not timed.
    bench::resetPeak();
    timer.start();
    if (mode == u"raw") {
        extra = rawQuery(dados.Conexao, relatorio);
        elapsed = timer.nsecsElapsed();
    } else {
        imprimir(relatorio);
    }
    // The line runChild() parses: nanoseconds, peak in KB, then the extra figure, which is pages
    // for the preview, KB for the PDF and rows for raw. The order of the fields must match on both
    // sides.
    std::printf("RESULT %lld %lld %lld\n", elapsed, bench::statusKb("VmHWM:"), extra);
    dados.fecharCadeias();
    dados.Conexao.detach();
    // The global is cleared before the local object it points to goes out of scope.
    Dados = nullptr;
    return 0;
}

struct Sample {
    double ms = 0;
    qint64 peakKb = 0, extra = 0;
};

// Starts this same program with --child and waits without a time limit. The child's stderr passes
// straight through, while its stdout is kept for parsing. A failed child ends the whole run, since
// a missing sample would spoil the ratios.
Sample runChild(const QString &mode, const QString &relatorio, const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, relatorio, path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "child %s %s failed\n", qPrintable(relatorio), qPrintable(mode));
        std::exit(1);
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("RESULT ")) {
            // Field 0 is the word RESULT. For example "RESULT 12500000 204800 37" becomes 12.5 ms,
            // 204800 KB and 37; a field that is absent reads as 0.
            const QList<QByteArray> f = line.split(' ');
            return {f.value(1).toDouble() / 1e6, f.value(2).toLongLong(), f.value(3).toLongLong()};
        }
    std::fprintf(stderr, "child %s %s printed no result\n", qPrintable(relatorio), qPrintable(mode));
    std::exit(1);
}

// Takes a copy because it sorts. An even count averages the middle two: 3, 1, 2, 10 gives 2.5.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    // This branch comes before the QCoreApplication below because a process may hold one
    // application object, and the child needs a QApplication for its widgets.
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
        QApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    int rows = 50000, rounds = 3;
    const QStringList args = app.arguments();
    // Arguments are read in pairs of name and value, and an unknown pair is skipped. A value that
    // is not a number reads as 0 and is raised to the minimum, 100 rows or 1 round.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--rows")
            rows = std::max(100, args[i + 1].toInt());
        else if (args[i] == u"--rounds")
            rounds = std::max(1, args[i + 1].toInt());
    }
    const fb::ConnectionParams params = testdb::freshShopDatabase(QStringLiteral("relatorios"));
    {
        // The filling connection lives in this block, so it is gone before the first child
        // attaches to the database.
        fb::Connection db;
        db.attach(params);
        fill(db, rows);
    }
    std::printf("\nShop reports on the user's path, %d sale items and %d stock items, %d rounds (median)\n\n", rows,
                rows, rounds);
    std::printf("| report | measure | project ms | raw query ms | ratio | goal | peak MB | raw peak MB | pages / PDF KB |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const QString &relatorio : {QStringLiteral("vendas"), QStringLiteral("inventario")}) {
        std::map<QString, std::vector<double>> ms, ratio, peak;
        std::map<QString, qint64> extra;
        for (int round = 0; round < rounds; ++round) {
            QStringList order{QStringLiteral("raw"), QStringLiteral("preview"), QStringLiteral("pdf")};
            // Odd rounds run preview, pdf, raw instead of raw, preview, pdf, so raw is not first
            // in each round.
            if (round % 2)
                std::rotate(order.begin(), order.begin() + 1, order.end());
            std::map<QString, Sample> got;
            for (const QString &mode : order)
                got[mode] = runChild(mode, relatorio, params.database);
            // The ratios wait until all three modes have run, as raw may come last. Each one
            // divides by the raw time of its own round, and the table shows the median of these
            // ratios, which can differ from the ratio of the two medians printed beside it.
            for (const QString &mode : order) {
                ms[mode].push_back(got[mode].ms);
                ratio[mode].push_back(got[mode].ms / got[QStringLiteral("raw")].ms);
                peak[mode].push_back(got[mode].peakKb / 1024.0);
                extra[mode] = got[mode].extra;
            }
        }
        for (const auto &[mode, medida, meta] : {std::tuple{QStringLiteral("preview"), "query + preview page 1 painted", 2.0},
                                                std::tuple{QStringLiteral("pdf"), "query + whole PDF", 5.0}}) {
            const double r = median(ratio[mode]);
            // The verdict is given at 50,000 rows, the size the goals are set for; other sizes
            // print a dash. A preview ratio of 2.10 against 2.0 is "missed". The last column holds
            // the figure of the last round, not a median.
            std::printf("| %s | %s | %.0f | %.0f | %.2f | <= %.0fx %s | %.0f | %.0f | %lld |\n", qPrintable(relatorio),
                        medida, median(ms[mode]), median(ms[QStringLiteral("raw")]), r, meta,
                        rows == 50000 ? (r <= meta ? "met" : "missed") : "-", median(peak[mode]),
                        median(peak[QStringLiteral("raw")]), extra[mode]);
        }
    }
    return 0;
}

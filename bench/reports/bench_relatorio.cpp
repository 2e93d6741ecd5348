// The user's path through a report read from the database, beside the raw
// query in the same run:
//   preview  the rows queried into the report form's client dataset and the
//            preview window showing page 1 painted (then the last page is
//            shown and the window closed, so the peak memory covers a visit
//            to the end of the report);
//   pdf      the same query and the whole PDF written;
//   raw      the floor: the client library's own API fetching the same rows
//            into plain values in memory, with the transaction parameters the
//            layer uses.
// Every measure runs in a fresh child process, after a warm-up that loads the
// table's metadata and the fonts, so that its peak memory is its own. Rounds
// alternate which side goes first. The report is a grouped list of 4.5 mm
// detail rows under the shop's page header ("Pagina : n de m").
//
// Usage: bench_relatorio [--rows 5000,50000,500000] [--rounds 5] [--pdf-max N] [--pasta DIR]
//   --rows     sizes to measure, comma separated (default 5000,50000,500000)
//   --rounds   rounds per size, at least 1 (default 5)
//   --pdf-max  the largest size that also writes the whole PDF (default: every size)
// Prints one table of times (min and median over the rounds, and the ratios
// to the raw query taken round by round), the whole PDF's CPU time (every
// thread) against the raw query's, and one of peak memory: the process's,
// and the report's own (its peak once the rows are in memory, above what
// they take), which is what must not grow with the report: with both 50,000
// and 500,000 rows measured, the growth of the preview's and of the PDF's.

#include "../common/Bench.h"
#include "../common/PrevisaoRelatorio.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <firebird/Interface.h>
#include <ibase.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

using namespace qel::report;

namespace {

const char *kQuery = "select GRUPO, ID_PRODUTO, DESCRICAO, QUANTIDADE, TOTAL from ITEM order by GRUPO, ID_PRODUTO";


// CPU time of every thread of this process (the embedded engine's too).
qint64 cpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000
        + (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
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

fb::ConnectionParams paramsFor(const QString &path)
{
    fb::ConnectionParams params;
    params.database = path;
    return params;
}

void createDatabase(const QString &path, int rows)
{
    fb::Connection db;
    db.create(paramsFor(path));
    db.executeImmediate(QStringLiteral("CREATE TABLE ITEM (GRUPO INTEGER, ID_PRODUTO VARCHAR(27), DESCRICAO VARCHAR(60), "
                                       "QUANTIDADE DOUBLE PRECISION, TOTAL DOUBLE PRECISION)"));
    fb::Transaction tx(db);
    fb::Statement insert(tx, QStringLiteral("insert into ITEM values (?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        insert.setParam(0, i / 500 + 1);
        insert.setParam(1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        insert.setParam(2, QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1));
        insert.setParam(3, 1 + (i % 7) * 0.5);
        insert.setParam(4, 12.34 + (i % 100) * 1.01);
        insert.execute(tx);
    }
    tx.commit();
}

// ---- the child: one measure in a fresh process

struct RawRow {
    int group = 0;
    QString id, description;
    double quantity = 0, total = 0;
};

#define CHECK(s)                                                                                   \
    if ((s).getState() & Firebird::IStatus::STATE_ERRORS) {                                        \
        char buf[512];                                                                             \
        fb::util()->formatStatus(buf, sizeof buf, &(s));                                           \
        std::fprintf(stderr, "raw API error: %s\n", buf);                                          \
        std::exit(1);                                                                              \
    }

// The same rows through the client library alone, with the layer's
// transaction parameters (read committed, record version, wait, read/write).
qint64 rawQuery(fb::Connection &db)
{
    using namespace Firebird;
    CheckStatusWrapper status(fb::master()->getStatus());
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait,
                                 isc_tpb_write};
    ITransaction *tra = db.handle()->startTransaction(&status, sizeof tpb, tpb);
    CHECK(status);
    IStatement *stmt = db.handle()->prepare(&status, tra, 0, kQuery, 3, IStatement::PREPARE_PREFETCH_METADATA);
    CHECK(status);
    IMessageMetadata *out = stmt->getOutputMetadata(&status);
    std::vector<unsigned char> row(out->getMessageLength(&status));
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < 5; ++i) {
        off[i] = out->getOffset(&status, i);
        nul[i] = out->getNullOffset(&status, i);
    }
    IResultSet *cursor = stmt->openCursor(&status, tra, nullptr, nullptr, out, 0);
    CHECK(status);
    std::vector<RawRow> memory;
    const auto text = [&](unsigned i) {
        unsigned short len;
        std::memcpy(&len, &row[off[i]], 2);
        return QString::fromLatin1(reinterpret_cast<const char *>(&row[off[i] + 2]), len);
    };
    while (cursor->fetchNext(&status, row.data()) == IStatus::RESULT_OK) {
        RawRow r;
        if (!*reinterpret_cast<short *>(&row[nul[0]])) {
            ISC_LONG group;
            std::memcpy(&group, &row[off[0]], 4);
            r.group = group;
        }
        r.id = text(1);
        r.description = text(2);
        std::memcpy(&r.quantity, &row[off[3]], 8);
        std::memcpy(&r.total, &row[off[4]], 8);
        memory.push_back(std::move(r));
    }
    CHECK(status);
    cursor->close(&status);
    out->release();
    stmt->free(&status);
    tra->commit(&status);
    CHECK(status);
    return qint64(memory.size());
}


int child(const QString &mode, const QString &path)
{
    fb::Connection db;
    db.attach(paramsFor(path));
    {
        // Warm-up: the table's metadata and, for the report sides, fonts and
        // the painting of a first window or PDF page.
        fb::Transaction tx(db);
        fb::Statement probe(tx, QStringLiteral("select first 1 * from ITEM"));
        fb::ResultSet cursor = probe.open(tx);
        while (cursor.next()) {
        }
    }
    const Report report = layout();
    QTemporaryDir dir;
    {
        RowSet one({"GRUPO", "ID_PRODUTO", "DESCRICAO", "QUANTIDADE", "TOTAL"});
        one.appendRow({1, "000001", "PRODUTO", 1.0, 2.0});
        ReportData data;
        data.master = &one;
        if (mode == u"preview") {
            QElapsedTimer unused;
            unused.start();
            bench::PreviewWatcher watcher(unused);
            qApp->installEventFilter(&watcher);
            ReportPreview::preview(report, data, nullptr);
            qApp->removeEventFilter(&watcher);
        } else if (mode == u"pdf") {
            exportReport(report, data, ExportFormat::Pdf, dir.filePath(QStringLiteral("warm.pdf")));
        }
    }
    bench::resetPeak();
    const qint64 before = bench::statusKb("VmRSS:");
    qint64 afterQuery = before, queryPeak = 0;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuBefore = cpuNs();
    qint64 elapsed = 0, extra = 0;
    if (mode == u"raw") {
        extra = rawQuery(db);
        elapsed = timer.nsecsElapsed();
    } else {
        ds::ClientDataSet rows(db);
        rows.setSql(QLatin1String(kQuery));
        rows.open();
        // The query's own peak (its buffers while the rows arrive) is not the
        // report's: the report's peak is measured from here.
        queryPeak = bench::statusKb("VmHWM:");
        bench::resetPeak();
        afterQuery = bench::statusKb("VmRSS:");
        relatorios::FonteDataSet source(rows);
        ReportData data;
        data.master = &source;
        if (mode == u"preview") {
            bench::PreviewWatcher watcher(timer);
            qApp->installEventFilter(&watcher);
            ReportPreview::preview(report, data, nullptr);
            qApp->removeEventFilter(&watcher);
            elapsed = watcher.firstPaintNs;
            extra = watcher.pages;
        } else {
            const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
            const QString error = exportReport(report, data, ExportFormat::Pdf, pdf);
            elapsed = timer.nsecsElapsed();
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            extra = QFileInfo(pdf).size() / 1024;
        }
    }
    const qint64 cpu = cpuNs() - cpuBefore;
    const qint64 reportPeak = bench::statusKb("VmHWM:");
    const qint64 peak = std::max(queryPeak, reportPeak);
    // The peak above what the rows themselves take (the query's dataset for
    // the report sides, the process before the query for the raw side).
    std::printf("RESULT %lld %lld %lld %lld %lld\n", elapsed, peak, reportPeak - afterQuery, extra, cpu);
    return 0;
}

// ---- the parent: sizes, rounds, table

struct Sample {
    double ms = 0, cpuMs = 0;
    qint64 peakKb = 0, ownKb = 0, extra = 0;
};

Sample runChild(const QString &mode, const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(mode));
        std::exit(1);
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> f = line.split(' ');
        return {f.value(1).toDouble() / 1e6, f.value(5).toDouble() / 1e6, f.value(2).toLongLong(), f.value(3).toLongLong(),
                f.value(4).toLongLong()};
    }
    std::fprintf(stderr, "child %s printed no result\n", qPrintable(mode));
    std::exit(1);
}

double minOf(std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QList<int> parseSizes(const QString &text)
{
    QList<int> sizes;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        if (const int n = part.trimmed().toInt(); n > 0)
            sizes << n;
    return sizes;
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's remarks would break up the table.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
        QApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    QList<int> sizes{5000, 50000, 500000};
    int rounds = 5;
    int pdfMax = std::numeric_limits<int>::max();
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--rows")
            sizes = parseSizes(args[i + 1]);
        else if (args[i] == u"--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--pdf-max")
            pdfMax = args[i + 1].toInt();
    }

    struct Line {
        int rows;
        QString measure;
        std::vector<double> project, raw, ratio, cpuRatio, cpuProject, cpuRaw;
        std::vector<double> peakMb, ownMb;
        qint64 extra = 0;
        double goal;
    };
    std::vector<Line> lines;
    std::map<int, std::vector<double>> rawPeak;
    for (int rows : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bench.fdb"));
        createDatabase(path, rows);
        Line preview{rows, QStringLiteral("query + preview page 1 painted"), {}, {}, {}, {}, {}, {}, {}, {}, 0, 2.0};
        Line pdf{rows, QStringLiteral("query + whole PDF"), {}, {}, {}, {}, {}, {}, {}, {}, 0, 5.0};
        const bool withPdf = rows <= pdfMax;
        for (int round = 0; round < rounds; ++round) {
            // Even rounds: the raw query first; odd rounds: the report sides first.
            QStringList order{QStringLiteral("raw"), QStringLiteral("preview")};
            if (withPdf)
                order << QStringLiteral("pdf");
            if (round % 2)
                std::rotate(order.begin(), order.begin() + 1, order.end());
            std::map<QString, Sample> got;
            for (const QString &mode : order)
                got[mode] = runChild(mode, path);
            const Sample raw = got[QStringLiteral("raw")];
            rawPeak[rows].push_back(raw.peakKb / 1024.0);
            for (Line *line : {&preview, &pdf}) {
                const QString mode = line == &preview ? QStringLiteral("preview") : QStringLiteral("pdf");
                if (!got.count(mode))
                    continue;
                const Sample s = got[mode];
                line->project.push_back(s.ms);
                line->raw.push_back(raw.ms);
                line->ratio.push_back(s.ms / raw.ms);
                line->cpuRatio.push_back(raw.cpuMs > 0 ? s.cpuMs / raw.cpuMs : 0);
                line->cpuProject.push_back(s.cpuMs);
                line->cpuRaw.push_back(raw.cpuMs);
                line->peakMb.push_back(s.peakKb / 1024.0);
                line->ownMb.push_back(s.ownKb / 1024.0);
                line->extra = s.extra;
            }
            std::fprintf(stderr, "  %d rows, round %d of %d done (%s first)\n", rows, round + 1, rounds,
                         qPrintable(order.first()));
        }
        lines.push_back(preview);
        if (withPdf)
            lines.push_back(pdf);
    }

    std::printf("\nReports on the user's path, %d rounds, sides alternating (min / median)\n\n", rounds);
    std::printf("| rows | measure | project ms | raw query ms | ratio | goal | verdict |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---|\n");
    for (const Line &l : lines) {
        const double medianRatio = medianOf(l.ratio);
        const bool goalApplies = l.rows == 50000;
        std::printf("| %d | %s | %.0f / %.0f | %.0f / %.0f | %.2f / %.2f | %s | %s |\n", l.rows, qPrintable(l.measure),
                    minOf(l.project), medianOf(l.project), minOf(l.raw), medianOf(l.raw), minOf(l.ratio), medianRatio,
                    goalApplies ? qPrintable(QStringLiteral("<= %1x").arg(l.goal)) : "-",
                    goalApplies ? (medianRatio <= l.goal ? "met" : "missed") : "-");
    }
    for (const Line &l : lines)
        if (l.goal == 5.0)
            std::printf("whole PDF CPU against the raw query's, %d rows: %.2f / %.2f (goal at 50,000: <= 10x, %s)\n",
                        l.rows, minOf(l.cpuRatio), medianOf(l.cpuRatio),
                        l.rows != 50000 ? "-" : medianOf(l.cpuRatio) <= 10 ? "met" : "missed");
    std::printf("\nPeak memory (median MB): the process, and the report's own above the rows it reads\n\n");
    std::printf("| rows | measure | process peak | own peak | raw query peak | pages / PDF KB |\n");
    std::printf("|---:|---|---:|---:|---:|---:|\n");
    std::map<int, double> previewOwn, pdfOwn;
    for (const Line &l : lines) {
        std::printf("| %d | %s | %.0f | %.0f | %.0f | %lld |\n", l.rows, qPrintable(l.measure), medianOf(l.peakMb),
                    medianOf(l.ownMb), medianOf(rawPeak[l.rows]), l.extra);
        if (l.goal == 2.0)
            previewOwn[l.rows] = medianOf(l.ownMb);
        else
            pdfOwn[l.rows] = medianOf(l.ownMb);
    }
    if (previewOwn.count(50000) && previewOwn.count(500000)) {
        const double growth = previewOwn[500000] / previewOwn[50000];
        std::printf("\npreview own memory, 500,000 rows against 50,000: x%.2f (goal: within 20 %%, %s)\n", growth,
                    growth <= 1.2 ? "met" : "missed");
    }
    if (pdfOwn.count(50000) && pdfOwn.count(500000)) {
        const double growth = pdfOwn[500000] / pdfOwn[50000];
        std::printf("whole PDF own memory, 500,000 rows against 50,000: x%.2f (goal: within 20 %%, %s)\n", growth,
                    growth <= 1.2 ? "met" : "missed");
    }

    // The result lines for bench/run-all, goals from its table.
    std::printf("\n");
    const auto serie = [](const std::vector<double> &v) {
        bench::Series s;
        for (double x : v)
            s.add(x);
        return s;
    };
    for (const Line &l : lines) {
        const bool doPdf = l.goal == 5.0;
        bench::result(QStringLiteral("report %1, %2 rows, wall time against the raw query").arg(l.measure).arg(l.rows),
                      "ms", serie(l.project), serie(l.raw), bench::meta(doPdf ? "pdf.parede" : "previa.parede", l.rows));
        if (doPdf)
            bench::result(QStringLiteral("report %1, %2 rows, CPU time (every thread) against the raw query's")
                              .arg(l.measure)
                              .arg(l.rows),
                          "ms", serie(l.cpuProject), serie(l.cpuRaw), bench::meta("pdf.cpu", l.rows));
    }
    for (const auto &[own, nome, chave] : {std::tuple{&previewOwn, "preview", "previa.memoria"},
                                           std::tuple{&pdfOwn, "whole PDF", "pdf.memoria"}}) {
        if (own->count(50000) && own->count(500000))
            bench::result(QStringLiteral("report %1 own memory, 500,000 rows against 50,000").arg(QLatin1String(nome)),
                          "growth", bench::Series::of((*own)[500000] / (*own)[50000]), {}, bench::meta(chave));
        else
            std::printf("report %s own memory growth: not measured (needs both 50,000 and 500,000 rows)\n", nome);
    }
    return 0;
}

// The product search beside the plain work it stands for, in one run:
// - opening: the quick search window and the engine's load against a fetch of
//   the same rows straight through the client library;
// - the engine's cost per keystroke of a full contains pass (a text that
//   cannot narrow the last result) and of a narrowing pass, against a plain
//   scan of the same strings (over every row, or over the last matches);
// - the window as the user drives it: keystrokes, backspaces, a paste, the
//   text cleared, in the contains and in the prefix search. Every keystroke
//   handler and every later turn of the event loop (the search's slices,
//   the grid's update and repaint) is timed on its own: the worst of them is
//   the longest the window stopped answering. The time from a typed key (or
//   a backspace) until its result is complete, last slice and repaint
//   included, is the slowest key's final result.
// The typed texts are taken from the generated rows, so each one matches.
//
// Usage: bench_search [--rows N] [--rounds N] [--parts open,engine,window] [--pasta DIR]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/RawProducts.h"
#include "data/untDados.h"
#include "kit/search/SearchGrid.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <vector>

namespace {

const char *kTitulos = "Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo";
const char *kCampos = "ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                      "MARCA_PRODUTO, ESTOQUE_MINIMO";
const QString kSql = QStringLiteral("Select ") + QLatin1String(kCampos)
    + QStringLiteral(" from PRODUTO ORDER BY DESCRICAO_PRODUTO ");
constexpr int kDescricao = 2;

const char *kNomes[] = {"PARAFUSO", "PORCA", "ARRUELA", "BUCHA", "BROCA", "TINTA", "LIXA", "CHAVE", "ALICATE", "ZARCAO"};
const char *kMateriais[] = {"ACO INOX", "GALVANIZADO", "LATAO", "NYLON", "ZINCADO", "AÇO CARBONO"};

QString descricao(int i)
{
    return QStringLiteral("%1 %2 %3/%4 N. %5")
        .arg(QLatin1String(kNomes[(i * 7) % 10]), QString::fromUtf8(kMateriais[i % 6]))
        .arg(1 + i % 16)
        .arg(8 << (i % 3))
        .arg(i);
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void fill(fb::Connection &db, int rows)
{
    static const char *marcas[] = {"TRAMONTINA", "VONDER", "STANLEY", "BOSCH", "CISER", "GERDAU", "3M"};
    fb::Transaction tx(db);
    {
        fb::Statement grupo(tx, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL')");
        grupo.execute(tx);
    }
    fb::BulkInsert bulk(tx, "PRODUTO",
                        {"ID_PRODUTO", "REFERENCIA", "DESCRICAO_PRODUTO", "LOCACAO", "PRECO_VENDA", "ESTOQUE_CONTABIL",
                         "MARCA_PRODUTO", "ESTOQUE_MINIMO", "COD_GRUPO"});
    for (int i = 0; i < rows; ++i)
        bulk.addRow({QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("REF-%1").arg(i % 4999),
                     descricao(i), QStringLiteral("PRAT %1-%2").arg(i % 40).arg(QChar('A' + i % 6)),
                     1.5 + (i % 2000) * 0.37, double(i % 120), QLatin1String(marcas[i % 7]), double(i % 15), 1});
    bulk.flush();
    tx.commit();
}

// The rows of kSql straight through the client library, each column into a
// plain vector (text as QString, numbers as double).
double rawFetch(const fb::ConnectionParams &params)
{
    using namespace Firebird;
    bench::RawAttachment att(params);
    QElapsedTimer timer;
    timer.start();
    ITransaction *tra = att.begin(true);
    const QByteArray sql = kSql.toLatin1();
    IStatement *stmt = att->prepare(att.status(), tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    att.check();
    IMessageMetadata *out = stmt->getOutputMetadata(att.status());
    bench::RawMessage row(out, att.status());
    const size_t columns = row.type.size();
    std::vector<std::vector<QString>> texts(columns);
    std::vector<std::vector<double>> numbers(columns);
    IResultSet *cursor = stmt->openCursor(att.status(), tra, nullptr, nullptr, out, 0);
    att.check();
    while (cursor->fetchNext(att.status(), row.buffer.data()) == IStatus::RESULT_OK) {
        for (unsigned c = 0; c < columns; ++c) {
            if (row.type[c] == SQL_VARYING || row.type[c] == SQL_TEXT)
                texts[c].push_back(row.text(c));
            else
                numbers[c].push_back(row.isNull(c) ? 0 : row.number<double>(c));
        }
    }
    att.check();
    cursor->close(att.status());
    out->release();
    stmt->free(att.status());
    tra->commit(att.status());
    return bench::ms(timer);
}

struct Window {
    TfrmPesquisaRapidaPadrao form;
    qel::MaskEdit *edit = nullptr;
    QCheckBox *anywhere = nullptr;

    Window()
    {
        QFile::remove(ArquivoPrograma(QStringLiteral("GridPesquisaRapida.ini")));
        form.ConfigurarPesquisa(QStringLiteral("Produtos"), QStringLiteral("PRODUTO"),
                                QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "), QString(), QLatin1String(kCampos),
                                QLatin1String(kCampos), QString::fromUtf8(kTitulos), 8, 50, 140, 300, 140, 80, 80,
                                140, 90);
        form.show();
        QApplication::processEvents();
        form.definirColunaPesquisa(kDescricao);
        edit = form.findChild<qel::MaskEdit *>(QStringLiteral("edtTextoPesquisa"));
        anywhere = form.findChild<QCheckBox *>(QStringLiteral("chckbxPesquisa"));
    }

    // One user action, then the event loop until the window is idle again;
    // returns the longest single piece of that work, and in `final` the time
    // from the action until its result was complete (the last search slice
    // and the repaint after it).
    template <typename Action> double act(const Action &action, double *final = nullptr)
    {
        QElapsedTimer whole;
        whole.start();
        QElapsedTimer t;
        t.start();
        action();
        double worst = bench::ms(t);
        double done = worst;
        for (int idle = 0; idle < 2;) {
            t.restart();
            QApplication::processEvents();
            worst = std::max(worst, bench::ms(t));
            idle = form.resultado().filterPending() ? 0 : idle + 1;
            if (idle == 1)
                done = bench::ms(whole);
        }
        if (final)
            *final = done;
        return worst;
    }

    // Typing, backspaces, a paste and the text cleared; the worst block, and
    // which action it came from; in `slowestKey` the longest a typed key or
    // a backspace took to show its final result.
    double session(bool contains, const QString &typed, QString *where, double *slowestKey = nullptr)
    {
        double worst = 0;
        double key = 0;
        auto step = [&](const QString &name, const auto &action) {
            double final = 0;
            const double block = act(action, &final);
            if (name == QLatin1String("typing") || name == QLatin1String("backspace"))
                key = std::max(key, final);
            if (block > worst) {
                worst = block;
                *where = name;
            }
        };
        step(QStringLiteral("mode switch"), [&] { anywhere->setChecked(contains); });
        step(QStringLiteral("clear"), [&] { edit->clear(); });
        for (const QChar c : typed)
            step(QStringLiteral("typing"), [&] { QTest::keyClicks(edit, QString(c)); });
        for (int i = 0; i < 4; ++i)
            step(QStringLiteral("backspace"), [&] { QTest::keyClick(edit, Qt::Key_Backspace); });
        step(QStringLiteral("paste of 2 letters"), [&] { edit->setText(typed.left(2)); });
        step(QStringLiteral("paste of the text"), [&] { edit->setText(typed); });
        step(QStringLiteral("text cleared"), [&] { edit->clear(); });
        if (slowestKey)
            *slowestKey = key;
        return worst;
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, "--rows", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);
    QString parts = QStringLiteral("open,engine,window");
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--parts"))
            parts = QString::fromLatin1(argv[i + 1]);

    const QString shop = testenv::processTempDir() + QStringLiteral("/loja");
    QDir().mkpath(shop);
    DefinirPastaPrograma(shop);
    TDados dados;
    Dados = &dados;
    const fb::ConnectionParams params = testdb::freshShopDatabase();
    dados.Conexao.attach(params);
    std::printf("filling %d products...\n", rows);
    fill(dados.Conexao, rows);
    rawFetch(params); // warms the page cache

    // Texts that are in the rows: a row's description without its first word
    // for the contains search, another row's whole description for the prefix.
    const QString containsText = descricao(rows / 3).section(QLatin1Char(' '), 1);
    const QString prefixText = descricao(rows - rows / 5 - 1);

    // ---- memory of the loaded rows
    if (parts.contains(QLatin1String("open"))) {
        malloc_trim(0);
        const long before = rssKb();
        auto held = std::make_unique<search::SearchGrid>();
        held->load(dados.Conexao, kSql);
        malloc_trim(0);
        const long after = rssKb();
        qint64 textChars = 0;
        for (int r = 0; r < held->rowCount(); ++r)
            for (int f = 0; f < held->fieldCount(); ++f)
                textChars += held->valueText(r, f).size();
        std::printf("memory: VmRSS growth %ld KiB for %lld KiB of Latin-1 text (%.2fx)\n", after - before,
                    textChars / 1024, double(after - before) * 1024.0 / double(textChars));
        held.reset();

        // ---- opening
        bench::Series raw, engine, form;
        for (int i = 0; i < rounds; ++i) {
            const bool rawFirst = i % 2 == 0;
            double r = 0, e = 0, f = 0;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == rawFirst) {
                    r = rawFetch(params);
                    continue;
                }
                QElapsedTimer t;
                t.start();
                {
                    search::SearchGrid grid;
                    grid.load(dados.Conexao, kSql);
                    e = bench::ms(t);
                }
                t.restart();
                Window w;
                f = bench::ms(t);
            }
            raw.add(r);
            engine.add(e);
            form.add(f);
        }
        std::printf("search over %d rows, %d rounds; contains \"%s\", prefix \"%s\"\n", rows, rounds,
                    qPrintable(containsText), qPrintable(prefixText));
        bench::result(QStringLiteral("search engine load, %1 rows").arg(rows), "ms", engine, raw, QStringLiteral("-"));
        bench::result(QStringLiteral("search window open, %1 rows").arg(rows), "ms", form, raw, bench::meta("search.abrir", rows));
    }

    // ---- the engine per keystroke, against a plain scan of the same strings
    volatile size_t sink = 1;
    if (parts.contains(QLatin1String("engine"))) {
        search::SearchGrid alone;
        alone.load(dados.Conexao, kSql);
        alone.sortBy(kDescricao);
        std::vector<QString> plain;
        plain.reserve(size_t(alone.rowCount()));
        for (int r = 0; r < alone.rowCount(); ++r)
            plain.push_back(alone.displayText(r, kDescricao));
        bench::Series fullEngine, fullScan, narrowEngine, narrowScan;
        for (int i = 0; i < rounds; ++i) {
            double fe = 0, fs = 0, ne = 0, ns = 0;
            std::vector<int> previous;
            for (int len = 1; len <= containsText.size(); ++len) {
                const QString text = containsText.left(len);
                // Full pass: nothing to narrow from.
                alone.clearFilter();
                QElapsedTimer t;
                t.start();
                alone.filterContains(kDescricao, text);
                fe += bench::ms(t);
                t.restart();
                std::vector<int> all;
                for (size_t r = 0; r < plain.size(); ++r)
                    if (plain[r].contains(text))
                        all.push_back(int(r));
                fs += bench::ms(t);
                sink = sink + all.size();
                if (len == 1) {
                    previous = std::move(all);
                    continue;
                }
                // Narrowing pass: from the previous text's result.
                alone.filterContains(kDescricao, containsText.left(len - 1));
                t.restart();
                alone.filterContains(kDescricao, text);
                ne += bench::ms(t);
                t.restart();
                std::vector<int> kept;
                for (const int r : previous)
                    if (plain[size_t(r)].contains(text))
                        kept.push_back(r);
                ns += bench::ms(t);
                previous = std::move(kept);
            }
            const int keys = int(containsText.size());
            fullEngine.add(fe / keys);
            fullScan.add(fs / keys);
            narrowEngine.add(ne / (keys - 1));
            narrowScan.add(ns / (keys - 1));
        }
        alone.clearFilter();
        bench::result(QStringLiteral("search full pass per keystroke, %1 rows").arg(rows), "ms", fullEngine, fullScan,
                      bench::meta("search.passe", rows));
        bench::result(QStringLiteral("search narrowing pass per keystroke, %1 rows").arg(rows), "ms", narrowEngine,
                      narrowScan, QStringLiteral("-"));
    }

    // ---- the window, as the user drives it
    if (parts.contains(QLatin1String("window"))) {
        bench::Series containsWorst, prefixWorst, containsFinal;
        Window w;
        for (int i = 0; i < rounds; ++i) {
            QString containsAt, prefixAt;
            double final = 0;
            containsWorst.add(w.session(true, containsText, &containsAt, &final));
            containsFinal.add(final);
            prefixWorst.add(w.session(false, prefixText, &prefixAt));
            std::printf("  round %d: worst block contains %.2f ms (%s), prefix %.2f ms (%s); slowest key's final "
                        "result %.2f ms\n",
                        i + 1, containsWorst.at(size_t(i)), qPrintable(containsAt), prefixWorst.at(size_t(i)),
                        qPrintable(prefixAt), final);
            std::fflush(stdout);
        }
        bench::result(QStringLiteral("search keystroke worst UI-thread block, contains, %1 rows").arg(rows), "ms",
                      containsWorst, {}, bench::meta("search.bloqueio", rows));
        bench::result(QStringLiteral("search keystroke worst UI-thread block, prefix, %1 rows").arg(rows), "ms",
                      prefixWorst, {}, bench::meta("search.bloqueio", rows));
        bench::result(QStringLiteral("search typed key's final result, contains, %1 rows").arg(rows), "ms",
                      containsFinal, {}, bench::meta("search.final", rows));
    }
    return sink == 0 ? 1 : 0;
}

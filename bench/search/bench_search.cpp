// The product search over 100,000 products, beside what it is built on, in one
// run: opening the quick search against the raw fetch of the same rows, a
// keystroke of the contains and of the prefix search against a plain scan of
// the same strings, and the memory the loaded rows take against their text.
//
// Usage: bench_search [rows] [rounds]     (run with QT_QPA_PLATFORM=offscreen)

#include "common/search/SearchGrid.h"
#include "common/search/untPesquisaRapidaPadrao.h"
#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kTitulos = "Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo";
const char *kCampos = "ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                      "MARCA_PRODUTO, ESTOQUE_MINIMO";
const QString kSql = QStringLiteral("Select ") + QLatin1String(kCampos)
    + QStringLiteral(" from PRODUTO ORDER BY DESCRICAO_PRODUTO ");

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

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
    static const char *nomes[] = {"PARAFUSO", "PORCA", "ARRUELA", "BUCHA", "BROCA", "TINTA", "LIXA", "CHAVE",
                                  "ALICATE", "ZARCAO"};
    static const char *materiais[] = {"ACO INOX", "GALVANIZADO", "LATAO", "NYLON", "ZINCADO", "AÇO CARBONO"};
    static const char *marcas[] = {"TRAMONTINA", "VONDER", "STANLEY", "BOSCH", "CISER", "GERDAU", "3M"};
    fb::Transaction tx(db);
    {
        fb::Statement grupo(tx, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL')");
        grupo.execute(tx);
    }
    fb::BulkInsert bulk(tx, "PRODUTO",
                        {"ID_PRODUTO", "REFERENCIA", "DESCRICAO_PRODUTO", "LOCACAO", "PRECO_VENDA", "ESTOQUE_CONTABIL",
                         "MARCA_PRODUTO", "ESTOQUE_MINIMO", "COD_GRUPO"});
    for (int i = 0; i < rows; ++i) {
        const QString descricao = QStringLiteral("%1 %2 %3/%4 N. %5")
                                      .arg(QLatin1String(nomes[(i * 7) % 10]),
                                           QString::fromUtf8(materiais[i % 6]))
                                      .arg(1 + i % 16)
                                      .arg(8 << (i % 3))
                                      .arg(i);
        bulk.addRow({QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("REF-%1").arg(i % 4999),
                     descricao, QStringLiteral("PRAT %1-%2").arg(i % 40).arg(QChar('A' + i % 6)),
                     1.5 + (i % 2000) * 0.37, double(i % 120), QLatin1String(marcas[i % 7]), double(i % 15), 1});
    }
    bulk.flush();
    tx.commit();
}

double rawFetch(fb::Connection &db, qint64 *cells)
{
    QElapsedTimer t;
    t.start();
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction tx(db, options);
    fb::Statement statement(tx, kSql);
    fb::ResultSet rows = statement.open(tx);
    const int columns = rows.columnCount();
    qint64 n = 0;
    while (rows.next())
        for (int c = 0; c < columns; ++c)
            n += rows.value(c).isValid();
    tx.commit();
    *cells = n;
    return ms(t);
}

struct Times {
    double total = 0, worst = 0;
    int count = 0;
    void add(double v) { total += v; worst = std::max(worst, v); ++count; }
    double mean() const { return count ? total / count : 0; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    const QString shop = testenv::processTempDir() + QStringLiteral("/loja");
    QDir().mkpath(shop);
    DefinirPastaPrograma(shop);
    TDados dados;
    Dados = &dados;
    dados.Conexao.attach(testdb::freshShopDatabase());
    std::printf("filling %d products...\n", rows);
    fill(dados.Conexao, rows);
    qint64 cells = 0;
    rawFetch(dados.Conexao, &cells); // warm the page cache

    // ---- memory of the loaded rows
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
    std::printf("\nmemory: VmRSS growth %ld KiB, engine's own count %zu KiB; text %lld KiB as Latin-1 "
                "(%lld KiB as UTF-16)\n  ratio to Latin-1 text %.2f (goal <= 2)\n",
                after - before, held->memoryBytes() / 1024, textChars / 1024, textChars * 2 / 1024,
                double(after - before) * 1024.0 / double(textChars));
    held.reset();

    // ---- opening
    double raw = 1e18, engine = 1e18, form = 1e18;
    for (int i = 0; i < rounds; ++i) {
        raw = std::min(raw, rawFetch(dados.Conexao, &cells));
        QElapsedTimer t;
        t.start();
        search::SearchGrid grid;
        grid.load(dados.Conexao, kSql);
        engine = std::min(engine, ms(t));

        QFile::remove(ArquivoPrograma(QStringLiteral("GridPesquisaRapida.ini")));
        t.restart();
        {
            TfrmPesquisaRapidaPadrao f;
            f.ConfigurarPesquisa(QStringLiteral("Produtos"), QStringLiteral("PRODUTO"),
                                 QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "), QString(), QLatin1String(kCampos),
                                 QLatin1String(kCampos), QString::fromUtf8(kTitulos), 8, 50, 140, 300, 140, 80, 80,
                                 140, 90);
            f.show();
            QApplication::processEvents();
            form = std::min(form, ms(t));
        }
    }
    std::printf("\nopening %d rows (best of %d):\n  raw fetch       %8.1f ms\n  engine load     %8.1f ms  (%.2fx)\n"
                "  quick search    %8.1f ms  (%.2fx, goal <= 1.3x)\n",
                rows, rounds, raw, engine, engine / raw, form, form / raw);

    // ---- keystrokes, in the real window and in the engine alone
    TfrmPesquisaRapidaPadrao f;
    f.ConfigurarPesquisa(QStringLiteral("Produtos"), QStringLiteral("PRODUTO"),
                         QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "), QString(), QLatin1String(kCampos),
                         QLatin1String(kCampos), QString::fromUtf8(kTitulos), 8, 50, 140, 300, 140, 80, 80, 140, 90);
    f.show();
    QApplication::processEvents();
    f.definirColunaPesquisa(2);
    auto *edit = f.findChild<qel::MaskEdit *>(QStringLiteral("edtTextoPesquisa"));
    auto *check = f.findChild<QCheckBox *>(QStringLiteral("chckbxPesquisa"));
    auto *grid = f.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));

    // The same strings, plain, in the list's order.
    std::vector<QString> plain;
    plain.reserve(size_t(f.resultado().rowCount()));
    for (int r = 0; r < f.resultado().rowCount(); ++r)
        plain.push_back(f.resultado().displayText(r, 2));

    struct Case {
        const char *name;
        bool contains;
        QString typed;
    };
    const Case cases[] = {
        {"contains", true, QStringLiteral("INOX 12/16 N. 9")},
        {"prefix", false, QStringLiteral("ZARCAO NYLON 9/32")},
    };
    search::SearchGrid alone;
    alone.load(dados.Conexao, kSql);
    alone.sortBy(alone.fieldIndex(QStringLiteral("DESCRICAO_PRODUTO")));
    for (const Case &c : cases) {
        check->setChecked(c.contains);
        edit->clear();
        QApplication::processEvents();
        alone.clearFilter();
        alone.locatePrefix(2, QStringLiteral("#")); // forget the previous hit
        Times window, engineTimes, scan;
        volatile qint64 sink = 0;
        for (int len = 1; len <= c.typed.size(); ++len) {
            const QString text = c.typed.left(len);
            QElapsedTimer t;
            t.start();
            edit->setText(text);
            grid->viewport()->repaint();
            QApplication::processEvents();
            window.add(ms(t));

            t.restart();
            if (c.contains)
                alone.filterContains(2, text);
            else
                sink = sink + alone.locatePrefix(2, text);
            engineTimes.add(ms(t));

            t.restart();
            if (c.contains) {
                qint64 hits = 0;
                for (const QString &s : plain)
                    hits += s.contains(text);
                sink = sink + hits;
            } else {
                qint64 at = -1;
                for (size_t i = 0; i < plain.size(); ++i)
                    if (plain[i].startsWith(text, Qt::CaseInsensitive)) {
                        at = qint64(i);
                        break;
                    }
                sink = sink + at;
            }
            scan.add(ms(t));
        }
        std::printf("\n%s search, %lld keystrokes of \"%s\" (%d rows shown at the end):\n"
                    "  plain scan      mean %6.2f ms  worst %6.2f ms\n"
                    "  engine          mean %6.2f ms  worst %6.2f ms  (%.2fx the scan, goal <= 2x)\n"
                    "  whole window    mean %6.2f ms  worst %6.2f ms  (search, grid update and repaint; "
                    "goal: worst <= 16.7 ms)\n",
                    c.name, qint64(c.typed.size()), qPrintable(c.typed), f.resultado().rowCount(), scan.mean(),
                    scan.worst, engineTimes.mean(), engineTimes.worst, engineTimes.mean() / scan.mean(), window.mean(),
                    window.worst);
    }

    // The first keystroke over every row, no widget, text typed at once.
    Times contains, prefix;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        alone.clearFilter();
        t.start();
        alone.filterContains(2, QStringLiteral("INOX 12"));
        contains.add(ms(t));
        alone.clearFilter();
        alone.locatePrefix(2, QStringLiteral("#"));
        t.restart();
        alone.locatePrefix(2, QStringLiteral("zarcao nylon 9"));
        prefix.add(ms(t));
    }
    std::printf("\nengine, a whole text at once over %d rows:\n  contains        mean %6.2f ms\n"
                "  prefix          mean %6.2f ms\n",
                alone.totalRows(), contains.mean(), prefix.mean());
    return 0;
}

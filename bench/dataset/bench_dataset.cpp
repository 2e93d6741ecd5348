// The client dataset beside the access layer it is built on, in one run:
// opening 100,000 products into memory against a plain fetch into a vector,
// and applying 1,000 edited rows against the same UPDATEs written by hand.
//
// Usage: bench_dataset [rows] [edited] [rounds]

#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kCreateTable =
    "CREATE TABLE PRODUTO (ID_PRODUTO VARCHAR(27) NOT NULL PRIMARY KEY, DESCRICAO_PRODUTO VARCHAR(60), "
    "REFERENCIA VARCHAR(50), PRECO_VENDA DOUBLE PRECISION, PRECO_CUSTO DOUBLE PRECISION, "
    "ESTOQUE_CONTABIL DOUBLE PRECISION, COD_GRUPO INTEGER NOT NULL, COD_UNIDADE CHAR(3), "
    "ATIVO CHAR(1), DATA_CADASTRO DATE)";
const char *kSelect =
    "SELECT ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, PRECO_VENDA, PRECO_CUSTO, ESTOQUE_CONTABIL, "
    "COD_GRUPO, COD_UNIDADE, ATIVO, DATA_CADASTRO FROM PRODUTO ORDER BY ID_PRODUTO";

QString productId(int i) { return QString::number(i).rightJustified(6, QLatin1Char('0')); }

void fill(fb::Connection &db, int rows)
{
    db.executeImmediate(QLatin1String(kCreateTable));
    fb::Transaction tx(db);
    fb::Statement insert(tx, "INSERT INTO PRODUTO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
        insert.setParam(0, productId(i));
        insert.setParam(1, QStringLiteral("PRODUTO DE TESTE NÚMERO %1 AÇO").arg(i));
        insert.setParam(2, QStringLiteral("REF-%1").arg(i % 977));
        insert.setParam(3, 10.0 + (i % 500) * 0.25);
        insert.setParam(4, 5.0 + (i % 300) * 0.1);
        insert.setParam(5, double(i % 40));
        insert.setParam(6, 1 + i % 12);
        insert.setParam(7, QStringLiteral("UN"));
        insert.setParam(8, QStringLiteral("S"));
        insert.setParam(9, QDate(2020, 1, 1).addDays(i % 1500));
        insert.execute(tx);
    }
    tx.commit();
}

// Reads every row, so the old versions the last round's updates left behind
// are collected here and not inside the next timed part.
void settle(fb::Connection &db)
{
    fb::Transaction tx(db);
    fb::Statement count(tx, "SELECT COUNT(*) FROM PRODUTO WHERE PRECO_VENDA > 0");
    count.execute(tx);
    tx.commit();
}

double seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

double rawFetch(fb::Connection &db, size_t &count)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::vector<QVariant>> memory;
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction tx(db, options);
    fb::Statement select(tx, QLatin1String(kSelect));
    fb::ResultSet cursor = select.open(tx);
    const int columns = cursor.columnCount();
    while (cursor.next()) {
        std::vector<QVariant> row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row[static_cast<size_t>(c)] = cursor.value(c);
        memory.push_back(std::move(row));
    }
    tx.commit();
    count = memory.size();
    return seconds(timer);
}

double dataSetOpen(fb::Connection &db, int &count)
{
    QElapsedTimer timer;
    timer.start();
    ds::ClientDataSet data(db);
    data.setSql(QLatin1String(kSelect));
    data.open();
    count = data.recordCount();
    return seconds(timer);
}

// Every `step`-th product gets a new price.
double rawUpdates(fb::Connection &db, int edited, int step, double price)
{
    QElapsedTimer timer;
    timer.start();
    fb::Transaction tx(db);
    fb::Statement update(tx, "UPDATE PRODUTO SET PRECO_VENDA = ? WHERE ID_PRODUTO = ?");
    for (int i = 0; i < edited; ++i) {
        update.setParam(0, price + i);
        update.setParam(1, productId(i * step));
        update.execute(tx);
    }
    tx.commit();
    return seconds(timer);
}

double dataSetApply(ds::ClientDataSet &data, int edited, int step, double price)
{
    ds::Field &field = data.fieldByName("PRECO_VENDA");
    for (int i = 0; i < edited; ++i) {
        data.setRecNo(i * step + 1);
        field.setValue(price + i);
    }
    data.post();
    QElapsedTimer timer;
    timer.start();
    const int errors = data.applyUpdates();
    const double elapsed = seconds(timer);
    if (errors != 0)
        std::fprintf(stderr, "apply refused %d rows\n", errors);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int edited = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    const int step = std::max(1, rows / edited);

    fb::ConnectionParams params;
    params.database = testenv::processTempDir() + QStringLiteral("/bench_dataset.fdb");
    fb::Connection db;
    db.create(params);
    QElapsedTimer timer;
    timer.start();
    fill(db, rows);
    std::printf("filled %d products in %.2f s\n\n", rows, seconds(timer));

    std::printf("open %d rows (best of %d; rounds alternate)\n", rows, rounds);
    double bestRaw = 1e9, bestOpen = 1e9;
    for (int r = 0; r < rounds; ++r) {
        size_t rawCount = 0;
        int openCount = 0;
        const double raw = rawFetch(db, rawCount);
        const double open = dataSetOpen(db, openCount);
        std::printf("  round %d: layer fetch %.3f s (%zu rows), dataset open %.3f s (%d rows), ratio %.2f\n",
                    r + 1, raw, rawCount, open, openCount, open / raw);
        bestRaw = std::min(bestRaw, raw);
        bestOpen = std::min(bestOpen, open);
    }
    std::printf("  best: layer %.3f s, dataset %.3f s, ratio %.2f\n\n", bestRaw, bestOpen, bestOpen / bestRaw);

    std::printf("apply %d edited rows (best of %d; rounds alternate)\n", edited, rounds);
    ds::ClientDataSet data(db);
    data.setSql(QLatin1String(kSelect));
    data.open();
    double bestUpdates = 1e9, bestApply = 1e9;
    for (int r = 0; r < rounds; ++r) {
        settle(db);
        const double raw = rawUpdates(db, edited, step, 1000.0 * (2 * r + 1));
        // The dataset read the rows before the hand-written UPDATEs changed them.
        data.close();
        data.open();
        settle(db);
        const double apply = dataSetApply(data, edited, step, 1000.0 * (2 * r + 2));
        std::printf("  round %d: layer UPDATEs %.3f s, dataset apply %.3f s, ratio %.2f\n", r + 1, raw, apply,
                    apply / raw);
        bestUpdates = std::min(bestUpdates, raw);
        bestApply = std::min(bestApply, apply);
    }
    std::printf("  best: layer %.3f s, dataset %.3f s, ratio %.2f\n", bestUpdates, bestApply, bestApply / bestUpdates);
    return 0;
}

// Inserting products in one transaction and reading them back into memory,
// embedded and over a loopback server: the access layer (fb::Statement,
// fb::ResultSet) beside the client library's own object API doing the same
// work, statement prepared once (the floor). Both sides start from the same
// row values, built before any timing, use the same transaction parameters
// (read committed, record version, wait; read-only for the select) and end
// with the same structs in memory. Each side of each round gets a freshly
// created database; the side that goes first alternates and is printed.
// The grouped insert (fb::BulkInsert) is measured against the raw row by row
// insert of the same round.
//
// Usage: bench_firebird [--rows N] [--rounds N] [--only embedded|server] [--pasta DIR]

#include "../common/Bench.h"
#include "../common/RawProducts.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using bench::Product;
using bench::kCreateProductTable;
using bench::kInsertProduct;
using bench::kSelectProducts;

struct Times {
    double insert = 0, select = 0;
};

// ---- through the layer
Times viaLayer(const fb::ConnectionParams &params, const std::vector<Product> &rows)
{
    fb::Connection db;
    db.attach(params);
    QElapsedTimer timer;
    timer.start();
    {
        fb::Transaction tx(db);
        fb::Statement insert(tx, QLatin1String(kInsertProduct));
        for (const Product &p : rows) {
            insert.setParam(0, p.id);
            insert.setParam(1, p.description);
            insert.setParam(2, p.reference);
            insert.setParam(3, p.price);
            insert.setParam(4, p.cost);
            insert.setParam(5, p.stock);
            insert.setParam(6, p.group);
            insert.setParam(7, p.unit);
            insert.setParam(8, p.active);
            insert.setParam(9, p.registered);
            insert.execute(tx);
        }
        tx.commit();
    }
    Times t;
    t.insert = bench::ms(timer);

    timer.restart();
    std::vector<Product> memory;
    memory.reserve(rows.size());
    {
        fb::TransactionOptions options;
        options.readOnly = true;
        fb::Transaction tx(db, options);
        fb::Statement select(tx, QLatin1String(kSelectProducts));
        fb::ResultSet cursor = select.open(tx);
        while (cursor.next()) {
            Product p;
            p.id = cursor.value(0).toString();
            p.description = cursor.value(1).toString();
            p.reference = cursor.value(2).toString();
            p.price = cursor.value(3).toDouble();
            p.cost = cursor.value(4).toDouble();
            p.stock = cursor.value(5).toDouble();
            p.group = cursor.value(6).toInt();
            p.unit = cursor.value(7).toString();
            p.active = cursor.value(8).toString();
            p.registered = cursor.value(9).toDate();
            memory.push_back(std::move(p));
        }
        tx.commit();
    }
    t.select = bench::ms(timer);
    if (memory.size() != rows.size())
        std::fprintf(stderr, "layer read %zu rows of %zu\n", memory.size(), rows.size());
    return t;
}

// ---- the layer's grouped insert (EXECUTE BLOCK over a server)
double viaBulk(const fb::ConnectionParams &params, const std::vector<Product> &rows)
{
    fb::Connection db;
    db.attach(params);
    QElapsedTimer timer;
    timer.start();
    fb::Transaction tx(db);
    fb::BulkInsert bulk(tx, QStringLiteral("PRODUTO"),
                        {QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("REFERENCIA"),
                         QStringLiteral("PRECO_VENDA"), QStringLiteral("PRECO_CUSTO"), QStringLiteral("ESTOQUE_CONTABIL"),
                         QStringLiteral("COD_GRUPO"), QStringLiteral("COD_UNIDADE"), QStringLiteral("ATIVO"),
                         QStringLiteral("DATA_CADASTRO")});
    for (const Product &p : rows)
        bulk.addRow({p.id, p.description, p.reference, p.price, p.cost, p.stock, p.group, p.unit, p.active,
                     p.registered});
    bulk.flush();
    tx.commit();
    return bench::ms(timer);
}

// ---- directly on the client library
Times viaRawApi(const fb::ConnectionParams &params, const std::vector<Product> &rows)
{
    using namespace Firebird;
    bench::RawAttachment att(params);
    QElapsedTimer timer;
    timer.start();
    ITransaction *tra = att.begin(false);
    IStatement *stmt = att->prepare(att.status(), tra, 0, kInsertProduct, 3, IStatement::PREPARE_PREFETCH_METADATA);
    att.check();
    IMessageMetadata *meta = stmt->getInputMetadata(att.status());
    bench::RawMessage in(meta, att.status());
    for (const Product &p : rows) {
        in.setText(0, p.id);
        in.setText(1, p.description);
        in.setText(2, p.reference);
        in.setNumber(3, p.price);
        in.setNumber(4, p.cost);
        in.setNumber(5, p.stock);
        in.setNumber(6, ISC_LONG(p.group));
        in.setText(7, p.unit);
        in.setText(8, p.active);
        in.setDate(9, p.registered);
        stmt->execute(att.status(), tra, meta, in.buffer.data(), nullptr, nullptr);
        att.check();
    }
    tra->commit(att.status());
    att.check();
    Times t;
    t.insert = bench::ms(timer);
    meta->release();
    stmt->free(att.status());

    timer.restart();
    const std::vector<Product> memory = bench::rawFetch(att, kSelectProducts, rows.size());
    t.select = bench::ms(timer);
    if (memory.size() != rows.size())
        std::fprintf(stderr, "raw API read %zu rows of %zu\n", memory.size(), rows.size());
    return t;
}

// A new database with the empty table, for one side of one round.
using Fresh = std::function<fb::ConnectionParams(const QString &name)>;

fb::ConnectionParams prepared(const Fresh &fresh, const QString &name)
{
    const fb::ConnectionParams params = fresh(name);
    fb::Connection db;
    db.attach(params);
    db.executeImmediate(QLatin1String(kCreateProductTable));
    return params;
}

void drop(const fb::ConnectionParams &params)
{
    fb::Connection db;
    db.attach(params);
    db.drop();
}

void measure(const QString &where, const Fresh &fresh, const std::vector<Product> &rows, int rounds)
{
    const int n = int(rows.size());
    std::printf("%s, %d rows, %d rounds\n", qPrintable(where), n, rounds);
    bench::Series rawInsert, layerInsert, rawSelect, layerSelect, bulk;
    for (int round = 0; round < rounds; ++round) {
        const bool rawFirst = round % 2 == 0;
        Times raw, layer;
        for (int side = 0; side < 2; ++side) {
            const bool isRaw = (side == 0) == rawFirst;
            const fb::ConnectionParams params =
                prepared(fresh, QStringLiteral("r%1%2").arg(round).arg(isRaw ? "raw" : "layer"));
            (isRaw ? raw : layer) = isRaw ? viaRawApi(params, rows) : viaLayer(params, rows);
            drop(params);
        }
        const fb::ConnectionParams params = prepared(fresh, QStringLiteral("r%1bulk").arg(round));
        const double grouped = viaBulk(params, rows);
        drop(params);
        std::printf("  round %d (%s first): insert raw %.1f ms, layer %.1f ms, grouped %.1f ms; "
                    "select raw %.1f ms, layer %.1f ms\n",
                    round + 1, rawFirst ? "raw" : "layer", raw.insert, layer.insert, grouped, raw.select,
                    layer.select);
        std::fflush(stdout);
        rawInsert.add(raw.insert);
        layerInsert.add(layer.insert);
        rawSelect.add(raw.select);
        layerSelect.add(layer.select);
        bulk.add(grouped);
    }
    bench::result(QStringLiteral("firebird %1 insert row by row, %2 rows").arg(where).arg(n), "ms", layerInsert,
                  rawInsert, bench::meta("firebird.insert", n));
    bench::result(QStringLiteral("firebird %1 insert grouped (BulkInsert), %2 rows").arg(where).arg(n), "ms", bulk,
                  rawInsert, QStringLiteral("-"));
    bench::result(QStringLiteral("firebird %1 select into memory, %2 rows").arg(where).arg(n), "ms", layerSelect,
                  rawSelect,
                  bench::meta(where == QLatin1String("embedded") && n >= 100000 ? "firebird.select.camada" : "firebird.select", n));
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QCoreApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, "--rows", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);
    QString only;
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--only"))
            only = QString::fromLatin1(argv[i + 1]);
    const std::vector<Product> all = bench::products(rows);

    if (only.isEmpty() || only == QLatin1String("embedded")) {
        const QString folder = testenv::processTempDir();
        measure(QStringLiteral("embedded"),
                [&](const QString &name) {
                    fb::ConnectionParams params;
                    params.database = folder + QLatin1Char('/') + name + QStringLiteral(".fdb");
                    fb::Connection db;
                    db.create(params);
                    return params;
                },
                all, rounds);
    }
    if (only.isEmpty() || only == QLatin1String("server")) {
        testdb::FirebirdServer server;
        if (!server.start()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(server.errorString()));
            return 1;
        }
        measure(QStringLiteral("server"), [&](const QString &name) { return server.createDatabase(name, false); },
                all, rounds);
    }
    return 0;
}

// The client dataset beside the Firebird client library's own API doing the
// same work, in one run:
// - open: the rows of a product table into memory (the floor reads them into
//   plain structs);
// - apply: 10,000 edited prices written back. The floor sends the statement
//   the dataset sends (key plus the original value of every column read, one
//   UPDATE per row, the affected count checked), and, as a second line, an
//   UPDATE by key alone.
// Ratios are taken round by round; the side that goes first rotates.
//
// Usage: bench_dataset [--rows N] [--edited N] [--rounds N] [--pasta DIR]

#include "../common/Bench.h"
#include "../common/RawProducts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/TestEnv.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::Product;

const QString kOrdered = QLatin1String(bench::kSelectProducts) + QStringLiteral(" ORDER BY ID_PRODUTO");

// What ds::ClientDataSet sends for a row whose price changed: the key, and
// every other column read compared with its original value.
const char *kCheckedUpdate =
    "UPDATE \"PRODUTO\" SET \"PRECO_VENDA\" = ? WHERE \"ID_PRODUTO\" = ? "
    "AND \"DESCRICAO_PRODUTO\" IS NOT DISTINCT FROM ? AND \"REFERENCIA\" IS NOT DISTINCT FROM ? "
    "AND \"PRECO_VENDA\" IS NOT DISTINCT FROM ? AND \"PRECO_CUSTO\" IS NOT DISTINCT FROM ? "
    "AND \"ESTOQUE_CONTABIL\" IS NOT DISTINCT FROM ? AND \"COD_GRUPO\" IS NOT DISTINCT FROM ? "
    "AND \"COD_UNIDADE\" IS NOT DISTINCT FROM ? AND \"ATIVO\" IS NOT DISTINCT FROM ? "
    "AND \"DATA_CADASTRO\" IS NOT DISTINCT FROM ?";
const char *kKeyUpdate = "UPDATE PRODUTO SET PRECO_VENDA = ? WHERE ID_PRODUTO = ?";

void fill(fb::Connection &db, const std::vector<Product> &rows)
{
    db.executeImmediate(QLatin1String(bench::kCreateProductTable));
    fb::Transaction tx(db);
    fb::Statement insert(tx, QLatin1String(bench::kInsertProduct));
    for (const Product &p : rows) {
        const QVariantList values{p.id,    p.description, p.reference, p.price, p.cost, p.stock, p.group,
                                  p.unit,  p.active,      p.registered};
        for (int c = 0; c < values.size(); ++c)
            insert.setParam(c, values.at(c));
        insert.execute(tx);
    }
    tx.commit();
}

// Reads every row, so the old versions the last side's updates left behind
// are collected here and not inside the next timed part.
void settle(fb::Connection &db)
{
    fb::Transaction tx(db);
    fb::Statement count(tx, "SELECT COUNT(*) FROM PRODUTO WHERE PRECO_VENDA > 0");
    count.execute(tx);
    tx.commit();
}

double dataSetOpen(fb::Connection &db, int &count)
{
    QElapsedTimer timer;
    timer.start();
    ds::ClientDataSet data(db);
    data.setSql(kOrdered);
    data.open();
    count = data.recordCount();
    return bench::ms(timer);
}

struct Edit {
    int row;
    double price;
};

// One UPDATE per edited row straight through the client library; `checked`
// binds the original values as the dataset does. Like the dataset, it first
// reads the rows (untimed), so both sides start from the same warm table.
double rawApply(bench::RawAttachment &att, const std::vector<Edit> &edits, bool checked)
{
    using namespace Firebird;
    const QByteArray ordered = kOrdered.toLatin1();
    const std::vector<Product> current = bench::rawFetch(att, ordered.constData(), edits.size());
    QElapsedTimer timer;
    timer.start();
    ITransaction *tra = att.begin(false);
    IStatement *stmt = att->prepare(att.status(), tra, 0, checked ? kCheckedUpdate : kKeyUpdate, 3,
                                    IStatement::PREPARE_PREFETCH_METADATA);
    att.check();
    IMessageMetadata *meta = stmt->getInputMetadata(att.status());
    bench::RawMessage in(meta, att.status());
    for (const Edit &e : edits) {
        const Product &p = current[size_t(e.row)];
        in.setNumber(0, e.price);
        in.setText(1, p.id);
        if (checked) {
            in.setText(2, p.description);
            in.setText(3, p.reference);
            in.setNumber(4, p.price);
            in.setNumber(5, p.cost);
            in.setNumber(6, p.stock);
            in.setNumber(7, ISC_LONG(p.group));
            in.setText(8, p.unit);
            in.setText(9, p.active);
            in.setDate(10, p.registered);
        }
        stmt->execute(att.status(), tra, meta, in.buffer.data(), nullptr, nullptr);
        att.check();
        if (stmt->getAffectedRecords(att.status()) != 1)
            std::fprintf(stderr, "raw update of %s did not find its row\n", qPrintable(p.id));
    }
    tra->commit(att.status());
    att.check();
    const double elapsed = bench::ms(timer);
    meta->release();
    stmt->free(att.status());
    return elapsed;
}

double dataSetApply(fb::Connection &db, const std::vector<Edit> &edits)
{
    ds::ClientDataSet data(db);
    data.setSql(kOrdered);
    data.open();
    ds::Field &field = data.fieldByName("PRECO_VENDA");
    for (const Edit &e : edits) {
        data.setRecNo(e.row + 1);
        field.setValue(e.price);
    }
    data.post();
    QElapsedTimer timer;
    timer.start();
    const int errors = data.applyUpdates();
    const double elapsed = bench::ms(timer);
    if (errors != 0)
        std::fprintf(stderr, "apply refused %d rows\n", errors);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QCoreApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, "--rows", 100000);
    const int edited = std::min(rows, bench::intArg(argc, argv, "--edited", 10000));
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);
    const int step = std::max(1, rows / edited);

    fb::ConnectionParams params;
    params.database = testenv::processTempDir() + QStringLiteral("/bench_dataset.fdb");
    fb::Connection db;
    db.create(params);
    fill(db, bench::products(rows));
    bench::RawAttachment att(params);
    const QByteArray ordered = kOrdered.toLatin1();

    std::printf("open %d rows, %d rounds, the side that goes first alternates\n", rows, rounds);
    bench::Series rawOpen, dataOpen;
    for (int r = 0; r < rounds; ++r) {
        double raw = 0, open = 0;
        size_t rawCount = 0;
        int openCount = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == (r % 2 == 0)) {
                QElapsedTimer timer;
                timer.start();
                rawCount = bench::rawFetch(att, ordered.constData(), size_t(rows)).size();
                raw = bench::ms(timer);
            } else {
                open = dataSetOpen(db, openCount);
            }
        }
        std::printf("  round %d (%s first): raw fetch %.1f ms (%zu rows), dataset open %.1f ms (%d rows)\n", r + 1,
                    r % 2 == 0 ? "raw" : "dataset", raw, rawCount, open, openCount);
        std::fflush(stdout);
        rawOpen.add(raw);
        dataOpen.add(open);
    }
    bench::result(QStringLiteral("dataset open, %1 rows").arg(rows), "ms", dataOpen, rawOpen,
                  bench::meta(rows >= 1000000 ? "dataset.open" : "dataset.open.menor", rows));

    std::printf("apply %d edited rows of %d, %d rounds, the side that goes first rotates\n", edited, rows, rounds);
    bench::Series rawChecked, rawKey, dataApply;
    for (int r = 0; r < rounds; ++r) {
        double times[3] = {0, 0, 0};
        QString order;
        for (int k = 0; k < 3; ++k) {
            const int side = (r + k) % 3;
            std::vector<Edit> edits;
            edits.reserve(size_t(edited));
            for (int i = 0; i < edited; ++i)
                edits.push_back({i * step, 1000.0 * (3 * r + side + 1) + i});
            settle(db);
            if (side == 0)
                times[0] = rawApply(att, edits, true);
            else if (side == 1)
                times[1] = rawApply(att, edits, false);
            else
                times[2] = dataSetApply(db, edits);
            order += QLatin1String(side == 0 ? " raw-checked" : side == 1 ? " raw-key" : " dataset");
        }
        std::printf("  round %d (order%s): raw with original values %.1f ms, raw by key %.1f ms, dataset %.1f ms\n",
                    r + 1, qPrintable(order), times[0], times[1], times[2]);
        std::fflush(stdout);
        rawChecked.add(times[0]);
        rawKey.add(times[1]);
        dataApply.add(times[2]);
    }
    bench::result(QStringLiteral("dataset apply %1 of %2 rows (floor: same UPDATEs)").arg(edited).arg(rows), "ms",
                  dataApply, rawChecked, bench::meta("dataset.apply", rows));
    bench::result(QStringLiteral("dataset apply %1 of %2 rows (floor: UPDATE by key)").arg(edited).arg(rows), "ms",
                  dataApply, rawKey, QStringLiteral("-"));
    return 0;
}

// Insert 100,000 products in one transaction and read them back into memory,
// embedded and over a loopback server: the access layer beside the client
// library's own API with the statement prepared once (the floor), and beside
// isql-fb running a script of the same INSERTs.
//
// Usage: bench_firebird [rows]

#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char *kCreateTable =
    "CREATE TABLE PRODUTO (ID_PRODUTO VARCHAR(27) NOT NULL PRIMARY KEY, DESCRICAO_PRODUTO VARCHAR(60), "
    "REFERENCIA VARCHAR(50), PRECO_VENDA DOUBLE PRECISION, PRECO_CUSTO DOUBLE PRECISION, "
    "ESTOQUE_CONTABIL DOUBLE PRECISION, COD_GRUPO INTEGER NOT NULL, COD_UNIDADE CHAR(3), "
    "ATIVO CHAR(1), DATA_CADASTRO DATE)";
const char *kInsert =
    "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, PRECO_VENDA, PRECO_CUSTO, "
    "ESTOQUE_CONTABIL, COD_GRUPO, COD_UNIDADE, ATIVO, DATA_CADASTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *kSelect =
    "SELECT ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, PRECO_VENDA, PRECO_CUSTO, ESTOQUE_CONTABIL, "
    "COD_GRUPO, COD_UNIDADE, ATIVO, DATA_CADASTRO FROM PRODUTO";

struct Product {
    QString id, description, reference;
    double price, cost, stock;
    int group;
    QString unit, active;
    QDate registered;
};

Product productAt(int i)
{
    return {QString::number(i).rightJustified(6, QLatin1Char('0')),
            QStringLiteral("PRODUTO DE TESTE NÚMERO %1 AÇO").arg(i),
            QStringLiteral("REF-%1").arg(i % 977),
            10.0 + (i % 500) * 0.25, 5.0 + (i % 300) * 0.1, double(i % 40), 1 + i % 12,
            QStringLiteral("UN"), QStringLiteral("S"), QDate(2020, 1, 1).addDays(i % 1500)};
}

double seconds(QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

void recreate(const fb::ConnectionParams &params)
{
    fb::Connection db;
    try {
        db.attach(params);
        db.executeImmediate(QStringLiteral("DROP TABLE PRODUTO"));
    } catch (const fb::Error &) {
    }
    if (!db.isAttached())
        db.attach(params);
    db.executeImmediate(QLatin1String(kCreateTable));
}

// ---- through the layer
std::pair<double, double> viaLayer(const fb::ConnectionParams &params, int rows)
{
    recreate(params);
    fb::Connection db;
    db.attach(params);
    QElapsedTimer timer;
    timer.start();
    {
        fb::Transaction tx(db);
        fb::Statement insert(tx, QLatin1String(kInsert));
        for (int i = 0; i < rows; ++i) {
            const Product p = productAt(i);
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
    const double insertTime = seconds(timer);

    timer.restart();
    std::vector<std::vector<QVariant>> memory;
    memory.reserve(static_cast<size_t>(rows));
    {
        fb::Transaction tx(db);
        fb::Statement select(tx, QLatin1String(kSelect));
        fb::ResultSet cursor = select.open(tx);
        const int columns = cursor.columnCount();
        while (cursor.next()) {
            std::vector<QVariant> row(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row[static_cast<size_t>(c)] = cursor.value(c);
            memory.push_back(std::move(row));
        }
    }
    return {insertTime, seconds(timer)};
}

// ---- through the layer's grouped insert (EXECUTE BLOCK)
double viaBulk(const fb::ConnectionParams &params, int rows)
{
    recreate(params);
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
    for (int i = 0; i < rows; ++i) {
        const Product p = productAt(i);
        bulk.addRow({p.id, p.description, p.reference, p.price, p.cost, p.stock, p.group, p.unit, p.active,
                     p.registered});
    }
    bulk.flush();
    tx.commit();
    return seconds(timer);
}

// ---- directly on the client library, statement prepared once
#define CHECK_STATUS(s)                                                                            \
    if ((s).getState() & Firebird::IStatus::STATE_ERRORS) {                                        \
        char buf[512];                                                                             \
        fb::util()->formatStatus(buf, sizeof buf, &(s));                                           \
        std::fprintf(stderr, "raw API error: %s\n", buf);                                          \
        std::exit(1);                                                                              \
    }

std::pair<double, double> viaRawApi(const fb::ConnectionParams &params, int rows)
{
    recreate(params);
    using namespace Firebird;
    IMaster *master = fb::master();
    CheckStatusWrapper status(master->getStatus());
    IProvider *provider = master->getDispatcher();
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, params.user.toLatin1().constData());
    dpb->insertString(&status, isc_dpb_password, params.password.toLatin1().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "ISO8859_1");
    IAttachment *att = provider->attachDatabase(&status, params.database.toLocal8Bit().constData(),
                                                dpb->getBufferLength(&status), dpb->getBuffer(&status));
    CHECK_STATUS(status);

    QElapsedTimer timer;
    timer.start();
    ITransaction *tra = att->startTransaction(&status, 0, nullptr);
    IStatement *stmt = att->prepare(&status, tra, 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA);
    CHECK_STATUS(status);
    IMessageMetadata *meta = stmt->getInputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    const unsigned n = meta->getCount(&status);
    std::vector<unsigned> off(n), nul(n), type(n);
    for (unsigned i = 0; i < n; ++i) {
        off[i] = meta->getOffset(&status, i);
        nul[i] = meta->getNullOffset(&status, i);
        type[i] = meta->getType(&status, i);
        *reinterpret_cast<short *>(&buffer[nul[i]]) = 0;
    }
    auto putText = [&](unsigned i, const QString &text) {
        const QByteArray bytes = text.toLatin1();
        if (type[i] == SQL_VARYING) {
            const auto len = static_cast<unsigned short>(bytes.size());
            std::memcpy(&buffer[off[i]], &len, 2);
            std::memcpy(&buffer[off[i] + 2], bytes.constData(), len);
        } else {
            const unsigned len = meta->getLength(&status, i);
            std::memset(&buffer[off[i]], ' ', len);
            std::memcpy(&buffer[off[i]], bytes.constData(), std::min<unsigned>(len, bytes.size()));
        }
    };
    for (int r = 0; r < rows; ++r) {
        const Product p = productAt(r);
        putText(0, p.id);
        putText(1, p.description);
        putText(2, p.reference);
        std::memcpy(&buffer[off[3]], &p.price, 8);
        std::memcpy(&buffer[off[4]], &p.cost, 8);
        std::memcpy(&buffer[off[5]], &p.stock, 8);
        const ISC_LONG group = p.group;
        std::memcpy(&buffer[off[6]], &group, 4);
        putText(7, p.unit);
        putText(8, p.active);
        const ISC_DATE date = fb::util()->encodeDate(p.registered.year(), p.registered.month(), p.registered.day());
        std::memcpy(&buffer[off[9]], &date, 4);
        stmt->execute(&status, tra, meta, buffer.data(), nullptr, nullptr);
        CHECK_STATUS(status);
    }
    tra->commit(&status);
    CHECK_STATUS(status);
    const double insertTime = seconds(timer);
    meta->release();
    stmt->free(&status);

    timer.restart();
    tra = att->startTransaction(&status, 0, nullptr);
    stmt = att->prepare(&status, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *out = stmt->getOutputMetadata(&status);
    std::vector<unsigned char> row(out->getMessageLength(&status));
    const unsigned cols = out->getCount(&status);
    std::vector<unsigned> ooff(cols), onul(cols), otype(cols), olen(cols);
    for (unsigned i = 0; i < cols; ++i) {
        ooff[i] = out->getOffset(&status, i);
        onul[i] = out->getNullOffset(&status, i);
        otype[i] = out->getType(&status, i);
        olen[i] = out->getLength(&status, i);
    }
    IResultSet *cursor = stmt->openCursor(&status, tra, nullptr, nullptr, out, 0);
    std::vector<Product> memory;
    memory.reserve(static_cast<size_t>(rows));
    auto text = [&](unsigned i) {
        if (otype[i] == SQL_VARYING) {
            unsigned short len;
            std::memcpy(&len, &row[ooff[i]], 2);
            return QString::fromLatin1(reinterpret_cast<const char *>(&row[ooff[i] + 2]), len);
        }
        unsigned len = olen[i];
        while (len && row[ooff[i] + len - 1] == ' ')
            --len;
        return QString::fromLatin1(reinterpret_cast<const char *>(&row[ooff[i]]), static_cast<int>(len));
    };
    while (cursor->fetchNext(&status, row.data()) == IStatus::RESULT_OK) {
        Product p;
        p.id = text(0);
        p.description = text(1);
        p.reference = text(2);
        std::memcpy(&p.price, &row[ooff[3]], 8);
        std::memcpy(&p.cost, &row[ooff[4]], 8);
        std::memcpy(&p.stock, &row[ooff[5]], 8);
        ISC_LONG group;
        std::memcpy(&group, &row[ooff[6]], 4);
        p.group = group;
        p.unit = text(7);
        p.active = text(8);
        ISC_DATE date;
        std::memcpy(&date, &row[ooff[9]], 4);
        unsigned y, m, d;
        fb::util()->decodeDate(date, &y, &m, &d);
        p.registered = QDate(int(y), int(m), int(d));
        memory.push_back(std::move(p));
    }
    CHECK_STATUS(status);
    cursor->close(&status);
    out->release();
    stmt->free(&status);
    tra->commit(&status);
    const double selectTime = seconds(timer);
    att->detach(&status);
    provider->release();
    dpb->dispose();
    return {insertTime, selectTime};
}

// ---- isql-fb with a script of literal INSERTs
double viaIsql(const fb::ConnectionParams &params, int rows)
{
    recreate(params);
    const QString script = testenv::processTempDir() + QStringLiteral("/bench.sql");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    QByteArray text;
    for (int i = 0; i < rows; ++i) {
        const Product p = productAt(i);
        text += QStringLiteral("INSERT INTO PRODUTO VALUES ('%1', '%2', '%3', %4, %5, %6, %7, '%8', '%9', '%10');\n")
                    .arg(p.id, p.description, p.reference)
                    .arg(p.price).arg(p.cost).arg(p.stock).arg(p.group)
                    .arg(p.unit, p.active, p.registered.toString(Qt::ISODate))
                    .toLatin1();
    }
    text += "COMMIT;\n";
    file.write(text);
    file.close();
    QElapsedTimer timer;
    timer.start();
    QProcess isql;
    QStringList args{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"), QStringLiteral("ISO8859_1"),
                     QStringLiteral("-user"), params.user};
    if (!params.password.isEmpty())
        args << QStringLiteral("-password") << params.password;
    args << QStringLiteral("-i") << script << params.database;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), args);
    isql.waitForFinished(-1);
    const QByteArray said = isql.readAll();
    if (isql.exitCode() != 0 || !said.trimmed().isEmpty())
        std::fprintf(stderr, "isql-fb: exit %d: %s\n", isql.exitCode(), said.left(500).constData());
    return seconds(timer);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTextStream out(stdout);

    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    auto report = [&](const QString &where, const fb::ConnectionParams &params) {
        const auto raw = only.isEmpty() || only == QLatin1String("raw") ? viaRawApi(params, rows) : std::pair{1.0, 1.0};
        const auto layer = only.isEmpty() || only == QLatin1String("layer") ? viaLayer(params, rows) : std::pair{1.0, 1.0};
        const double isql = only.isEmpty() ? viaIsql(params, rows) : 0;
        const double bulk = only.isEmpty() || only == QLatin1String("bulk") ? viaBulk(params, rows) : 1.0;
        out << where << " (" << rows << " rows)\n"
            << QStringLiteral("  insert: layer %1 s, raw API %2 s (x%3), isql-fb %4 s\n")
                   .arg(layer.first, 0, 'f', 3).arg(raw.first, 0, 'f', 3)
                   .arg(layer.first / raw.first, 0, 'f', 2).arg(isql, 0, 'f', 3)
            << QStringLiteral("  insert grouped (EXECUTE BLOCK): layer %1 s (x%2 of the raw API)\n")
                   .arg(bulk, 0, 'f', 3).arg(bulk / raw.first, 0, 'f', 2)
            << QStringLiteral("  select into memory: layer %1 s, raw API %2 s (x%3)\n")
                   .arg(layer.second, 0, 'f', 3).arg(raw.second, 0, 'f', 3)
                   .arg(layer.second / raw.second, 0, 'f', 2);
        out.flush();
    };

    fb::ConnectionParams embedded;
    embedded.database = testenv::processTempDir() + QStringLiteral("/bench.fdb");
    {
        fb::Connection db;
        db.create(embedded);
    }
    report(QStringLiteral("embedded"), embedded);

    testdb::FirebirdServer server;
    if (!server.start()) {
        out << "server: " << server.errorString() << '\n';
        return 1;
    }
    report(QStringLiteral("server (loopback)"), server.createDatabase(QStringLiteral("bench"), false));
    return 0;
}

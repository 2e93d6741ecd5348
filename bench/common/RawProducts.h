#pragma once
// The floor of the database benchmarks: a product table read and written
// directly with the Firebird client library's object API, with the same
// transaction parameters as fb::Transaction (read committed, record version,
// wait) and the rows ending as the same structs the project's side builds.

#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"

#include <QDate>
#include <QString>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

inline const char *kCreateProductTable =
    "CREATE TABLE PRODUTO (ID_PRODUTO VARCHAR(27) NOT NULL PRIMARY KEY, DESCRICAO_PRODUTO VARCHAR(60), "
    "REFERENCIA VARCHAR(50), PRECO_VENDA DOUBLE PRECISION, PRECO_CUSTO DOUBLE PRECISION, "
    "ESTOQUE_CONTABIL DOUBLE PRECISION, COD_GRUPO INTEGER NOT NULL, COD_UNIDADE CHAR(3), "
    "ATIVO CHAR(1), DATA_CADASTRO DATE)";
inline const char *kInsertProduct =
    "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, PRECO_VENDA, PRECO_CUSTO, "
    "ESTOQUE_CONTABIL, COD_GRUPO, COD_UNIDADE, ATIVO, DATA_CADASTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline const char *kSelectProducts =
    "SELECT ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, PRECO_VENDA, PRECO_CUSTO, ESTOQUE_CONTABIL, "
    "COD_GRUPO, COD_UNIDADE, ATIVO, DATA_CADASTRO FROM PRODUTO";

struct Product {
    QString id, description, reference;
    double price = 0, cost = 0, stock = 0;
    int group = 0;
    QString unit, active;
    QDate registered;
};

inline QString productId(int i) { return QString::number(i).rightJustified(7, QLatin1Char('0')); }

inline std::vector<Product> products(int rows)
{
    std::vector<Product> all;
    all.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        all.push_back({productId(i), QStringLiteral("PRODUTO DE TESTE NÚMERO %1 AÇO").arg(i),
                       QStringLiteral("REF-%1").arg(i % 977), 10.0 + (i % 500) * 0.25, 5.0 + (i % 300) * 0.1,
                       double(i % 40), 1 + i % 12, QStringLiteral("UN"), QStringLiteral("S"),
                       QDate(2020, 1, 1).addDays(i % 1500)});
    return all;
}

// One attachment through the client library, with its status.
class RawAttachment {
public:
    explicit RawAttachment(const fb::ConnectionParams &params)
        : m_status(fb::master()->getStatus())
    {
        using namespace Firebird;
        m_provider = fb::master()->getDispatcher();
        IXpbBuilder *dpb = fb::util()->getXpbBuilder(&m_status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&m_status, isc_dpb_user_name, params.user.toLatin1().constData());
        if (!params.password.isEmpty())
            dpb->insertString(&m_status, isc_dpb_password, params.password.toLatin1().constData());
        dpb->insertString(&m_status, isc_dpb_lc_ctype, "ISO8859_1");
        dpb->insertInt(&m_status, isc_dpb_sql_dialect, 3);
        m_attachment = m_provider->attachDatabase(&m_status, params.database.toLocal8Bit().constData(),
                                                  dpb->getBufferLength(&m_status), dpb->getBuffer(&m_status));
        dpb->dispose();
        check();
    }
    ~RawAttachment()
    {
        m_attachment->detach(&m_status);
        m_provider->release();
        m_status.dispose();
    }
    RawAttachment(const RawAttachment &) = delete;
    RawAttachment &operator=(const RawAttachment &) = delete;

    Firebird::IAttachment *operator->() const { return m_attachment; }
    Firebird::CheckStatusWrapper *status() { return &m_status; }

    void check()
    {
        if (m_status.getState() & Firebird::IStatus::STATE_ERRORS) {
            char buf[512];
            fb::util()->formatStatus(buf, sizeof buf, &m_status);
            std::fprintf(stderr, "raw API error: %s\n", buf);
            std::exit(1);
        }
    }

    // The TPB fb::Transaction builds.
    Firebird::ITransaction *begin(bool readOnly)
    {
        Firebird::IXpbBuilder *tpb = fb::util()->getXpbBuilder(&m_status, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&m_status, isc_tpb_read_committed);
        tpb->insertTag(&m_status, isc_tpb_rec_version);
        tpb->insertTag(&m_status, isc_tpb_wait);
        tpb->insertTag(&m_status, readOnly ? isc_tpb_read : isc_tpb_write);
        Firebird::ITransaction *tra =
            m_attachment->startTransaction(&m_status, tpb->getBufferLength(&m_status), tpb->getBuffer(&m_status));
        tpb->dispose();
        check();
        return tra;
    }

private:
    Firebird::CheckStatusWrapper m_status;
    Firebird::IProvider *m_provider = nullptr;
    Firebird::IAttachment *m_attachment = nullptr;
};

// The fields of a message buffer, read once from its metadata.
struct RawMessage {
    std::vector<unsigned> offset, nullOffset, type, length;
    std::vector<unsigned char> buffer;

    RawMessage(Firebird::IMessageMetadata *meta, Firebird::CheckStatusWrapper *status)
    {
        const unsigned n = meta->getCount(status);
        for (unsigned i = 0; i < n; ++i) {
            offset.push_back(meta->getOffset(status, i));
            nullOffset.push_back(meta->getNullOffset(status, i));
            type.push_back(meta->getType(status, i));
            length.push_back(meta->getLength(status, i));
        }
        buffer.assign(meta->getMessageLength(status), 0);
    }

    bool isNull(unsigned i) const { return *reinterpret_cast<const short *>(&buffer[nullOffset[i]]) != 0; }
    void setNull(unsigned i, bool null) { *reinterpret_cast<short *>(&buffer[nullOffset[i]]) = null ? -1 : 0; }

    QString text(unsigned i) const
    {
        if (isNull(i))
            return {};
        const unsigned char *p = &buffer[offset[i]];
        if (type[i] == SQL_VARYING) {
            unsigned short len;
            std::memcpy(&len, p, 2);
            return QString::fromLatin1(reinterpret_cast<const char *>(p + 2), len);
        }
        unsigned len = length[i];
        while (len && p[len - 1] == ' ')
            --len;
        return QString::fromLatin1(reinterpret_cast<const char *>(p), int(len));
    }
    template <typename T> T number(unsigned i) const
    {
        T v;
        std::memcpy(&v, &buffer[offset[i]], sizeof v);
        return v;
    }
    QDate date(unsigned i) const
    {
        unsigned y, m, d;
        fb::util()->decodeDate(number<ISC_DATE>(i), &y, &m, &d);
        return QDate(int(y), int(m), int(d));
    }

    void setText(unsigned i, const QString &value)
    {
        setNull(i, value.isNull());
        const QByteArray bytes = value.toLatin1();
        unsigned char *p = &buffer[offset[i]];
        if (type[i] == SQL_VARYING) {
            const auto len = static_cast<unsigned short>(std::min<qsizetype>(bytes.size(), length[i]));
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, bytes.constData(), len);
        } else {
            std::memset(p, ' ', length[i]);
            std::memcpy(p, bytes.constData(), std::min<unsigned>(length[i], unsigned(bytes.size())));
        }
    }
    template <typename T> void setNumber(unsigned i, T value)
    {
        setNull(i, false);
        std::memcpy(&buffer[offset[i]], &value, sizeof value);
    }
    void setDate(unsigned i, const QDate &value)
    {
        setNull(i, value.isNull());
        const ISC_DATE d = fb::util()->encodeDate(unsigned(value.year()), unsigned(value.month()), unsigned(value.day()));
        std::memcpy(&buffer[offset[i]], &d, sizeof d);
    }
};

// Every product of `sql` (the columns of kSelectProducts) into memory.
inline std::vector<Product> rawFetch(RawAttachment &att, const char *sql, size_t expected)
{
    using namespace Firebird;
    ITransaction *tra = att.begin(true);
    IStatement *stmt = att->prepare(att.status(), tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    att.check();
    IMessageMetadata *out = stmt->getOutputMetadata(att.status());
    RawMessage row(out, att.status());
    IResultSet *cursor = stmt->openCursor(att.status(), tra, nullptr, nullptr, out, 0);
    att.check();
    std::vector<Product> memory;
    memory.reserve(expected);
    while (cursor->fetchNext(att.status(), row.buffer.data()) == IStatus::RESULT_OK) {
        Product p;
        p.id = row.text(0);
        p.description = row.text(1);
        p.reference = row.text(2);
        p.price = row.number<double>(3);
        p.cost = row.number<double>(4);
        p.stock = row.number<double>(5);
        p.group = row.number<ISC_LONG>(6);
        p.unit = row.text(7);
        p.active = row.text(8);
        p.registered = row.date(9);
        memory.push_back(std::move(p));
    }
    att.check();
    cursor->close(att.status());
    out->release();
    stmt->free(att.status());
    tra->commit(att.status());
    att.check();
    return memory;
}

} // namespace bench

#include "platform/firebird/Transaction.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"

#include <ibase.h>

namespace fb {

Transaction::Transaction(Connection &connection, const TransactionOptions &options)
    : m_connection(connection)
{
    if (!connection.isAttached())
        throw Error::local(QStringLiteral("Não há conexão com o banco de dados."));
    Status status;
    Firebird::IXpbBuilder *tpb = util()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB,
                                                       nullptr, 0);
    status.check();
    if (options.isolation == TransactionOptions::Isolation::ReadCommitted) {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    } else {
        tpb->insertTag(&status, isc_tpb_concurrency);
    }
    tpb->insertTag(&status, options.wait ? isc_tpb_wait : isc_tpb_nowait);
    if (options.wait && options.lockTimeout > 0)
        tpb->insertInt(&status, isc_tpb_lock_timeout, options.lockTimeout);
    tpb->insertTag(&status, options.readOnly ? isc_tpb_read : isc_tpb_write);
    for (const QString &table : options.reservedForWrite) {
        tpb->insertString(&status, isc_tpb_lock_write, table.toLatin1().constData());
        tpb->insertTag(&status, isc_tpb_protected);
    }
    m_transaction = connection.handle()->startTransaction(&status, tpb->getBufferLength(&status),
                                                          tpb->getBuffer(&status));
    tpb->dispose();
    if (status.failed())
        m_transaction = nullptr;
    status.check();
}

Transaction::~Transaction()
{
    if (m_transaction) {
        Status status;
        m_transaction->rollback(&status);
        if (status.failed())
            m_transaction->release();
    }
}

void Transaction::commit()
{
    if (!m_transaction)
        throw Error::local(QStringLiteral("A transação não está ativa."));
    Status status;
    m_transaction->commit(&status);
    status.check();
    m_transaction = nullptr;
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    Status status;
    m_transaction->rollback(&status);
    if (status.failed())
        m_transaction->release();
    m_transaction = nullptr;
    status.check();
}

void Transaction::execute(const QString &sql)
{
    if (!m_transaction)
        throw Error::local(QStringLiteral("A transação não está ativa."));
    Status status;
    const QByteArray text = sql.toLatin1();
    m_connection.handle()->execute(&status, m_transaction, 0, text.constData(),
                                   static_cast<unsigned>(m_connection.params().dialect),
                                   nullptr, nullptr, nullptr, nullptr);
    status.check();
}

} // namespace fb

#include "platform/firebird/Transaction.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"

#include <ibase.h>

#include <algorithm>

namespace fb {

Transaction::Transaction(Connection &connection, const TransactionOptions &options)
    : m_connection(connection)
{
    if (!connection.isAttached())
        throw Error::local(QStringLiteral("Não há conexão com o banco de dados."));
    Status status;
    const Handle<Firebird::IXpbBuilder> tpb(util()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0));
    status.check();
    if (options.isolation == TransactionOptions::Isolation::ReadCommitted) {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    } else {
        tpb->insertTag(&status, isc_tpb_concurrency);
    }
    tpb->insertTag(&status, options.wait ? isc_tpb_wait : isc_tpb_nowait);
    if (options.wait)
        m_lockTimeout = std::max(0, options.lockTimeout.value_or(connection.params().lockTimeout));
    if (m_lockTimeout > 0)
        tpb->insertInt(&status, isc_tpb_lock_timeout, m_lockTimeout);
    tpb->insertTag(&status, options.readOnly ? isc_tpb_read : isc_tpb_write);
    for (const QString &table : options.reservedForWrite) {
        tpb->insertString(&status, isc_tpb_lock_write, table.toLatin1().constData());
        tpb->insertTag(&status, isc_tpb_protected);
    }
    const unsigned length = tpb->getBufferLength(&status);
    const unsigned char *buffer = tpb->getBuffer(&status);
    status.check();
    Firebird::ITransaction *transaction = connection.handle()->startTransaction(&status, length, buffer);
    status.check();
    m_transaction.reset(transaction);
}

void Transaction::commit()
{
    if (!m_transaction)
        throw Error::local(QStringLiteral("A transação não está ativa."));
    Status status;
    m_transaction->commit(&status);
    status.check();
    m_transaction.forget();
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    Status status;
    Firebird::ITransaction *transaction = m_transaction.take();
    transaction->rollback(&status);
    if (status.failed())
        transaction->release();
    status.check();
}

void Transaction::execute(const QString &sql)
{
    if (!m_transaction)
        throw Error::local(QStringLiteral("A transação não está ativa."));
    // Mostly DDL, which a kept statement on its table would make fail as "in use".
    m_connection.dropKeptStatements();
    Status status;
    const QByteArray text = sql.toLatin1();
    const LockWait wait(*this);
    m_connection.handle()->execute(&status, m_transaction.get(), 0, text.constData(),
                                   static_cast<unsigned>(m_connection.params().dialect),
                                   nullptr, nullptr, nullptr, nullptr);
    wait.check(status);
}

LockWait::LockWait(const Transaction &transaction)
{
    const int seconds = transaction.lockTimeout();
    if (seconds <= 0)
        return;
    // The engine counts the timeout in whole-second ticks: it ends between
    // n-1 and n seconds after the wait began.
    m_heldAfterMs = std::max<qint64>(100, (seconds - 1) * 1000LL - 50);
    m_started.start();
}

void LockWait::check(Status &status) const
{
    if (!status.failed())
        return;
    try {
        status.check();
    } catch (const Error &error) {
        if (m_heldAfterMs >= 0 && error.kind() == ErrorKind::UpdateConflict && m_started.elapsed() >= m_heldAfterMs)
            throw error.asLockTimeout();
        throw;
    }
}

} // namespace fb

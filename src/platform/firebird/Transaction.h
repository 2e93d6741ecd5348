#pragma once
// A transaction; rolled back when it goes out of scope still active, so every
// early exit (an exception included) leaves nothing half-written.

#include "platform/firebird/Error.h"
#include "platform/firebird/Handle.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

namespace fb {

class Connection;
class Status;

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted; // record version
    bool readOnly = false;
    bool wait = true;        // wait on locks
    // Seconds to wait on a locked row; unset: the connection's
    // (ConnectionParams::lockTimeout); 0 waits as long as it takes.
    std::optional<int> lockTimeout;
    // Tables reserved for protected write when the transaction starts: other
    // transactions still read them, but one that writes them, or reserves
    // them too, waits until this one ends (within the lock timeout). Serialises
    // a check-then-write (no second user with the same password) across workstations.
    QStringList reservedForWrite;
};

class Transaction {
public:
    explicit Transaction(Connection &connection, const TransactionOptions &options = {});
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return bool(m_transaction); }
    // Seconds its statements wait on a locked row; 0: no limit (or no wait).
    int lockTimeout() const { return m_lockTimeout; }

    // Runs a statement without parameters or results in this transaction.
    void execute(const QString &sql);

    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_transaction.get(); }

private:
    Connection &m_connection;
    Handle<Firebird::ITransaction> m_transaction; // rolled back when still active
    int m_lockTimeout = 0;
};

// Times a call that may wait on a locked row. Firebird reports a lock timeout
// with the same codes as an update conflict; a conflict that comes only once
// the transaction's whole lock timeout has passed means the row is still held
// by another transaction, and is raised as a lock conflict (retrying it at
// once would only wait again).
class LockWait {
public:
    LockWait() = default; // a call that takes no row locks
    explicit LockWait(const Transaction &transaction);
    // Throws the error of the call made through `status`, if it failed.
    void check(Status &status) const;

private:
    qint64 m_heldAfterMs = -1; // a conflict after this long: the row is held
    QElapsedTimer m_started;
};

// Runs work(transaction) in a new transaction and commits it. When another
// workstation changed the same row at the same moment (an update conflict),
// everything is rolled back and run again, up to `attempts` times, before the
// conflict reaches the caller. Work must therefore only touch the database.
template <typename Work>
void runInTransaction(Connection &connection, Work &&work, const TransactionOptions &options = {},
                      int attempts = 3)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(connection, options);
            work(transaction);
            transaction.commit();
            return;
        } catch (const Error &error) {
            if (error.kind() != ErrorKind::UpdateConflict || attempt >= attempts)
                throw;
            QThread::msleep(static_cast<unsigned long>(20 * attempt));
        }
    }
}

} // namespace fb

#pragma once
// A transaction; rolled back when it goes out of scope still active, so every
// early exit (an exception included) leaves nothing half-written.

#include "platform/firebird/Error.h"

#include <QString>
#include <QStringList>
#include <QThread>

namespace Firebird { class ITransaction; }

namespace fb {

class Connection;

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted; // record version
    bool readOnly = false;
    bool wait = true;        // wait on locks
    int lockTimeout = 0;     // seconds; 0 waits as long as it takes
    // Tables reserved for protected write when the transaction starts: other
    // transactions still read them, but one that writes them, or reserves
    // them too, waits until this one ends. Serialises a check-then-write
    // (no second user with the same password) across workstations.
    QStringList reservedForWrite;
};

class Transaction {
public:
    explicit Transaction(Connection &connection, const TransactionOptions &options = {});
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }

    // Runs a statement without parameters or results in this transaction.
    void execute(const QString &sql);

    Connection &connection() const { return m_connection; }
    Firebird::ITransaction *handle() const { return m_transaction; }

private:
    Connection &m_connection;
    Firebird::ITransaction *m_transaction = nullptr;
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

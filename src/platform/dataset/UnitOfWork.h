#pragma once
// Several datasets and statements saved together: one transaction, committed
// by the caller when everything was accepted, rolled back otherwise (also when
// the object goes out of scope uncommitted). The datasets' rows count as
// saved only once the commit went through; after a rollback they are pending
// again, exactly as before (keys the server had filled in are taken back), and
// a dataset passed to keep() is put back whole as it was then.
//
// Rows the server refused go to their dataset's reconcile handler only when
// the transaction has ended, so a message on screen holds no lock another
// workstation waits on.
//
//   ds::UnitOfWork work(connection);
//   work.keep(itens);                            // the key filled in below is undone too
//   if (work.apply(venda) > 0) return;           // rolled back by the destructor, then reported
//   itens.setInEveryRow("ID_CONTROLE", venda.fieldByName("ID_CONTROLE").value());
//   if (work.apply(itens) > 0) return;
//   work.commit();
//
// UnitOfWork::run retries the whole work when another workstation's update
// conflicts with it, as fb::runInTransaction does.

#include "platform/firebird/Transaction.h"

#include <exception>
#include <vector>

namespace fb { class Connection; }

namespace ds {

class ClientDataSet;
enum class WriteMode;

class UnitOfWork {
public:
    explicit UnitOfWork(fb::Connection &connection, const fb::TransactionOptions &options = {});
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    fb::Connection &connection() const { return m_transaction.connection(); }
    fb::Transaction &transaction() { return m_transaction; }
    bool isActive() const { return m_transaction.isActive(); }

    // dataSet.applyUpdates(*this, mode): the number of rows refused.
    int apply(ClientDataSet &dataSet);
    int apply(ClientDataSet &dataSet, WriteMode mode);
    // The dataset goes back to exactly its present state when the unit rolls back.
    void keep(ClientDataSet &dataSet);
    // Both end the transaction, then report the refused rows.
    void commit();
    void rollback();

    // Runs work(unit) in a new unit of work and commits it when work returns
    // true. An update conflict rolls everything back and runs the work again,
    // up to `attempts` times; on the last attempt conflicts go to the datasets'
    // reconcile handlers like any other error. Returns whether it committed.
    template <typename Work>
    static bool run(fb::Connection &connection, Work &&work, const fb::TransactionOptions &options = {},
                    int attempts = 3)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                UnitOfWork unit(connection, options);
                unit.m_conflictsEscape = attempt < attempts;
                if (!work(unit))
                    return false;
                unit.commit();
                return true;
            } catch (const fb::Error &error) {
                if (error.kind() != fb::ErrorKind::UpdateConflict || attempt >= attempts)
                    throw;
                retryPause(attempt);
            }
        }
    }

private:
    friend class ClientDataSet;
    static void retryPause(int attempt);
    void enlist(ClientDataSet *dataSet);
    void forget(ClientDataSet *dataSet);
    void finish(bool committed, bool report);

    fb::Transaction m_transaction;
    std::vector<ClientDataSet *> m_dataSets;
    bool m_conflictsEscape = false;
    // Exceptions already in flight when the unit began: more at its end mean
    // it is being unwound, and the exception is the report.
    int m_uncaught = std::uncaught_exceptions();
};

} // namespace ds

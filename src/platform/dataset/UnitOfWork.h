#pragma once
// Several datasets and statements saved together: one transaction, committed
// by the caller when everything was accepted, rolled back otherwise (also when
// the object goes out of scope uncommitted). The datasets' rows count as
// saved only once the commit went through; after a rollback they are pending
// again, exactly as before (keys the server had filled in are taken back).
//
//   ds::UnitOfWork work(connection);
//   if (work.apply(venda) > 0) return;          // rolled back by the destructor
//   itens.... fill the sale's key read back into venda ...
//   if (work.apply(itens) > 0) return;
//   work.commit();
//
// UnitOfWork::run retries the whole work when another workstation's update
// conflicts with it, as fb::runInTransaction does.

#include "platform/firebird/Transaction.h"

#include <vector>

namespace fb { class Connection; }

namespace ds {

class ClientDataSet;

class UnitOfWork {
public:
    explicit UnitOfWork(fb::Connection &connection, const fb::TransactionOptions &options = {});
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    fb::Connection &connection() const { return m_transaction.connection(); }
    fb::Transaction &transaction() { return m_transaction; }
    bool isActive() const { return m_transaction.isActive(); }

    // dataSet.applyUpdates(*this): the number of rows refused.
    int apply(ClientDataSet &dataSet);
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
    void finish(bool committed);

    fb::Transaction m_transaction;
    std::vector<ClientDataSet *> m_dataSets;
    bool m_conflictsEscape = false;
};

} // namespace ds

#pragma once
// Inserts many rows into one table with few round trips: over a server rows
// are grouped into EXECUTE BLOCK statements (Firebird 3 has no batch call,
// and every execute is a round trip); on the embedded engine, where a block
// costs more than the inserts in it, they go one by one through one prepared
// INSERT. Values are bound parameters as everywhere; table and column names
// must be plain identifiers, and are quoted.
//
//   fb::BulkInsert bulk(tx, "PRODUTO", {"ID_PRODUTO", "DESCRICAO_PRODUTO"});
//   bulk.addRow({"0001", "PARAFUSO"});
//   ...
//   bulk.flush();   // before commit

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace fb {

class Statement;
class Transaction;

class BulkInsert {
public:
    BulkInsert(Transaction &transaction, const QString &table, const QStringList &columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    void addRow(const QVariantList &values);
    // Writes the rows still waiting. Call before committing.
    void flush();

    int rowsPerStatement() const { return m_rowsPerBlock; }
    qint64 rowsWritten() const { return m_written; }

private:
    Statement &blockFor(int rows);

    Transaction &m_transaction;
    QString m_table;        // checked and quoted
    QStringList m_columns;  // checked and quoted
    QStringList m_declarations; // one per column: "VARCHAR(27)" ...
    int m_rowsPerBlock = 1;
    std::vector<QVariantList> m_pending;
    std::unique_ptr<Statement> m_full;
    std::unique_ptr<Statement> m_tail;
    int m_tailRows = 0;
    qint64 m_written = 0;
};

} // namespace fb

#pragma once
// A client dataset: the rows of a query held in memory, edited there, and
// written back to the server as one batch of INSERT/UPDATE/DELETE statements.
//
//   ds::ClientDataSet produtos(connection);
//   produtos.setSql("SELECT * FROM PRODUTO WHERE COD_GRUPO = :GRUPO");
//   produtos.setParam("GRUPO", 3);
//   produtos.open();
//   produtos.fieldByName("PRECO_VENDA").setValue(12.5); // puts the row in edit
//   produtos.post();
//   if (produtos.applyUpdates() > 0) ... // the reconcile handler saw each error
//
// Updates and deletes check the key and the original values of the columns
// read (blobs and times to the server's full precision included), so a row
// another workstation changed or deleted meanwhile is refused ("changed by
// another user") instead of being overwritten.

#include "platform/dataset/Field.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Transaction.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace fb {
class Connection;
class Statement;
} // namespace fb

namespace ds {

class UnitOfWork;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class RowState { Unchanged, Inserted, Modified, Deleted };
enum class UpdateKind { Modify, Insert, Delete };
enum class ReconcileAction {
    Skip,   // keep the row's change pending
    Cancel, // drop the row's change; its old values come back
    Abort,  // stop reconciling: this row and the ones after it stay pending
};
enum class PostAction { Abort, Retry };
// How a dataset is written within a unit of work: its pending changes row by
// row, or every row it holds as a new one (the caller deleted the stored rows
// first; for item tables without a key).
enum class WriteMode { Changes, AllRowsAsNew };

enum class ApplyErrorKind {
    Server,               // the server refused the statement (error())
    ChangedByAnotherUser, // the row was changed or deleted since it was read
    SeveralRows,          // a table without key: more than one row matched
};

class ApplyError {
public:
    // Message of the changed-by-another-user case, as the old driver wrote it.
    static const QString kChangedByAnotherUser;

    static ApplyError fromServer(const fb::Error &error);
    static ApplyError changedByAnotherUser();
    static ApplyError severalRows(unsigned rows);

    ApplyErrorKind kind() const { return m_kind; }
    bool isChangedByAnotherUser() const { return m_kind == ApplyErrorKind::ChangedByAnotherUser; }
    // The server's error; for the other kinds a local error with their message.
    const fb::Error &error() const { return m_error; }
    QString message() const { return m_error.message(); }

private:
    ApplyError(ApplyErrorKind kind, fb::Error error);
    ApplyErrorKind m_kind;
    fb::Error m_error;
};

struct SortField {
    QString field;
    bool descending = false;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text fields match at their start
};

// Parameter of a detail dataset filled from a field of its master.
struct MasterLink {
    QString masterField;
    QString param;
};

// Read access to one row, for filters.
class RecordView {
public:
    QVariant value(int field) const;
    QVariant value(const QString &field) const;
    QString asString(const QString &field) const { return valueText(value(field)); }
    RowState rowState() const;

private:
    friend class ClientDataSet;
    RecordView(const ClientDataSet &dataSet, int row) : m_dataSet(dataSet), m_row(row) {}
    const ClientDataSet &m_dataSet;
    int m_row;
};

class ClientDataSet : public QObject {
    Q_OBJECT
public:
    using ReconcileHandler =
        std::function<ReconcileAction(ClientDataSet &, const ApplyError &, UpdateKind)>;
    using PostErrorHandler = std::function<PostAction(ClientDataSet &, const DataSetError &)>;
    using Filter = std::function<bool(const RecordView &)>;

    explicit ClientDataSet(fb::Connection &connection, QObject *parent = nullptr);
    ~ClientDataSet() override;

    fb::Connection &connection() const { return m_connection; }

    // ---- SQL text and parameters
    // Closes the dataset; parameter values are cleared.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    QStringList paramNames() const { return m_paramNames; }
    // By name, case-insensitive; throws DataSetError when the text has no such parameter.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    // Reads every row into memory (blobs whole) in a read-only transaction of
    // its own, or in the caller's. Does nothing when already open.
    void open();
    void open(fb::Transaction &transaction);
    // Opened with no rows, as a query that matches nothing leaves it, without
    // running the query: the fields as the last open of the same text built
    // them, or from the statement's description the first time.
    void openEmpty();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    // Runs the text as a statement without result (committed at once, or in the
    // caller's transaction); returns the rows affected.
    unsigned execute();
    unsigned execute(fb::Transaction &transaction);

    // ---- fields (valid until the next open with a different column list)
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &field(int index) const;
    Field &fieldByName(const QString &name) const; // throws DataSetError when absent
    Field *findField(const QString &name) const;   // nullptr when absent

    // ---- navigation over the visible rows (sorted, filtered, deleted ones hidden).
    // Moving posts a pending edit first; when that post is abandoned the
    // cursor stays.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return static_cast<int>(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_cursor + 1; } // 1-based; 0 when empty
    void setRecNo(int recNo);
    // Value of a visible row (0-based) without moving to it.
    QVariant valueAt(int row, int field) const;

    // ---- editing
    DataSetState state() const { return m_state; }
    void append();
    void insert(); // before the current row
    void edit();   // on an empty dataset: append()
    // Checks required fields; a failure goes to the post-error handler (or is
    // thrown as DataSetError without one). False when the post was abandoned.
    bool post();
    void cancel();
    void remove(); // the current row
    RowState rowState() const; // of the current row
    int changeCount() const;   // rows with a change not yet applied
    void cancelUpdates();      // every pending change undone

    // ---- writing to the server
    void setReconcileHandler(ReconcileHandler handler) { m_reconcile = std::move(handler); }
    void setPostErrorHandler(PostErrorHandler handler) { m_postError = std::move(handler); }
    // Options of the transaction applyUpdates() runs in, and how many times an
    // update conflict is tried before it counts as an error.
    void setApplyOptions(const fb::TransactionOptions &options, int attempts = 3);
    // The table written to; by default the table of the query's first column
    // that comes from a table. Set before open().
    void setUpdateTable(const QString &table) { m_forcedTable = table.toUpper(); }
    QString updateTable() const { return m_table; }
    QStringList keyFields() const;

    // Applies every pending change in one transaction of its own, committed
    // only when all rows were accepted. Returns the number of rows refused;
    // each went to the reconcile handler after the rollback, and the rows stay
    // pending except those the handler cancelled.
    int applyUpdates();
    // Writes within the caller's unit of work and returns the number of rows
    // refused. Those go to the reconcile handler when the unit has ended
    // (rolled back or committed), so no message holds a lock.
    int applyUpdates(UnitOfWork &work, WriteMode mode = WriteMode::Changes);

    // Sets a field in every row not deleted (filtered-out rows too), without
    // moving; rows whose value changes become pending. For the link fields of
    // a document's items once the header's key is known.
    void setInEveryRow(const QString &field, const QVariant &value);
    // The values a field has in the rows a save would write (every row not
    // deleted when `everyRow`, else those with a pending change) and had as
    // read in changed and deleted rows; NULLs left out.
    QVariantList valuesToWrite(const QString &field, bool everyRow) const;

    // ---- in memory
    // Sorts the rows (stable); text compares case-insensitively in Portuguese
    // order (accented letters beside their base letter). Empty: query order.
    void setSort(const QList<SortField> &fields);
    QList<SortField> sort() const { return m_sort; }
    // "NOME;CODIGO DESC" form of setSort.
    void setIndexFieldNames(const QString &names);
    // Moves to the first visible row whose fields (";"-separated) hold the
    // values; false (cursor unchanged) when none does.
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {})
    {
        return locate(field, QVariantList{value}, options);
    }
    void setFilter(Filter filter);
    void clearFilter() { setFilter(nullptr); }
    bool isFiltered() const { return static_cast<bool>(m_filter); }

    // Makes this a detail of `master`: its parameters are filled from the
    // master's current row and it reopens whenever those values change. A
    // detail with changes not yet applied is not reopened (they would be lost).
    void setMaster(ClientDataSet *master, const QList<MasterLink> &links);
    ClientDataSet *master() const { return m_master; }

signals:
    void reset();                  // opened, closed, sorted, filtered, rows added or removed
    void rowChanged(int row);      // a visible row's values changed
    void currentChanged(int row);  // the current row moved (-1: none)

private:
    friend class Field;
    friend class RecordView;
    friend class UnitOfWork;

    struct RowInfo {
        RowState state = RowState::Unchanged;
        bool dead = false;   // deleted and applied, or inserted and deleted
        bool sent = false;   // applied in a unit of work not yet committed
        int original = -1;   // slot in m_originals
        quint64 changeSeq = 0;
    };
    struct SentRow {
        int row;
        UpdateKind kind;
        std::vector<QVariant> before; // values before the server filled some in
        bool refilled = false;
        std::vector<QVariant> after;  // in a unit of work: the values written
        bool newRow = false;          // an inserted row, not one written again
        // Time columns as the server now holds them (column, tenths of a
        // millisecond), for m_fineTimes once committed.
        std::vector<std::pair<int, int>> fineTimes;
    };
    // What a unit of work puts back when it rolls back.
    struct SavedState {
        QList<QVariant> values;
        std::vector<RowInfo> rows;
        std::vector<std::vector<QVariant>> originals;
        QHash<quint64, int> fineTimes;
        quint64 nextSeq = 1;
        int currentRow = -1;
    };
    struct Failure {
        int row;
        UpdateKind kind;
        ApplyError error;
    };

    void requireActive() const;
    bool checkBrowseMode();
    bool buildFields(const std::vector<fb::ColumnInfo> &columns); // false: kept
    void resolveTable(fb::Transaction &transaction);
    void describe(fb::Statement &statement, fb::Transaction &transaction); // fields and table
    QString fieldsKey() const;
    void fetch(fb::Statement &statement, fb::Transaction &transaction);
    void bindParams(fb::Statement &statement) const;
    void clearRows();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QVariant &stored(int row, int column) const
    {
        return m_values[static_cast<qsizetype>(static_cast<size_t>(row) * m_columns + static_cast<size_t>(column))];
    }
    QVariant &stored(int row, int column)
    {
        return m_values[static_cast<qsizetype>(static_cast<size_t>(row) * m_columns + static_cast<size_t>(column))];
    }
    std::vector<QVariant> rowValues(int row) const;
    void setRowValues(int row, const std::vector<QVariant> &values);
    int currentRow() const; // storage index, -1 when none
    QVariant currentValue(int column) const;
    QVariant originalValue(int row, int column) const;
    // The value as the server holds it: the original with its sub-millisecond part.
    QVariant storedOriginal(int row, int column) const;
    // The value to write for a row written as new: an unchanged time keeps
    // the sub-millisecond part it was read with.
    QVariant valueToInsert(int row, int column) const;
    quint64 cell(int row, int column) const { return quint64(row) * m_columns + quint64(column); }
    void setFieldValue(int column, const QVariant &value);
    void markPending(int row);
    void dropOriginal(int row);
    void revertRow(int row);

    void rebuildView(int keepRow);
    bool visible(int row) const;
    void placeInView(int viewIndex);
    void moveTo(int viewIndex);
    void notifyMoved();

    std::vector<int> pendingRows() const;
    std::vector<int> everyLiveRow() const;
    std::vector<Failure> writeRows(fb::Transaction &transaction, bool conflictsEscape, WriteMode mode);
    struct WriteTexts;
    std::shared_ptr<WriteTexts> writeTexts(const QByteArray &check) const;
    void finishSent(bool committed);
    int reconcile(const std::vector<Failure> &failures);
    void keepState();
    void restoreKeptState();

    void masterChanged();
    QVariantList linkValues() const;
    void detachDetail(ClientDataSet *detail);

    fb::Connection &m_connection;
    QString m_sql;
    QStringList m_paramNames;
    QHash<QString, QVariant> m_params;

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;
    QString m_fieldsSql; // the text the fields were built from, with its database
    size_t m_columns = 0;
    QString m_table;
    QString m_forcedTable;
    QStringList m_keyFields;

    // Rows one after another, m_columns values each. A QList: growing a
    // million rows moves the block (realloc) instead of every value.
    QList<QVariant> m_values;
    std::vector<RowInfo> m_rows;
    std::vector<std::vector<QVariant>> m_originals;
    // Tenths of a millisecond of times as the server holds them (QTime and
    // QDateTime keep whole milliseconds), by cell(); only the non-zero ones.
    QHash<quint64, int> m_fineTimes;
    quint64 m_nextSeq = 1;

    std::vector<int> m_view; // visible rows in their order
    int m_cursor = -1;       // index into m_view
    int m_notifiedRow = -2;
    bool m_bof = true;
    bool m_eof = true;

    DataSetState m_state = DataSetState::Inactive;
    std::vector<QVariant> m_buffer;
    int m_editRow = -1;      // storage row being edited
    int m_insertAt = -1;     // view index a new row goes to; -1 appends

    QList<SortField> m_sort;
    std::vector<int> m_sortColumns;
    Filter m_filter;

    ReconcileHandler m_reconcile;
    PostErrorHandler m_postError;
    fb::TransactionOptions m_applyOptions;
    int m_attempts = 3;

    UnitOfWork *m_work = nullptr;
    // The write statements' texts, built once while the fields, the table and
    // the update check stay as they are, and shared by the datasets whose
    // fields one kept statement described (ApplyUpdates.cpp).
    std::shared_ptr<WriteTexts> m_writeTexts;
    quint64 m_layout = 0; // changes whenever the fields or the table are resolved again
    quint64 m_writeTextsLayout = 0;
    quint64 m_describedBy = 0; // the preparation that described the fields
    std::vector<SentRow> m_sent;
    std::vector<Failure> m_refused;          // in a unit of work, reported when it ends
    std::unique_ptr<SavedState> m_kept;      // put back when the unit rolls back

    ClientDataSet *m_master = nullptr;
    QList<MasterLink> m_links;
    QVariantList m_linkValues;
    bool m_linked = false;
    std::vector<ClientDataSet *> m_details;
};

} // namespace ds

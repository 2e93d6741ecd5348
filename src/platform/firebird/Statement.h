#pragma once
// Prepared statements with bound parameters, and their result rows.
//
// Parameters are written either as "?" or as ":NAME" (in SELECT, INSERT,
// UPDATE, DELETE, MERGE and EXECUTE PROCEDURE statements; PSQL bodies keep
// their own ":var" untouched). Values are QVariants:
//   null QVariant -> NULL; qint64/int/bool/double/QString/QByteArray/QDate/
//   QTime/QDateTime/fb::Numeric, converted to the parameter's type.
// Text goes to the database as ISO8859_1; characters it cannot hold are first
// mapped to their nearest Latin-1 form.
// Results: NUMERIC with a scale reads as double (exact through numeric()),
// CHAR is right-trimmed, text blobs read as QString, binary blobs as QByteArray.

#include "platform/firebird/Handle.h"
#include "platform/firebird/Numeric.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace fb {

class Connection;
class Status;
class Transaction;

struct ColumnInfo {
    QString name;      // alias as written in the select list
    QString field;     // column of the table it comes from (empty for expressions)
    QString relation;  // table it comes from
    unsigned sqlType = 0; // SQL_VARYING, SQL_LONG ... (ibase.h), without the null bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    int charSet = 0;
    bool nullable = true;
};

enum class StatementKind { Select, Insert, Update, Delete, ExecProcedure, Ddl, Other };

// A TIME or TIMESTAMP parameter at the server's full precision: QTime and
// QDateTime keep milliseconds, Firebird keeps tenths of a millisecond too.
// Bound where a value read must be compared or written back exactly.
struct FineTime {
    QVariant value; // QTime or QDateTime
    int tenths = 0; // tenths of a millisecond beyond value, 0-9
};

// Row of output values in a message buffer (shared by statements and cursors).
class RowReader {
public:
    RowReader() = default;
    void setup(Handle<Firebird::IMessageMetadata> metadata);
    void clear();

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const ColumnInfo &column(int index) const { return m_columns.at(index); }
    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    int indexOf(const QString &name) const; // case-insensitive; -1 when absent

    bool isNull(int index) const;
    QVariant value(int index, Transaction &transaction) const;
    Numeric numeric(int index) const;
    // Of a TIME or TIMESTAMP column: the tenths of a millisecond that value()
    // leaves out (0-9); 0 for other columns.
    int tenthsOfMillisecond(int index) const;
    // Of a TIMESTAMP column: its day and time as stored, without building
    // the local-time QDateTime value() returns (for readers of many rows).
    // Null: an invalid date.
    std::pair<QDate, QTime> dayAndTime(int index) const;

    unsigned char *buffer() { return m_buffer.data(); }
    Firebird::IMessageMetadata *metadata() const { return m_metadata.get(); }

private:
    Handle<Firebird::IMessageMetadata> m_metadata;
    std::vector<ColumnInfo> m_columns;
    std::vector<unsigned> m_offsets;
    std::vector<unsigned> m_nullOffsets;
    std::vector<unsigned char> m_buffer;
    QHash<QString, int> m_byName;
};

class ResultSet;

// Fresh: prepared for this statement alone, freed with it. Kept: for what a
// save runs every time; taken from the connection's kept statements when one
// of the same text is there, and handed back to them when it goes away.
enum class Preparation { Fresh, Kept };

class StatementCache;

class Statement {
public:
    // Prepares the statement within the transaction; it may then be executed in
    // any transaction of the same connection.
    Statement(Transaction &transaction, const QString &sql, Preparation preparation = Preparation::Fresh);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    StatementKind kind() const { return m_p->kind; }
    QString sql() const { return m_p->sql; }
    // Different for every preparation: the same one, lent again from the
    // kept statements, describes the same columns.
    quint64 preparedId() const { return m_p->id; }

    int paramCount() const { return static_cast<int>(m_params.size()); }
    const QStringList &paramNames() const { return m_p->paramNames; }
    void setParam(int index, const QVariant &value);
    // Sets every occurrence of :NAME (case-insensitive); throws when unknown.
    void setParam(const QString &name, const QVariant &value);
    bool hasParam(const QString &name) const;
    void clearParams();

    // Runs the statement. Statements with outputs (RETURNING, EXECUTE PROCEDURE,
    // a singleton SELECT) leave their row readable through value().
    // Returns the number of rows affected.
    unsigned execute(Transaction &transaction);
    // Opens a cursor for a SELECT or a selectable procedure.
    ResultSet open(Transaction &transaction);

    int columnCount() const { return m_p->output.columnCount(); }
    const ColumnInfo &column(int index) const { return m_p->output.column(index); }
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    int tenthsOfMillisecond(int index) const { return m_p->output.tenthsOfMillisecond(index); }

    // inMeta's description, read once: every execute binds from it.
    struct InputSlot {
        unsigned type = 0, length = 0, offset = 0, nullOffset = 0;
        int scale = 0, subType = 0, charSet = 0;
    };
    // What preparing gives: the server's statement and its description. A
    // kept statement keeps it between uses.
    struct Prepared {
        QString sql;
        quint64 id = 0;
        StatementKind kind = StatementKind::Other;
        bool singleRowInsert = false;
        bool locksRows = false; // SELECT ... WITH LOCK: fetching waits on locked rows
        Handle<Firebird::IStatement> statement;
        Handle<Firebird::IMessageMetadata> inMeta;
        std::vector<InputSlot> inSlots;
        std::vector<unsigned> preparedLengths; // each slot's length as prepared
        std::vector<QByteArray> texts; // encoded text parameters, reused
        std::vector<int> paramOfPosition; // name index per "?" position, when named
        QStringList paramNames;
        std::vector<unsigned char> inBuffer;
        RowReader output;
    };

private:
    friend class ResultSet;
    void prepare(Transaction &transaction, const QString &sql);
    void bindInput(Transaction &transaction);
    void prepareInput();
    void describeInput();

    std::unique_ptr<Prepared> m_p;
    std::weak_ptr<StatementCache> m_keptBy; // gone once the connection detached
    Transaction *m_lastTransaction = nullptr;
    std::vector<QVariant> m_params;
    // One status for every execute and fetch: a new one is an allocation in
    // the client library, once per row otherwise.
    std::unique_ptr<Status> m_status;
};

// A cursor over a SELECT. Only one cursor per statement is open at a time.
class ResultSet {
public:
    ResultSet(ResultSet &&other) noexcept = default;
    ResultSet(const ResultSet &) = delete;
    ResultSet &operator=(const ResultSet &) = delete;

    bool next();
    void close();

    int columnCount() const { return output().columnCount(); }
    const ColumnInfo &column(int index) const { return output().column(index); }
    int indexOf(const QString &name) const { return output().indexOf(name); }
    bool isNull(int index) const { return output().isNull(index); }
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    Numeric numeric(int index) const { return output().numeric(index); }
    int tenthsOfMillisecond(int index) const { return output().tenthsOfMillisecond(index); }
    std::pair<QDate, QTime> dayAndTime(int index) const { return output().dayAndTime(index); }

private:
    friend class Statement;
    ResultSet(Statement &statement, Transaction &transaction, Handle<Firebird::IResultSet> cursor);
    const RowReader &output() const { return m_statement->m_p->output; }

    Statement *m_statement;
    Transaction *m_transaction;
    Handle<Firebird::IResultSet> m_cursor; // closed when the result set goes away
};

// Splits ":NAME" parameters out of SQL text: returns the text with "?" in their
// place and, per position, the parameter name. Strings, quoted identifiers and
// comments are left alone.
struct NamedSql {
    QString sql;
    QStringList positions;
};
NamedSql parseNamedParameters(const QString &sql);

} // namespace fb

Q_DECLARE_METATYPE(fb::FineTime)

#pragma once
// Errors of the Firebird client library, with the codes of its status vector so
// callers can tell the cases apart without parsing message text.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace Firebird { class IStatus; }

namespace fb {

enum class ErrorKind {
    UniqueKey,      // duplicate in a unique index, primary or unique constraint
    ForeignKey,     // foreign key on insert, update or delete
    UpdateConflict, // another transaction changed or locked the row
    LockConflict,   // lock timeout or table reservation
    NotNull,        // a NOT NULL column left empty (or a CHECK)
    Truncation,     // string longer than the column
    Connection,     // cannot reach or open the database, login refused
    Other,
};

class Error : public std::runtime_error {
public:
    Error(QString message, std::vector<long long> codes, QStringList args,
          int sqlCode = 0, QString sqlState = {});

    // Builds the error from a status vector that holds an error.
    static Error fromStatus(Firebird::IStatus *status);
    // An error raised by this layer itself (no server codes).
    static Error local(const QString &message);

    ErrorKind kind() const { return m_kind; }
    // The same error as a lock conflict: the row stayed held by another
    // transaction for the whole lock timeout.
    Error asLockTimeout() const;
    QString message() const { return m_message; }
    const std::vector<long long> &codes() const { return m_codes; }
    bool hasCode(long long code) const;
    int sqlCode() const { return m_sqlCode; }
    QString sqlState() const { return m_sqlState; }

    // The quoted names the server put into its message, in order.
    const QStringList &names() const { return m_args; }
    // A unique-key error from a unique index ("duplicate value"), not from a
    // primary or unique constraint.
    bool isDuplicateInIndex() const;
    // Index or constraint of a unique-key or foreign-key error.
    QString constraintName() const;
    // Table of a primary/unique constraint, foreign-key or not-null error.
    QString tableName() const;
    // Column of a not-null error.
    QString columnName() const;
    // The system's error number the server gave for a failed file operation
    // (errno), 0 when none.
    int osError() const { return m_osError; }
    // A write the database's disk had no room for.
    bool isDiskFull() const;

private:
    static ErrorKind classify(const std::vector<long long> &codes);

    QString m_message;
    std::vector<long long> m_codes;
    QStringList m_args;
    int m_sqlCode = 0;
    QString m_sqlState;
    ErrorKind m_kind = ErrorKind::Other;
    int m_osError = 0;
};

QString errorKindName(ErrorKind kind);

} // namespace fb

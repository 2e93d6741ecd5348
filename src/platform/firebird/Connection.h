#pragma once
// One attachment to a Firebird database: embedded when the path is local,
// through a server when it is "host:path" or "host/port:path".

#include "platform/firebird/Handle.h"

#include <QString>

#include <memory>
#include <utility>

namespace Firebird { class IAttachment; }

namespace fb {

class StatementCache;
class Transaction;

struct ConnectionParams {
    QString database;                       // path, "host:path" or "host/port:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("ISO8859_1");
    QString role;
    int dialect = 3;
    // Seconds a server may take to answer the attach before it is given up
    // (a port that accepts and never answers would otherwise hold for minutes).
    int connectTimeout = 15;
    // Seconds a statement waits on a row another transaction holds before it
    // fails as a lock conflict; transactions use it unless their options say
    // otherwise. 0 waits as long as it takes.
    int lockTimeout = 10;
    // Transactions between automatic sweeps, written into the database at
    // attach or creation when not negative (owner or SYSDBA only); 0 turns
    // the automatic sweep off.
    int sweepInterval = -1;

    bool isRemote() const;
};

class Connection {
public:
    Connection() = default;
    ~Connection() { detach(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    // Exchanges the two attachments (an attachment made on another thread
    // is handed over this way). Neither may have a transaction open.
    void swap(Connection &other) noexcept
    {
        std::swap(m_params, other.m_params);
        std::swap(m_attachment, other.m_attachment);
        std::swap(m_kept, other.m_kept);
    }

    void attach(const ConnectionParams &params);
    // Creates the database file (ISO8859_1, dialect 3) and stays attached to it.
    void create(const ConnectionParams &params, int pageSize = 8192);
    void detach();
    // Drops the attached database (its file is removed).
    void drop();

    bool isAttached() const { return bool(m_attachment); }
    const ConnectionParams &params() const { return m_params; }

    // Runs statements without parameters or results (DDL) in their own
    // transaction, committed at once.
    void executeImmediate(const QString &sql);

    Firebird::IAttachment *handle() const { return m_attachment.get(); }
    // Statements kept prepared for this attachment (fb::Preparation::Kept);
    // null while detached. Dropped before DDL runs.
    const std::shared_ptr<StatementCache> &keptStatements() const { return m_kept; }
    void dropKeptStatements();

    // Attachments of this process's connections still open (the client
    // library is shut down only when there are none).
    static int openCount();

private:
    // Attaches, or creates the file first when a page size is given.
    void open(const ConnectionParams &params, int pageSizeToCreate);

    ConnectionParams m_params;
    Handle<Firebird::IAttachment> m_attachment; // detached when the connection goes away
    // Declared after the attachment: its statements are freed first.
    std::shared_ptr<StatementCache> m_kept;
};

} // namespace fb

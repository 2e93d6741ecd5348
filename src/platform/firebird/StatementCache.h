#pragma once
// The statements a connection keeps prepared between uses
// (fb::Preparation::Kept), by SQL text. Each is lent to one fb::Statement at
// a time; a second one of the same text meanwhile prepares its own. The
// connection drops them all when it detaches and before DDL (a prepared
// statement keeps its tables in use), so a statement never outlives the
// attachment or the table layout it was prepared for.

#include "platform/firebird/Statement.h"

#include <QHash>
#include <QString>

#include <list>
#include <memory>

namespace fb {

class StatementCache {
public:
    // Beyond this many the least recently used statement is freed.
    static constexpr int kLimit = 64;

    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The kept statement of this text, taken out of the cache; null if none.
    std::unique_ptr<Statement::Prepared> take(const QString &sql);
    // Back into the cache (replacing one of the same text).
    void give(std::unique_ptr<Statement::Prepared> prepared);
    void clear();
    int size() const { return static_cast<int>(m_recent.size()); }

private:
    using List = std::list<std::unique_ptr<Statement::Prepared>>;
    List m_recent; // most recently given first
    QHash<QString, List::iterator> m_bySql;
};

} // namespace fb

#include "platform/firebird/StatementCache.h"

namespace fb {

std::unique_ptr<Statement::Prepared> StatementCache::take(const QString &sql)
{
    const auto found = m_bySql.constFind(sql);
    if (found == m_bySql.constEnd())
        return nullptr;
    std::unique_ptr<Statement::Prepared> prepared = std::move(*found.value());
    m_recent.erase(found.value());
    m_bySql.erase(found);
    return prepared;
}

void StatementCache::give(std::unique_ptr<Statement::Prepared> prepared)
{
    if (!prepared || !prepared->statement)
        return;
    const QString sql = prepared->sql;
    if (const auto found = m_bySql.constFind(sql); found != m_bySql.constEnd()) {
        m_recent.erase(found.value());
        m_bySql.erase(found);
    }
    m_recent.push_front(std::move(prepared));
    m_bySql.insert(sql, m_recent.begin());
    while (m_recent.size() > static_cast<size_t>(kLimit)) {
        m_bySql.remove(m_recent.back()->sql);
        m_recent.pop_back();
    }
}

void StatementCache::clear()
{
    m_bySql.clear();
    m_recent.clear();
}

} // namespace fb

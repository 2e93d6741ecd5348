#pragma once
// Small helpers for tests that read and write the shop database directly.

#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QVariant>
#include <QVariantList>

namespace shopsql {

inline void run(fb::Transaction &tx, const QString &sql, const QVariantList &params = {})
{
    fb::Statement statement(tx, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setParam(i, params.at(i));
    statement.execute(tx);
}

inline void run(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    fb::Transaction tx(db);
    run(tx, sql, params);
    tx.commit();
}

inline QVariant scalar(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    fb::Transaction tx(db);
    fb::Statement statement(tx, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setParam(i, params.at(i));
    fb::ResultSet rows = statement.open(tx);
    return rows.next() ? rows.value(0) : QVariant();
}

} // namespace shopsql

#pragma once
// Small helpers for tests that read and write the shop database directly.
//
//   shopsql::run(db, "DELETE FROM CLIENTE");
//   const int venda = shopsql::insertReturning(db, "INSERT INTO VENDA (CODIGO_CLI, ...) "
//                                                  "VALUES (1, ...) RETURNING ID_CONTROLE").toInt();
//   QCOMPARE(shopsql::scalar(db, "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ?", {venda}).toInt(), 2);

#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QVariant>
#include <QVariantList>

namespace shopsql {

namespace detail {

inline void bind(fb::Statement &statement, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        statement.setParam(i, params.at(i));
}

} // namespace detail

inline void run(fb::Transaction &tx, const QString &sql, const QVariantList &params = {})
{
    fb::Statement statement(tx, sql);
    detail::bind(statement, params);
    statement.execute(tx);
}

inline void run(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    fb::Transaction tx(db);
    run(tx, sql, params);
    tx.commit();
}

// Runs an INSERT ... RETURNING and gives the first value it returned (the
// new row's key, as the database filled it).
inline QVariant insertReturning(fb::Transaction &tx, const QString &sql, const QVariantList &params = {})
{
    fb::Statement statement(tx, sql);
    detail::bind(statement, params);
    statement.execute(tx);
    return statement.value(0);
}

// The same in a transaction of its own, committed.
inline QVariant insertReturning(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    fb::Transaction tx(db);
    const QVariant key = insertReturning(tx, sql, params);
    tx.commit();
    return key;
}

inline QVariant scalar(fb::Connection &db, const QString &sql, const QVariantList &params = {})
{
    fb::Transaction tx(db);
    fb::Statement statement(tx, sql);
    detail::bind(statement, params);
    fb::ResultSet rows = statement.open(tx);
    return rows.next() ? rows.value(0) : QVariant();
}

} // namespace shopsql

#pragma once
// The few reads of the sales forms that need no dataset: a read-only
// transaction of their own, bound parameters, the rows as values.

#include "platform/firebird/Transaction.h"
#include "platform/format/Money.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace fb {
class Connection;
}

namespace documento {

fb::TransactionOptions somenteLeitura();

// The rows of the query (at most `limite`; 0: all), each as its column values.
QList<QVariantList> linhas(fb::Connection &conexao, const QString &sql, const QVariantList &parametros = {},
                           int limite = 1);
// An amount read from a column (ds::moneyOf).
qel::Money dinheiro(const QVariant &valor);

// The first row; empty when there is none.
QVariantList primeiraLinha(fb::Connection &conexao, const QString &sql, const QVariantList &parametros = {});

} // namespace documento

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

namespace vendas {

fb::TransactionOptions somenteLeitura();

// The rows of the query (at most `limite`; 0: all), each as its column values.
QList<QVariantList> linhas(fb::Connection &conexao, const QString &sql, const QVariantList &parametros = {},
                           int limite = 1);
// An amount read as a double: what the counter wrote is an exact
// ten-thousandth and comes back as it is; any other value is rounded by
// Money::fromDouble (both agree: below 10^11 two amounts a ten-thousandth
// apart are different doubles).
qel::Money dinheiro(const QVariant &valor);

// The first row; empty when there is none.
QVariantList primeiraLinha(fb::Connection &conexao, const QString &sql, const QVariantList &parametros = {});

} // namespace vendas

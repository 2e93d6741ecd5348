#pragma once
// The rows a template report prints: a query with bound parameters read once
// in a read-only transaction into the report's row set, and the two small
// template reports' queries (services by customer, sales by salesman).

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/report/DataSource.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fb {
class Connection;
} // namespace fb

namespace relatorios {

struct ConsultaModelo {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
};

// Reads the rows into `linhas`: the fields are `campos` by position (the
// query's own names when empty), then `constantes`, the same on every row.
// Database errors reach the caller as fb::Error.
void lerLinhas(fb::Connection &conexao, const ConsultaModelo &consulta, qel::report::RowSet &linhas,
               const QStringList &campos = {}, const QList<QPair<QString, QVariant>> &constantes = {});

// The services recorded for customers in the period, by customer name; one
// customer when `cliente` (its code) is given. Service and customer rows must exist.
ConsultaModelo consultaServicoCliente(const QString &cliente, const QDate &inicial, const QDate &final_);
// The sales of the period that name an existing salesman and customer, by
// salesman name and sale date; one salesman when `vendedor` is given.
ConsultaModelo consultaVendasVendedor(const QString &vendedor, const QDate &inicial, const QDate &final_);


} // namespace relatorios

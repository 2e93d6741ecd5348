#pragma once
// What the reports built in memory share: reading a query's rows one by one,
// amounts to four decimals, the period's dates, and the row set opened on an
// empty select that gives the rows their columns and standing order.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/format/Money.h"

#include <QDate>

#include <functional>

class QWidget;
namespace ds {
class ClientDataSet;
} // namespace ds
namespace fb {
class Connection;
class ResultSet;
} // namespace fb

namespace relatorios {

// A statement's text with its bound parameters.
struct Selecao {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
};

// Runs the statement in a read-only transaction and hands every row to `linha`.
void lerLinhas(fb::Connection &conexao, const Selecao &selecao, const std::function<void(const fb::ResultSet &)> &linha);
inline void lerLinhas(fb::Connection &conexao, const ConsultaRelatorio &consulta,
                      const std::function<void(const fb::ResultSet &)> &linha)
{
    lerLinhas(conexao, Selecao{consulta.sql(), consulta.parametros()}, linha);
}
// A column as money: NULL counts 0, the value to four decimals.
qel::Money dinheiro(const fb::ResultSet &linha, const QString &coluna);

// The two date texts as typed; a text that is no date (a blank one too)
// shows "'%1' não é uma data válida." and gives false.
bool lerDatas(const QString &inicial, const QString &final_, QDate *dataInicial, QDate *dataFinal, QWidget *parent);

// Opens `linhas` on `vazio` (a select that finds no row) and gives it the
// standing order `ordem` ("FORNECEDOR;DESCRICAO_PRODUTO"): rows posted later
// fall into place, text in Portuguese order.
void abrirVazio(ds::ClientDataSet &linhas, const QString &vazio, const QString &ordem);

// Closes `linhas`, sets the query and its parameters and opens it, in the
// order `ordem` when given (text in Portuguese order), on its first row;
// false when it holds no row.
bool abrirConsulta(ds::ClientDataSet &linhas, const ConsultaRelatorio &consulta, const QString &ordem = {});

// A whole number typed in a code edit (0 when it is none: matches nothing).
qint64 codigoInteiro(const QString &texto);

} // namespace relatorios

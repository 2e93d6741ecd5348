#pragma once
// The rules of the service-order history, without widgets: the queries its
// filters build (typed values only ever bound), the debt mark of an order and
// the delete of an order with its lines.
//
//   const vendas::ConsultaOS c = vendas::consultaHistoricoOS({codigoCliente, veiculo, TipoHistorico::Aberto});
//   grade.load(Dados->Conexao, c.sql, c.parametros);

#include <QString>
#include <QVariantHash>

class TDados;
class QWidget;

namespace fb {
class Connection;
}

namespace vendas {

struct ConsultaOS {
    QString sql;
    QVariantHash parametros;
};

// ---- the history
enum class TipoHistorico { Todas, Aberto, Finalizado };

struct FiltroHistoricoOS {
    QString cliente; // customer code as typed; blank: any
    QString veiculo; // vehicle key as typed; blank: any
    TipoHistorico tipo = TipoHistorico::Todas;
};

// The orders of the filter, newest first, with customer, vehicle and payment
// form by outer joins. A code that is no whole number finds nothing.
ConsultaOS consultaHistoricoOS(const FiltroHistoricoOS &filtro);
// The lines of one order, by ORDEM, with who did them (the employee, else
// the supplier).
ConsultaOS consultaLinhasOS(int numos);

// "Cliente em débito": the order has a receivable not settled (STATUS other than "S").
bool ordemEmDebito(fb::Connection &conexao, int numos);

enum class ExclusaoOS {
    Excluida,   // the order and its lines are gone (stock back through the triggers)
    Finalizada, // the stored order is finished: refused
    Ausente,    // no such order any more
    Falhou,     // the server refused; its message has been shown
};
// Deletes the order and its lines in one transaction, reading the stored
// FECHADO there first (locked), so an order finished meanwhile at another
// workstation is refused. Its receivables stay.
ExclusaoOS excluirOrdemServico(TDados &dados, int numos, QWidget *parent = nullptr);

} // namespace vendas

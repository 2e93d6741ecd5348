#pragma once
// The rules of the advanced service-order search
// (TfrmPesquisaAvancadaOrdemServico), without widgets: the conditions of its
// query, and what the remembered period and
// status become when they cannot be read.
//
//   const vendas::ConsultaPesquisaOS c = vendas::PesquisaOSRules::montar({ini, fim, "123", 1});
//   if (c.valida) grade.carregar(Dados->Conexao, c.sql, c.parametros);

#include "kit/search/PeriodoPesquisa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace fb {
class Connection;
}

namespace vendas {

struct FiltroPesquisaOS {
    QString dataInicial; // the two date fields as shown ("  /  /    " when blank)
    QString dataFinal;
    QString cliente;     // the customer field: its code once it has been left
    int status = 1;      // index of the "Status" choice
};

struct ConsultaPesquisaOS {
    bool valida = true;   // false: a date field holds no real date; nothing is queried
    bool periodo = false; // both dates given: the period condition is present
    QString sql;
    QVariantHash parametros;
};

struct PeriodoPesquisaOS {
    QDate inicial;
    QDate final_;
    int status = 1;
};

class PesquisaOSRules {
public:
    // The items of the "Status" choice, in their order.
    enum Status { Todas = 0, Aberta = 1, Finalizada = 2, Orcamento = 3 };
    static const QStringList &itensStatus();
    // The FECHADO an item stands for; empty for "Todas".
    static QString fechadoDoStatus(int indice);

    // The orders that have a customer row, with their vehicle, newest first;
    // STATUS is "Finalizado" for FECHADO "S", "Aberto" for "N", else "Orçamento".
    // The period counts only when both dates are given: the date part of
    // DATAEMISSAO between them, both days included. Every value is bound;
    // a customer code that is no whole number finds nothing.
    static ConsultaPesquisaOS montar(const FiltroPesquisaOS &filtro);

    // The search as it opens: both remembered dates, or today twice when
    // either is missing or no date; the remembered status, or "Aberta" when
    // it is missing or no item's index.
    static PeriodoPesquisaOS periodoInicial(const search::PeriodoLido &lido, const QDate &hoje);
};

} // namespace vendas

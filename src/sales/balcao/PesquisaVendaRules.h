#pragma once
// The rules of the advanced sales search (TfrmPesquisaAvancadaOrcamento),
// without widgets: the conditions of its two queries and what the
// remembered period and status become when they cannot be read.
//
//   const vendas::ConsultaPesquisaVenda c = vendas::montarPesquisaVenda({ini, fim, 2, "000123"});
//   grid.load(Dados->Conexao, c.sqlVendas, c.parametros);
//   lines.load(Dados->Conexao, c.sqlItens, c.parametrosItens);

#include "kit/search/PeriodoPesquisa.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace vendas {

// The items of the "Status" choice, in their order.
enum StatusPesquisaVenda { StatusTodas = 0, StatusAberta = 1, StatusFinalizada = 2, StatusOrcamento = 3 };
const QStringList &itensStatusPesquisaVenda();
// The VENDA.STATUS an item stands for; empty for "Todas".
QString statusDaVenda(int indice);

struct FiltroPesquisaVenda {
    QString dataInicial; // the two date fields as shown ("  /  /    " when blank)
    QString dataFinal;
    int status = StatusTodas;
    QString produto;     // the product code field
};

struct ConsultaPesquisaVenda {
    bool valida = true;   // false: a date field holds no real date; nothing is queried
    bool periodo = false; // the period condition is present (both dates given)
    QString sqlVendas;
    QVariantHash parametros;      // of the sales query
    QString sqlItens;
    QVariantHash parametrosItens; // of the lines query (period and status only)
};

// The period counts only when both dates are given; the status and the
// product go in as parameters. The lines query reads every line of the sales
// the same conditions list (not only the product's lines).
ConsultaPesquisaVenda montarPesquisaVenda(const FiltroPesquisaVenda &filtro);

// What the search shows when it opens: the remembered period and status,
// or, when any of the three cannot be read (missing, not a date, not one of
// the status items), today − 30 days, today and "Todas" for all three.
struct PeriodoPesquisaVenda {
    QDate inicial;
    QDate final_;
    int status = StatusTodas;
};
PeriodoPesquisaVenda periodoInicialPesquisaVenda(const search::PeriodoLido &lido, const QDate &hoje);

} // namespace vendas

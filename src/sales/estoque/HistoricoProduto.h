#pragma once
// The purchase and sales history of one product, as the history viewer shows
// it: the stock document lines (entries and exits alike) and the sale and
// service-order lines, one line per distinct date, number, name and quantity
// with the lowest unit price, ordered by date; with the sums of the
// quantities and the plain means of the unit prices (not weighted).

#include "platform/dataset/ClientDataSet.h"
#include "platform/format/Money.h"

#include <QString>

namespace fb {
class Connection;
}

namespace vendas {

struct TotaisHistorico {
    qel::Money quantidade;  // "Total Comprado :" / "Total Vendido :"
    qel::Money precoMedio;  // "Preço Médio :"
    int linhas = 0;
};

// Sum of the quantities and the mean of the unit prices of a list's rows;
// zeros when it has none.
TotaisHistorico totalizar(const ds::ClientDataSet &linhas, const QString &campoQuantidade, const QString &campoPreco);

class HistoricoProduto {
public:
    static const QString kSqlCompras;
    static const QString kSqlVendas;

    explicit HistoricoProduto(fb::Connection &conexao);

    // Reads both lists of the product (its ID_PRODUTO).
    void carregar(const QString &codigoProduto);

    ds::ClientDataSet &compras() { return m_compras; }
    ds::ClientDataSet &vendas() { return m_vendas; }
    const TotaisHistorico &totaisCompras() const { return m_totaisCompras; }
    const TotaisHistorico &totaisVendas() const { return m_totaisVendas; }

private:
    ds::ClientDataSet m_compras;
    ds::ClientDataSet m_vendas;
    TotaisHistorico m_totaisCompras;
    TotaisHistorico m_totaisVendas;
};

} // namespace vendas

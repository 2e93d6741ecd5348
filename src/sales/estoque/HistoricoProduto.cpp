/*
 * Reads a product's purchase and sale lines with two grouped queries and totals each list in
 * memory. carregar runs both queries for the same product code, leaves the two datasets open for
 * the viewer, and passes each to totalizar. The totals therefore describe the grouped rows just
 * read, not the table rows behind them.
 */
#include "sales/estoque/HistoricoProduto.h"

#include "platform/dataset/ColumnMap.h"

namespace vendas {

// A document whose supplier is gone, or an exit without one, still counts.
const QString HistoricoProduto::kSqlCompras = QStringLiteral(
    "select E.DATA, E.NUM_NOTA, F.NOME_FOR, I.QUANTIDADE, min(I.PRECO_UNITARIO) as PRECO_UNITARIO "
    "from ITEM_ESTOQUE_PRODUTO I join ESTOQUE_PRODUTO E on E.ID_ESTOQUE = I.ID_ESTOQUE "
    "left join FORNECEDOR F on F.CODIGO_FOR = E.CODIGO_FOR "
    "where I.ID_PRODUTO = :PRODUTO "
    "group by E.DATA, E.NUM_NOTA, F.NOME_FOR, I.QUANTIDADE "
    "order by E.DATA");

// Service lines carry "1" and "0" in PRODUTO: only product lines ("P") count.
const QString HistoricoProduto::kSqlVendas = QStringLiteral(
    "select V.DATA, V.ID_CONTROLE as NUMERO, cast('VENDA' as char(5)) as TIPO, C.NOME_CLI, I.QUANTIDADE, "
    "min(I.VALOR_UNITARIO) as PRECO_UNITARIO "
    "from ITEM_VENDA I join VENDA V on V.ID_CONTROLE = I.ID_CONTROLE "
    "left join CLIENTE C on C.CODIGO_CLI = V.CODIGO_CLI "
    "where I.ID_PRODUTO = :PRODUTO "
    "group by V.DATA, V.ID_CONTROLE, C.NOME_CLI, I.QUANTIDADE "
    "union all "
    "select cast(O.DATAEMISSAO as date), O.NUMOS, cast('OS' as char(5)), C.NOME_CLI, S.QUANT, min(S.VALOR) "
    "from ITENSERV S join ORDESERV O on O.NUMOS = S.NUMOS "
    "left join CLIENTE C on C.CODIGO_CLI = O.CLIENTE "
    "where S.PRODUTO = :PRODUTO and S.TIPO = 'P' "
    "group by cast(O.DATAEMISSAO as date), O.NUMOS, C.NOME_CLI, S.QUANT "
    "order by 1");

// Every row weighs the same in the mean: 10 units at 2.00 and 1 unit at 5.00 give a quantity of 11
// and a mean of 3.50.
TotaisHistorico totalizar(const ds::ClientDataSet &linhas, const QString &campoQuantidade, const QString &campoPreco)
{
    TotaisHistorico totais;
    // The column positions are looked up once here, so the loop reads by index and needs no search
    // by name for each row.
    const int quantidade = linhas.fieldByName(campoQuantidade).index();
    const int preco = linhas.fieldByName(campoPreco).index();
    qel::Money somaPrecos;
    totais.linhas = linhas.recordCount();
    for (int row = 0; row < totais.linhas; ++row) {
        totais.quantidade += ds::moneyOf(linhas.valueAt(row, quantidade));
        somaPrecos += ds::moneyOf(linhas.valueAt(row, preco));
    }
    // An empty list skips the division, whose divisor would be zero, and keeps the initial mean.
    if (totais.linhas > 0)
        totais.precoMedio = qel::Money::quotient(somaPrecos, qel::Money::fromWhole(totais.linhas));
    return totais;
}

HistoricoProduto::HistoricoProduto(fb::Connection &conexao)
    : m_compras(conexao)
    , m_vendas(conexao)
{
}

void HistoricoProduto::carregar(const QString &codigoProduto)
{
    // The pairs hold pointers, so the loop works on the member datasets themselves. Closing first
    // lets the same object be loaded again for another product.
    for (auto [lista, sql] : {std::pair{&m_compras, &kSqlCompras}, std::pair{&m_vendas, &kSqlVendas}}) {
        lista->close();
        lista->setSql(*sql);
        lista->setParam(QStringLiteral("PRODUTO"), codigoProduto);
        lista->open();
        // Both queries name their price column PRECO_UNITARIO, which lets one loop serve them; in
        // the union the first select names the columns. The format concerns display only:
        // totalizar reads the values.
        lista->fieldByName(QStringLiteral("PRECO_UNITARIO")).setDisplayFormat(QStringLiteral("#,0.00"));
    }
    m_totaisCompras = totalizar(m_compras, QStringLiteral("QUANTIDADE"), QStringLiteral("PRECO_UNITARIO"));
    m_totaisVendas = totalizar(m_vendas, QStringLiteral("QUANTIDADE"), QStringLiteral("PRECO_UNITARIO"));
}

} // namespace vendas

/*
 * Prints purchased items with the profit that the product's sale price gives over the item's unit
 * price, grouped by supplier. The profit is worked out in the SQL of consulta(), and layout() only
 * places the results, so a bracketed name in the layout has to match a column of the query.
 * Imprimir() reads the dates first, then hands the query and the layout to the inherited
 * mostrar().
 */
#include "reports/untReportLucroProdutoFornecedor.h"

#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 277; // A4 landscape less 10 mm each side

// The last two values are the number format and the flag that aligns the column to the right.
Coluna numero(const QString &titulo, const QString &campo, double largura)
{
    return {titulo, campo, largura, QStringLiteral("#,0.00"), true};
}

Report layout()
{
    Report r;
    r.title = QStringLiteral("Relatório de Lucro de Produtos");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // The group is keyed by the supplier's name, which is also the first sort key in consulta().
    // With another leading key, one supplier's rows would no longer arrive together.
    relatorios::grupo(r, QStringLiteral("[NOME_FOR]"), QStringLiteral("Fornecedor : [NOME_FOR]"), kLargura);
    // The widths add up to 269 of the 277 mm, so a wider or new column has 8 mm to spare.
    relatorios::adicionarColunas(r, {{QStringLiteral("Data Compra"), QStringLiteral("[DATA]"), 24},
                                     {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24},
                                     {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 75},
                                     {QStringLiteral("Grupo"), QStringLiteral("[DESCRICAO]"), 40},
                                     {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 12},
                                     numero(QStringLiteral("Preço Custo"), QStringLiteral("[PRECO_UNITARIO]"), 24),
                                     numero(QStringLiteral("Preço Venda"), QStringLiteral("[PRECO_VENDA]"), 24),
                                     numero(QStringLiteral("Lucro %"), QStringLiteral("[PERCENTUAL]"), 22),
                                     numero(QStringLiteral("Lucro"), QStringLiteral("[LUCRO_REAL]"), 24)});
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportLucroProdutoFornecedor::consulta(const QDate &inicial, const QDate &final_,
                                                                         const QString &fornecedor,
                                                                         const QString &produto, const QString &grupo)
{
    // With a cost of 8.00 and a sale price of 10.00, LUCRO_REAL is 2.00 and PERCENTUAL is 10 / 8 *
    // 100 - 100 = 25. The iif keeps a zero cost out of the division: a cost that is zero, negative
    // or null reports 100.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "SELECT E.DATA, F.NOME_FOR, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_VENDA, P.COD_UNIDADE, I.PRECO_UNITARIO, "
        "G.DESCRICAO, P.PRECO_VENDA - I.PRECO_UNITARIO AS LUCRO_REAL, iif(I.PRECO_UNITARIO > 0, P.PRECO_VENDA / "
        "I.PRECO_UNITARIO * 100 - 100, 100) as PERCENTUAL from ESTOQUE_PRODUTO E, ITEM_ESTOQUE_PRODUTO I, FORNECEDOR "
        "F, PRODUTO P, GRUPO G WHERE E.ID_ESTOQUE = I.ID_ESTOQUE AND E.CODIGO_FOR = F.CODIGO_FOR AND I.ID_PRODUTO = "
        "P.ID_PRODUTO AND P.COD_GRUPO = G.COD_GRUPO "));
    c.periodo(QStringLiteral("E.DATA"), QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), inicial, final_);
    // This is the supplier on the purchase document, not the one registered on the product. Blank
    // text adds no condition.
    if (!AllTrim(fornecedor).isEmpty())
        c.condicao(QStringLiteral("E.CODIGO_FOR = :CODIGO_FOR"), QStringLiteral("CODIGO_FOR"),
                   relatorios::codigoInteiro(fornecedor));
    // The product code is bound as text, while the supplier and group codes go through
    // codigoInteiro().
    if (!AllTrim(produto).isEmpty())
        c.condicao(QStringLiteral("P.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"), relatorios::codigoInteiro(grupo));
    // The shop's order, then keys that keep equal rows in one order every time.
    c.ordenar(QStringLiteral("F.NOME_FOR, E.DATA, P.DESCRICAO_PRODUTO, P.ID_PRODUTO, E.ID_ESTOQUE"));
    return c;
}

void TfrmReportLucroProdutoFornecedor::Imprimir(const QString &DataIni, const QString &DataFim,
                                                const QString &Fornecedor, const QString &Produto, const QString &Grupo)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout();
    // Fills the [Periodo] of the page header, so it has to be set before the report is moved into
    // mostrar().
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    mostrar(consulta(inicial, final_, Fornecedor, Produto, Grupo), std::move(r), relatorios::MensagemVazio::NadaNoPeriodo);
}

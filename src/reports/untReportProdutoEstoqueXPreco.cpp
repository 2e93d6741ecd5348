/*
 * Lists products with their stock and prices on a landscape page, with each line's stock valued at
 * cost and at sale price. Imprimir fills the heading variable of the report built by layout() and
 * passes it, with the query from consulta(), to the inherited mostrar. The two valuations are
 * computed in the SQL, and the layout only prints and sums them. The bracketed names in the layout
 * must therefore match the columns and aliases selected by consulta().
 */
#include "reports/untReportProdutoEstoqueXPreco.h"

#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 277; // A4 landscape less 10 mm each side

// Builds a right-aligned column; money columns take the default format, while the stock column
// passes one without decimals.
Coluna numero(const QString &titulo, const QString &campo, double largura, const QString &formato = QStringLiteral("#,0.00"))
{
    return {titulo, campo, largura, formato, true};
}

Report layout()
{
    // The order matters further down: the summary refers to columns by zero-based position, 3 for
    // the stock, 5 for the cost value and 7 for the sale value. The widths add up to 266 mm, so 11
    // mm of the 277 remain free.
    const QList<Coluna> colunas = {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24},
                                   {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 90},
                                   {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 12},
                                   numero(QStringLiteral("Estoque"), QStringLiteral("[ESTOQUE_CONTABIL]"), 20, QStringLiteral("#,0")),
                                   numero(QStringLiteral("Preço de Custo"), QStringLiteral("[PRECO_CUSTO]"), 28),
                                   numero(QStringLiteral("Valor Total Custo"), QStringLiteral("[VALOR_TOTAL_CUSTO]"), 32),
                                   numero(QStringLiteral("Preço de Venda"), QStringLiteral("[PRECO_VENDA]"), 28),
                                   numero(QStringLiteral("Valor Total Venda"), QStringLiteral("[VALOR_TOTAL_VENDA]"), 32)};
    Report r;
    r.title = QStringLiteral("Listagem de Preço X Estoque");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Grupo]")});
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 13)
        .add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(0, 2, 120, 5, QStringLiteral("Total de Produtos Listados : [Quantidade]")))
        .add(relatorios::rotuloAntes(colunas, 3, 7, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, 3, 7, QStringLiteral("[Estoque]")))
        .add(relatorios::sobColuna(colunas, 5, 7, QStringLiteral("[TotalCusto]")))
        .add(relatorios::sobColuna(colunas, 7, 7, QStringLiteral("[TotalVenda]")));
    // The aggregate names are the ones the summary prints in brackets, so both must be renamed
    // together. The count takes no field because it counts rows.
    r.addAggregate(QStringLiteral("Quantidade"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("Estoque"), AggregateFunction::Sum, QStringLiteral("ESTOQUE_CONTABIL"));
    r.addAggregate(QStringLiteral("TotalCusto"), AggregateFunction::Sum, QStringLiteral("VALOR_TOTAL_CUSTO"));
    r.addAggregate(QStringLiteral("TotalVenda"), AggregateFunction::Sum, QStringLiteral("VALOR_TOTAL_VENDA"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportProdutoEstoqueXPreco::consulta(const QString &grupo, int ordem, int exibir)
{
    // The join to GRUPO leaves out a product whose group code is null or has no GRUPO row, even
    // when no group is chosen.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select ID_PRODUTO, COD_UNIDADE, DESCRICAO_PRODUTO, PRECO_VENDA, PRECO_CUSTO, ESTOQUE_CONTABIL, PRECO_VENDA * "
        "ESTOQUE_CONTABIL AS VALOR_TOTAL_VENDA, PRECO_CUSTO * ESTOQUE_CONTABIL AS VALOR_TOTAL_CUSTO FROM PRODUTO, "
        "GRUPO WHERE PRODUTO.COD_GRUPO = GRUPO.COD_GRUPO "));
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("PRODUTO.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"),
                   relatorios::codigoInteiro(grupo));
    // Only 1 and 2 filter on ATIVO, as "S" and "N"; 0 and other values list both kinds.
    if (exibir == 1 || exibir == 2)
        c.condicao(QStringLiteral("ATIVO = :ATIVO"), QStringLiteral("ATIVO"), exibir == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // Equal descriptions come out in one order every time.
    c.ordenar(ordem == 0 ? QStringLiteral("ID_PRODUTO") : QStringLiteral("DESCRICAO_PRODUTO, ID_PRODUTO"));
    return c;
}

void TfrmReportProdutoEstoqueXPreco::Imprimir(const QString &Grupo, const QString &NomeGrupo, int Ordem, int Exibir)
{
    Report r = layout();
    // The variable is set even without a group, so the header's [Grupo] resolves to an empty text.
    // NomeGrupo is printed as the caller gave it: code 5 named "Bebidas" gives "Grupo : 5 -
    // Bebidas".
    r.variables.insert(QStringLiteral("Grupo"), AllTrim(Grupo).isEmpty()
                                                    ? QString()
                                                    : QStringLiteral("Grupo : ") + AllTrim(Grupo) + QStringLiteral(" - ") + NomeGrupo);
    mostrar(consulta(Grupo, Ordem, Exibir), std::move(r), relatorios::MensagemVazio::SemDados);
}

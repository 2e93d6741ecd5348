/*
 * Prints product stock lists from three pairs of query and layout: the balance, its detailed form
 * with purchase and sale values, and the products below their minimum. Each print method hands one
 * pair to mostrar with the same message for an empty result. A pair is tied together by names
 * only, so the fields used in a layout must match the columns or aliases of its query. The product
 * and group filters and the closing summary are shared by all three.
 */
#include "reports/untReportBalancoProduto.h"

#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

// Widths given to the header and the summary line on landscape and portrait pages. The column
// widths have to stay within them: they add up to 269 and 262 on the landscape layouts and to
// exactly 190 on the portrait one.
constexpr double kPaisagem = 277, kRetrato = 190;

// Two decimals unless a format is given; the quantities ask for three.
Coluna numero(const QString &titulo, const QString &campo, double largura, const QString &formato = QStringLiteral("#,0.00"))
{
    return {titulo, campo, largura, formato, true};
}

// Each pair in somas holds a column index, counted from 0, and a bare field name. The pair {4,
// ESTOQUE_CONTABIL} prints [S_ESTOQUE_CONTABIL] under the fifth column and registers the sum under
// that same name. A column inserted before a summed one shifts its index, so the pair has to
// change too.
void resumo(Report &r, const QList<Coluna> &colunas, double largura, const QList<QPair<int, QString>> &somas)
{
    Band &b = r.addBand(BandKind::Summary, 8);
    b.add(Element::line(0, 1, largura, 1)).add(Element::textAt(0, 2, 60, 5, QStringLiteral("Quant.: [Quant]")).bold());
    for (const auto &[coluna, campo] : somas) {
        b.add(relatorios::sobColuna(colunas, coluna, 2, QStringLiteral("[S_") + campo + QLatin1Char(']')));
        r.addAggregate(QStringLiteral("S_") + campo, AggregateFunction::Sum, campo);
    }
    // Counts rows, not units in stock, and so needs no field.
    r.addAggregate(QStringLiteral("Quant"), AggregateFunction::Count, {});
}

Report layoutBalanco()
{
    const QList<Coluna> colunas = {{QStringLiteral("Cód."), QStringLiteral("[ID_PRODUTO]"), 24},
                                   {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 90},
                                   {QStringLiteral("Referência"), QStringLiteral("[REFERENCIA]"), 35},
                                   {QStringLiteral("Locação"), QStringLiteral("[LOCACAO]"), 35},
                                   numero(QStringLiteral("Estoque"), QStringLiteral("[ESTOQUE_CONTABIL]"), 25, QStringLiteral("#,0.000")),
                                   numero(QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 28),
                                   numero(QStringLiteral("Saldo Est."), QStringLiteral("[SALDO_ESTOQUE]"), 32)};
    Report r;
    r.title = QStringLiteral("Balanço de Produtos");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kPaisagem);
    relatorios::adicionarColunas(r, colunas);
    // Index 4 is Estoque and 6 is Saldo Est.; the unit cost between them has no total, since
    // adding unit prices means nothing.
    resumo(r, colunas, kPaisagem, {{4, QStringLiteral("ESTOQUE_CONTABIL")}, {6, QStringLiteral("SALDO_ESTOQUE")}});
    return r;
}

Report layoutDetalhado()
{
    // The number columns name the P_ sums registered further down instead of query fields, because
    // their texts are printed in the product's footer.
    const QList<Coluna> colunas = {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24},
                                   {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 80},
                                   numero(QStringLiteral("Pr. Compra"), QStringLiteral("[P_PRECO_COMPRA]"), 25),
                                   numero(QStringLiteral("Qtd. Compra"), QStringLiteral("[P_QUANT_COMPRA]"), 24, QStringLiteral("#,0.000")),
                                   numero(QStringLiteral("Tot. Compra"), QStringLiteral("[P_VALOR_TOTAL_COMPRA]"), 30),
                                   numero(QStringLiteral("Pr. Venda"), QStringLiteral("[P_PRECO_VENDA]"), 25),
                                   numero(QStringLiteral("Qtd. Venda"), QStringLiteral("[P_QUANT_VENDA]"), 24, QStringLiteral("#,0.000")),
                                   numero(QStringLiteral("Tot. Venda"), QStringLiteral("[P_VALOR_TOTAL_VENDA]"), 30)};
    Report r;
    r.title = QStringLiteral("Relatório de Movimentação de Produtos");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kPaisagem, {QString()}); // its period line stays empty
    relatorios::adicionarColunas(r, colunas);
    // Relies on adicionarColunas leaving its detail band last in the list.
    r.bands.removeLast(); // the detail row prints nothing: each product is its group's footer line
    // The header has no height and is there for its key: when ID_PRODUTO changes, the footer
    // prints and the group's sums start again. Rows of one product must therefore come together,
    // which every order in consultaDetalhada ensures by including the code.
    r.addBand(BandKind::GroupHeader, 0, QStringLiteral("Produto")).groupKey = QStringLiteral("[ID_PRODUTO]");
    r.addBand(BandKind::Detail, 0);
    // Filled completely before resumo adds another band, as growing the list may move its elements
    // and leave this reference dangling.
    Band &produto = r.addBand(BandKind::GroupFooter, 5);
    for (int i = 0; i < colunas.size(); ++i) {
        Element e = relatorios::sobColuna(colunas, i, 0, colunas.at(i).campo);
        // Product lines should read as ordinary rows, not as totals.
        e.font.bold = false;
        produto.add(e);
    }
    // These sums restart with each product, while those of resumo run over the whole report. Two
    // products with purchase totals of 30 and 20 print 30 and 20 on their lines and 50 in the
    // summary.
    for (const char *campo : {"PRECO_COMPRA", "QUANT_COMPRA", "VALOR_TOTAL_COMPRA", "PRECO_VENDA", "QUANT_VENDA",
                              "VALOR_TOTAL_VENDA"})
        r.addAggregate(QStringLiteral("P_") + QLatin1String(campo), AggregateFunction::Sum, QLatin1String(campo),
                       AggregateReset::Group);
    resumo(r, colunas, kPaisagem,
           {{4, QStringLiteral("VALOR_TOTAL_COMPRA")}, {7, QStringLiteral("VALOR_TOTAL_VENDA")}});
    return r;
}

Report layoutAbaixoMinimo()
{
    const QList<Coluna> colunas = {{QStringLiteral("Cód."), QStringLiteral("[ID_PRODUTO]"), 24},
                                   {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 76},
                                   numero(QStringLiteral("Est. Mínimo"), QStringLiteral("[ESTOQUE_MINIMO]"), 22, QStringLiteral("#,0.000")),
                                   numero(QStringLiteral("Estoque"), QStringLiteral("[ESTOQUE_CONTABIL]"), 22, QStringLiteral("#,0.000")),
                                   numero(QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 22),
                                   numero(QStringLiteral("Saldo Est."), QStringLiteral("[SALDO_ESTOQUE]"), 24)};
    Report r;
    r.title = QStringLiteral("Relatório de Estoque Abaixo do Mínimo");
    relatorios::cabecalhoPadrao(r, kRetrato);
    relatorios::adicionarColunas(r, colunas);
    // Without the reference and location columns, Estoque is at index 3 and Saldo Est. at 5.
    resumo(r, colunas, kRetrato, {{3, QStringLiteral("ESTOQUE_CONTABIL")}, {5, QStringLiteral("SALDO_ESTOQUE")}});
    return r;
}

// The order of the plain and the below-minimum lists; the code last, so that
// rows of equal value come out in one order every time.
QString ordem(int ordem, int agrupar)
{
    static const char *const kColunas[] = {"P.ID_PRODUTO", "P.REFERENCIA", "P.LOCACAO", "P.DESCRICAO_PRODUTO",
                                           "G.DESCRICAO", "P.ESTOQUE_CONTABIL"};
    // A value outside 0 to 5 falls back to the code, which also keeps the index inside the array.
    const int i = ordem >= 0 && ordem < 6 ? ordem : 0;
    // With ordem 1 and agrupar 1 the result is "G.DESCRICAO, P.REFERENCIA, P.ID_PRODUTO".
    QString texto = agrupar == 1 ? QStringLiteral("G.DESCRICAO, ") : QString();
    texto += QLatin1String(kColunas[i]);
    // For i 0 the code is already the sort key and is not repeated.
    if (i != 0)
        texto += QStringLiteral(", P.ID_PRODUTO");
    return texto;
}

// Blank text adds no condition, so empty fields list every product. The conditions use the alias
// P, which each query must give to PRODUTO.
void filtros(relatorios::ConsultaRelatorio &c, const QString &produto, const QString &grupo)
{
    if (!AllTrim(produto).isEmpty())
        c.condicao(QStringLiteral("P.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"), relatorios::codigoInteiro(grupo));
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportBalancoProduto::consultaBalanco(const QString &produto, const QString &grupo,
                                                                        int ordem_, int agrupar, bool positivo)
{
    // The join leaves out products whose COD_GRUPO is null or has no match in GRUPO. It supplies
    // G.DESCRICAO, which ordem uses for sorting by group. SALDO_ESTOQUE is stock times cost: 12.5
    // at 4.00 gives 50.00.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select P.ID_PRODUTO, P.REFERENCIA, P.LOCACAO, P.DESCRICAO_PRODUTO, P.ESTOQUE_FISICO, P.ESTOQUE_CONTABIL, "
        "P.PRECO_CUSTO, P.ESTOQUE_CONTABIL * P.PRECO_CUSTO AS SALDO_ESTOQUE, G.DESCRICAO from PRODUTO P, GRUPO G where "
        "P.COD_GRUPO = G.COD_GRUPO "));
    filtros(c, produto, grupo);
    if (positivo)
        c.condicao(QStringLiteral("P.ESTOQUE_CONTABIL > 0"));
    c.ordenar(ordem(ordem_, agrupar));
    return c;
}

relatorios::ConsultaRelatorio TfrmReportBalancoProduto::consultaDetalhada(const QString &produto, const QString &grupo,
                                                                          int ordem_, bool positivo)
{
    // Reads PRODUTO alone, so a product without a group is listed too. Both quantities are the
    // book stock under two aliases: a stock of 3 with cost 10 and sale price 15 gives totals of 30
    // and 45. The false goes with a text that has no where clause, unlike the other two queries.
    relatorios::ConsultaRelatorio c(
        QStringLiteral("Select P.ID_PRODUTO, P.REFERENCIA, P.LOCACAO, P.DESCRICAO_PRODUTO, P.PRECO_CUSTO AS "
                       "PRECO_COMPRA, P.PRECO_VENDA AS PRECO_VENDA, P.ESTOQUE_CONTABIL AS QUANT_COMPRA, "
                       "P.ESTOQUE_CONTABIL AS QUANT_VENDA, P.ESTOQUE_CONTABIL * P.PRECO_CUSTO AS VALOR_TOTAL_COMPRA, "
                       "P.ESTOQUE_CONTABIL * P.PRECO_VENDA AS VALOR_TOTAL_VENDA FROM PRODUTO P "),
        false);
    filtros(c, produto, grupo);
    if (positivo)
        c.condicao(QStringLiteral("P.ESTOQUE_CONTABIL > 0"));
    // "Grupo" and "Estoque" order by the description too; the code after it.
    static const char *const kOrdem[] = {"1", "2, 1", "3, 1", "4, 1", "4, 1", "4, 1"};
    // The numbers are positions in the select list, so its first four columns must keep their
    // order: code, reference, location, description. An order out of range uses the code.
    c.ordenar(QLatin1String(kOrdem[ordem_ >= 0 && ordem_ < 6 ? ordem_ : 0]));
    return c;
}

relatorios::ConsultaRelatorio TfrmReportBalancoProduto::consultaAbaixoMinimo(const QString &produto,
                                                                             const QString &grupo, int ordem_,
                                                                             int agrupar)
{
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select P.ID_PRODUTO, P.REFERENCIA, P.DESCRICAO_PRODUTO, P.ESTOQUE_FISICO, P.ESTOQUE_CONTABIL, P.PRECO_CUSTO, "
        "P.ESTOQUE_CONTABIL * P.PRECO_CUSTO AS SALDO_ESTOQUE, P.ESTOQUE_MINIMO, G.DESCRICAO from PRODUTO P, GRUPO G "
        "where P.COD_GRUPO = G.COD_GRUPO "));
    filtros(c, produto, grupo);
    // Stock equal to the minimum is not listed, nor is a product where either value is null, since
    // SQL does not take that comparison as true.
    c.condicao(QStringLiteral("P.ESTOQUE_CONTABIL < P.ESTOQUE_MINIMO"));
    c.ordenar(ordem(ordem_, agrupar));
    return c;
}

void TfrmReportBalancoProduto::ImprimirBalanco(const QString &Produto, const QString &Grupo, int Ordem, int Agrupar,
                                               bool Detalhado, bool EstoquePositivo)
{
    // The detailed query has no grouping parameter, so Agrupar counts only for the plain balance.
    if (Detalhado)
        mostrar(consultaDetalhada(Produto, Grupo, Ordem, EstoquePositivo), layoutDetalhado(),
                relatorios::MensagemVazio::NadaNosDadosPonto);
    else
        mostrar(consultaBalanco(Produto, Grupo, Ordem, Agrupar, EstoquePositivo), layoutBalanco(),
                relatorios::MensagemVazio::NadaNosDadosPonto);
}

void TfrmReportBalancoProduto::ImprimirAbaixoMinimo(const QString &Produto, const QString &Grupo, int Ordem, int Agrupar)
{
    mostrar(consultaAbaixoMinimo(Produto, Grupo, Ordem, Agrupar), layoutAbaixoMinimo(),
            relatorios::MensagemVazio::NadaNosDadosPonto);
}

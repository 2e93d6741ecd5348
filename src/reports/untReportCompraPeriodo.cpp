/*
 * Prints the stock-document items of a period, grouped by document or by supplier. Imprimir reads
 * the dates, builds the page with layout, fills in its period text and passes it to mostrar
 * together with the query from consulta. layout and consulta share no data but have to agree: a
 * name in square brackets is a column of the select, an aggregate or a variable, and the select's
 * order must keep the rows of a group next to each other.
 */
#include "reports/untReportCompraPeriodo.h"

#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

// Quantity and money columns come through here because they need a number format and the closing
// flag, both of which the text columns leave out.
Coluna numero(const QString &titulo, const QString &campo, double largura, const QString &formato)
{
    return {titulo, campo, largura, formato, true};
}

Report layout(int agrupar)
{
    // The description gives up 17 mm in the supplier layout, where note and date take 20 + 25 in
    // place of the product code's 24. The columns then add up to 182 by document and 186 by
    // supplier, both within kLargura.
    const Coluna descricao{QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), agrupar == 0 ? 78.0 : 61.0};
    const Coluna unidade{QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 12};
    const Coluna quantidade = numero(QStringLiteral("Quantidade"), QStringLiteral("[QUANTIDADE]"), 22, QStringLiteral("#,0.000"));
    const Coluna custo = numero(QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_UNITARIO]"), 22, QStringLiteral("#,0.00"));
    const Coluna total = numero(QStringLiteral("Total Pago"), QStringLiteral("[VALOR_TOTAL]"), 24, QStringLiteral("#,0.00"));
    Report r;
    r.title = QStringLiteral("Relatório de Compras Realizadas");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    QList<Coluna> colunas;
    if (agrupar == 0) {
        // One group per stock document: two suppliers' notes of one number
        // stay apart, each under its own header.
        relatorios::grupo(r, QStringLiteral("[ID_ESTOQUE]"),
                          QStringLiteral("Nº Nota : [NUM_NOTA]    Data Entrada : [DATA]    Fornecedor : [NOME_FOR]"),
                          kLargura);
        colunas = {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24}, descricao, unidade, quantidade, custo,
                   total};
    } else {
        relatorios::grupo(r, QStringLiteral("[CODIGO_FOR]"),
                          QStringLiteral("Código : [CODIGO_FOR]    Fornecedor : [NOME_FOR]"), kLargura);
        colunas = {{QStringLiteral("Nº Nota"), QStringLiteral("[NUM_NOTA]"), 20},
                   {QStringLiteral("Data Entrada"), QStringLiteral("[DATA]"), 25}, descricao, unidade, quantidade,
                   custo, total};
    }
    // Counted from the end because both layouts close with quantity, cost and total. With six
    // columns q is 3 and t is 5; with seven, q is 4 and t is 6. A column added after the quantity
    // would break this and put the totals under the wrong heading.
    const int q = colunas.size() - 3, t = colunas.size() - 1;
    r.addBand(BandKind::GroupFooter, 11)
        .add(relatorios::rotuloAntes(colunas, q, 0, QStringLiteral("Sub Total :")))
        .add(relatorios::sobColuna(colunas, q, 0, QStringLiteral("[QuantGrupo]")))
        .add(relatorios::sobColuna(colunas, t, 0, QStringLiteral("[TotalGrupo]")))
        .add(relatorios::rotuloAntes(colunas, q, 5, QStringLiteral("Quant. Itens : [ItensGrupo]")));
    relatorios::adicionarColunas(r, colunas);
    Band &resumo = r.addBand(BandKind::Summary, 13);
    resumo.add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, q, 2, QStringLiteral("Documentos : [Documentos]")))
        .add(relatorios::rotuloAntes(colunas, q, 7, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, q, 7, QStringLiteral("[QuantTotal]")))
        .add(relatorios::sobColuna(colunas, t, 7, QStringLiteral("[TotalGeral]")));
    // The names must match the bracketed texts in the footer and the summary above. The Group ones
    // start again with each document or supplier, while those without a reset run through the
    // whole report for the summary.
    r.addAggregate(QStringLiteral("QuantGrupo"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("TotalGrupo"), AggregateFunction::Sum, QStringLiteral("VALOR_TOTAL"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("Documentos"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("QuantTotal"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"));
    r.addAggregate(QStringLiteral("TotalGeral"), AggregateFunction::Sum, QStringLiteral("VALOR_TOTAL"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportCompraPeriodo::consulta(const QDate &inicial, const QDate &final_,
                                                                const QString &fornecedor, const QString &grupo,
                                                                const QString &produto, int agrupar, int exibir,
                                                                int tipo)
{
    // VALOR_TOTAL is worked out per row in the select, so the detail line, the group total and the
    // grand total all rest on the same product: 3 units at 2.50 give 7.50. The inner joins drop an
    // item whose product or supplier row does not exist.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select E.ID_ESTOQUE, E.NUM_NOTA, E.DATA, I.QUANTIDADE, I.PRECO_UNITARIO, (I.QUANTIDADE * I.PRECO_UNITARIO) "
        "AS VALOR_TOTAL, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.COD_UNIDADE, F.CODIGO_FOR, F.NOME_FOR, D.RAZAO from "
        "ESTOQUE_PRODUTO E, ITEM_ESTOQUE_PRODUTO I, FORNECEDOR F, PRODUTO P, DADOSEMPRESA D where E.ID_ESTOQUE = "
        "I.ID_ESTOQUE and E.CODIGO_FOR = F.CODIGO_FOR and I.ID_PRODUTO = P.ID_PRODUTO "));
    c.periodo(QStringLiteral("E.DATA"), QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), inicial, final_);
    // A blank code adds no condition, so the report then covers every group, product or supplier.
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"), relatorios::codigoInteiro(grupo));
    if (!AllTrim(produto).isEmpty())
        c.condicao(QStringLiteral("P.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
    if (!AllTrim(fornecedor).isEmpty())
        c.condicao(QStringLiteral("F.CODIGO_FOR = :CODIGO_FOR"), QStringLiteral("CODIGO_FOR"),
                   relatorios::codigoInteiro(fornecedor));
    // Any value but 1 and 2 leaves the condition out and shows both kinds. The same holds for
    // exibir below, whose letters belong to the document, while these belong to the item.
    if (tipo == 1 || tipo == 2)
        c.condicao(QStringLiteral("I.TIPO = :TIPO"), QStringLiteral("TIPO"), tipo == 1 ? QStringLiteral("N") : QStringLiteral("S"));
    if (exibir == 1 || exibir == 2)
        c.condicao(QStringLiteral("E.TIPO_ESTOQUE = :TIPO_ESTOQUE"), QStringLiteral("TIPO_ESTOQUE"),
                   exibir == 1 ? QStringLiteral("E") : QStringLiteral("S"));
    // The shop's order, then keys that make rows of equal name come out the
    // same way every time (and two suppliers of one name apart).
    c.ordenar(agrupar == 1 ? QStringLiteral("F.NOME_FOR, F.CODIGO_FOR, P.DESCRICAO_PRODUTO, E.DATA, E.ID_ESTOQUE, P.ID_PRODUTO")
                           : QStringLiteral("E.NUM_NOTA, E.ID_ESTOQUE, P.DESCRICAO_PRODUTO, P.ID_PRODUTO"));
    return c;
}

void TfrmReportCompraPeriodo::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Fornecedor,
                                       const QString &Grupo, const QString &Produto, int Agrupar, int Exibir, int Tipo)
{
    QDate inicial, final_;
    // Without two readable dates nothing is queried or shown.
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    // layout tests for 0 and consulta for 1, so another value, say 2, would give supplier groups
    // over rows sorted by note. Reducing it to 0 or 1 first keeps the two in step.
    const int agrupar = Agrupar == 1 ? 1 : 0;
    Report r = layout(agrupar);
    // Fills the [Periodo] placeholder that layout put in the page header, with the dates as typed.
    // It has to be set before the report is moved into mostrar.
    r.variables.insert(QStringLiteral("Periodo"), QStringLiteral("Período ") + DataIni + QStringLiteral(" até ") + DataFim);
    mostrar(consulta(inicial, final_, Fornecedor, Grupo, Produto, agrupar, Exibir, Tipo), std::move(r),
            relatorios::MensagemVazio::SemCompras);
}

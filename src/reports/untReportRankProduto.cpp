/*
 * Ranks sold products by quantity within their product group and prints them with group and
 * overall totals. Imprimir first settles the optional period, then passes the grouped and limited
 * query from consulta() to mostrar with the report built by layout(). The query's sort order
 * carries both the ranking and the report's grouping, so the two have to change together. The
 * totals are summed by the report from the rows it receives, so they cover the limited list and
 * not all sales.
 */
#include "reports/untReportRankProduto.h"

#include "platform/format/DisplayFormat.h"
#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // Built once and shared by later calls. The widths add up to the full 190 mm, so widening one
    // column means narrowing another. Position 5 is TOTAL, under which both footers place their
    // sums.
    static const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24},
        {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 66},
        {QStringLiteral("Quant."), QStringLiteral("[QUANT]"), 22, QStringLiteral("#,0.000"), true},
        {QStringLiteral("Val. Unitário"), QStringLiteral("[TOTAL_ITEM]"), 26, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Val. Desc."), QStringLiteral("[TOTAL_DESCONTO]"), 24, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Total Unitário"), QStringLiteral("[TOTAL]"), 28, QStringLiteral("#,0.00"), true},
    };
    Report r;
    r.title = QStringLiteral("Rank de vendas de Produtos");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // The group key is the description, not the code. consulta() sorts by G.DESCRICAO first, which
    // keeps the rows of one group together under a single heading.
    relatorios::grupo(r, QStringLiteral("[DESCRICAO]"), QStringLiteral("Grupo : [DESCRICAO]"), kLargura);
    r.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(0, 0, 40, 5, QStringLiteral("Total Item : [ItensGrupo]")).bold())
        .add(relatorios::rotuloAntes(colunas, 5, 0, QStringLiteral("Total do Grupo :")))
        .add(relatorios::sobColuna(colunas, 5, 0, QStringLiteral("[SomaGrupo]")));
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(0, 2, 40, 5, QStringLiteral("Quant.: [Linhas]")).bold())
        .add(relatorios::rotuloAntes(colunas, 5, 2, QStringLiteral("Valor Total :")))
        .add(relatorios::sobColuna(colunas, 5, 2, QStringLiteral("[SomaTotal]")).format(QStringLiteral("R$ #,0.00")));
    // The two aggregates with AggregateReset::Group start again for each group, and the other two
    // run over the whole list. The counts are of printed rows, so a product sold at two unit
    // prices counts twice.
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("SomaGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("Linhas"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("SomaTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportRankProduto::consulta(const QString &grupo, const QString &tipo,
                                                              const std::optional<std::pair<QDate, QDate>> &periodo,
                                                              int linhas)
{
    // One row per product and unit price, as the shop always had it.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select P.ID_PRODUTO, P.DESCRICAO_PRODUTO, G.DESCRICAO, SUM(I.QUANTIDADE) AS QUANT, I.VALOR_UNITARIO as "
        "TOTAL_ITEM, SUM(I.DESCONTO_UNITARIO) as TOTAL_DESCONTO, SUM(I.TOTAL_UNITARIO) AS TOTAL from PRODUTO P, "
        "ITEM_VENDA I, GRUPO G, VENDA V where V.ID_CONTROLE = I.ID_CONTROLE and I.ID_PRODUTO = P.ID_PRODUTO and "
        "P.COD_GRUPO = G.COD_GRUPO "));
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"), AllTrim(grupo));
    relatorios::filtrarTipoItem(c, tipo);
    // Without a period no date condition is added, and sales of every date are summed.
    if (periodo)
        c.periodo(QStringLiteral("V.DATA"), QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), periodo->first,
                  periodo->second);
    // The unit price is part of the key: 3 units sold at 10.00 and 2 at 9.00 give two rows, with
    // quantities 3 and 2. A new column selected without SUM must be added here too, or the
    // database rejects the query.
    c.agrupar(QStringLiteral("G.DESCRICAO, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, I.VALOR_UNITARIO"));
    // The group name sorts before the quantity, so the limit cuts the list from its end. With a
    // limit of 10 and two groups of 8 rows, the first prints whole and the second shows its best
    // 2, and its footer sums only those 2.
    c.ordenar(QStringLiteral("G.DESCRICAO, QUANT DESC"));
    // The limit is the whole list's, not each group's.
    c.limitar(QStringLiteral("LINHAS"), linhas);
    return c;
}

void TfrmReportRankProduto::Imprimir(const QString &Grupo, const QString &Tipo, const QString &DataIni,
                                     const QString &DataFim, int Linhas)
{
    std::optional<std::pair<QDate, QDate>> periodo;
    QString rotulo;
    // One blank date is enough to drop the period: the query is then unfiltered by date and the
    // heading stays empty.
    if (!qel::fmt::isBlankDate(DataIni) && !qel::fmt::isBlankDate(DataFim)) {
        QDate inicial, final_;
        // Dates that cannot be read end the call here, before any query runs.
        if (!lerDatas(DataIni, DataFim, &inicial, &final_))
            return;
        periodo = std::pair{inicial, final_};
        rotulo = relatorios::textoPeriodo(DataIni, DataFim);
    }
    Report r = layout();
    r.variables.insert(QStringLiteral("Periodo"), rotulo);
    mostrar(consulta(Grupo, Tipo, periodo, Linhas), std::move(r), relatorios::MensagemVazio::SemItens);
}

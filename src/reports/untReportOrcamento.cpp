/*
 * Prints the quotes of a period with their items, subtotals per quote and two grand totals. The
 * gross total is summed by the report from the item rows. The net total comes from a second query,
 * totalDoPeriodo(), whose result is written into the fetched rows by the callback that Imprimir()
 * gives to mostrar(). Both queries must cover the same dates for the two totals to belong
 * together.
 */
#include "reports/untReportOrcamento.h"

#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // The item's text is DESCRICAO_PROD: DESCRICAO_PRODUTO is never filled.
    static const QList<Coluna> colunas{
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PROD]"), 90},
        {QStringLiteral("Medida"), QStringLiteral("[DESC_MEDIDA]"), 30},
        {QStringLiteral("Quant."), QStringLiteral("[QUANTIDADE]"), 22, QStringLiteral("#,0.000"), true},
        {QStringLiteral("Pr. Unit."), QStringLiteral("[VALOR_UNITARIO]"), 22, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Total Item"), QStringLiteral("[TOTAL_UNITARIO]"), 26, QStringLiteral("#,0.00"), true},
    };
    Report r;
    r.title = QStringLiteral("Relatório de Orçamentos por Período");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // The part after the bar inside a bracket is the number format for that value, needed here
    // because several fields share one text.
    relatorios::grupo(r, QStringLiteral("[ID_ORCAMENTO]"),
                      QStringLiteral("Nº Orç.: [ID_ORCAMENTO]    Data : [DATA_ORCAMENTO]    Cliente : [NOME_CLIENTE]    "
                                     "Desc.: [DESCONTO_ORCAMENTO|#,0.00]    Valor Total : [TOTAL_ORCAMENTO|#,0.00]"),
                      kLargura);
    // Holds two rows of text: the sums at 0 and the item count at 5.
    r.addBand(BandKind::GroupFooter, 11)
        .add(relatorios::rotuloAntes(colunas, 2, 0, QStringLiteral("Sub Total :")))
        .add(relatorios::sobColuna(colunas, 2, 0, QStringLiteral("[QuantGrupo]")))
        .add(relatorios::sobColuna(colunas, 4, 0, QStringLiteral("[BrutoGrupo]")))
        .add(relatorios::rotuloAntes(colunas, 2, 5, QStringLiteral("Quant. Itens : [ItensGrupo]")));
    relatorios::adicionarColunas(r, colunas);
    // The three totals are stacked at 2, 7 and 12. TOTAL_LIQUIDO is printed as a plain field, not
    // an aggregate, since the rows already carry the finished total.
    r.addBand(BandKind::Summary, 18)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, 2, 2, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, 2, 2, QStringLiteral("[QuantTotal]")))
        .add(relatorios::rotuloAntes(colunas, 4, 7, QStringLiteral("Tot. Bruto :")))
        .add(relatorios::sobColuna(colunas, 4, 7, QStringLiteral("[BrutoTotal]")).format(QStringLiteral("R$ #,0.00")))
        .add(relatorios::rotuloAntes(colunas, 4, 12, QStringLiteral("Valor Líquido :")))
        .add(relatorios::sobColuna(colunas, 4, 12, QStringLiteral("[TOTAL_LIQUIDO]")).format(QStringLiteral("R$ #,0.00")));
    r.addAggregate(QStringLiteral("QuantGrupo"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("BrutoGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL_UNITARIO"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("QuantTotal"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"));
    r.addAggregate(QStringLiteral("BrutoTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_UNITARIO"));
    return r;
}

// Sums the quotes without joining their items. In the joined rows a quote of 90.00 with two items
// appears twice and would add 180.00; here it adds 90.00.
qel::Money totalDoPeriodo(fb::Connection &conexao, const QDate &inicial, const QDate &final_)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    // Both bounds are inclusive, as in consulta(); a change to one range has to be made in the
    // other.
    fb::Statement soma(transacao, QStringLiteral("Select SUM(TOTAL_ORCAMENTO) AS TOT from ORCAMENTO where "
                                                 "DATA_ORCAMENTO >= ? and DATA_ORCAMENTO <= ?"));
    soma.setParam(0, inicial);
    soma.setParam(1, final_);
    // Declared after the transaction and the statement, so it is destroyed before them.
    fb::ResultSet linhas = soma.open(transacao);
    // A SUM without GROUP BY returns one row even if no quote matches, and its value is then null.
    // The zero amount covers a result with no row at all.
    return linhas.next() ? ds::moneyOf(linhas.value(0)) : qel::Money();
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportOrcamento::consulta(const QDate &inicial, const QDate &final_)
{
    // TOTAL_LIQUIDO starts as the quote's own total. It is selected to give the rows a field that
    // Imprimir() can overwrite with the period's total.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select O.DATA_ORCAMENTO, O.NOME_CLIENTE, O.TOTAL_ORCAMENTO, O.DESCONTO_ORCAMENTO, O.TOTAL_ORCAMENTO AS "
        "TOTAL_LIQUIDO, I.* from ORCAMENTO O, ITEM_ORCAMENTO I where O.ID_ORCAMENTO = I.ID_ORCAMENTO"));
    c.condicao(QStringLiteral("O.DATA_ORCAMENTO >= :pDataIni"), QStringLiteral("pDataIni"), inicial);
    c.condicao(QStringLiteral("O.DATA_ORCAMENTO <= :pDataFim"), QStringLiteral("pDataFim"), final_);
    // The items have no key: within a quote they print in the order they were written.
    c.ordenar(QStringLiteral("I.ID_ORCAMENTO, I.DESCRICAO_PRODUTO, I.RDB$DB_KEY"));
    return c;
}

void TfrmReportOrcamento::Imprimir(const QString &DataIni, const QString &DataFim)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout();
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim, false));
    // The callback holds copies of the dates, so it does not depend on the local variables here.
    mostrar(consulta(inicial, final_), std::move(r), relatorios::MensagemVazio::SemOrcamentos, true,
            [inicial, final_](ds::ClientDataSet &linhas) {
                // Read once before the loop, over the data set's own connection, since the amount
                // is the same for the rows.
                const qel::Money total = totalDoPeriodo(linhas.connection(), inicial, final_);
                // The last row is posted too, because next() runs after it before eof() ends the
                // loop. The cursor is left at the end.
                for (linhas.first(); !linhas.eof(); linhas.next())
                    linhas.fieldByName(QStringLiteral("TOTAL_LIQUIDO")).setValue(total); // moving on posts it
            });
}

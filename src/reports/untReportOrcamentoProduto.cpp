/*
 * Prints one line per product sold in a period, with quantity, cost and sales value, and sums them
 * at the end. The grouping is done by the database, so the layout is a flat table without group
 * bands. Imprimir reads the dates, lets consulta check the hours and build the query, and shows
 * the result only when both succeed. The bracketed fields of the layout are the aliases of the
 * SQL.
 */
#include "reports/untReportOrcamentoProduto.h"

#include "platform/widgets/Messages.h"
#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // The widths add up to the 190 of kLargura. The summary refers to positions 2, 4 and 6, which
    // are quantity, cost value and sales value; the two unit prices between them are not summed,
    // as a sum of prices would mean nothing.
    static const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 22},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 60},
        {QStringLiteral("Quantidade"), QStringLiteral("[QUANT]"), 22, QStringLiteral("#,0.000"), true},
        {QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 20, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Saldo Custo"), QStringLiteral("[SALDO_CUSTO]"), 22, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Pr. Venda"), QStringLiteral("[PRECO_VENDA]"), 20, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Saldo Venda"), QStringLiteral("[SALDO_VENDA]"), 24, QStringLiteral("#,0.00"), true},
    };
    Report r;
    r.title = QStringLiteral("Relatório de Vendas por Produto");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::sobColuna(colunas, 2, 2, QStringLiteral("[SomaQuant]")))
        .add(relatorios::sobColuna(colunas, 4, 2, QStringLiteral("[SomaCusto]")))
        .add(relatorios::sobColuna(colunas, 6, 2, QStringLiteral("[SomaVenda]")));
    r.addAggregate(QStringLiteral("SomaQuant"), AggregateFunction::Sum, QStringLiteral("QUANT"));
    r.addAggregate(QStringLiteral("SomaCusto"), AggregateFunction::Sum, QStringLiteral("SALDO_CUSTO"));
    r.addAggregate(QStringLiteral("SomaVenda"), AggregateFunction::Sum, QStringLiteral("SALDO_VENDA"));
    return r;
}

} // namespace

// The sales price is an average weighted by quantity: 2 units for 20.00 and 1 unit for 16.00 give
// 36.00 / 3 = 12.00. Cost is PRECO_CUSTO from the product row times the quantity sold, so a
// changed product cost also changes the figures for past periods.
std::optional<relatorios::ConsultaRelatorio>
TfrmReportOrcamentoProduto::consulta(const QDate &inicial, const QDate &final_, const QString &produto,
                                     const QString &horaIni, const QString &horaFim, int status, QString *mensagem)
{
    const relatorios::JanelaHoras horas = relatorios::lerHoras(horaIni, horaFim);
    // The message is optional, so a caller that passes no pointer learns of the failure from the
    // empty result alone.
    if (!horas.ok) {
        if (mensagem)
            *mensagem = horas.mensagem;
        return std::nullopt;
    }
    // A product whose quantities sum to 0 prints an average price of 0.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select SUM(I.QUANTIDADE) AS QUANT, CASE WHEN SUM(I.QUANTIDADE) = 0 THEN 0 ELSE SUM(I.TOTAL_UNITARIO) / "
        "SUM(I.QUANTIDADE) END AS PRECO_VENDA, SUM(I.TOTAL_UNITARIO) as SALDO_VENDA, P.DESCRICAO_PRODUTO, "
        "I.ID_PRODUTO, P.PRECO_CUSTO, P.PRECO_CUSTO * SUM(I.QUANTIDADE) AS SALDO_CUSTO FROM VENDA V, ITEM_VENDA I, "
        "PRODUTO P WHERE V.ID_CONTROLE = I.ID_CONTROLE AND I.ID_PRODUTO = P.ID_PRODUTO "));
    if (!AllTrim(produto).isEmpty())
        c.condicao(QStringLiteral("P.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
    relatorios::filtrarHoras(c, horas);
    // "Finalizada" filters on the day the sale was finished alone, as the other sales reports do.
    relatorios::filtrarStatus(c, status, inicial, final_);
    // SQL requires every selected column that is not an aggregate to be listed here. A product
    // column added to the select must be added here too.
    c.agrupar(QStringLiteral("P.DESCRICAO_PRODUTO, I.ID_PRODUTO, P.PRECO_CUSTO"));
    c.ordenar(QStringLiteral("P.DESCRICAO_PRODUTO"));
    return c;
}

void TfrmReportOrcamentoProduto::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Produto,
                                          const QString &HoraIni, const QString &HoraFim, int Status)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    QString mensagem;
    const auto c = consulta(inicial, final_, Produto, HoraIni, HoraFim, Status, &mensagem);
    // This check must stay ahead of mostrar, which dereferences c.
    if (!c) {
        qel::msg::warning(mensagem, m_parent);
        return;
    }
    Report r = layout();
    // Repeats the dates and hours as they were typed, followed by the suffix for the status.
    r.variables.insert(QStringLiteral("Periodo"), QStringLiteral("Período ") + DataIni + " " + HoraIni
                                                      + QStringLiteral(" até ") + DataFim + " " + HoraFim
                                                      + relatorios::sufixoStatus(Status));
    mostrar(*c, std::move(r), relatorios::MensagemVazio::SemVendas);
}

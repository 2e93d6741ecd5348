/*
 * Lists card entries for a period, grouped by operator, with a partial total for each and a
 * general total. One choice, gross or net, decides which amount is printed and summed; another
 * decides both the date that the period filters and the sort order. Imprimir parses the dates,
 * builds the layout for the chosen amount, fills the header variables and passes query and layout
 * to the base class. When there are no rows it asks for no message.
 */
#include "reports/untReportLancamentoCartao.h"

#include "data/untDados.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {
constexpr double kLargura = 190;
}

Report TfrmReportLancamentoCartao::layout(const QString &exibirValor)
{
    // Only the exact text "BRUTO" selects the gross amount; any other text gives the net one.
    const bool bruto = exibirValor == QLatin1String("BRUTO");
    // The column and both sums use this one name, so the totals always match the amounts listed.
    const QString campo = bruto ? QStringLiteral("VALOR") : QStringLiteral("VALOR_LIQUIDO");
    // The widths add up to kLargura: 30 + 34 + 36 + 25 + 35 + 30 = 190. Index 2 in the footers is
    // the amount column.
    const QList<Coluna> colunas{
        {QStringLiteral("Data Lanç."), QStringLiteral("[DATA_LANCAMENTO]"), 30},
        {QStringLiteral("Data Vencimento"), QStringLiteral("[DATA_VENCIMENTO]"), 34},
        relatorios::moeda(bruto ? QStringLiteral("Valor") : QStringLiteral("Valor Liquido"), "[" + campo + "]", 36),
        {QStringLiteral("Parcela"), QStringLiteral("[PARCELA]"), 25, {}, true},
        {QStringLiteral("Parcelamento"), QStringLiteral("[PARCELAMENTO]"), 35, {}, true},
        {QStringLiteral("Baixado"), QStringLiteral("[BAIXADO]"), 30, {}, true},
    };
    Report r;
    r.title = QStringLiteral("Lançamentos de Cartão");
    // The trade name heads this one ([Empresa] is filled with it).
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]"), QStringLiteral("[Situacao]")});
    // The key is the operator's name, not its id, so operators with the same name share a group
    // and a partial total.
    relatorios::grupo(r, QStringLiteral("[NOME_OPERADORA]"), QStringLiteral("[NOME_OPERADORA]"), kLargura);
    r.addBand(BandKind::GroupFooter, 6)
        .add(relatorios::rotuloAntes(colunas, 2, 0, QStringLiteral("Total Parcial :")))
        .add(relatorios::sobColuna(colunas, 2, 0, QStringLiteral("[TotalParcial]")));
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, 2, 2, QStringLiteral("Total Geral :")))
        .add(relatorios::sobColuna(colunas, 2, 2, QStringLiteral("[TotalGeral]")));
    r.addAggregate(QStringLiteral("TotalParcial"), AggregateFunction::Sum, campo, AggregateReset::Group);
    r.addAggregate(QStringLiteral("TotalGeral"), AggregateFunction::Sum, campo);
    return r;
}

relatorios::ConsultaRelatorio TfrmReportLancamentoCartao::consulta(const QDate &inicial, const QDate &final_,
                                                                   const QString &operadora, const QString &exibir,
                                                                   const QString &ordem)
{
    relatorios::ConsultaRelatorio c(QStringLiteral("Select L.*, O.NOME_OPERADORA from LANCAMENTO_CARTAO L, OPERADORA O "
                                                   "where L.ID_OPERADORA = O.ID_OPERADORA "));
    // Compared as text: "0" means due date and anything else entry date.
    const bool porVencimento = ordem == QLatin1String("0");
    c.periodo(porVencimento ? QStringLiteral("L.DATA_VENCIMENTO") : QStringLiteral("L.DATA_LANCAMENTO"),
              QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), inicial, final_);
    // "TODAS", like any other text, adds no condition and shows settled and open entries alike.
    if (exibir == QLatin1String("BAIXADAS") || exibir == QLatin1String("EM ABERTO"))
        c.condicao(QStringLiteral("L.BAIXADO = :BAIXADO"), QStringLiteral("BAIXADO"),
                   exibir == QLatin1String("BAIXADAS") ? QStringLiteral("S") : QStringLiteral("N"));
    // Matches the whole name, not a part of it; blank means all operators.
    if (!AllTrim(operadora).isEmpty())
        c.condicao(QStringLiteral("O.NOME_OPERADORA = :NOME_OPERADORA"), QStringLiteral("NOME_OPERADORA"), operadora);
    // The name comes first to keep each operator's rows together for the group; the date then
    // sorts inside it, and is the same date the period was applied to.
    c.ordenar(porVencimento ? QStringLiteral("O.NOME_OPERADORA, L.DATA_VENCIMENTO")
                            : QStringLiteral("O.NOME_OPERADORA, L.DATA_LANCAMENTO"));
    return c;
}

void TfrmReportLancamentoCartao::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Operadora,
                                          const QString &Exibir, const QString &Ordem, const QString &ExibirValor)
{
    QDate inicial, final_;
    // Stops before anything is built when the dates cannot be read.
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout(ExibirValor);
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    // The same text that filters the query is printed as the header's second line, so a new choice
    // needs wording fit to be read there.
    r.variables.insert(QStringLiteral("Situacao"), Exibir);
    r.variables.insert(QStringLiteral("Empresa"), relatorios::nomeFantasia(Dados->Conexao));
    mostrar(consulta(inicial, final_, Operadora, Exibir, Ordem), std::move(r), relatorios::MensagemVazio::Nenhuma,
            false);
}

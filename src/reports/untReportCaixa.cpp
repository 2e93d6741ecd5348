/*
 * Prints the cash entries of a period, either as a flat list or grouped by account plan. Imprimir
 * turns the date texts into dates and gives up if that fails, then builds layout and query and
 * passes both to mostrar. The two must receive the same grouping flag, because the group band
 * depends on the sort order chosen in the query.
 */
#include "reports/untReportCaixa.h"

#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

// Both column sets fill this width exactly: 86 + 50 + 27 + 27 grouped, 52 + 45 + 39 + 27 + 27
// flat.
constexpr double kLargura = 190;

Report layout(bool agrupado)
{
    const Coluna credito = relatorios::moeda(QStringLiteral("Crédito"), QStringLiteral("[CREDITO]"), 27);
    const Coluna debito = relatorios::moeda(QStringLiteral("Débito"), QStringLiteral("[DEBITO]"), 27);
    const QList<Coluna> colunas =
        agrupado ? QList<Coluna>{{QStringLiteral("Histórico"), QStringLiteral("[DESCRICAO]"), 86},
                                 {QStringLiteral("Forma de Pagamento"), QStringLiteral("[DESCRICAO_1]"), 50},
                                 credito, debito}
                 : QList<Coluna>{{QStringLiteral("Histórico"), QStringLiteral("[DESCRICAO]"), 52},
                                 {QStringLiteral("Plano de Contas"), QStringLiteral("[DESCRICAO_PLANO]"), 45},
                                 {QStringLiteral("Forma de Pagamento"), QStringLiteral("[DESCRICAO_1]"), 39},
                                 credito, debito};
    // Credit and debit close both lists, so this gives 2 with the four grouped columns and 3 with
    // the five flat ones. Debit is always c + 1.
    const int c = colunas.size() - 2; // the credit column
    Report r;
    r.title = QStringLiteral("Movimento de Caixa");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // When grouped, the plan's name moves from its own column to the group heading, and each group
    // ends with its own two sums.
    if (agrupado) {
        relatorios::grupo(r, QStringLiteral("[DESCRICAO_PLANO]"), QStringLiteral("[DESCRICAO_PLANO]"), kLargura);
        r.addBand(BandKind::GroupFooter, 6)
            .add(relatorios::sobColuna(colunas, c, 0, QStringLiteral("[SomaCreditoGrupo]")))
            .add(relatorios::sobColuna(colunas, c + 1, 0, QStringLiteral("[SomaDebitoGrupo]")));
        r.addAggregate(QStringLiteral("SomaCreditoGrupo"), AggregateFunction::Sum, QStringLiteral("CREDITO"),
                       AggregateReset::Group);
        r.addAggregate(QStringLiteral("SomaDebitoGrupo"), AggregateFunction::Sum, QStringLiteral("DEBITO"),
                       AggregateReset::Group);
    }
    relatorios::adicionarColunas(r, colunas);
    // The three totals stand one below the other in steps of 5, all under the credit column, the
    // debit total included.
    r.addBand(BandKind::Summary, 18)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, c, 2, QStringLiteral("Crédito :")))
        .add(relatorios::sobColuna(colunas, c, 2, QStringLiteral("[SomaCredito]")))
        .add(relatorios::rotuloAntes(colunas, c, 7, QStringLiteral("Débito :")))
        .add(relatorios::sobColuna(colunas, c, 7, QStringLiteral("[SomaDebito]")))
        .add(relatorios::rotuloAntes(colunas, c, 12, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, c, 12, QStringLiteral("[Saldo]")));
    r.addAggregate(QStringLiteral("SomaCredito"), AggregateFunction::Sum, QStringLiteral("CREDITO"));
    r.addAggregate(QStringLiteral("SomaDebito"), AggregateFunction::Sum, QStringLiteral("DEBITO"));
    // Sums the difference worked out for each row by the query, so it needs the alias
    // CREDITO_MENOS_DEBITO. There a null counts as 0: a credit of 100 with a null debit adds 100,
    // where a plain subtraction would give null.
    r.addAggregate(QStringLiteral("Saldo"), AggregateFunction::Sum, QStringLiteral("CREDITO_MENOS_DEBITO"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportCaixa::consulta(const QDate &inicial, const QDate &final_,
                                                        const QString &conta, bool agrupar, int exibir)
{
    // The payment form's DESCRICAO comes as DESCRICAO_1, beside the entry's own.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select C.*, F.DESCRICAO as DESCRICAO_1, P.DESCRICAO_PLANO, "
        "COALESCE(C.CREDITO, 0) - COALESCE(C.DEBITO, 0) as CREDITO_MENOS_DEBITO "
        "from CAIXA C, FORMA_PAGAMENTO F, PLANO_CONTA P "
        "where C.ID_PLANO_CONTA = P.ID_PLANO_CONTA and C.COD_PAGAMENTO = F.COD_PAGAMENTO "));
    const QString codigo = AllTrim(conta);
    // A lone "." means no account, just as blank text does, and leaves all accounts in.
    if (codigo != QLatin1String(".") && !codigo.isEmpty())
        c.condicao(QStringLiteral("P.COD_CONTA = :COD_CONTA"), QStringLiteral("COD_CONTA"), conta);
    // By the account's type, as the shop has always filtered it.
    if (exibir == 1 || exibir == 2)
        c.condicao(QStringLiteral("P.TIPO_CONTA = :TIPO_CONTA"), QStringLiteral("TIPO_CONTA"),
                   exibir == 1 ? QStringLiteral("R") : QStringLiteral("D"));
    c.periodo(QStringLiteral("C.DATA"), QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), inicial, final_);
    // The plan has to be the first key when grouping; by date alone, a plan would open a new group
    // each time it came up again.
    c.ordenar(agrupar ? QStringLiteral("P.DESCRICAO_PLANO, C.DATA") : QStringLiteral("C.DATA"));
    return c;
}

void TfrmReportCaixa::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Conta, bool Agrupar,
                               int Exibir)
{
    QDate inicial, final_;
    // Nothing is built or shown unless both dates could be read.
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout(Agrupar);
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    mostrar(consulta(inicial, final_, Conta, Agrupar, Exibir), std::move(r), relatorios::MensagemVazio::NadaNoPeriodo);
}

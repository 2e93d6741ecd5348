/*
 * Reads one day of the cash book and works out its balances. ler runs the statements in the
 * caller's transaction, hands the previous balance, rows and form totals to calcular, and adds the
 * company's name at the end. calcular touches no database, so the arithmetic can be used with rows
 * from elsewhere. The running balance follows the order of the rows, which makes the sorting in
 * lerLinhas part of the calculation.
 */
#include "finance/CaixaDia.h"

#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

namespace financeiro {

using qel::Money;

namespace {

// NULL becomes zero. This matters for single amounts left empty and for sums, since SQL's sum over
// no rows is NULL.
Money dinheiro(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? Money::fromDouble(v.toDouble()) : Money();
}

// Unlike an amount, a missing number stays missing: nullopt says the row has no such reference,
// which 0 would hide.
std::optional<int> inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace

// The rows come by value, so the balances are written into this function's own copy. With a
// previous balance of 100, a credit of 50 and then a debit of 30, the rows show 150 and 120, the
// day has credit 50 and debit 30, and the current balance is 50 - 30 + 100 = 120.
CaixaDia CaixaDia::calcular(const QDate &dia, Money saldoAnterior, std::vector<LinhaCaixa> linhas,
                            std::vector<TotalForma> formas)
{
    CaixaDia caixa;
    caixa.dia = dia;
    caixa.mes = NomeMes(dia.month(), false);
    caixa.saldoAnterior = saldoAnterior;
    Money corrente = saldoAnterior;
    for (LinhaCaixa &linha : linhas) {
        caixa.credito += linha.credito;
        caixa.debito += linha.debito;
        corrente = corrente + linha.credito - linha.debito;
        linha.saldo = corrente;
    }
    // Equals the last row's running balance, but comes from the sums so that it also holds when
    // there are no rows.
    caixa.saldoAtual = caixa.credito - caixa.debito + saldoAnterior;
    // Moved only now, after the loop has filled in each row's balance.
    caixa.linhas = std::move(linhas);
    caixa.formas = std::move(formas);
    return caixa;
}

// Credits minus debits of all days strictly before `dia`; the day itself is left out because
// calcular adds its rows.
Money CaixaDia::lerSaldoAnterior(fb::Transaction &transacao, const QDate &dia)
{
    fb::Statement consulta(transacao, QStringLiteral("select sum(CREDITO), sum(DEBITO) from CAIXA where DATA < ?"),
                           fb::Preparation::Fresh);
    consulta.setParam(0, dia);
    fb::ResultSet linha = consulta.open(transacao);
    Money saldo;
    // An aggregate without grouping returns one row even when nothing matches, its sums then being
    // NULL; dinheiro turns these into a balance of 0.
    if (linha.next())
        saldo = dinheiro(linha.value(0)) - dinheiro(linha.value(1));
    linha.close();
    return saldo;
}

std::vector<LinhaCaixa> CaixaDia::lerLinhas(fb::Transaction &transacao, const QDate &dia, const QString &codConta)
{
    QString sql = QStringLiteral(
        "select C.ID, C.DATA, C.DESCRICAO, C.ID_PLANO_CONTA, P.COD_CONTA, P.DESCRICAO_PLANO, C.COD_PAGAMENTO, "
        "F.DESCRICAO, C.CREDITO, C.DEBITO, C.AUTOMATICO, C.NUMERO_PEDIDO, C.NUM_OS, C.ID_CONTA_RECEBER, "
        "C.ID_CONTA_PAGAR from CAIXA C join PLANO_CONTA P on P.ID_PLANO_CONTA = C.ID_PLANO_CONTA "
        "join FORMA_PAGAMENTO F on F.COD_PAGAMENTO = C.COD_PAGAMENTO where C.DATA = ?");
    // One flag decides both the second placeholder and its value below, so the number of
    // parameters always fits the text. An account of blanks only counts as no account.
    const bool porConta = !codConta.trimmed().isEmpty();
    if (porConta)
        sql += QStringLiteral(" and P.COD_CONTA = ?");
    // ID settles the order within the day; without it the running balances could differ from one
    // reading to the next.
    sql += QStringLiteral(" order by C.DATA, C.ID");
    fb::Statement consulta(transacao, sql, fb::Preparation::Fresh);
    consulta.setParam(0, dia);
    if (porConta)
        consulta.setParam(1, codConta);
    fb::ResultSet r = consulta.open(transacao);
    std::vector<LinhaCaixa> linhas;
    while (r.next()) {
        LinhaCaixa l;
        l.id = r.value(0).toInt();
        l.data = r.value(1).toDate();
        l.descricao = r.value(2).toString();
        l.idPlanoConta = r.value(3).toInt();
        l.codConta = r.value(4).toString();
        l.descricaoPlano = r.value(5).toString();
        l.codPagamento = r.value(6).toInt();
        l.formaPagamento = r.value(7).toString();
        l.credito = dinheiro(r.value(8));
        l.debito = dinheiro(r.value(9));
        l.automatico = r.value(10).toString();
        l.numeroPedido = inteiro(r.value(11));
        l.numOs = inteiro(r.value(12));
        l.contaReceber = inteiro(r.value(13));
        l.contaPagar = inteiro(r.value(14));
        linhas.push_back(std::move(l));
    }
    r.close();
    return linhas;
}

// Grouping is by the form's description, so two payment forms with the same description come out
// as one total.
std::vector<TotalForma> CaixaDia::lerFormas(fb::Transaction &transacao, const QDate &dia)
{
    fb::Statement consulta(transacao,
                           QStringLiteral("select F.DESCRICAO, sum(C.CREDITO), sum(C.DEBITO) from CAIXA C, "
                                          "FORMA_PAGAMENTO F where C.COD_PAGAMENTO = F.COD_PAGAMENTO and C.DATA = ? "
                                          "group by F.DESCRICAO order by F.DESCRICAO"),
                           fb::Preparation::Fresh);
    consulta.setParam(0, dia);
    fb::ResultSet r = consulta.open(transacao);
    std::vector<TotalForma> formas;
    while (r.next())
        formas.push_back({r.value(0).toString(), dinheiro(r.value(1)), dinheiro(r.value(2))});
    r.close();
    return formas;
}

CaixaDia CaixaDia::ler(fb::Transaction &transacao, const QDate &dia, const QString &codConta)
{
    const Money anterior = lerSaldoAnterior(transacao, dia);
    std::vector<LinhaCaixa> linhas = lerLinhas(transacao, dia, codConta);
    // An empty day has no totals per form: none of another day stay shown.
    std::vector<TotalForma> formas;
    // The test is on the rows after narrowing, so an account without rows that day leaves the form
    // totals empty too.
    if (!linhas.empty())
        formas = lerFormas(transacao, dia);
    CaixaDia caixa = calcular(dia, anterior, std::move(linhas), std::move(formas));
    fb::Statement empresa(transacao, QStringLiteral("select first 1 RAZAO from DADOSEMPRESA"), fb::Preparation::Fresh);
    fb::ResultSet r = empresa.open(transacao);
    // Without a row in DADOSEMPRESA the name just stays empty; the day's figures do not depend on
    // it.
    if (r.next())
        caixa.razao = r.value(0).toString();
    r.close();
    return caixa;
}

} // namespace financeiro

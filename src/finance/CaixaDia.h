#pragma once
// One day of the cash book, as "Movimento de Caixa" shows it and both cash
// printouts print it: the balance carried over from every earlier day, the
// day's rows with their running balance, the day's credits and debits, the
// current balance and the day's totals per payment form.
//
//   fb::Transaction transacao(Dados->Conexao);
//   const financeiro::CaixaDia dia = financeiro::CaixaDia::ler(transacao, data, "01.001");
//   dia.saldoAtual; dia.linhas[0].saldo; dia.formas;
//
// A row carries its amount as a credit or a debit; an empty amount counts as
// 0. The previous balance and the per-form totals cover every account; an
// account narrows only the day's rows and so the day's credits and debits.
// Rows whose account or payment form is gone are not in the day's list, yet
// they count in the previous balance of later days.

#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace fb {
class Transaction;
}

namespace financeiro {

struct LinhaCaixa {
    int id = 0;
    QDate data;
    QString descricao;
    int idPlanoConta = 0;
    QString codConta;
    QString descricaoPlano;
    int codPagamento = 0;
    QString formaPagamento; // the payment form's DESCRICAO
    qel::Money credito;
    qel::Money debito;
    qel::Money saldo; // the running balance, computed
    QString automatico;
    std::optional<int> numeroPedido;
    std::optional<int> numOs;
    std::optional<int> contaReceber;
    std::optional<int> contaPagar;
};

struct TotalForma {
    QString descricao;
    qel::Money credito;
    qel::Money debito;
};

class CaixaDia {
public:
    QDate dia;
    QString razao; // the company's name
    QString mes;   // the day's month, "MARÇO"
    qel::Money saldoAnterior;
    std::vector<LinhaCaixa> linhas;
    qel::Money credito;
    qel::Money debito;
    qel::Money saldoAtual;
    std::vector<TotalForma> formas;

    // The walk over rows already in date order: running balances from the
    // previous balance, the day's sums and the current balance. An empty day
    // keeps the previous balance as its current one.
    static CaixaDia calcular(const QDate &dia, qel::Money saldoAnterior, std::vector<LinhaCaixa> linhas,
                             std::vector<TotalForma> formas);
    // The day from the database, in the caller's transaction; `codConta`
    // ("99.999", or empty for all) narrows the rows. Rows of one day in the
    // order they were written (ID).
    static CaixaDia ler(fb::Transaction &transacao, const QDate &dia, const QString &codConta = {});

    // The current balance's colour: blue at 0 or more, red below.
    static bool saldoPositivo(qel::Money saldo) { return saldo >= qel::Money(); }

    // ---- the three statements, alone (the benchmark runs them raw)
    static qel::Money lerSaldoAnterior(fb::Transaction &transacao, const QDate &dia);
    static std::vector<LinhaCaixa> lerLinhas(fb::Transaction &transacao, const QDate &dia, const QString &codConta);
    static std::vector<TotalForma> lerFormas(fb::Transaction &transacao, const QDate &dia);
};

} // namespace financeiro

#pragma once
// The cash rows of the finance desk: a settlement posted to the cash book
// and the removal of a title's settlement rows when it is reopened. Always in
// the caller's transaction, so the title and its cash rows commit together;
// a refusal is a RecusaGravacao. The automatic rows of sales and orders are
// MovimentoFinanceiro's.
//
//   data::LancamentosCaixa::lancar(transacao, {data, "ALUGUEL", "01.002", 3, valor,
//                                              data::LancamentosCaixa::Titulo::Receber, 57});
//   data::LancamentosCaixa::excluirBaixas(transacao, data::LancamentosCaixa::Titulo::Receber, 57);
//
// A settlement row is manual (AUTOMATICO "N"). The account's TIPO_CONTA, read
// in the same transaction, decides the side: "R" a credit linked by
// ID_CONTA_RECEBER, any other a debit linked by ID_CONTA_PAGAR. A receipt
// goes only to an "R" account and a payment only to a "D" one, so every
// settlement row is linked to its title and its reopen removes it.

#include "data/RecusaGravacao.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace fb {
class Transaction;
}

namespace data {

inline constexpr char kMsgContaNaoEncontrada[] = "Plano de Contas não encontrado! Informe corretamente.";

class LancamentosCaixa {
public:
    // The kind of title a row settles; Nenhum: a row of no title.
    enum class Titulo { Nenhum, Receber, Pagar };

    struct Lancamento {
        QDate data;
        QString descricao;
        QString codConta; // COD_CONTA, "99.999"
        int codPagamento = 0;
        qel::Money valor;
        Titulo titulo = Titulo::Nenhum;
        int numero = 0; // the title's NR_DUPLICATA
    };

    struct Conta {
        int id = 0; // ID_PLANO_CONTA
        QString descricao;
        QString tipo; // TIPO_CONTA
    };

    // The TIPO_CONTA a title's settlement takes: "R" receipts, "D" payments;
    // empty for a row of no title (any type).
    static QString tipoDe(Titulo titulo);
    // The side an account's TIPO_CONTA gives a row: "R" a credit, any other a debit.
    static bool credito(const QString &tipoConta) { return tipoConta == QLatin1String("R"); }
    // The payment form's code at the front of "12 - DESCRIÇÃO": the text
    // before its first "-", trimmed; none when that is not a whole number.
    static std::optional<int> codigoPagamento(const QString &textoForma);

    // The account of the chart with the code; none when no row has it.
    static std::optional<Conta> conta(fb::Transaction &transacao, const QString &codConta);
    // Writes the row; its ID, filled by the database. Refused with
    // kMsgContaNaoEncontrada when the code names no account or one of the
    // other type than the title's.
    static int lancar(fb::Transaction &transacao, const Lancamento &lancamento);
    // Removes the rows of the title's settlements (a receivable's credits
    // linked by ID_CONTA_RECEBER, a payable's debits by ID_CONTA_PAGAR); how
    // many went.
    static int excluirBaixas(fb::Transaction &transacao, Titulo titulo, int numero);
};

} // namespace data

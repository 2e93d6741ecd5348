#pragma once
// The rules of a payment form and its instalment terms, without widgets: the
// check of a typed term, the terms a receivables form needs, the term lists
// the form reads, and the save of the form with its terms as one unit.
//
//   if (const QString aviso = formapagamento::conferirPrazo(diasValidos, dias, jurosValidos); !aviso.isEmpty())
//       qel::msg::plain(aviso);
//   formapagamento::gravar(*Dados, *Dados->ClientePrincipal, parcelas);   // Gravado, Corrigir, Fechar

#include "data/untDados.h"
#include "platform/format/Money.h"

#include <QString>
#include <QVariant>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Transaction;
}

namespace formapagamento {

inline constexpr char kMsgSemParcelas[] =
    "Para lançar no contas a receber, é necessário que exista parcelas! Tecle <ENTER>.";
inline constexpr char kMsgPrazoIncorreto[] = "Informe o prazo corretamente! Tecle <ENTER>.";

// A term typed for "Adicionar": the message that refuses it, empty when it is
// taken. Amounts that are no numbers say "Falha na gravação! ..."; days
// before the sale (negative) or beyond a whole number the column holds say
// kMsgPrazoIncorreto. Zero days, repeated days and any interest are taken.
QString conferirPrazo(bool diasValidos, qel::Money dias, bool jurosValidos);
// The days of a term as stored (the edit shows whole days).
int diasDe(qel::Money dias);

// A form posted to the receivables needs at least one term.
bool faltamParcelas(bool lancaConta, int parcelas);

// The form's term list: the columns it shows and the link to its form, in
// the order they were stored. Empty shape for a new form.
QString sqlParcelas();
QString sqlParcelasVazias();

// The term list refuses rows the user can always correct: the form stays
// open with the list (the data module still shows why).
void ligarTratadores(TDados &dados, ds::ClientDataSet &parcelas);

// The posted form row (current row of `forma`) and its terms in one unit of
// work: the row applied (a new key comes back from the insert), the form's
// stored terms deleted and every term of the list inserted in its order. A
// refusal anywhere leaves the database as it was and every row as typed.
data::Gravacao gravar(TDados &dados, ds::ClientDataSet &forma, ds::ClientDataSet &parcelas);

// In the delete's transaction: the terms of the form go with it.
void excluirParcelas(fb::Transaction &transacao, const QVariant &codigo);

} // namespace formapagamento

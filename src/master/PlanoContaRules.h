#pragma once
// The rules of an account of the chart, without widgets: the receipt or
// expense pair, the entry types and the blank code.
//
//   const planoconta::TipoConta par = planoconta::ajustarPar({receita, despesa}, /*naReceita*/ false);
//   planoconta::tipoLancamentoAceito("X")   // false: the edit is cleared

#include "kit/search/Entidades.h"
#include <QList>
#include <QString>

namespace planoconta {

// The two check boxes "Receita" and "Despesa", of which exactly one is
// checked.
struct TipoConta {
    bool receita = true;
    bool despesa = false;
    friend bool operator==(const TipoConta &, const TipoConta &) = default;
};

// After a key or a mouse button is released on one of the boxes, or when it
// loses the focus: a checked box clears the other, an unchecked one checks it.
TipoConta ajustarPar(TipoConta atual, bool naReceita);
// TIPO_CONTA: "R" for a receipt, "D" for an expense; empty when neither box
// is checked (the column keeps its value).
QString tipoContaDe(TipoConta tipo);
TipoConta tipoContaDe(const QString &coluna);

struct TipoLancamento {
    QString letra;
    QString legenda;
};
// The entry types the financial statements group by, in the form's order.
const QList<TipoLancamento> &tiposLancamento();
// Empty, or one of the letters (the edit makes it upper case).
bool tipoLancamentoAceito(const QString &texto);

// A masked account code with nothing typed: its trimmed text is the bare ".".
bool codigoEmBranco(const QString &texto);

} // namespace planoconta

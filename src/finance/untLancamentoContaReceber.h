#pragma once
// The receivable's editor "Contas a Receber": a title of a customer, entered,
// edited, deleted or settled (LancamentoTitulo.h).

#include "finance/LancamentoTitulo.h"

namespace financeiro {

class TfrmLancamentoContaReceber : public LancamentoTitulo {
    Q_OBJECT
public:
    explicit TfrmLancamentoContaReceber(QWidget *parent = nullptr);

    static TextosTitulo textosReceber();
};

} // namespace financeiro

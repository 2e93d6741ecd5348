#pragma once
// "Baixa de Contas a Pagar por Fornecedor" (ControleBaixaTitulos.h).

#include "finance/ControleBaixaTitulos.h"

namespace financeiro {

class TfrmControleBaixaContaPagarFornecedor : public ControleBaixaTitulos {
    Q_OBJECT
public:
    explicit TfrmControleBaixaContaPagarFornecedor(QWidget *parent = nullptr)
        : ControleBaixaTitulos(Lado::Pagar, parent)
    {
    }
};

} // namespace financeiro

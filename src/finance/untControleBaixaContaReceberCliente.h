#pragma once
// "Baixa de Contas a Receber por Cliente" (ControleBaixaTitulos.h).

#include "finance/ControleBaixaTitulos.h"

namespace financeiro {

class TfrmControleBaixaContaReceberCliente : public ControleBaixaTitulos {
    Q_OBJECT
public:
    explicit TfrmControleBaixaContaReceberCliente(QWidget *parent = nullptr)
        : ControleBaixaTitulos(Lado::Receber, parent)
    {
    }
};

} // namespace financeiro

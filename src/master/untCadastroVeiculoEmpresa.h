#pragma once
// TfrmCadastroVeiculoEmpresa: the shop's own vehicles, named by the service orders.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroVeiculoEmpresa : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroVeiculoEmpresa(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtDescricao;
};

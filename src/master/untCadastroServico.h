#pragma once
// TfrmCadastroServico: the services a service order charges for.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroServico : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroServico(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtDescricao;
    qel::UpperCaseEdit *edtReferencia;
};

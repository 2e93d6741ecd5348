#pragma once
// TfrmCadastroBanco: the shop's banks and accounts (the card operators name
// them). The key is not shown.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroBanco : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroBanco(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtNomeBanco;
    qel::UpperCaseEdit *edtAgencia;
    qel::UpperCaseEdit *edtNumConta;
    qel::UpperCaseEdit *edtGerente;
    qel::MaskEdit *mskedtTelGerente;
};

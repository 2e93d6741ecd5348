#pragma once
// TfrmCadastroGrupo: the product groups, with their ICMS rate and department.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroGrupo : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroGrupo(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtDescricao;
    qel::CurrencyEdit *crrncyedtIcms;
    QLineEdit *edtDepartamento;
};

#pragma once
// TfrmCadastroFuncionario: the employees, who are also the salesmen of the
// customers and of closed sales, with their working hours and commission.
// An hour left blank keeps what the row holds.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroFuncionario : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroFuncionario(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtNome;
    qel::UpperCaseEdit *edtCtps;
    qel::UpperCaseEdit *edtFuncao;
    qel::MaskEdit *mskedtHoraEntrada;
    qel::MaskEdit *mskedtHoraIniIntervalo;
    qel::MaskEdit *mskedtHoraFimIntervalo;
    qel::MaskEdit *mskedtHoraSaida;
    qel::CurrencyEdit *crrncyedtComissao;
};

#pragma once
// TfrmCadastroOperadoraCartao: the card operators, their fee, their term and
// the bank they pay into. The bank is chosen or typed by its name; the
// browser lists only operators with a bank, so a new operator, or one without
// a bank, needs an existing one.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroOperadoraCartao : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroOperadoraCartao(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtNome;
    qel::CurrencyEdit *crrncyedtTaxa;
    qel::CurrencyEdit *crrncyedtPrazo;
    QComboBox *cmbbxBanco;

protected:
    bool conferir() override;
};

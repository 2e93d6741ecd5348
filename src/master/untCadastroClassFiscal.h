#pragma once
// TfrmCadastroClassFiscal: the fiscal classes of the stock documents. The
// user types the code in the mask "9.999" (stored with its point); a code
// that is only the point counts as empty.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroClassFiscal : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroClassFiscal(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtNatureza;
};

#pragma once
// TfrmCadastroPecaAvulsa: the services outside providers do for the service
// orders ("Serviços de Terceiros").

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroPecaAvulsa : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroPecaAvulsa(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtDescricao;
    qel::UpperCaseEdit *edtReferencia;
};

#pragma once
// TfrmCadastroUnidade: the units of measure of the products. The user types
// the code (up to three characters, upper case); it stays editable on
// "Alterar", but a code products use is not changed.

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroUnidade : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroUnidade(QWidget *parent = nullptr);
};

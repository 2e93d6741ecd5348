#pragma once
// TfrmRelatorioCliente: parameters of the customer listing.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;
class QLineEdit;

class TfrmRelatorioCliente : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCliente(QWidget *parent = nullptr);

    // Leaving the code: the customer by code, else by CPF or CNPJ; found,
    // its code replaces the text and its name shows.
    bool cmbedtCodigoClienteExit();

    relatorios::CampoCodigo *cmbedtCodigoCliente;
    QButtonGroup *rdgrpExibirTudo;
    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibirSomente;
    QLineEdit *edtNomeCidade;

protected:
    void imprimir() override;
};

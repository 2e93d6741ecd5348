/*
 * Declares a stock inventory form whose filter fields are public pointers set in the constructor;
 * the check box only steers the initial date and is not sent to the report.
 */
#pragma once
// TfrmRelatorioInventarioEstoqueProduto: parameters of the stock inventory.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioInventarioEstoqueProduto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioInventarioEstoqueProduto(QWidget *parent = nullptr);

    QCheckBox *chckbxDesdeInicio;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QButtonGroup *rdgrpOrdem;
    QLineEdit *edtTipo;

protected:
    void imprimir() override;
};

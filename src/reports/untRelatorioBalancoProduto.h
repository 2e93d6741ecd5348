#pragma once
// TfrmRelatorioBalancoProduto: parameters of the product balance and of the
// list below the minimum stock.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioBalancoProduto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioBalancoProduto(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpAgrupar;
    QCheckBox *chckbxDetalhado;
    QCheckBox *chckbxEstoquePositivo;
    QPushButton *BitBtn1;

protected:
    void imprimir() override;

private:
    void abaixoMinimo();
};

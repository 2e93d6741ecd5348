#pragma once
// TfrmRelatorioOrcamentoProduto: parameters of the sales per product.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioOrcamentoProduto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamentoProduto(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoProduto;
    QButtonGroup *rdgrpStatus;

protected:
    void imprimir() override;
};

#pragma once
// TfrmRelatorioOrcamentoCliente: parameters of the sales per customer.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioOrcamentoCliente : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamentoCliente(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoCliente;
    relatorios::CampoCodigo *cmbedtCodigoPagamento;
    QButtonGroup *rdgrpAgrupar;
    QButtonGroup *rdgrpStatus;

protected:
    void imprimir() override;
};

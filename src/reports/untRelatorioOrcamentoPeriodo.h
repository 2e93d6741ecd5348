#pragma once
// TfrmRelatorioOrcamentoPeriodo: parameters of the sales of a period.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioOrcamentoPeriodo : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamentoPeriodo(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoCliente;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    QButtonGroup *rdgrpAgrupar;
    QButtonGroup *rdgrpStatus;

protected:
    void imprimir() override;
};

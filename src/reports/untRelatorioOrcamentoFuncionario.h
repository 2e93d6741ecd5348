#pragma once
// TfrmRelatorioOrcamentoFuncionario: parameters of the sales per user.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioOrcamentoFuncionario : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamentoFuncionario(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFuncionario;
    QButtonGroup *rdgrpStatus;

protected:
    void imprimir() override;
};

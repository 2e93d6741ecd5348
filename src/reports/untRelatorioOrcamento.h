#pragma once
// TfrmRelatorioOrcamento: the period of the quotes report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioOrcamento : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioOrcamento(QWidget *parent = nullptr);

protected:
    void imprimir() override;
    void showEvent(QShowEvent *event) override;
};

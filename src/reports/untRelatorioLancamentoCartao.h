/*
 * Declares a card entries form with three lists and a sort group, overriding showEvent to renew
 * the dates and imprimir to start the report.
 */
#pragma once
// TfrmRelatorioLancamentoCartao: parameters of the card entries report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioLancamentoCartao : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioLancamentoCartao(QWidget *parent = nullptr);

    QComboBox *cmbbxOperadora;
    QComboBox *cmbbxExibir;
    QButtonGroup *rdgrpOrdem;
    QComboBox *cmbbxExibirValor;

protected:
    void imprimir() override;
    void showEvent(QShowEvent *event) override;
};

/*
 * Declares the cash report form, whose public pointers are set by the constructor and read again
 * when imprimir gathers the filters.
 */
#pragma once
// TfrmRelatorioCaixa: parameters of the cash book report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioCaixa : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCaixa(QWidget *parent = nullptr);

    QCheckBox *chckbxAgrupar;
    relatorios::CampoCodigo *cmbedtCodigoConta;
    QButtonGroup *rdgrpExibirCaixa;

protected:
    void imprimir() override;
};

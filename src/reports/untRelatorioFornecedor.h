/*
 * Declares a supplier listing form that keeps pointers to its code field and two option groups, so
 * that imprimir can read them.
 */
#pragma once
// TfrmRelatorioFornecedor: parameters of the supplier listing.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;

class TfrmRelatorioFornecedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioFornecedor(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    QButtonGroup *rdgrpExibirTudo;
    QButtonGroup *rdgrpOrdem;

protected:
    void imprimir() override;
};

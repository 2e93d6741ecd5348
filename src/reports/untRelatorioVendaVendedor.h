/*
 * Declares the commission's parameter form, with the salesman's code field as its own public input
 * pointer.
 */
#pragma once
// TfrmRelatorioVendaVendedor: parameters of the salesman's commission.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioVendaVendedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioVendaVendedor(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFuncionario;

protected:
    void imprimir() override;
};

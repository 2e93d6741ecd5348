/*
 * Declares an invoice parameter form whose fields are filled in by the constructor and read back
 * when imprimir, the base class's override, runs.
 */
#pragma once
// TfrmRelatorioFatura: parameters of the invoice report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioFatura : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioFatura(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoCliente;
    QButtonGroup *rdgrpExibir;
    QButtonGroup *rdgrpFiltrarPor;

protected:
    void imprimir() override;
};

/*
 * Declares the purchases form; the pointers to its edits and option groups are filled by the
 * constructor, and imprimir reads them once the period and codes pass.
 */
#pragma once
// TfrmRelatorioCompraPeriodo: parameters of the purchases of a period.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioCompraPeriodo : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCompraPeriodo(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigo;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    QButtonGroup *rdgrpAgrupar;
    QButtonGroup *rdgrpExibir;
    QButtonGroup *rdgrpTipo;

protected:
    void imprimir() override;
};

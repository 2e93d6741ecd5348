/*
 * Declares the purchases by supplier form, which keeps pointers to the period box and the year box
 * so that one can be enabled while the other is disabled.
 */
#pragma once
// TfrmRelatorioCompraPorFornecedor: parameters of "Compras por Fornecedor".

#include "kit/impressao/RelatorioBase.h"

// Pointers need no more than these names; the source file includes the full Qt classes.
class QButtonGroup;
class QGroupBox;
class QSpinBox;

class TfrmRelatorioCompraPorFornecedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioCompraPorFornecedor(QWidget *parent = nullptr);

    QButtonGroup *rdgrpTipo;
    QGroupBox *grpbxPeriodo;
    QGroupBox *grpbxAno;
    QSpinBox *rxspnedtAno;
    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QButtonGroup *rdgrpExibir;
    QButtonGroup *rdgrpTipoLancamento;

protected:
    void imprimir() override;
    void showEvent(QShowEvent *event) override;

private:
    void tipoMudou();
};

#pragma once
// TfrmRelatorioTotalEstatistico: parameters of "Totais e Estatísticas" and
// of the cost of the sold quantities.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;
class QLineEdit;

class TfrmRelatorioTotalEstatistico : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioTotalEstatistico(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QButtonGroup *rdgrpTipoLancamento;
    QLineEdit *edtTipo;
    QPushButton *btbtnCustoEstoque;

protected:
    void imprimir() override;

private:
    void imprimirCusto();
};

#pragma once
// TfrmRelatorioMovimentacaoFornecedor: parameters of "Movimentação por Fornecedor".

#include "kit/impressao/RelatorioBase.h"

class QLineEdit;

class TfrmRelatorioMovimentacaoFornecedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioMovimentacaoFornecedor(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    QLineEdit *edtTipo;

protected:
    void imprimir() override;
};

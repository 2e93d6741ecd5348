/*
 * Declares a profit form that adds three code fields to the period kept by the base class, all of
 * them set in the constructor and read by imprimir.
 */
#pragma once
// TfrmRelatorioLucroProdutoFornecedor: parameters of the profit by product and supplier.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioLucroProdutoFornecedor : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioLucroProdutoFornecedor(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;

protected:
    void imprimir() override;
};

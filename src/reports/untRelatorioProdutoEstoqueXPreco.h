/*
 * Declares a parameter form on the shared report base, with its order, display and group inputs
 * public and its print step protected.
 */
#pragma once
// TfrmRelatorioProdutoEstoqueXPreco: parameters of the price and stock listing.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioProdutoEstoqueXPreco : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutoEstoqueXPreco(QWidget *parent = nullptr);

    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibirSomente;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;

protected:
    void imprimir() override;
};

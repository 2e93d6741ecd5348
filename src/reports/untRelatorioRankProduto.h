/*
 * Declares the rank's parameter form, which keeps pointers to its group, quantity and type inputs
 * so that imprimir can read them.
 */
#pragma once
// TfrmRelatorioRankProduto: parameters of the product rank.

#include "kit/impressao/RelatorioBase.h"

class QLineEdit;
namespace qel {
class CurrencyEdit;
}

class TfrmRelatorioRankProduto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioRankProduto(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    qel::CurrencyEdit *crrncedtQuantidade;
    QLineEdit *edtTipo;

protected:
    void imprimir() override;
};

#pragma once
// TfrmRemoveItemVenda ("Remover Itens", F6 at the counter): takes lines or
// part of a line's quantity back by product code or bar code, so a cashier
// can take an item back by scanning it again. Works on the counter's
// SessaoVenda and recomputes its totals after each removal (itemRemovido
// lets the counter show them at once); Esc closes it.

#include "platform/widgets/QelForm.h"

class QLineEdit;
class QPushButton;

namespace qel {
class CurrencyEdit;
}
namespace vendas {
class SessaoVenda;
}

class TfrmRemoveItemVenda : public qel::QelForm {
    Q_OBJECT
public:
    TfrmRemoveItemVenda(vendas::SessaoVenda &sessao, QWidget *parent = nullptr);

    // A line was located for the typed code.
    bool ItemLocalizado = false;

    QLineEdit *edtProduto;
    qel::CurrencyEdit *crrncedtQuantidade;
    QPushButton *btbtnRemover;

    void edtProdutoExit();
    void btbtnRemoverClick();

signals:
    void itemRemovido();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void proximo();
    void removido();

    vendas::SessaoVenda &m_sessao;
};

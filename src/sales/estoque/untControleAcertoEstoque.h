#pragma once
// TfrmControleAcertoEstoque: adds a signed correction to a product's
// accounting balance (mode "1", the preset), physical balance ("2") or both
// ("3"), chosen with Ctrl+1/2/3 and shown by the colour of a bar; the mode
// stays until the form closes. Written from the values read at the look-up
// (vendas::SaldoProduto).

#include "platform/widgets/QelForm.h"
#include "sales/estoque/SaldoProduto.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qel {
class CurrencyEdit;
class SearchEdit;
} // namespace qel

class TfrmControleAcertoEstoque : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleAcertoEstoque(QWidget *parent = nullptr);
    ~TfrmControleAcertoEstoque() override;

    QString Modo() const { return QString::number(int(m_modo)); }
    void DefinirModo(vendas::ModoAcerto modo); // Ctrl+1, Ctrl+2, Ctrl+3
    QColor corDaBarra() const;

    void ConsultarProduto();
    void Salvar();

    QGroupBox *grpbxProduto;
    qel::SearchEdit *cmbedtCodigoProdutoSaida;
    QLineEdit *edtDescricaoProdutoSaida;
    qel::CurrencyEdit *crrncedtQuantidadeSaida;
    QFrame *shpCor;
    QPushButton *btbtnSalvar;
    QPushButton *btbtnFechar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    vendas::SaldoProduto m_produto;
    vendas::ModoAcerto m_modo = vendas::ModoAcerto::Contabil;
};

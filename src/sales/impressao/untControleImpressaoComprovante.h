#pragma once
// TfrmControleImpressaoComprovante: "Controle de Impressão de Comprovante",
// the entry form of the container-return voucher. Sale mode: a number in
// "Nº Orçamento" loads the sale's voucher products and buyer (the voucher
// reads them again when printed); free mode: the buyer is typed and the
// products added by hand. "&Imprimir" stores the invoice and prescription
// numbers on the sale, prints, and empties the form.

#include "platform/widgets/QelForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ds {
class ClientDataSet;
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
class MaskEdit;
class SearchEdit;
}

class TfrmControleImpressaoComprovante : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleImpressaoComprovante(QWidget *parent = nullptr);
    ~TfrmControleImpressaoComprovante() override;

    // Set by the opener before the form is shown (the closing of a sale);
    // the sale is loaded when the focus leaves the number box.
    QString NumeroVenda;

    void CarregarVenda(const QString &numero);
    void CarregarCliente();
    void IniciarItens();
    void Adicionar();
    void Imprimir();
    void Cancelar();
    void CarregarProduto();
    void ExcluirItem();

    ds::ClientDataSet &clntdtstItens() { return *m_itens; }

    qel::SearchEdit *edtNumeroVenda;
    QLineEdit *edtDataEmissao;
    QLineEdit *edtNotaFiscal;
    QLineEdit *edtReceita;
    QLineEdit *edtNome;
    QLineEdit *edtLogradouro;
    QLineEdit *edtBairro;
    qel::MaskEdit *edtCep;
    QComboBox *cmbEstado;
    QLineEdit *edtCidade;
    QLineEdit *edtInscricao;
    qel::SearchEdit *edtCodigo;
    QLineEdit *edtDescricao;
    qel::CurrencyEdit *edtQuantidade;
    QPushButton *btnAdicionar;
    qel::DataGrid *dbgrdItens;
    QPushButton *btnImprimir;
    QPushButton *btnCancelar;
    QPushButton *btnFechar;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pesquisarVenda();
    void pesquisarProduto();
    void abrirItens(const QVariant &numero);

    bool abrirVenda(const QString &numero);

    std::unique_ptr<ds::ClientDataSet> m_itens;
    // The sale's numbers as loaded: "&Imprimir" writes over these only, so a
    // change another workstation made meanwhile is refused, not overwritten.
    std::unique_ptr<ds::ClientDataSet> m_venda;
    ds::TableModel *m_modelo = nullptr;
    QString m_embalagem, m_lavavel; // of the product last looked up
};

#pragma once
// TfrmControleTransferenciaEstoque: takes a quantity out of one product and
// puts a quantity (which may differ: another unit) into another, in both
// balances (mode "N") or the physical one only (mode "S", Ctrl+E). Both
// products are written in one transaction from the values read at their
// look-ups (vendas::SaldoProduto); no movement row is left.

#include "platform/widgets/QelForm.h"
#include "sales/estoque/SaldoProduto.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qel {
class CurrencyEdit;
class SearchEdit;
} // namespace qel

class TfrmControleTransferenciaEstoque : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleTransferenciaEstoque(QWidget *parent = nullptr);
    ~TfrmControleTransferenciaEstoque() override;

    // "N" both balances, "S" the physical one only.
    QString Modo() const { return m_modo == vendas::ModoTransferencia::Ambos ? QStringLiteral("N") : QStringLiteral("S"); }
    void AlternarModo(); // Ctrl+E

    void ConsultarSaida();
    void ConsultarEntrada();
    void AtualizarPrevia();
    void Salvar();
    // Attempts the last transfer's save made.
    int tentativasUltimaGravacao() const { return m_tentativas; }

    QGroupBox *grpbxSaida;
    qel::SearchEdit *cmbedtCodigoProdutoSaida;
    QLineEdit *edtDescricaoProdutoSaida;
    qel::CurrencyEdit *crrncedtQuantidadeSaida;
    qel::CurrencyEdit *crrncedtEstoqueAtualSaida;
    qel::CurrencyEdit *crrncedtEstoqueNovoSaida;
    QGroupBox *grpbxEntrada;
    qel::SearchEdit *cmbedtCodigoProdutoEntrada;
    QLineEdit *edtDescricaoProdutoEntrada;
    qel::CurrencyEdit *crrncedtEstoqueAtualEntrada;
    qel::CurrencyEdit *crrncedtEstoqueNovoEntrada;
    qel::CurrencyEdit *crrncedtQuantidadeEntrada;
    QPushButton *btbtnSalvar;
    QPushButton *btbtnFechar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool consultar(vendas::SaldoProduto &produto, qel::SearchEdit *codigo, QLineEdit *descricao);
    void pesquisar(qel::SearchEdit *codigo);
    void limpar();
    void corDaSaida();

    vendas::SaldoProduto m_saida;
    vendas::SaldoProduto m_entrada;
    vendas::ModoTransferencia m_modo = vendas::ModoTransferencia::Ambos;
    int m_tentativas = 0;
};

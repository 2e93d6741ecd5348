#pragma once
// TfrmControleOrcamento: "Controle de Orçamento", stand-alone quotes and
// orders for a customer typed freely. The items, totals and saving live in
// vendas::OrcamentoAvulso; a stored document is printed at once through
// TfrmReportImprimeOrcamento. F3 Novo, F4 Cancelar, F5 Salvar, F8 Localizar;
// F10 closes the form in any state (unsaved work is dropped).

#include "kit/documento/FormularioDocumento.h"
#include "sales/orcamento/OrcamentoAvulso.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qel {
class CurrencyEdit;
class DateEdit;
class SearchEdit;
} // namespace qel

namespace documento {
class InclusaoItens;
class GradeItens;
class ListaSuspensa;
class ModeloItens;
} // namespace documento

namespace vendas {
} // namespace vendas

class TfrmControleOrcamento : public documento::FormularioDocumento {
    Q_OBJECT
public:
    explicit TfrmControleOrcamento(QWidget *parent = nullptr);
    ~TfrmControleOrcamento() override;

    const vendas::OrcamentoAvulso &orcamento() const { return m_orcamento; }

    // Loads the document with that number (text); false, with the message,
    // and the idle state when it is not there.
    bool CarregarOrcamento(const QString &numero);
    // Header and items in one transaction; true when stored ("Nº Controle"
    // then holds the number).
    bool GravarOrcamento();

    void Novo() override;
    void Salvar() override;
    void Localizar() override;
    void Excluir() override;
    void Cancelar() override;
    void Adicionar();
    void ConsultarCodigo();
    void ConsultarDescricao();
    void PesquisarProduto();
    // "Valor Total" of the item from price, quantity and measures.
    void AtualizarTotalItem();
    void ExcluirItem(int linha) override;
    // "Total de Produtos" and "Valor Total :" from the list and the discount.
    void RecalcularTotais() override;
    // Enter on "Descrição": the item's description in the editor panel; Esc
    // there writes it back.
    void EditarDescricao(int linha);
    void FecharEditorDescricao();

    QWidget *pnlCabecalho;
    QLineEdit *edtNumero;
    qel::DateEdit *dtedtData;
    QGroupBox *rdgrpTipo;
    QRadioButton *rdbtnPedido;
    QRadioButton *rdbtnOrcamento;
    QLineEdit *edtCliente;
    QLineEdit *edtEndereco;
    QLineEdit *edtTelefone;
    QLineEdit *edtCelular;
    QLineEdit *edtInscricao;
    QLineEdit *edtCNPJ;
    QPlainTextEdit *mmMensagemOrcamento;
    QGroupBox *pnlProduto;
    qel::SearchEdit *cmbedtCodigoProduto;
    documento::ListaSuspensa *cmbbxProduto;
    qel::CurrencyEdit *crrncedtPrecoProduto;
    qel::CurrencyEdit *crrncedtQuantidade;
    qel::CurrencyEdit *crrncedtMedida1;
    qel::CurrencyEdit *crrncedtMedida2;
    QPlainTextEdit *edtDescricao;
    qel::CurrencyEdit *crrncedtValorTotal;
    QPushButton *btbtnAdiciona;
    QWidget *pnlDados;
    documento::GradeItens *dbgrdItens;
    qel::CurrencyEdit *crrncedtTotalProduto;
    QGroupBox *pnlDescricao;
    QPlainTextEdit *DBMemoEditor;
    QWidget *pnlValor;
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtTotalOrcamento;

protected:
    bool canClose() override;
    bool functionKeyPressed(int key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarGrade();
    void limparItem();
    // A product found: price and focus on the quantity; false when none.
    bool mostrarProduto(const std::optional<vendas::ProdutoOrcamento> &produto, bool porDescricao);
    void limparCampos();
    void imprimir(const QString &numero);

    vendas::OrcamentoAvulso m_orcamento;
    documento::ModeloItens *m_modelo = nullptr;
    documento::InclusaoItens *m_entrada = nullptr;
    int m_linhaEditada = -1;
    bool m_fecharPorF10 = false;
};

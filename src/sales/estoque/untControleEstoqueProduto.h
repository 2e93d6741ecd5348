#pragma once
// TfrmControleEstoqueProduto: stock entry and exit documents (header
// ESTOQUE_PRODUTO, items ITEM_ESTOQUE_PRODUTO). The form only writes rows; the
// balances move by the database's triggers. The list, its totals and the
// saving live in vendas::LancamentoEstoque; the form reads the controls and
// shows the result.

#include "kit/cadastro/LargurasColunas.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/FormularioDocumento.h"
#include "sales/estoque/LancamentoEstoque.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace qel {
class CurrencyEdit;
class DateEdit;
class SearchEdit;
} // namespace qel

namespace documento {
class InclusaoItens;
class GradeItens;
class ModeloItens;
} // namespace documento

namespace vendas {
} // namespace vendas

class TfrmControleEstoqueProduto : public documento::FormularioDocumento {
    Q_OBJECT
public:
    explicit TfrmControleEstoqueProduto(QWidget *parent = nullptr);
    ~TfrmControleEstoqueProduto() override;

    const vendas::LancamentoEstoque &lancamento() const { return m_lancamento; }

    // Loads the document with that key (text); false and the idle state when
    // it is not there.
    bool CarregaLancamento(const QString &chave);
    // Header and items in one transaction; true when stored.
    bool GravaLancamento();

    // What the buttons and the leaving of the code edits do.
    void Novo() override;
    void Salvar() override;
    void Localizar() override;
    void Excluir() override;
    void Cancelar() override;
    void Adicionar();
    void ConsultarFornecedor();
    void ConsultarProduto();
    void PesquisarFornecedor();
    void PesquisarProduto();

    QWidget *pnlCabecalho;
    QLineEdit *edtNumero;
    qel::DateEdit *dtedtDataLancamento;
    qel::SearchEdit *cmbedtCodigoFornecedor;
    QLineEdit *edtNomeFornecedor;
    QLineEdit *edtObservacao;
    QGroupBox *rdgrpTipoLancamento;
    QRadioButton *rdbtnEntrada;
    QRadioButton *rdbtnSaida;
    QComboBox *cmbbxNatureza;

    QGroupBox *grpbxInclusao;
    qel::SearchEdit *cmbedtCodigoProduto;
    QLineEdit *edtDescricaoProduto;
    qel::CurrencyEdit *crrncedtQuantidade;
    qel::CurrencyEdit *crrncedtValorUnitario;
    QCheckBox *chckbxNF;
    QPushButton *btbtnAdicionar;

    QWidget *pnlItens;
    documento::GradeItens *dbgrdItens;
    qel::CurrencyEdit *crrncedtQuantidadeProduto;
    qel::CurrencyEdit *crrncedtTotal;
    QComboBox *cmbbxFormaPagamento;

private:
    void montarGrade();
    void preencherListas();
    void limparProduto();
    // Fields back as typed into the header the save writes.
    vendas::CabecalhoEstoque cabecalhoDigitado() const;
    QString codigoNatureza() const;
    QVariant codigoPagamento() const;

    cadastro::LargurasColunas m_larguras; // ESTOQUE_PRODUTO
    vendas::LancamentoEstoque m_lancamento;
    documento::ModeloItens *m_modelo = nullptr;
    documento::InclusaoItens *m_entrada = nullptr;
    std::optional<documento::ProdutoConsultado> m_produto; // the last product look-up
};

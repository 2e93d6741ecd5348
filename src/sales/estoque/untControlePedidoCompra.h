#pragma once
// TfrmControlePedidoCompra: purchase orders, each item with the supplier it
// is ordered from. The list, its totals and the saving live in
// vendas::PedidoCompra; the supplier names and product descriptions are
// in-memory drop-downs (documento::ListaSuspensa) refilled when the form goes idle.

#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/FormularioDocumento.h"
#include "sales/estoque/PedidoCompra.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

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

class TfrmControlePedidoCompra : public documento::FormularioDocumento {
    Q_OBJECT
public:
    explicit TfrmControlePedidoCompra(QWidget *parent = nullptr);
    ~TfrmControlePedidoCompra() override;

    const vendas::PedidoCompra &pedido() const { return m_pedido; }

    // Loads the order with that number (text); false and the idle state
    // when it is not there.
    bool CarregaPedido(const QString &numero);
    // Header and items in one transaction; true when stored.
    bool GravaPedido();

    void Novo() override;
    void Salvar() override;
    void Localizar() override;
    void Excluir() override;
    void Cancelar() override;
    void Adicionar();
    void ConsultarCodigo();
    void ConsultarDescricao();
    void PesquisarProduto();

    QWidget *pnlCabecalho;
    QLineEdit *edtNumeroPedido;
    qel::DateEdit *dtedtDataEmissao;
    QGroupBox *grpbxFornecedor;
    documento::ListaSuspensa *cmbbxNomeFornecedor;
    QGroupBox *grpbxInclusao;
    qel::SearchEdit *cmbedtCodigoProduto;
    documento::ListaSuspensa *cmbbxDescricaoProduto;
    qel::CurrencyEdit *crrncedtValorUnitario;
    qel::CurrencyEdit *crrncedtQuantidade;
    QPushButton *btbtnAdicionar;
    QWidget *pnlItens;
    documento::GradeItens *dbgrdDados;
    qel::CurrencyEdit *crrncedtQtdGeral;
    qel::CurrencyEdit *crrncedtTotalGeral;

private:
    void montarGrade();
    void limparProduto();
    void mostrarProduto(const documento::ProdutoConsultado &produto);

    vendas::PedidoCompra m_pedido;
    documento::ModeloItens *m_modelo = nullptr;
    documento::InclusaoItens *m_entrada = nullptr;
    std::optional<documento::ProdutoConsultado> m_produto; // the last product look-up
};

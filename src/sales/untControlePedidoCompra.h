#pragma once
// TfrmControlePedidoCompra: purchase orders, each item with the supplier it
// is ordered from. The list, its totals and the saving live in
// vendas::PedidoCompra; the supplier names and product descriptions are
// in-memory drop-downs (vendas::ListaSuspensa) refilled when the form goes idle.

#include "platform/widgets/QelForm.h"
#include "sales/ConsultasEstoque.h"
#include "sales/PedidoCompra.h"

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

namespace vendas {
class GradeItens;
class ListaSuspensa;
class ModeloItens;
} // namespace vendas

class TfrmControlePedidoCompra : public qel::QelForm {
    Q_OBJECT
public:
    enum class Estado { Ocioso, Novo, Carregado };

    explicit TfrmControlePedidoCompra(QWidget *parent = nullptr);
    ~TfrmControlePedidoCompra() override;

    Estado estado() const { return m_estado; }
    const vendas::PedidoCompra &pedido() const { return m_pedido; }

    // Loads the order with that number (text); false and the idle state
    // when it is not there.
    bool CarregaPedido(const QString &numero);
    // Header and items in one transaction; true when stored.
    bool GravaPedido();

    void Novo();
    void Salvar();
    void Localizar();
    void Excluir();
    void Cancelar();
    void Adicionar();
    void ConsultarCodigo();
    void ConsultarDescricao();
    void PesquisarProduto();
    void ExcluirItem(int linha);
    // "Qtd. Geral" and "Total Geral" from the list (leaving the grid).
    void RecalcularTotais();

    QWidget *pnlCabecalho;
    QLineEdit *edtNumeroPedido;
    qel::DateEdit *dtedtDataEmissao;
    QGroupBox *grpbxFornecedor;
    vendas::ListaSuspensa *cmbbxNomeFornecedor;
    QGroupBox *grpbxInclusao;
    qel::SearchEdit *cmbedtCodigoProduto;
    vendas::ListaSuspensa *cmbbxDescricaoProduto;
    qel::CurrencyEdit *crrncedtValorUnitario;
    qel::CurrencyEdit *crrncedtQuantidade;
    QPushButton *btbtnAdicionar;
    QWidget *pnlItens;
    vendas::GradeItens *dbgrdDados;
    qel::CurrencyEdit *crrncedtQtdGeral;
    qel::CurrencyEdit *crrncedtTotalGeral;

    QPushButton *btbtnNovo;
    QPushButton *btbtnSalvar;
    QPushButton *btbtnLocalizar;
    QPushButton *btbtnExcluir;
    QPushButton *btbtnCancelar;
    QPushButton *btbtnFechar;

protected:
    bool canClose() override;

private:
    void montarGrade();
    void habilitarAreas(bool habilitar);
    void limparProduto();
    void mostrarProduto(const vendas::ProdutoConsultado &produto);
    void fecharPorErro();

    vendas::PedidoCompra m_pedido;
    vendas::ModeloItens *m_modelo = nullptr;
    std::optional<vendas::ProdutoConsultado> m_produto; // the last product look-up
    Estado m_estado = Estado::Ocioso;
    bool m_podeFechar = false;
};

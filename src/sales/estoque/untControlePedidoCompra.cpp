/*
 * Runs the screen on which purchase orders are typed, stored, printed, found again and deleted.
 * The order and its items live in m_pedido, and the grid edits that list directly. A product is
 * looked up by code or by description, kept in m_produto, and turned into a row by Adicionar
 * together with the supplier named at that moment, so the supplier belongs to the item and not to
 * the order. Salvar stores first, then offers to print, and ends in Cancelar, which is also the
 * state the constructor leaves.
 */
#include "sales/estoque/untControlePedidoCompra.h"

#include "data/untDados.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/InclusaoItens.h"
#include "kit/documento/ListaSuspensa.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/estoque/untReportPedidoCompra.h"
#include "util/untBiblioteca.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using qel::Money;
using documento::nomeado;
using documento::rotulado;

namespace {

// Three decimals, the same precision montarGrade keeps for an edited quantity.
constexpr char kQuantidade[] = ",0.000";
constexpr char kMoeda[] = "R$ ,0.00";

QString texto(const char *literal)
{
    return QString::fromUtf8(literal);
}

} // namespace

TfrmControlePedidoCompra::TfrmControlePedidoCompra(QWidget *parent)
    : documento::FormularioDocumento("frmControlePedidoCompra", QStringLiteral("Emissão de Pedido de Compra"), parent)
    , m_pedido(*Dados)
{
    pnlCabecalho = nomeado(new QGroupBox(this), "pnlCabecalho");
    edtNumeroPedido = nomeado(new QLineEdit(pnlCabecalho), "edtNumeroPedido");
    // The number is not typed: it is shown by GravaPedido after the order is stored, or by
    // CarregaPedido when one is opened.
    edtNumeroPedido->setReadOnly(true);
    edtNumeroPedido->setFocusPolicy(Qt::NoFocus);
    dtedtDataEmissao = nomeado(new qel::DateEdit(pnlCabecalho), "dtedtDataEmissao");
    auto *cabecalho = new QHBoxLayout(pnlCabecalho);
    cabecalho->addWidget(rotulado(QStringLiteral("Nº Pedido"), edtNumeroPedido, pnlCabecalho));
    cabecalho->addWidget(rotulado(QStringLiteral("Data Emissão"), dtedtDataEmissao, pnlCabecalho));
    cabecalho->addStretch(1);

    grpbxFornecedor = nomeado(new QGroupBox(this), "grpbxFornecedor");
    cmbbxNomeFornecedor = nomeado(new documento::ListaSuspensa(grpbxFornecedor), "cmbbxNomeFornecedor");
    // The same limit cuts the supplier's name when Adicionar copies it into an item.
    cmbbxNomeFornecedor->lineEdit()->setMaxLength(vendas::kTamanhoNomeFornecedorPedido);
    auto *fornecedor = new QHBoxLayout(grpbxFornecedor);
    fornecedor->addWidget(rotulado(QStringLiteral("Nome do Fornecedor"), cmbbxNomeFornecedor, grpbxFornecedor), 1);

    grpbxInclusao = nomeado(new QGroupBox(QStringLiteral("Inclusão de produtos"), this), "grpbxInclusao");
    cmbedtCodigoProduto = nomeado(new qel::SearchEdit(grpbxInclusao), "cmbedtCodigoProduto");
    cmbedtCodigoProduto->setMaxLength(documento::kTamanhoCodigoProduto);
    cmbbxDescricaoProduto = nomeado(new documento::ListaSuspensa(grpbxInclusao), "cmbbxDescricaoProduto");
    cmbbxDescricaoProduto->lineEdit()->setMaxLength(60);
    crrncedtValorUnitario = nomeado(new qel::CurrencyEdit(grpbxInclusao), "crrncedtValorUnitario");
    crrncedtValorUnitario->setDisplayFormat(QLatin1String(kMoeda));
    crrncedtQuantidade = nomeado(new qel::CurrencyEdit(grpbxInclusao), "crrncedtQuantidade");
    crrncedtQuantidade->setDisplayFormat(QLatin1String(kQuantidade));
    btbtnAdicionar = nomeado(new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), grpbxInclusao),
                             "btbtnAdicionar");
    // Keeps Enter in another field from pressing this button through Qt's auto-default handling in
    // dialogs.
    btbtnAdicionar->setAutoDefault(false);
    auto *inclusao = new QGridLayout(grpbxInclusao);
    inclusao->addWidget(rotulado(QStringLiteral("Código"), cmbedtCodigoProduto, grpbxInclusao), 0, 0);
    inclusao->addWidget(rotulado(QStringLiteral("Descrição do produto"), cmbbxDescricaoProduto, grpbxInclusao), 0, 1);
    inclusao->addWidget(rotulado(QStringLiteral("Pr. Custo"), crrncedtValorUnitario, grpbxInclusao), 0, 2);
    inclusao->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantidade, grpbxInclusao), 0, 3);
    inclusao->addWidget(btbtnAdicionar, 0, 4, Qt::AlignBottom);
    inclusao->setColumnStretch(1, 1);

    pnlItens = nomeado(new QWidget(this), "pnlItens");
    dbgrdDados = nomeado(new documento::GradeItens(pnlItens), "dbgrdDados");
    crrncedtQtdGeral = nomeado(new qel::CurrencyEdit(pnlItens), "crrncedtQtdGeral");
    crrncedtQtdGeral->setDisplayFormat(QStringLiteral(",0.00"));
    crrncedtQtdGeral->setReadOnly(true);
    crrncedtQtdGeral->fitLargestAmount();
    crrncedtQtdGeral->setFocusPolicy(Qt::NoFocus);
    crrncedtTotalGeral = nomeado(new qel::CurrencyEdit(pnlItens), "crrncedtTotalGeral");
    crrncedtTotalGeral->setDisplayFormat(QLatin1String(kMoeda));
    crrncedtTotalGeral->setReadOnly(true);
    crrncedtTotalGeral->fitLargestAmount();
    crrncedtTotalGeral->setFocusPolicy(Qt::NoFocus);
    auto *itens = new QGridLayout(pnlItens);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->addWidget(dbgrdDados, 0, 0, 1, 3);
    itens->addWidget(new QLabel(QStringLiteral("Selecione e pressione (Delete) para excluir"), pnlItens), 1, 0);
    itens->addWidget(rotulado(QStringLiteral("Qtd. Geral"), crrncedtQtdGeral, pnlItens), 1, 1);
    itens->addWidget(rotulado(QStringLiteral("Total Geral"), crrncedtTotalGeral, pnlItens), 1, 2);
    itens->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCabecalho);
    layout->addWidget(grpbxFornecedor);
    layout->addWidget(grpbxInclusao);
    layout->addWidget(pnlItens, 1);
    layout->addLayout(criarBotoes());
    resize(900, 600);
    definirAreas({pnlCabecalho, grpbxFornecedor, grpbxInclusao, pnlItens});

    // Creates m_modelo, which the item entry helper on the next line is given, so the two cannot
    // change places.
    montarGrade();
    // The description box is a second way to find a product here, so it is passed as a fourth
    // control and the second function is its look-up.
    m_entrada = new documento::InclusaoItens(
        this, m_modelo, {cmbedtCodigoProduto, btbtnAdicionar, crrncedtQuantidade, cmbbxDescricaoProduto},
        {[this] { ConsultarCodigo(); }, [this] { ConsultarDescricao(); }, [this] { PesquisarProduto(); },
         [this] { Adicionar(); }, [this] { limparProduto(); }});
    // "Qtd. Geral" and "Total Geral" from the list.
    m_entrada->mostrarTotais(m_pedido.itens(), crrncedtQtdGeral, crrncedtTotalGeral);

    // Needs the model, the helper and both combo boxes in place, hence its position at the end.
    Cancelar();
}

TfrmControlePedidoCompra::~TfrmControlePedidoCompra()
{
    // Hidden while still whole: the focus leaving the code edit runs its
    // look-up, which must not reach a half-destroyed form.
    hide();
    Dados->ClienteApoio->close();
}

// Builds the grid over the list in m_pedido. The write functions are made by two small factories
// that take the item field as a member pointer, so columns of the same kind share one set of
// rules. The functions keep a reference to the list itself and so can be used after this method
// has returned.
void TfrmControlePedidoCompra::montarGrade()
{
    vendas::ItensPedido &lista = m_pedido.itens();
    m_modelo = new documento::ModeloItens([&lista] { return lista.tamanho(); }, this);
    // Makes the write function of a text column. Just the product code refuses a blank; the
    // description and the supplier's name may be emptied. The text is trimmed and stored with no
    // length test, as the length limits are handed over with the columns below.
    auto textoObrigatorio = [&lista](QString vendas::ItemPedido::*campo) {
        return [&lista, campo](int linha, const QString &digitado) {
            const QString valor = AllTrim(digitado);
            if (valor.isEmpty() && campo == &vendas::ItemPedido::idProduto)
                return false;
            // Changes this one field and looks nothing up, so an edited code leaves the
            // description, price and supplier of the row as they were.
            lista[linha].*campo = valor;
            return true;
        };
    };
    // Makes the write function of a figure. positiva tells whether 0 is refused, and casas gives
    // the decimals kept. The price uses false and 2, so 0 is accepted and 12.346 is kept as 12.35;
    // the quantity uses true and 3, so 0 is refused.
    auto quantia = [&lista](qel::Money vendas::ItemPedido::*campo, bool positiva, int casas) {
        return [&lista, campo, positiva, casas](int linha, const QString &digitado) {
            const std::optional<Money> valor = qel::fmt::parseMoney(digitado);
            if (!valor || (positiva ? *valor <= Money() : *valor < Money()))
                return false;
            // The change is made on a copy and written back after the list has accepted it, so a
            // refused figure leaves the row unchanged.
            vendas::ItemPedido editado = lista.at(linha);
            editado.*campo = valor->roundedTo(casas);
            if (!lista.cabe(editado, linha))
                return false; // a figure the order could not keep
            lista[linha] = editado;
            return true;
        };
    };
    // Every cell is edited in place and stored as edited; "Total Custo" is
    // computed from the two figures beside it.
    m_modelo->definirColunas({
        {QStringLiteral("Código"), [&lista](int l) { return lista.at(l).idProduto; },
         textoObrigatorio(&vendas::ItemPedido::idProduto), 100, false, documento::kTamanhoCodigoProduto},
        {QStringLiteral("Descrição do Produto"), [&lista](int l) { return lista.at(l).descricao; },
         textoObrigatorio(&vendas::ItemPedido::descricao), 260, false, vendas::kTamanhoDescricaoPedido},
        {QStringLiteral("Pr. Custo"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).precoUnitario, QStringLiteral(",0.00")); },
         quantia(&vendas::ItemPedido::precoUnitario, false, 2), 85, true},
        {QStringLiteral("Quantidade"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).quantidade, QLatin1String(kQuantidade)); },
         quantia(&vendas::ItemPedido::quantidade, true, 3), 85, true},
        {QStringLiteral("Total Custo"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).total(), QStringLiteral(",0.00")); }, {}, 95,
         true},
        {QStringLiteral("Nome do Fornecedor"), [&lista](int l) { return lista.at(l).nomeFornecedor; },
         textoObrigatorio(&vendas::ItemPedido::nomeFornecedor), 220, false, vendas::kTamanhoNomeFornecedorPedido},
    });
    dbgrdDados->setModel(m_modelo);
    ligarGrade(dbgrdDados, m_modelo);
}

void TfrmControlePedidoCompra::limparProduto()
{
    cmbedtCodigoProduto->clear();
    // Clears just the typed text. Calling clear() on a combo box would also remove the entries
    // that Cancelar loaded.
    cmbbxDescricaoProduto->setEditText(QString());
    crrncedtQuantidade->setValue(Money());
    crrncedtValorUnitario->setValue(Money());
    // Adicionar needs a product here, so after this an item cannot be added until another look-up
    // succeeds.
    m_produto.reset();
}

// Returns the screen to idle and reads the two suggestion lists again, so suppliers and products
// registered since then appear in them. The order is closed first, so the grid and the totals are
// refreshed from the closed order.
void TfrmControlePedidoCompra::Cancelar()
{
    m_pedido.fechar();
    m_modelo->atualizar();
    edtNumeroPedido->clear();
    dtedtDataEmissao->setDate(QDate());
    // Read once here; typing in them completes from memory.
    cmbbxNomeFornecedor->carregar(Dados->Conexao, documento::Lista::NomesFornecedores);
    cmbbxDescricaoProduto->carregar(Dados->Conexao, documento::Lista::DescricoesProdutos);
    limparProduto();
    RecalcularTotais();
    entrarOcioso();
}

// Opens a new order with today's date. The other fields are not cleared here, as Cancelar has left
// them blank, and the order number stays empty until the order is stored.
void TfrmControlePedidoCompra::Novo()
{
    m_pedido.novo();
    m_modelo->atualizar();
    entrarNovo();
    dtedtDataEmissao->setDate(QDate::currentDate());
    cmbbxNomeFornecedor->setFocus();
}

void TfrmControlePedidoCompra::PesquisarProduto()
{
    m_entrada->pesquisar(documento::perfilProdutos(), false);
}

// Used by both look-ups, so the code and the description boxes name the same product whichever one
// was typed. The cost is offered as the price, and the focus goes there so it can be changed.
void TfrmControlePedidoCompra::mostrarProduto(const documento::ProdutoConsultado &produto)
{
    cmbedtCodigoProduto->setText(produto.codigo);
    cmbbxDescricaoProduto->setEditText(produto.descricao);
    crrncedtValorUnitario->setValue(produto.custo);
    crrncedtValorUnitario->setFocus();
}

// The function passed on returns whether a product was found. m_produto is replaced even when none
// is, so a failed look-up does not leave the former product ready to be added.
void TfrmControlePedidoCompra::ConsultarCodigo()
{
    m_entrada->consultarCodigo([this](const QString &codigo) {
        m_produto = documento::consultarProdutoComGrupo(*Dados, codigo, false);
        if (m_produto)
            mostrarProduto(*m_produto);
        return m_produto.has_value();
    });
}

// Works like ConsultarCodigo but starts from the description. On success mostrarProduto also fills
// the code edit, which Adicionar requires to be non-blank.
void TfrmControlePedidoCompra::ConsultarDescricao()
{
    m_entrada->consultarDescricao([this](const QString &descricao) {
        m_produto = documento::consultarProdutoPorDescricao(*Dados, descricao);
        if (m_produto)
            mostrarProduto(*m_produto);
        return m_produto.has_value();
    });
}

// Builds an item when there is a product, a code, a supplier name and valid figures. If one of
// them is missing, the optional stays empty and is still passed to m_entrada, which handles both
// cases.
void TfrmControlePedidoCompra::Adicionar()
{
    // May read the product again and replace m_produto, so the tests and copies below have to come
    // after it.
    m_entrada->reconsultar(m_produto ? std::optional(m_produto->codigo) : std::nullopt, [this](const QString &codigo) {
        m_produto = documento::consultarProdutoComGrupo(*Dados, codigo, false);
    });
    const QString nome = AllTrim(cmbbxNomeFornecedor->currentText());
    std::optional<vendas::ItemPedido> item;
    if (m_produto && !AllTrim(cmbedtCodigoProduto->text()).isEmpty() && !nome.isEmpty()
        && documento::InclusaoItens::quantiasValidas(crrncedtQuantidade, crrncedtValorUnitario)) {
        item.emplace();
        item->idProduto = m_produto->codigo;
        item->codigoExterno = m_produto->codigoExterno;
        // Cut to the length an order item holds. The name shown in the order may therefore be
        // shorter than the one in the entry box.
        item->descricao = m_produto->descricao.left(vendas::kTamanhoDescricaoPedido);
        item->quantidade = crrncedtQuantidade->value();
        // Taken from the edit and not from m_produto->custo, so a price changed by the user is the
        // one that is ordered.
        item->precoUnitario = crrncedtValorUnitario->value();
        // A name that matches no supplier still adds the item, without one.
        if (const auto fornecedor = documento::consultarFornecedorPorNome(*Dados, nome)) {
            // Both the code and the name come from the supplier found, not from the typed text.
            // Choosing another supplier later affects just the items added after that.
            item->idFornecedor = fornecedor->codigo;
            item->nomeFornecedor = fornecedor->nome.left(vendas::kTamanhoNomeFornecedorPedido);
        }
    }
    // The supplier stays chosen for the next items.
    m_entrada->adicionar(m_pedido.itens(), item);
}

// Stores the order with the date shown and returns whether it was written. A failure other than
// refused items gives no message here, just false.
bool TfrmControlePedidoCompra::GravaPedido()
{
    bool itensRecusados = false;
    const data::Gravacao resultado = m_pedido.gravar(dtedtDataEmissao->date(), &itensRecusados);
    if (resultado == data::Gravacao::Gravado) {
        // The id is read after a successful save, when the order has one. Salvar depends on this
        // text, because it passes the number to the report.
        edtNumeroPedido->setText(QString::number(*m_pedido.idPedido()));
        return true;
    }
    if (itensRecusados)
        qel::msg::warning(QStringLiteral("Erro ao gravar os itens do pedido! Verifique."), this);
    return false;
}

void TfrmControlePedidoCompra::Salvar()
{
    if (estado() == Estado::Ocioso)
        return;
    // An order without items is not stored. The date and the supplier box are not checked here.
    if (m_pedido.itens().vazio()) {
        qel::msg::warning(texto(documento::kMsgVerifiqueInformacoes), this);
        return;
    }
    if (!GravaPedido())
        return; // nothing stored: the form keeps what was typed
    // Asked only once the order is stored.
    if (qel::msg::question(QStringLiteral("Deseja imprimir o Pedido?"), this)) {
        // Printing comes before Cancelar, which clears the order number the report is given.
        TfrmReportPedidoCompra relatorio(this);
        relatorio.ImprimePedido(edtNumeroPedido->text());
    }
    // Reached whether or not the order was printed, since it is stored by then.
    Cancelar();
}

void TfrmControlePedidoCompra::Localizar()
{
    // A single table is read, so the column names carry no prefix and pesquisar needs no second
    // list of them. The two columns, their two titles, the count 2 and the first two widths belong
    // together.
    const relatorios::PerfilPesquisa perfil{QStringLiteral("Pedidos"),
                                            QStringLiteral("PEDIDO"),
                                            QStringLiteral(" ORDER BY DATA_EMISSAO "),
                                            QStringLiteral(" "),
                                            QStringLiteral("ID_PEDIDO,DATA_EMISSAO"),
                                            QStringLiteral("Numero do Pedido, Data Emissão"),
                                            2,
                                            {100, 120, 0, 0, 0, 0, 0, 0},
                                            {}};
    const QString numero = documento::pesquisar(this, perfil);
    edtNumeroPedido->setText(numero);
    if (!AllTrim(numero).isEmpty())
        CarregaPedido(numero);
}

// Opens a stored order by its number, given as text. Text that is not a number is treated like an
// order that does not exist: a warning, back to idle, and false.
bool TfrmControlePedidoCompra::CarregaPedido(const QString &numero)
{
    QDate emissao;
    const std::optional<int> id = documento::numeroInteiro(numero);
    // The left side guards *id, and emissao is used below just when carregar has succeeded.
    if (!id || !m_pedido.carregar(*id, &emissao)) {
        qel::msg::warning(QStringLiteral("Pedido não encontrado! Verifique."), this);
        Cancelar();
        return false;
    }
    entrarCarregado();
    edtNumeroPedido->setText(QString::number(*id));
    dtedtDataEmissao->setDate(emissao);
    // The list now holds the loaded items, so the grid is told first and the totals follow.
    m_modelo->atualizar();
    RecalcularTotais();
    cmbedtCodigoProduto->setFocus();
    return true;
}

// The deletion is passed as a function, to be run by excluirDocumento, which also receives the
// question to ask.
void TfrmControlePedidoCompra::Excluir()
{
    excluirDocumento(QStringLiteral("Deseja mesmo excluir o pedido?"), [this] { return m_pedido.excluir(); });
}

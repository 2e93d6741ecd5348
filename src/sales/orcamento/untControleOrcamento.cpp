/*
 * Runs the entry form for stand-alone quotes and orders. Cancelar() puts it in its idle state;
 * Novo() and CarregarOrcamento() open a document in m_orcamento. Typed items pass through
 * Adicionar() into the list m_orcamento owns, which the grid reads directly, so code here that
 * changes the list refreshes m_modelo afterwards. Salvar() copies the fields into a header, stores
 * it, prints it and returns to idle. m_linhaEditada is the row open in the description editor, or
 * -1, and must be settled before the list is changed or replaced.
 */
#include "sales/orcamento/untControleOrcamento.h"

#include "kit/cadastro/LargurasColunas.h"

#include "data/untDados.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/InclusaoItens.h"
#include "kit/documento/LinhasImpressao.h"
#include "kit/documento/ListaSuspensa.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/orcamento/untReportImprimeOrcamento.h"
#include "util/untBiblioteca.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using qel::Money;
using documento::nomeado;
using documento::rotulado;

namespace {

// Three decimals for quantities and measures, two with the currency sign for money. Both are plain
// ASCII, as the QLatin1String in quantia() needs.
constexpr char kMedida[] = ",0.000";
constexpr char kMoeda[] = "R$ ,0.00";

// Decodes UTF-8 at run time, so it also accepts constants such as
// documento::kMsgVerifiqueInformacoes, which QStringLiteral cannot take.
QString texto(const char *literal)
{
    return QString::fromUtf8(literal);
}

// Creates an amount field under the object name given. Read-only ones show results that the form
// computes, so they take no focus either.
qel::CurrencyEdit *quantia(QWidget *pai, const char *nome, const char *formato, bool somenteLeitura = false)
{
    auto *campo = nomeado(new qel::CurrencyEdit(pai), nome);
    campo->setDisplayFormat(QLatin1String(formato));
    if (somenteLeitura) {
        campo->setReadOnly(true);
        campo->setFocusPolicy(Qt::NoFocus); // skipped by Tab
    }
    return campo;
}

// tamanho is the most characters the field accepts; the header fields pass the width of their
// database column, so typed text fits when it is stored.
QLineEdit *maiusculo(QWidget *pai, const char *nome, int tamanho)
{
    auto *campo = nomeado(new qel::UpperCaseEdit(pai), nome);
    cadastro::limitarTexto(campo, tamanho);
    return campo;
}

// Tab leaves the memo instead of inserting a tab character, so the keyboard can walk through the
// whole form.
QPlainTextEdit *memo(QWidget *pai, const char *nome)
{
    auto *campo = nomeado(new QPlainTextEdit(pai), nome);
    campo->setTabChangesFocus(true);
    return campo;
}

} // namespace

// Builds the widgets area by area, then the grid model, then the item entry that uses both, and
// ends in Cancelar(), which sets the first state. That order matters, since Cancelar() touches
// nearly all of them.
TfrmControleOrcamento::TfrmControleOrcamento(QWidget *parent)
    : documento::FormularioDocumento("frmControleOrcamento", QStringLiteral("Controle de Orçamento"), parent)
    , m_orcamento(*Dados)
{
    // Esc does nothing here but in the description editor.
    setEscapeAction(EscapeAction::Ignore);

    // ---- header
    pnlCabecalho = nomeado(new QGroupBox(this), "pnlCabecalho");
    // The number is never typed: it appears after a save or a load.
    edtNumero = nomeado(new QLineEdit(pnlCabecalho), "edtNumero");
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    // Read-only too: Novo() sets today's date and a loaded document shows its stored one.
    dtedtData = nomeado(new qel::DateEdit(pnlCabecalho), "dtedtData");
    dtedtData->setReadOnly(true);
    dtedtData->setFocusPolicy(Qt::NoFocus);
    rdgrpTipo = nomeado(new QGroupBox(QStringLiteral("Tipo"), pnlCabecalho), "rdgrpTipo");
    rdbtnPedido = nomeado(new QRadioButton(QStringLiteral("Pedido"), rdgrpTipo), "rdbtnPedido");
    rdbtnOrcamento = nomeado(new QRadioButton(QStringLiteral("Orçamento"), rdgrpTipo), "rdbtnOrcamento");
    rdbtnOrcamento->setChecked(true); // at opening; afterwards the last choice stays
    auto *tipo = new QHBoxLayout(rdgrpTipo);
    tipo->addWidget(rdbtnPedido);
    tipo->addWidget(rdbtnOrcamento);
    // Reads the column widths of ORCAMENTO once for the six customer fields below.
    const cadastro::LargurasColunas orcamento(Dados->Conexao, QStringLiteral("ORCAMENTO"));
    edtCliente = maiusculo(pnlCabecalho, "edtCliente", orcamento.largura(QStringLiteral("NOME_CLIENTE")));
    edtEndereco = maiusculo(pnlCabecalho, "edtEndereco", orcamento.largura(QStringLiteral("ENDERECO_CLIENTE")));
    edtTelefone = maiusculo(pnlCabecalho, "edtTelefone", orcamento.largura(QStringLiteral("TELEFONE_CLIENTE")));
    edtCelular = maiusculo(pnlCabecalho, "edtCelular", orcamento.largura(QStringLiteral("CELULAR_CLIENTE")));
    edtInscricao = maiusculo(pnlCabecalho, "edtInscricao", orcamento.largura(QStringLiteral("IDENTIDADE_CLIENTE")));
    edtCNPJ = maiusculo(pnlCabecalho, "edtCNPJ", orcamento.largura(QStringLiteral("CPF_CLIENTE")));
    mmMensagemOrcamento = memo(pnlCabecalho, "mmMensagemOrcamento");
    mmMensagemOrcamento->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    mmMensagemOrcamento->setMaximumHeight(48);
    auto *cabecalho = new QGridLayout(pnlCabecalho);
    cabecalho->addWidget(rotulado(texto("Nº Controle"), edtNumero, pnlCabecalho), 0, 0);
    cabecalho->addWidget(rotulado(texto("Data do Orçamento"), dtedtData, pnlCabecalho), 0, 1);
    cabecalho->addWidget(rdgrpTipo, 0, 2, 1, 2);
    cabecalho->addWidget(rotulado(QStringLiteral("Nome do Cliente"), edtCliente, pnlCabecalho), 1, 0, 1, 2);
    cabecalho->addWidget(rotulado(texto("Endereço"), edtEndereco, pnlCabecalho), 1, 2, 1, 2);
    cabecalho->addWidget(rotulado(QStringLiteral("Telefone"), edtTelefone, pnlCabecalho), 2, 0);
    cabecalho->addWidget(rotulado(QStringLiteral("Celular"), edtCelular, pnlCabecalho), 2, 1);
    cabecalho->addWidget(rotulado(QStringLiteral("Insc. Est./Identidade"), edtInscricao, pnlCabecalho), 2, 2);
    cabecalho->addWidget(rotulado(QStringLiteral("CNPJ/CPF"), edtCNPJ, pnlCabecalho), 2, 3);
    cabecalho->addWidget(rotulado(texto("Observações"), mmMensagemOrcamento, pnlCabecalho), 3, 0, 1, 4);
    for (int c = 0; c < 4; ++c)
        cabecalho->setColumnStretch(c, 1);

    // ---- item entry
    pnlProduto = nomeado(new QGroupBox(texto("Inclusão de Produtos"), this), "pnlProduto");
    cmbedtCodigoProduto = nomeado(new qel::SearchEdit(pnlProduto), "cmbedtCodigoProduto");
    cmbedtCodigoProduto->setMaxLength(documento::kTamanhoCodigoProduto);
    cmbbxProduto = nomeado(new documento::ListaSuspensa(pnlProduto), "cmbbxProduto");
    cadastro::LargurasColunas(Dados->Conexao, QStringLiteral("ITEM_ORCAMENTO"))
        .limitar(cmbbxProduto, QStringLiteral("DESCRICAO_PRODUTO"));
    crrncedtPrecoProduto = quantia(pnlProduto, "crrncedtPrecoProduto", kMoeda);
    crrncedtQuantidade = quantia(pnlProduto, "crrncedtQuantidade", kMedida);
    crrncedtMedida1 = quantia(pnlProduto, "crrncedtMedida1", kMedida);
    crrncedtMedida2 = quantia(pnlProduto, "crrncedtMedida2", kMedida);
    edtDescricao = memo(pnlProduto, "edtDescricao");
    edtDescricao->setMaximumHeight(48);
    crrncedtValorTotal = quantia(pnlProduto, "crrncedtValorTotal", kMoeda, true);
    // Called after the display format is set in quantia().
    crrncedtValorTotal->fitLargestAmount();
    btbtnAdiciona = nomeado(new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), pnlProduto),
                            "btbtnAdiciona");
    // Without this, Enter pressed in another field of the dialog could trigger the button and add
    // an item too early.
    btbtnAdiciona->setAutoDefault(false);
    auto *medidas = new QWidget(pnlProduto);
    auto *linhaMedidas = new QHBoxLayout(medidas);
    linhaMedidas->setContentsMargins(0, 0, 0, 0);
    linhaMedidas->addWidget(rotulado(QStringLiteral("Medida 1"), crrncedtMedida1, medidas));
    linhaMedidas->addWidget(new QLabel(QStringLiteral("X"), medidas), 0, Qt::AlignBottom);
    linhaMedidas->addWidget(rotulado(QStringLiteral("Medida 2"), crrncedtMedida2, medidas));
    auto *inclusao = new QGridLayout(pnlProduto);
    inclusao->addWidget(rotulado(texto("Código"), cmbedtCodigoProduto, pnlProduto), 0, 0);
    inclusao->addWidget(rotulado(QStringLiteral("Busca de Produto"), cmbbxProduto, pnlProduto), 0, 1, 1, 3);
    inclusao->addWidget(rotulado(texto("Pr. Unitário"), crrncedtPrecoProduto, pnlProduto), 1, 0);
    inclusao->addWidget(rotulado(QStringLiteral("Quantidade"), crrncedtQuantidade, pnlProduto), 1, 1);
    inclusao->addWidget(medidas, 1, 2);
    inclusao->addWidget(rotulado(QStringLiteral("Valor Total"), crrncedtValorTotal, pnlProduto), 1, 3);
    inclusao->addWidget(rotulado(texto("Descrição do Produto Manual"), edtDescricao, pnlProduto), 2, 0, 1, 3);
    inclusao->addWidget(btbtnAdiciona, 2, 3, Qt::AlignBottom);
    inclusao->setColumnStretch(1, 1);
    inclusao->setColumnStretch(2, 1);

    // ---- item list, with the description editor beside it (hidden)
    pnlDados = nomeado(new QWidget(this), "pnlDados");
    dbgrdItens = nomeado(new documento::GradeItens(pnlDados), "dbgrdItens");
    // Cells are not edited in place; the description is changed in pnlDescricao, which Enter on
    // the first column opens.
    dbgrdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    crrncedtTotalProduto = quantia(pnlDados, "crrncedtTotalProduto", kMoeda, true);
    crrncedtTotalProduto->fitLargestAmount();
    pnlDescricao = nomeado(new QGroupBox(texto("Descrição do Produto"), pnlDados), "pnlDescricao");
    DBMemoEditor = memo(pnlDescricao, "DBMemoEditor");
    (new QVBoxLayout(pnlDescricao))->addWidget(DBMemoEditor);
    // Stays hidden until EditarDescricao() shows it; FecharEditorDescricao() hides it again.
    pnlDescricao->hide();
    auto *itens = new QGridLayout(pnlDados);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->addWidget(dbgrdItens, 0, 0, 1, 2);
    itens->addWidget(pnlDescricao, 0, 2);
    itens->addWidget(new QLabel(QStringLiteral("Selecione e pressione DELETE para excluir um item."), pnlDados), 1, 0);
    itens->addWidget(rotulado(QStringLiteral("Total de Produtos :"), crrncedtTotalProduto, pnlDados), 1, 1);
    itens->setColumnStretch(0, 1);

    // ---- totals
    pnlValor = nomeado(new QWidget(this), "pnlValor");
    crrncedtDesconto = quantia(pnlValor, "crrncedtDesconto", kMoeda);
    crrncedtTotalOrcamento = quantia(pnlValor, "crrncedtTotalOrcamento", kMoeda, true);
    crrncedtTotalOrcamento->fitLargestAmount();
    auto *valores = new QHBoxLayout(pnlValor);
    valores->setContentsMargins(0, 0, 0, 0);
    valores->addStretch(1);
    valores->addWidget(rotulado(QStringLiteral("Desconto :"), crrncedtDesconto, pnlValor));
    valores->addWidget(rotulado(QStringLiteral("Valor Total :"), crrncedtTotalOrcamento, pnlValor));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCabecalho);
    layout->addWidget(pnlProduto);
    layout->addWidget(pnlDados, 1);
    layout->addWidget(pnlValor);
    layout->addLayout(criarBotoes());
    // The captions are set after criarBotoes() has run, and name the function key of each button.
    btbtnNovo->setText(QStringLiteral("Novo (F3)"));
    btbtnSalvar->setText(QStringLiteral("Salvar (F5)"));
    btbtnLocalizar->setText(QStringLiteral("Localizar (F8)"));
    btbtnCancelar->setText(QStringLiteral("Cancelar (F4)"));
    btbtnFechar->setText(QStringLiteral("&Fechar (F10)"));
    resize(940, 720);
    definirAreas({pnlCabecalho, pnlProduto, pnlDados, pnlValor});

    // Creates m_modelo, so it must run before m_entrada is given that pointer and before
    // Cancelar() refreshes it.
    montarGrade();
    // A refused item keeps what was typed.
    m_entrada = new documento::InclusaoItens(
        this, m_modelo,
        {cmbedtCodigoProduto, btbtnAdiciona, crrncedtQuantidade, cmbbxProduto, documento::InclusaoItens::Aviso::Simples,
         false},
        {[this] { ConsultarCodigo(); }, [this] { ConsultarDescricao(); }, [this] { PesquisarProduto(); },
         [this] { Adicionar(); }, [this] { limparItem(); }});
    // Each of these four is a factor of the item's total, which is recomputed when one of them is
    // left or Enter is pressed in it.
    for (qel::CurrencyEdit *campo : {crrncedtPrecoProduto, crrncedtQuantidade, crrncedtMedida1, crrncedtMedida2})
        connect(campo, &QLineEdit::editingFinished, this, qel::guarded([this] { AtualizarTotalItem(); }));
    // The discount changes only the net total, but both totals are refreshed together.
    connect(crrncedtDesconto, &QLineEdit::editingFinished, this, qel::guarded([this] { RecalcularTotais(); }));
    // Keys of the grid and the two memos reach eventFilter: the form watches
    // the application's events (QelForm).

    Cancelar();
}

TfrmControleOrcamento::~TfrmControleOrcamento()
{
    // Hidden while still whole: the focus leaving the code edit runs its
    // look-up, which must not reach a half-destroyed form.
    hide();
    // The support dataset belongs to Dados and outlives the form, so it is left closed for whoever
    // uses it next.
    Dados->ClienteApoio->close();
}

// Connects the grid to the item list without copying it. The lambdas hold a reference to the list
// inside m_orcamento, a member of this form; documents are swapped by emptying and refilling that
// one list, so the reference stays good.
void TfrmControleOrcamento::montarGrade()
{
    vendas::ItensOrcamento &lista = m_orcamento.itens();
    m_modelo = new documento::ModeloItens([&lista] { return lista.tamanho(); }, this);
    // Makes the cell function of a numeric column from a pointer to the item's field. campo and
    // formato are captured by value because the returned function outlives this call; formato must
    // therefore point to a literal or constant.
    const auto quantia = [&lista](Money vendas::ItemOrcamento::*campo, const char *formato) {
        return [&lista, campo, formato](int l) { return qel::fmt::formatMoney(lista.at(l).*campo, QLatin1String(formato)); };
    };
    // The description has to stay the first column: eventFilter() opens the editor only when the
    // current column is 0.
    m_modelo->definirColunas({
        {texto("Descrição"), [&lista](int l) { return lista.at(l).descricao; }, {}, 330},
        {QStringLiteral("Medida"), [&lista](int l) { return lista.at(l).descMedida; }, {}, 150},
        {QStringLiteral("Quant."), quantia(&vendas::ItemOrcamento::quantidade, kMedida), {}, 80, true},
        {QStringLiteral("Pr. Unit."), quantia(&vendas::ItemOrcamento::valorUnitario, ",0.00"), {}, 90, true},
        {QStringLiteral("Total"), quantia(&vendas::ItemOrcamento::valorTotal, ",0.00"), {}, 100, true},
    });
    dbgrdItens->setModel(m_modelo);
    ligarGrade(dbgrdItens, m_modelo);
}

// Empties the item entry and nothing else. m_entrada receives it as a callback, and limparCampos()
// uses it when the whole form is cleared.
void TfrmControleOrcamento::limparItem()
{
    cmbbxProduto->setEditText(QString());
    edtDescricao->clear();
    crrncedtPrecoProduto->setValue(Money());
    crrncedtQuantidade->setValue(Money());
    crrncedtMedida1->setValue(Money());
    crrncedtMedida2->setValue(Money());
    crrncedtValorTotal->setValue(Money());
    cmbedtCodigoProduto->clear();
}

// Clears what the form shows, not the document in m_orcamento. The type buttons are left alone, so
// the last choice carries over to the next document.
void TfrmControleOrcamento::limparCampos()
{
    for (QLineEdit *campo : {edtNumero, edtCliente, edtEndereco, edtTelefone, edtCelular, edtInscricao, edtCNPJ})
        campo->clear();
    dtedtData->setDate(QDate());
    mmMensagemOrcamento->clear();
    limparItem();
    crrncedtTotalProduto->setValue(Money());
    crrncedtDesconto->setValue(Money());
    crrncedtTotalOrcamento->setValue(Money());
    // With a row still in m_linhaEditada this would write the editor's text into the list. Both
    // callers set it to -1 beforehand, so here the editor is only emptied and hidden.
    FecharEditorDescricao();
}

// Drops the open document and returns to idle. The constructor, a finished save and a failed load
// all end here, so it has to work with nothing open.
void TfrmControleOrcamento::Cancelar()
{
    // Set first, so that limparCampos() discards the text in the description editor instead of
    // storing it.
    m_linhaEditada = -1;
    limparCampos();
    m_orcamento.fechar();
    // The list was emptied by fechar(); the grid shows that only after this refresh.
    m_modelo->atualizar();
    // Read once here; typing in it completes from memory.
    cmbbxProduto->carregar(Dados->Conexao, documento::Lista::DescricoesProdutos);
    entrarOcioso();
    btbtnCancelar->setEnabled(false);
    btbtnNovo->setFocus();
}

// Opens an empty document and fills in the date and the company's closing message. The other
// header fields are not cleared here; they count on the clearing done by Cancelar().
void TfrmControleOrcamento::Novo()
{
    m_orcamento.novo();
    m_modelo->atualizar();
    entrarNovo();
    btbtnCancelar->setEnabled(true);
    dtedtData->setDate(QDate::currentDate());
    mmMensagemOrcamento->setPlainText(vendas::OrcamentoAvulso::mensagemPadrao(*Dados));
    // With an empty list the product total is zero, and the net total is zero less whatever
    // discount the field holds.
    RecalcularTotais();
    edtCliente->setFocus();
}

// Columns, titles and widths in the profile match by position: the third column,
// DESCRICAO_PRODUTO, has the title "Descrição" and the width 300. The 8 counts them, so a new
// column means changing all four.
void TfrmControleOrcamento::PesquisarProduto()
{
    const relatorios::PerfilPesquisa perfil{
        QStringLiteral("Produtos"),
        QStringLiteral("PRODUTO"),
        QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "),
        QString(),
        QStringLiteral("ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                       "MARCA_PRODUTO, ESTOQUE_MINIMO"),
        texto("Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo"),
        8,
        {50, 140, 300, 140, 80, 80, 140, 90},
        {}};
    m_entrada->pesquisar(perfil, true);
}

// Fills the entry from a product found by either look-up. The returned flag tells m_entrada
// whether there was one; on false no field has been touched.
bool TfrmControleOrcamento::mostrarProduto(const std::optional<vendas::ProdutoOrcamento> &produto, bool porDescricao)
{
    if (!produto)
        return false;
    // What was typed stays; the other of code and description is filled.
    if (porDescricao)
        cmbedtCodigoProduto->setText(produto->codigo);
    else
        cmbbxProduto->setEditText(produto->descricao);
    // Replaces any price already typed. The focus then goes to the quantity, which the look-up
    // does not supply.
    crrncedtPrecoProduto->setValue(produto->preco);
    crrncedtQuantidade->setFocus();
    return true;
}

// m_entrada supplies the code and receives found or not found. The query runs on the support
// dataset, so looking up a product leaves the open document as it is.
void TfrmControleOrcamento::ConsultarCodigo()
{
    m_entrada->consultarCodigo([this](const QString &codigo) {
        return mostrarProduto(vendas::OrcamentoAvulso::produtoPorCodigo(*Dados, codigo), false);
    });
}

// Mirror of ConsultarCodigo(): the description is the key here, and true makes mostrarProduto()
// fill in the code.
void TfrmControleOrcamento::ConsultarDescricao()
{
    m_entrada->consultarDescricao([this](const QString &descricao) {
        return mostrarProduto(vendas::OrcamentoAvulso::produtoPorDescricao(*Dados, descricao), true);
    });
}

// Shows the price with measures applied, and zero while a measure is zero. The item added may
// differ from that: price 10, quantity 3 and no measures show 0 here, while montarItem() gives the
// line a total of 30.
void TfrmControleOrcamento::AtualizarTotalItem()
{
    crrncedtValorTotal->setValue(vendas::OrcamentoAvulso::totalPrevisto(
        crrncedtPrecoProduto->value(), crrncedtQuantidade->value(), crrncedtMedida1->value(), crrncedtMedida2->value()));
}

void TfrmControleOrcamento::Adicionar()
{
    // The document is not open for items while the form is idle, so the request is dropped
    // silently.
    if (estado() == Estado::Ocioso)
        return;
    AtualizarTotalItem();
    // An amount field can hold text that is not a valid number. One such field is enough to refuse
    // the item, so value() is not relied on for it.
    const bool digitado = crrncedtPrecoProduto->hasValidText() && crrncedtQuantidade->hasValidText()
        && crrncedtMedida1->hasValidText() && crrncedtMedida2->hasValidText();
    const std::optional<vendas::ItemOrcamento> item = digitado
        ? vendas::OrcamentoAvulso::montarItem({cmbedtCodigoProduto->text(), cmbbxProduto->currentText(),
                                               edtDescricao->toPlainText(), crrncedtPrecoProduto->value(),
                                               crrncedtQuantidade->value(), crrncedtMedida1->value(),
                                               crrncedtMedida2->value()})
        : std::nullopt;
    // Called for a refused item too: the empty optional tells m_entrada that there is nothing to
    // append.
    m_entrada->adicionar(m_orcamento.itens(), item);
}

// linha counts from 0; a row outside the list, such as -1 for no selection, is ignored.
void TfrmControleOrcamento::ExcluirItem(int linha)
{
    if (linha < 0 || linha >= m_orcamento.itens().tamanho())
        return;
    // The editor is closed while its row number still fits. With row 3 open, removing row 1 moves
    // that item to row 2, and the text would be written to the wrong item.
    if (m_linhaEditada >= 0)
        FecharEditorDescricao();
    m_orcamento.itens().remover(linha);
    m_modelo->atualizar();
    RecalcularTotais();
}

// Computes both totals from the item list, not from the grid's text, so it has to run after the
// list or the discount changes. Products 100 and discount 15 show 100 and 85.
void TfrmControleOrcamento::RecalcularTotais()
{
    crrncedtTotalProduto->setValue(m_orcamento.totalProdutos());
    crrncedtTotalOrcamento->setValue(m_orcamento.totalLiquido(crrncedtDesconto->value()));
}

void TfrmControleOrcamento::EditarDescricao(int linha)
{
    if (linha < 0 || linha >= m_orcamento.itens().tamanho())
        return;
    // Remembers which item gets the text back when FecharEditorDescricao() runs.
    m_linhaEditada = linha;
    DBMemoEditor->setPlainText(m_orcamento.itens().at(linha).descricao);
    pnlDescricao->show();
    DBMemoEditor->setFocus();
}

// Writes the editor's text back to its item and puts the editor away. There is no separate way to
// discard: a caller that wants the text dropped sets m_linhaEditada to -1 first. Calling it with
// no editor open is harmless.
void TfrmControleOrcamento::FecharEditorDescricao()
{
    // Worked out before m_linhaEditada is reset, because the focus decision at the end needs it
    // too. The upper limit guards against a list that has become shorter since the editor opened.
    const bool editando = m_linhaEditada >= 0 && m_linhaEditada < m_orcamento.itens().tamanho();
    if (editando) {
        m_orcamento.itens()[m_linhaEditada].descricao = DBMemoEditor->toPlainText();
        m_modelo->atualizar();
    }
    m_linhaEditada = -1;
    pnlDescricao->hide();
    DBMemoEditor->clear();
    // Only after a real edit; a plain clearing of the form must not pull the focus into the grid.
    if (editando)
        dbgrdItens->setFocus();
}

// Collects the header from the fields and stores it with the items. Returns true only when the
// document was stored, which is what Salvar() needs to know before printing.
bool TfrmControleOrcamento::GravarOrcamento()
{
    vendas::CabecalhoOrcamento c;
    c.data = dtedtData->date();
    c.pedido = rdbtnPedido->isChecked();
    c.nome = AllTrim(edtCliente->text());
    c.endereco = AllTrim(edtEndereco->text());
    c.telefone = AllTrim(edtTelefone->text());
    c.celular = AllTrim(edtCelular->text());
    c.identidade = AllTrim(edtInscricao->text());
    c.cpf = AllTrim(edtCNPJ->text());
    // Kept exactly as typed, line breaks and outer blanks included, unlike the trimmed fields
    // above.
    c.mensagem = mmMensagemOrcamento->toPlainText();
    c.desconto = crrncedtDesconto->value();
    bool itensRecusados = false;
    const data::Gravacao resultado = m_orcamento.gravar(c, &itensRecusados);
    if (resultado == data::Gravacao::Gravado) {
        // A new document has its number only now. Salvar() reads it from this field to print.
        edtNumero->setText(QString::number(*m_orcamento.idOrcamento()));
        return true;
    }
    // Only refused items are reported here; other failures return false without a message from
    // this method.
    if (itensRecusados)
        qel::msg::plain(texto("Erro ao gravar os itens do orçamento! Verifique."), this);
    return false;
}

void TfrmControleOrcamento::Salvar()
{
    if (estado() == Estado::Ocioso)
        return;
    // Text still open in the editor belongs to the document, so it is written to its item before
    // the list is saved.
    if (m_linhaEditada >= 0)
        FecharEditorDescricao();
    if (m_orcamento.itens().vazio()) {
        qel::msg::plain(texto(documento::kMsgVerifiqueInformacoes), this);
        return;
    }
    RecalcularTotais();
    if (!GravarOrcamento())
        return; // nothing stored, nothing printed: the form keeps what was typed
    // Must come before Cancelar(), which clears edtNumero.
    imprimir(edtNumero->text());
    Cancelar();
}

void TfrmControleOrcamento::imprimir(const QString &numero)
{
    // The report lives on the stack and is destroyed when this method returns, so
    // ImprimirOrcamento() has to finish its work within the call.
    TfrmReportImprimeOrcamento impressao(this);
    impressao.ImprimirOrcamento(numero);
}

// Lets the user pick a stored document and loads it. Five columns and five titles match by
// position, as the 5 says; the three zero widths at the end have no column.
void TfrmControleOrcamento::Localizar()
{
    const relatorios::PerfilPesquisa perfil{
        texto("Orçamentos"),
        QStringLiteral("ORCAMENTO"),
        QStringLiteral(" ORDER BY DATA_ORCAMENTO ASC "),
        QString(),
        QStringLiteral("ID_ORCAMENTO,TIPO_ORCAMENTO, DATA_ORCAMENTO, NOME_CLIENTE, TOTAL_ORCAMENTO"),
        texto("Numero, Tipo, Data Lanç.,Nome do Cliente, Valor Total"),
        5,
        {80, 40, 100, 350, 100, 0, 0, 0},
        {}};
    const QString numero = documento::pesquisar(this, perfil);
    // A blank result means nothing was chosen, and the document on screen stays as it was.
    if (!AllTrim(numero).isEmpty())
        CarregarOrcamento(numero);
}

// Loads the document first and fills the fields only after it was found. The item list is already
// the new one by the time the fields are cleared, which decides the order of the steps below.
bool TfrmControleOrcamento::CarregarOrcamento(const QString &numero)
{
    vendas::CabecalhoOrcamento c;
    const std::optional<int> id = documento::numeroDocumento(numero);
    // The text may not be a document number at all; carregar() is then not called. Either failure
    // ends in Cancelar(), because a failed load has already closed the previous document.
    if (!id || !m_orcamento.carregar(*id, &c)) {
        qel::msg::plain(texto("Orçamento não encontrado! Verifique."), this);
        Cancelar();
        return false;
    }
    // A row left from the previous document would make limparCampos() write its old text into an
    // item just loaded.
    m_linhaEditada = -1;
    limparCampos();
    entrarCarregado();
    btbtnCancelar->setEnabled(true);
    edtNumero->setText(QString::number(*id));
    dtedtData->setDate(c.data);
    edtCliente->setText(c.nome);
    edtEndereco->setText(c.endereco);
    edtTelefone->setText(c.telefone);
    edtCelular->setText(c.celular);
    edtInscricao->setText(c.identidade);
    edtCNPJ->setText(c.cpf);
    crrncedtDesconto->setValue(c.desconto);
    mmMensagemOrcamento->setPlainText(c.mensagem);
    (c.pedido ? rdbtnPedido : rdbtnOrcamento)->setChecked(true);
    m_modelo->atualizar();
    // The totals come from the items; the stored total is not read back.
    RecalcularTotais();
    cmbbxProduto->setFocus();
    return true;
}

// The base form is given the question and the deletion to run, and so handles the confirmation and
// the result.
void TfrmControleOrcamento::Excluir()
{
    excluirDocumento(QStringLiteral("Deseja mesmo excluir o Orçamento?"), [this] { return m_orcamento.excluir(); });
}

// The flag set by F10 is tested first and skips the base form's own check.
bool TfrmControleOrcamento::canClose()
{
    return m_fecharPorF10 || documento::FormularioDocumento::canClose();
}

bool TfrmControleOrcamento::functionKeyPressed(int key)
{
    // F10 closes whatever the state, "&Fechar (F10)" disabled or not; what
    // was not saved is dropped.
    if (key != Qt::Key_F10)
        return false;
    // Set before reject(), so that canClose() already answers yes when it is asked during the
    // closing.
    m_fecharPorF10 = true;
    reject();
    return true;
}

// Handles three cases: Enter on the grid's description column, Esc in the description editor, and
// capitals in both memos. Returning true consumes the key; whatever is not handled goes on to the
// base form.
bool TfrmControleOrcamento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // Keys of the numeric keypad carry their own modifier. Removing it lets the keypad's Enter
        // count as Enter with no modifier.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        // In an empty grid the current column is -1, so the test for column 0 also keeps the
        // editor closed when there is no item.
        if (watched == dbgrdItens && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && mods == Qt::NoModifier && dbgrdItens->currentIndex().column() == 0) {
            EditarDescricao(dbgrdItens->linhaAtual());
            return true;
        }
        if (watched == edtDescricao || watched == DBMemoEditor) {
            // Esc keeps the text, since closing the editor writes it back. In edtDescricao this
            // branch does not apply.
            if (watched == DBMemoEditor && tecla->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
                FecharEditorDescricao();
                return true;
            }
            // Only a to z become capitals; accented letters stay as typed.
            const QString digitado = tecla->text();
            // Pasted text does not arrive as a single typed character and keeps its case. Ctrl and
            // Alt combinations are left out so that shortcuts still work.
            if (digitado.size() == 1 && digitado.at(0) >= u'a' && digitado.at(0) <= u'z'
                && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
                // Inserts the capital in place of the typed letter, replacing any selection as
                // normal typing would: "a" goes in as "A". The key is then consumed, or the small
                // letter would be added as well.
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(digitado.toUpper());
                return true;
            }
        }
    }
    return documento::FormularioDocumento::eventFilter(watched, event);
}

/*
 * Runs the screen on which stock entries and exits are typed, stored, found again and deleted. The
 * constructor builds the controls, ties the grid and the item entry helper to the item list inside
 * m_lancamento, and ends in the idle state. From there Novo or CarregaLancamento opens a document,
 * a product look-up leaves its result in m_produto, and Adicionar turns that result and the typed
 * figures into a row. Salvar collects the header through cabecalhoDigitado, has m_lancamento write
 * it with the items, and goes back to idle through Cancelar. The methods that query here share
 * Dados->ClienteTerciario, so they close it before setting new SQL and again when done.
 */
#include "sales/estoque/untControleEstoqueProduto.h"

#include "data/untDados.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/InclusaoItens.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using qel::Money;

namespace {

// The three decimals match the rounding montarGrade applies to an edited quantity; change both
// together.
constexpr char kQuantidade[] = ",0.000";
// Two decimals, as in the price rounding of montarGrade. The grid uses ",0.00" instead, without
// the currency sign.
constexpr char kMoeda[] = "R$ ,0.00";

// Reads the bytes as UTF-8, so accented letters in a plain char constant come out right in the
// QString.
QString texto(const char *literal)
{
    return QString::fromUtf8(literal);
}

} // namespace

TfrmControleEstoqueProduto::TfrmControleEstoqueProduto(QWidget *parent)
    : documento::FormularioDocumento("frmControleEstoqueProduto", QStringLiteral("Controle de Estoque de Produtos"),
                                  parent)
    , m_larguras(Dados->Conexao, QStringLiteral("ESTOQUE_PRODUTO"))
    , m_lancamento(*Dados)
{
    // ---- header
    pnlCabecalho = documento::nomeado(new QGroupBox(this), "pnlCabecalho");
    edtNumero = documento::nomeado(new qel::UpperCaseEdit(pnlCabecalho), "edtNumero");
    // The limit is looked up by column name rather than written here as a number. Salvar asks
    // m_larguras the same way for CODIGO_CLA.
    m_larguras.limitar(edtNumero, QStringLiteral("NUM_NOTA"));
    dtedtDataLancamento = documento::nomeado(new qel::DateEdit(pnlCabecalho), "dtedtDataLancamento");
    cmbedtCodigoFornecedor = documento::nomeado(new qel::SearchEdit(pnlCabecalho), "cmbedtCodigoFornecedor");
    cmbedtCodigoFornecedor->setMaxLength(10);
    edtNomeFornecedor = documento::nomeado(new QLineEdit(pnlCabecalho), "edtNomeFornecedor");
    edtNomeFornecedor->setReadOnly(true);
    // The name is filled by ConsultarFornecedor and cannot be typed, so Tab passes over it.
    edtNomeFornecedor->setFocusPolicy(Qt::NoFocus);
    edtObservacao = documento::nomeado(new qel::UpperCaseEdit(pnlCabecalho), "edtObservacao");
    m_larguras.limitar(edtObservacao, QStringLiteral("OBSERVACAO"));
    rdgrpTipoLancamento = documento::nomeado(new QGroupBox(QStringLiteral("Tipo de Lançamento"), pnlCabecalho),
                                  "rdgrpTipoLancamento");
    // Both buttons share one parent, which makes them exclusive in Qt: checking one unchecks the
    // other. That is why Cancelar and CarregaLancamento set just one of them, and why "not
    // Entrada" can be read as Saída.
    rdbtnEntrada = documento::nomeado(new QRadioButton(QStringLiteral("Entrada"), rdgrpTipoLancamento), "rdbtnEntrada");
    rdbtnSaida = documento::nomeado(new QRadioButton(QStringLiteral("Saída"), rdgrpTipoLancamento), "rdbtnSaida");
    auto *tipos = new QHBoxLayout(rdgrpTipoLancamento);
    tipos->addWidget(rdbtnEntrada);
    tipos->addWidget(rdbtnSaida);
    cmbbxNatureza = documento::nomeado(new QComboBox(pnlCabecalho), "cmbbxNatureza");
    cmbbxNatureza->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list as an entry with no code in its
    // item data, and codigoNatureza would then find that entry and return an empty code.
    cmbbxNatureza->setInsertPolicy(QComboBox::NoInsert);

    auto *cabecalho = new QGridLayout(pnlCabecalho);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("N. Lançamento"), edtNumero, pnlCabecalho), 0, 0);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("Data Lanç."), dtedtDataLancamento, pnlCabecalho), 0, 1);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("Código"), cmbedtCodigoFornecedor, pnlCabecalho), 0, 2);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("Nome do Fornecedor"), edtNomeFornecedor, pnlCabecalho), 0, 3, 1, 2);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("Observação"), edtObservacao, pnlCabecalho), 1, 0, 1, 3);
    cabecalho->addWidget(rdgrpTipoLancamento, 1, 3);
    cabecalho->addWidget(documento::rotulado(QStringLiteral("Natureza da Operação"), cmbbxNatureza, pnlCabecalho), 1, 4);
    cabecalho->setColumnStretch(3, 1);
    cabecalho->setColumnStretch(4, 1);

    // ---- item entry
    grpbxInclusao = documento::nomeado(new QGroupBox(QStringLiteral("Inclusão de produtos"), this), "grpbxInclusao");
    cmbedtCodigoProduto = documento::nomeado(new qel::SearchEdit(grpbxInclusao), "cmbedtCodigoProduto");
    cmbedtCodigoProduto->setMaxLength(documento::kTamanhoCodigoProduto);
    edtDescricaoProduto = documento::nomeado(new QLineEdit(grpbxInclusao), "edtDescricaoProduto");
    edtDescricaoProduto->setReadOnly(true);
    edtDescricaoProduto->setFocusPolicy(Qt::NoFocus);
    crrncedtQuantidade = documento::nomeado(new qel::CurrencyEdit(grpbxInclusao), "crrncedtQuantidade");
    crrncedtQuantidade->setDisplayFormat(QLatin1String(kQuantidade));
    crrncedtValorUnitario = documento::nomeado(new qel::CurrencyEdit(grpbxInclusao), "crrncedtValorUnitario");
    crrncedtValorUnitario->setDisplayFormat(QLatin1String(kMoeda));
    chckbxNF = documento::nomeado(new QCheckBox(QStringLiteral("NF"), grpbxInclusao), "chckbxNF");
    // limparProduto leaves this box alone, so the choice made for one item carries over to the
    // next.
    chckbxNF->setChecked(true);
    btbtnAdicionar = documento::nomeado(new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), grpbxInclusao),
                             "btbtnAdicionar");
    // In a dialog, Qt lets Enter press an auto-default button. With this off, Enter in another
    // field does not add an item by that route.
    btbtnAdicionar->setAutoDefault(false);
    auto *inclusao = new QGridLayout(grpbxInclusao);
    inclusao->addWidget(documento::rotulado(QStringLiteral("Código"), cmbedtCodigoProduto, grpbxInclusao), 0, 0);
    inclusao->addWidget(documento::rotulado(QStringLiteral("Descrição do produto"), edtDescricaoProduto, grpbxInclusao), 0, 1);
    inclusao->addWidget(documento::rotulado(QStringLiteral("Quant."), crrncedtQuantidade, grpbxInclusao), 0, 2);
    inclusao->addWidget(documento::rotulado(QStringLiteral("Pr. Unitário"), crrncedtValorUnitario, grpbxInclusao), 0, 3);
    inclusao->addWidget(chckbxNF, 0, 4, Qt::AlignBottom);
    inclusao->addWidget(btbtnAdicionar, 0, 5, Qt::AlignBottom);
    inclusao->setColumnStretch(1, 1);

    // ---- items
    pnlItens = documento::nomeado(new QWidget(this), "pnlItens");
    dbgrdItens = documento::nomeado(new documento::GradeItens(pnlItens), "dbgrdItens");
    crrncedtQuantidadeProduto = documento::nomeado(new qel::CurrencyEdit(pnlItens), "crrncedtQuantidadeProduto");
    crrncedtQuantidadeProduto->setDisplayFormat(QLatin1String(kQuantidade));
    crrncedtQuantidadeProduto->setReadOnly(true);
    crrncedtQuantidadeProduto->setFocusPolicy(Qt::NoFocus);
    crrncedtTotal = documento::nomeado(new qel::CurrencyEdit(pnlItens), "crrncedtTotal");
    crrncedtTotal->setDisplayFormat(QLatin1String(kMoeda));
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->fitLargestAmount();
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    cmbbxFormaPagamento = documento::nomeado(new QComboBox(pnlItens), "cmbbxFormaPagamento");
    cmbbxFormaPagamento->setEditable(true);
    cmbbxFormaPagamento->setInsertPolicy(QComboBox::NoInsert);
    auto *itens = new QGridLayout(pnlItens);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->addWidget(dbgrdItens, 0, 0, 1, 4);
    itens->addWidget(new QLabel(QStringLiteral("Selecione e pressione (Delete) para excluir"), pnlItens), 1, 0);
    itens->addWidget(documento::rotulado(QStringLiteral("Forma de Pagamento da Nota"), cmbbxFormaPagamento, pnlItens), 2, 0);
    itens->addWidget(documento::rotulado(QStringLiteral("Quant. de Itens"), crrncedtQuantidadeProduto, pnlItens), 2, 2);
    itens->addWidget(documento::rotulado(QStringLiteral("Valor Total"), crrncedtTotal, pnlItens), 2, 3);
    itens->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCabecalho);
    layout->addWidget(grpbxInclusao);
    layout->addWidget(pnlItens, 1);
    layout->addLayout(criarBotoes());
    resize(900, 600);
    definirAreas({pnlCabecalho, grpbxInclusao, pnlItens});

    // Must come before the item entry helper is created, because that helper is given m_modelo,
    // which is still null until montarGrade has run.
    montarGrade();

    documento::ligarCampoCodigo(cmbedtCodigoFornecedor, [this] { ConsultarFornecedor(); },
                             [this] { PesquisarFornecedor(); });
    // The empty second function is the look-up by description. This screen has none, since its
    // description field is read-only. The others run on leaving the code, on searching, on adding
    // and on clearing the entry fields.
    m_entrada = new documento::InclusaoItens(this, m_modelo, {cmbedtCodigoProduto, btbtnAdicionar, crrncedtQuantidade},
                                          {[this] { ConsultarProduto(); }, {}, [this] { PesquisarProduto(); },
                                           [this] { Adicionar(); }, [this] { limparProduto(); }});
    // "Quant. de Itens" and "Valor Total" from the list.
    m_entrada->mostrarTotais(m_lancamento.itens(), crrncedtQuantidadeProduto, crrncedtTotal);

    // Comes last because it touches the controls, the model and the lists. Although Cancelar is
    // virtual, a call from a constructor runs this class's own version.
    Cancelar();
}

// The datasets belong to Dados, so they are closed here and not deleted.
TfrmControleEstoqueProduto::~TfrmControleEstoqueProduto()
{
    // The shared chains this form may have left open.
    for (ds::ClientDataSet *cadeia : {Dados->ClientePrincipal, Dados->ClienteSecundario, Dados->ClienteTerciario,
                                      Dados->ClienteAuxiliar, Dados->ClienteApoio})
        cadeia->close();
}

// The model keeps no rows of its own: its functions hold a reference to the list in m_lancamento
// and read it by row number. After the list is replaced or emptied, m_modelo->atualizar() has to
// be called, as Cancelar, Novo and CarregaLancamento do.
void TfrmControleEstoqueProduto::montarGrade()
{
    vendas::ItensEstoque &lista = m_lancamento.itens();
    m_modelo = new documento::ModeloItens([&lista] { return lista.tamanho(); }, this);
    // Shared write function of the two editable columns; false means the typed text is refused and
    // the row stays as it was. Text that is no number is refused in both columns. With a parsed
    // value of 0 the price is accepted and the quantity is not.
    auto quantia = [&lista](int linha, const QString &digitado, bool quantidade) {
        const std::optional<Money> valor = qel::fmt::parseMoney(digitado);
        // A quantity must stay above zero; a price may be zero.
        if (!valor || (quantidade ? *valor <= Money() : *valor < Money()))
            return false;
        // Works on a copy, so the row in the list is untouched until the rounded figure has passed
        // the check below. For example, a parsed quantity of 1.2346 goes into the copy as 1.235,
        // and a price of 9.996 as 10.00.
        vendas::ItemEstoque editado = lista.at(linha);
        if (quantidade)
            editado.quantidade = valor->roundedTo(3);
        else
            editado.precoUnitario = valor->roundedTo(2);
        // The row number goes along with the edited copy, so the list can judge the copy as the
        // replacement of that row and not as one more item.
        if (!lista.cabe(editado, linha))
            return false; // a figure the document could not keep
        lista[linha] = editado;
        return true;
    };
    // The third value of a column is its write function. Quantity and unit price have one, and the
    // other columns pass an empty one; the item total is computed from the row when shown. quantia
    // is captured by value because it is a local that is gone when this method returns.
    m_modelo->definirColunas({
        {QStringLiteral("Código"), [&lista](int l) { return lista.at(l).idProduto; }, {}, 90},
        {QStringLiteral("Referência"), [&lista](int l) { return lista.at(l).referencia; }, {}, 100},
        {QStringLiteral("Descrição"), [&lista](int l) { return lista.at(l).descricao; }, {}, 230},
        {QStringLiteral("Grupo"), [&lista](int l) { return lista.at(l).grupo; }, {}, 110},
        {QStringLiteral("Quantidade"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).quantidade, QLatin1String(kQuantidade)); },
         [quantia](int l, const QString &t) { return quantia(l, t, true); }, 85, true},
        {QStringLiteral("Pr. Unitário"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).precoUnitario, QStringLiteral(",0.00")); },
         [quantia](int l, const QString &t) { return quantia(l, t, false); }, 85, true},
        {QStringLiteral("Total Item"),
         [&lista](int l) { return qel::fmt::formatMoney(lista.at(l).total(), QStringLiteral(",0.00")); }, {}, 100,
         true},
    });
    // Items without an invoice are drawn in red.
    m_modelo->definirCor([&lista](int l) { return lista.at(l).semNota() ? QColor(Qt::red) : QColor(Qt::black); });
    dbgrdItens->setModel(m_modelo);
    ligarGrade(dbgrdItens, m_modelo);
}

// Refills both combo boxes from the database. Cancelar calls it, so the lists are read again
// whenever the screen returns to idle, and what a loaded document left in the boxes is replaced.
void TfrmControleEstoqueProduto::preencherListas()
{
    ds::ClientDataSet &terciario = *Dados->ClienteTerciario;
    cmbbxFormaPagamento->clear();
    terciario.close();
    // Just the active forms are offered. A loaded document may still carry an inactive one:
    // CarregaLancamento shows it as text, and codigoPagamento finds its code because neither of
    // them filters by ATIVO.
    terciario.setSql(QStringLiteral("select DESCRICAO from FORMA_PAGAMENTO where ATIVO = 'S' order by DESCRICAO"));
    terciario.open();
    for (terciario.first(); !terciario.eof(); terciario.next())
        cmbbxFormaPagamento->addItem(terciario.fieldByName(QStringLiteral("DESCRICAO")).asString());
    // A new document therefore starts with the first entry chosen. With an empty list the index is
    // -1, meaning nothing is chosen.
    cmbbxFormaPagamento->setCurrentIndex(cmbbxFormaPagamento->count() > 0 ? 0 : -1);

    cmbbxNatureza->clear();
    terciario.close();
    terciario.setSql(QStringLiteral("select CODIGO_CLA, NATUREZA from CLASSIFICACAO_FISCAL order by NATUREZA"));
    terciario.open();
    for (terciario.first(); !terciario.eof(); terciario.next()) {
        const QString codigo = terciario.fieldByName(QStringLiteral("CODIGO_CLA")).asString();
        // The text reads like "5102- VENDA" while the bare code "5102" is kept as item data, which
        // is what codigoNatureza returns for a listed entry.
        cmbbxNatureza->addItem(codigo + QStringLiteral("- ") + terciario.fieldByName(QStringLiteral("NATUREZA")).asString(),
                               codigo);
    }
    cmbbxNatureza->setCurrentIndex(cmbbxNatureza->count() > 0 ? 0 : -1);
    terciario.close();
}

// Empties the entry fields and forgets the looked-up product with them. If m_produto stayed
// behind, the screen would show no product while the form still held the last one.
void TfrmControleEstoqueProduto::limparProduto()
{
    cmbedtCodigoProduto->clear();
    edtDescricaoProduto->clear();
    crrncedtQuantidade->setValue(Money());
    crrncedtValorUnitario->setValue(Money());
    m_produto.reset();
}

// Brings the screen back to idle. It runs at the end of the constructor, after a successful save
// and after a failed load, so it must work whether or not a document is open.
void TfrmControleEstoqueProduto::Cancelar()
{
    m_lancamento.fechar();
    // The list has just changed behind the grid, so the model is told before anything else is
    // shown.
    m_modelo->atualizar();
    edtNumero->clear();
    dtedtDataLancamento->setDate(QDate());
    preencherListas();
    rdbtnEntrada->setChecked(true);
    // Undoes the lock CarregaLancamento puts on the direction; without this the next new document
    // could not choose between entry and exit.
    rdgrpTipoLancamento->setEnabled(true);
    cmbedtCodigoFornecedor->clear();
    edtNomeFornecedor->clear();
    edtObservacao->clear();
    limparProduto();
    // Runs after the document is closed, so the totals are taken from the closed document's list
    // and not from the former one.
    RecalcularTotais();
    entrarOcioso();
}

// Opens a new document and fills in nothing but today's date. It counts on the blank fields, the
// Entrada choice and the first list entries that Cancelar left behind.
void TfrmControleEstoqueProduto::Novo()
{
    m_lancamento.novo();
    m_modelo->atualizar();
    entrarNovo();
    dtedtDataLancamento->setDate(QDate::currentDate());
    edtNumero->setFocus();
}

// Puts the chosen code in the edit and gives it the focus. The supplier's name is not filled here;
// that is done by ConsultarFornecedor when the edit is left.
void TfrmControleEstoqueProduto::PesquisarFornecedor()
{
    cmbedtCodigoFornecedor->setText(documento::pesquisar(this, documento::perfilFornecedores()));
    cmbedtCodigoFornecedor->setFocus();
}

void TfrmControleEstoqueProduto::PesquisarProduto()
{
    m_entrada->pesquisar(documento::perfilProdutos(), false);
}

// Shows the name for the typed supplier code. A blank code passes without a message, because a
// document may be stored with no supplier. An unknown code stays in the edit for correction, with
// the name cleared so it does not show another supplier.
void TfrmControleEstoqueProduto::ConsultarFornecedor()
{
    if (AllTrim(cmbedtCodigoFornecedor->text()).isEmpty())
        return;
    const std::optional<QString> nome = documento::consultarNomeFornecedor(*Dados, cmbedtCodigoFornecedor->text());
    if (!nome) {
        edtNomeFornecedor->clear();
        qel::msg::warning(QStringLiteral("Fornecedor não encontrado! Informe corretamente."), this);
        cmbedtCodigoFornecedor->setFocus();
        return;
    }
    edtNomeFornecedor->setText(*nome);
    edtObservacao->setFocus();
}

// Gives m_entrada the look-up as a function that reports whether the code was found. On success
// the code, the description and the cost are filled in and the focus moves on to the quantity.
void TfrmControleEstoqueProduto::ConsultarProduto()
{
    m_entrada->consultarCodigo([this](const QString &codigo) {
        // Assigned before the test, so a failed look-up also drops the former product and
        // Adicionar cannot add that one under the new code.
        m_produto = documento::consultarProdutoComGrupo(*Dados, codigo, true);
        if (!m_produto) {
            edtDescricaoProduto->clear();
            return false;
        }
        // A reference typed becomes the product's own code.
        cmbedtCodigoProduto->setText(m_produto->codigo);
        edtDescricaoProduto->setText(m_produto->descricao);
        // The cost is just a starting price. Adicionar reads the price from the edit, so a change
        // made by the user counts.
        crrncedtValorUnitario->setValue(m_produto->custo);
        crrncedtQuantidade->setFocus();
        return true;
    });
}

// Builds a row from the looked-up product and the typed figures. The row is passed on as an
// optional, which stays empty when the input does not hold up, so m_entrada->adicionar is reached
// with or without a valid item. The one way out before that is the user declining to go on with
// too little stock.
void TfrmControleEstoqueProduto::Adicionar()
{
    // This call may replace m_produto or leave it empty, so the product must not be read for the
    // new item before it returns.
    m_entrada->reconsultar(m_produto ? std::optional(m_produto->codigo) : std::nullopt, [this](const QString &codigo) {
        m_produto = documento::consultarProdutoComGrupo(*Dados, codigo, true);
    });
    const Money quantidade = crrncedtQuantidade->value();
    // m_produto is tested first, and the stock check below reads m_produto only when valido is
    // true. Keep that order, or an empty optional would be dereferenced.
    const bool valido = m_produto && !AllTrim(cmbedtCodigoProduto->text()).isEmpty()
        && documento::InclusaoItens::quantiasValidas(crrncedtQuantidade, crrncedtValorUnitario);
    const bool saida = rdbtnSaida->isChecked();
    // The question appears just for valid input that the stock check reports as short. Answering
    // yes goes on and adds the item; answering no ends here with nothing added.
    if (valido && vendas::estoqueInsuficiente(saida, m_produto->estoqueContabil, quantidade)
        && !qel::msg::question(QStringLiteral("Estoque insuficiente! Deseja Continuar?"), this)) {
        m_entrada->concluir();
        return;
    }
    std::optional<vendas::ItemEstoque> item;
    if (valido) {
        item.emplace();
        // The product's data is copied into the row, so the grid can show it without another
        // query.
        item->idProduto = m_produto->codigo;
        item->referencia = m_produto->referencia;
        item->descricao = m_produto->descricao;
        item->grupo = m_produto->grupo;
        item->quantidade = quantidade;
        item->precoUnitario = crrncedtValorUnitario->value();
        // "S" has two meanings in these two fields: in tipo it marks an item whose NF box is not
        // ticked, in entSai it marks an exit. An exit with the box ticked is therefore tipo "N"
        // and entSai "S".
        item->tipo = chckbxNF->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
        item->entSai = saida ? QStringLiteral("S") : QStringLiteral("E");
    }
    m_entrada->adicionar(m_lancamento.itens(), item);
}

QString TfrmControleEstoqueProduto::codigoNatureza() const
{
    // The chosen entry's own code; a text typed or shown for a loaded
    // document ("5102 - VENDA") gives what stands before its "-".
    const QString atual = cmbbxNatureza->currentText();
    // The list writes "5102- VENDA" and a loaded document shows "5102 - VENDA", so the loaded text
    // does not match its own entry. It goes to the last line instead, where cutting at the "-"
    // gives "5102 " and trimming gives "5102".
    const int indice = cmbbxNatureza->findText(atual, Qt::MatchExactly);
    if (indice >= 0)
        return AllTrim(cmbbxNatureza->itemData(indice).toString());
    return AllTrim(CopiarAte(atual, QLatin1Char('-')));
}

// Finds the payment code from the text in the box and not from the chosen index, because
// CarregaLancamento sets the text with no entry selected. A blank or unknown description gives a
// null value. When several forms share a description, the lowest code is taken. The method reuses
// ClienteTerciario, so it must not be called while a caller is still reading that dataset.
QVariant TfrmControleEstoqueProduto::codigoPagamento() const
{
    const QString descricao = cmbbxFormaPagamento->currentText();
    if (AllTrim(descricao).isEmpty())
        return {};
    ds::ClientDataSet &terciario = *Dados->ClienteTerciario;
    terciario.close();
    terciario.setSql(QStringLiteral("select COD_PAGAMENTO from FORMA_PAGAMENTO where DESCRICAO = :DESCRICAO "
                                    "order by COD_PAGAMENTO"));
    // At most 60 characters of the text are sent to the query.
    terciario.setParam(QStringLiteral("DESCRICAO"), descricao.left(60));
    terciario.open();
    const QVariant codigo = terciario.isEmpty() ? QVariant() : terciario.fieldByName(QStringLiteral("COD_PAGAMENTO")).value();
    terciario.close();
    return codigo;
}

// Gathers the header from the controls just before saving. Blank supplier and payment fields
// become null values, and the number and the remarks are trimmed.
vendas::CabecalhoEstoque TfrmControleEstoqueProduto::cabecalhoDigitado() const
{
    vendas::CabecalhoEstoque c;
    c.numNota = AllTrim(edtNumero->text());
    c.data = dtedtDataLancamento->date();
    // The header is not checked by the form: a code that is not a number is
    // stored as none.
    const std::optional<int> fornecedor = documento::numeroInteiro(cmbedtCodigoFornecedor->text());
    c.codigoFor = fornecedor ? QVariant(*fornecedor) : QVariant();
    c.tipoEstoque = rdbtnEntrada->isChecked() ? QStringLiteral("E") : QStringLiteral("S");
    c.codigoCla = codigoNatureza();
    c.codPagamento = codigoPagamento();
    c.observacao = AllTrim(edtObservacao->text());
    return c;
}

// Passes the typed header to m_lancamento, which holds the items already. A result other than
// Gravado returns false; the message here is shown just when the items were what was refused.
bool TfrmControleEstoqueProduto::GravaLancamento()
{
    bool itensRecusados = false;
    const data::Gravacao resultado = m_lancamento.gravar(cabecalhoDigitado(), &itensRecusados);
    if (resultado == data::Gravacao::Gravado)
        return true;
    if (itensRecusados)
        qel::msg::warning(QStringLiteral("Erro ao gravar os itens da entrada de estoque! Verifique."), this);
    return false;
}

void TfrmControleEstoqueProduto::Salvar()
{
    // In the idle state no document is open, so there is nothing to store.
    if (estado() == Estado::Ocioso)
        return;
    // A document needs at least one item before it is written.
    if (m_lancamento.itens().vazio()) {
        qel::msg::warning(texto(documento::kMsgVerifiqueInformacoes), this);
        return;
    }
    // The nature typed is stored as the code before its "-".
    if (!cadastro::cabeNaColuna(cmbbxNatureza, QStringLiteral("Natureza da Operação"), codigoNatureza(),
                                m_larguras.largura(QStringLiteral("CODIGO_CLA"))))
        return;
    // Nothing stored: the form stays with everything typed.
    if (GravaLancamento())
        Cancelar();
}

// Lets the user pick a stored document and loads it. An empty key means nothing was chosen, and
// the screen then stays as it is.
void TfrmControleEstoqueProduto::Localizar()
{
    // The selected columns, their titles, the count 6 and the first six widths go together, in the
    // same order. A column added to one of them has to be added to the others.
    relatorios::PerfilPesquisa perfil{
        QStringLiteral("Estoque de Produtos"),
        // Left join: a document whose supplier code matches no supplier is
        // still found, changed and deleted.
        QStringLiteral("ESTOQUE_PRODUTO E LEFT JOIN FORNECEDOR F ON F.CODIGO_FOR = E.CODIGO_FOR"),
        QStringLiteral(" ORDER BY E.DATA desc "),
        QStringLiteral(" "),
        QStringLiteral("E.ID_ESTOQUE,E.NUM_NOTA, E.DATA, F.NOME_FOR, E.OBSERVACAO, E.TIPO_ESTOQUE"),
        QStringLiteral("Numero,Nº Nota, Data Lanç.,Fornecedor, Observação, Tipo"),
        6,
        {80, 100, 90, 350, 150, 40, 0, 0},
        {}};
    // The same six columns again, in the same order but without the E. and F. prefixes used in the
    // select.
    const QString chave =
        documento::pesquisar(this, perfil, QStringLiteral("ID_ESTOQUE,NUM_NOTA, DATA, NOME_FOR, OBSERVACAO, TIPO_ESTOQUE"));
    if (!chave.isEmpty())
        CarregaLancamento(chave);
}

// Shows a stored document. Nothing is filled in until the key has been read as a number and the
// document has been found; otherwise the screen goes back to idle and false is returned.
bool TfrmControleEstoqueProduto::CarregaLancamento(const QString &chave)
{
    vendas::CabecalhoEstoque c;
    const std::optional<int> id = documento::numeroInteiro(chave);
    // The id is tested first, so *id is never read from an empty optional when the key is not a
    // number.
    if (!id || !m_lancamento.carregar(*id, &c)) {
        qel::msg::warning(QStringLiteral("Entrada de Estoque não encontrada! Verifique."), this);
        Cancelar();
        return false;
    }
    entrarCarregado();
    edtNumero->setText(c.numNota);
    dtedtDataLancamento->setDate(c.data);
    edtObservacao->setText(c.observacao);
    cmbedtCodigoFornecedor->setText(c.codigoFor.isNull() ? QString() : c.codigoFor.toString());
    // A supplier code with no match still shows the code, with a blank name, and saving again
    // keeps that code.
    edtNomeFornecedor->setText(
        c.codigoFor.isNull() ? QString() : documento::consultarNomeFornecedor(*Dados, c.codigoFor.toString()).value_or(QString()));

    // What the document does not name is shown blank, so saving it again
    // does not give it the list's first entry.
    ds::ClientDataSet &terciario = *Dados->ClienteTerciario;
    QString pagamento, natureza;
    if (!c.codPagamento.isNull()) {
        terciario.close();
        // Searches by code without asking for ATIVO, so a payment form that has since been made
        // inactive still shows its description.
        terciario.setSql(QStringLiteral("select DESCRICAO from FORMA_PAGAMENTO where COD_PAGAMENTO = :CODIGO"));
        terciario.setParam(QStringLiteral("CODIGO"), c.codPagamento);
        terciario.open();
        if (!terciario.isEmpty())
            pagamento = terciario.fieldByName(QStringLiteral("DESCRICAO")).asString();
    }
    if (!c.codigoCla.isEmpty()) {
        terciario.close();
        terciario.setSql(QStringLiteral("select CODIGO_CLA, NATUREZA from CLASSIFICACAO_FISCAL where CODIGO_CLA = :CODIGO"));
        terciario.setParam(QStringLiteral("CODIGO"), c.codigoCla);
        terciario.open();
        // A class no longer on file still shows its code, which is kept.
        natureza = terciario.isEmpty() ? c.codigoCla
                                       : terciario.fieldByName(QStringLiteral("CODIGO_CLA")).asString()
                + QStringLiteral(" - ") + terciario.fieldByName(QStringLiteral("NATUREZA")).asString();
    }
    // The index is cleared before the text is set. Clearing the index also changes the text of an
    // editable combo box, so the other order could wipe out what was just written.
    cmbbxFormaPagamento->setCurrentIndex(-1);
    cmbbxFormaPagamento->setEditText(pagamento);
    cmbbxNatureza->setCurrentIndex(-1);
    cmbbxNatureza->setEditText(natureza);
    terciario.close();
    // A loaded document keeps its direction.
    (c.tipoEstoque == QLatin1String("E") ? rdbtnEntrada : rdbtnSaida)->setChecked(true);
    // Items added to this document take their direction from rdbtnSaida in Adicionar. With the
    // group locked they get the direction the document was loaded with. Cancelar unlocks it again.
    rdgrpTipoLancamento->setEnabled(false);

    // carregar has changed the list, so the grid and the totals are both brought up to date here.
    m_modelo->atualizar();
    RecalcularTotais();
    cmbedtCodigoProduto->setFocus();
    return true;
}

// Hands the question and the deletion to excluirDocumento. The deletion is passed as a function,
// so it does not run before that method calls it.
void TfrmControleEstoqueProduto::Excluir()
{
    excluirDocumento(QStringLiteral("Deseja mesmo excluir o lançamento de estoque?"),
                     [this] { return m_lancamento.excluir(); });
}

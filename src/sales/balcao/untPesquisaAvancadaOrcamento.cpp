/*
 * Lets the user find a stored sale by period, product and status, and hands its number back to the
 * caller. PesquisarVendaAvancada runs the form modally; the first show restores the remembered
 * filters and searches at once, and later a click on a status or leaving the product code searches
 * again. One search fills two lists: the sales found and the lines belonging to them, joined by
 * ID_CONTROLE. Moving the cursor in the sales grid only changes which of the loaded lines are
 * shown. Selecting stores the number in NumeroVenda and accepts the dialog, and the caller reads
 * it after that.
 */
#include "sales/balcao/untPesquisaAvancadaOrcamento.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/search/GradePesquisa.h"
#include "kit/search/PeriodoPesquisa.h"
#include "kit/search/PesquisaAvancada.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/balcao/PesquisaVendaRules.h"
#include "util/untBiblioteca.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The column's width: product codes of 27 characters, zero-filled ones included.
constexpr int kTamanhoCodigoProduto = 27;

// Each entry holds field name, title, width and, for the total, a display format. ID_CONTROLE is
// more than a column: mostrarItens and btbtnSelecionarClick read it by this name, so the sales
// query has to keep returning it.
QList<search::ColunaGrade> colunasVendas()
{
    return {
        {QStringLiteral("ID_CONTROLE"), QStringLiteral("Nº Orç."), 60},
        {QStringLiteral("DATA"), QStringLiteral("Data Emissão"), 85},
        {QStringLiteral("HORA"), QStringLiteral("Hora"), 65},
        {QStringLiteral("STATUS"), QStringLiteral("Status"), 95},
        {QStringLiteral("DATA_FINALIZADO"), QStringLiteral("Finalizado"), 130},
        {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 260},
        {QStringLiteral("NOME"), QStringLiteral("Vendedor"), 120},
        {QStringLiteral("TOTAL_VENDA"), QStringLiteral("Valor Total"), 95, QStringLiteral("R$ #,0.00")},
    };
}

// ID_PRODUTO is also read by the row styler to colour the lines. ID_CONTROLE, the key that ties a
// line to its sale, is not displayed here but is still needed in the query's rows.
QList<search::ColunaGrade> colunasItens()
{
    return {
        {QStringLiteral("ID_PRODUTO"), QStringLiteral("Cód. Prod."), 100},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 100},
        {QStringLiteral("DESCRICAO_PROD"), QStringLiteral("Descrição do Produto"), 280},
        // Amounts as the sale's lines show them; the discount as its own format says.
        {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Val. Unitário"), 85, QStringLiteral("#,0.00")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
        {QStringLiteral("DESCONTO_UNITARIO"), QStringLiteral("Desconto"), 75, QStringLiteral("%,0.00")},
        {QStringLiteral("ACRESCIMO_UNITARIO"), QStringLiteral("Acréscimo"), 75, QStringLiteral("#,0.00")},
        {QStringLiteral("TOTAL_UNITARIO"), QStringLiteral("Total Unitário"), 90, QStringLiteral("#,0.00")},
    };
}

} // namespace

namespace vendas {

// Returns 0 when nothing was picked. The dialog's result code is ignored, because only a selection
// fills NumeroVenda: the text "1523" gives 1523, while an empty text converts to 0.
qint64 PesquisarVendaAvancada(QWidget *parent)
{
    qint64 numero = 0;
    qel::runModal<TfrmPesquisaAvancadaOrcamento>(parent, [](TfrmPesquisaAvancadaOrcamento &) {},
                                                 [&numero](TfrmPesquisaAvancadaOrcamento &f, int) {
                                                     numero = f.NumeroVenda.toLongLong();
                                                 });
    return numero;
}

} // namespace vendas

// The order of building matters: the sales grid must exist before grupoPesquisarPor receives it by
// reference, and the signals are connected last, when every widget their handlers use is in place.
TfrmPesquisaAvancadaOrcamento::TfrmPesquisaAvancadaOrcamento(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmPesquisaAvancadaOrcamento"));
    setWindowTitle(QStringLiteral("Pesquisa Avançada de Orçamentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons

    // ---- period, product and status
    QGroupBox *periodo = search::grupoPeriodo(this, dtedtDataInicial, dtedtDataFinal);

    auto *produto = new QGroupBox(QStringLiteral("Selecione o Produto desejado"), this);
    produto->setObjectName(QStringLiteral("grpbxProduto"));
    m_produto = new cadastro::CampoPesquisa(search::Entidade::Produto, QStringLiteral("cmbedtCodigoProduto"),
                                            QStringLiteral("edtDescricaoProduto"), produto);
    // The search lists every product, inactive ones too; leaving the code
    // clears the name, looks the code up and then always searches again.
    m_produto->perfil.where.clear();
    // The lookup on leaving belongs to produtoSaiu, which needs its result to decide where the
    // focus goes after the search.
    m_produto->consultarAoSair = false;
    m_produto->limparAoSair = true;
    m_produto->gravarChave = true;
    // These are the field's own widgets, not copies; eventFilter recognises the product code by
    // comparing with this pointer.
    cmbedtCodigoProduto = m_produto->codigo;
    cmbedtCodigoProduto->setMaxLength(kTamanhoCodigoProduto);
    edtDescricaoProduto = m_produto->descricao;
    auto *gradeProduto = new QGridLayout(produto);
    auto *rotuloCodigo = new QLabel(QStringLiteral("Código"), produto);
    rotuloCodigo->setBuddy(cmbedtCodigoProduto);
    gradeProduto->addWidget(rotuloCodigo, 0, 0);
    gradeProduto->addWidget(new QLabel(QStringLiteral("Descrição"), produto), 0, 1);
    gradeProduto->addWidget(m_produto, 1, 0, 1, 2);
    gradeProduto->setColumnMinimumWidth(0, 136);
    gradeProduto->setColumnStretch(1, 1);
    search::maiusculasAoDigitar(cmbedtCodigoProduto);

    rdgrpStatus = search::grupoStatus(this, vendas::itensStatusPesquisaVenda(), m_status);

    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(produto, 1);
    topo->addWidget(rdgrpStatus);

    // ---- the sales
    auto *encontrados = new QGroupBox(QStringLiteral("Orçamentos encontrados na Pesquisa"), this);
    encontrados->setObjectName(QStringLiteral("grpbxDados"));
    dbgrdDados = new qel::DataGrid(encontrados);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    m_vendas = new search::GradePesquisa(dbgrdDados, colunasVendas(), this);
    (new QVBoxLayout(encontrados))->addWidget(dbgrdDados);

    QGroupBox *pesquisarPor = search::grupoPesquisarPor(this, *m_vendas, edtTextoPesquisa, btbtnPesquisar);

    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    btbtnSelecionar = new qel::GlyphButton(QStringLiteral("Selecionar"), QStringLiteral("dialog-ok"), this);
    btbtnSelecionar->setObjectName(QStringLiteral("btbtnSelecionar"));
    // In a dialog, Enter would otherwise press an auto-default button, while here Enter in the
    // sales grid means selecting the sale.
    for (QPushButton *b : {btbtnFechar, btbtnSelecionar})
        b->setAutoDefault(false);
    auto *meio = new QHBoxLayout;
    meio->addWidget(pesquisarPor, 1);
    meio->addWidget(btbtnFechar);
    meio->addWidget(btbtnSelecionar);

    // ---- the lines of the sale under the cursor
    auto *itensGrupo = new QGroupBox(QStringLiteral("Itens do Orçamento encontrado"), this);
    itensGrupo->setObjectName(QStringLiteral("grpbxItens"));
    dbgrdItens = new qel::DataGrid(itensGrupo);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    // The key names given here set the order of the values that mostrarItens must pass.
    m_itens = new search::DetalhePorChave({QStringLiteral("ID_CONTROLE")}, colunasItens(), this);
    dbgrdItens->setModel(m_itens);
    m_itens->aplicarLarguras(dbgrdItens);
    // While a product is given, its lines are blue and the others black.
    dbgrdItens->setRowStyler([this](int linha) {
        qel::RowStyle estilo;
        // The code is read each time a row is styled, so the colours follow the field's current
        // text. The comparison is exact text: with "ABC1" typed, a line of "ABC1" is blue and one
        // of "ABC10" black. With no code the style stays at its default.
        const QString codigo = cmbedtCodigoProduto->text().trimmed();
        if (!codigo.isEmpty())
            estilo.foreground = m_itens->valor(linha, QStringLiteral("ID_PRODUTO")).toString() == codigo
                ? QColor(Qt::blue)
                : QColor(Qt::black);
        return estilo;
    });
    (new QVBoxLayout(itensGrupo))->addWidget(dbgrdItens);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(encontrados, 3);
    layout->addLayout(meio);
    layout->addWidget(itensGrupo, 2);
    resize(980, 640);

    // idClicked reports clicks only; checking a button with setChecked does not emit it.
    connect(m_status, &QButtonGroup::idClicked, this, qel::guarded([this] { Pesquisar(); }));
    connect(m_vendas, &search::GradePesquisa::linhaMudou, this, qel::guarded([this] { mostrarItens(); }));
    connect(dbgrdDados, &qel::DataGrid::enterPressed, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(btbtnSelecionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(btbtnPesquisar, &QPushButton::clicked, this, qel::guarded([this] { btbtnPesquisarClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPesquisaAvancadaOrcamento::~TfrmPesquisaAvancadaOrcamento()
{
    // The grids go before the lists they show.
    delete m_vendas;
    // The lines' model and its grid are both destroyed later with the form's children, so the grid
    // lets go of the model first and does not depend on that order.
    dbgrdItens->setModel(nullptr);
}

int TfrmPesquisaAvancadaOrcamento::statusSelecionado() const
{
    return search::statusEscolhido(m_status);
}

void TfrmPesquisaAvancadaOrcamento::selecionarStatus(int indice)
{
    search::escolherStatus(m_status, indice);
}

// Only the first show prepares the form; showing it again keeps the filters and the rows. The
// dates and the status must be set before Pesquisar, which reads them back from the widgets.
void TfrmPesquisaAvancadaOrcamento::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    NumeroVenda.clear();
    const vendas::PeriodoPesquisaVenda lembrado = vendas::periodoInicialPesquisaVenda(
        search::lerPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrcamento)), QDate::currentDate());
    dtedtDataInicial->setDate(lembrado.inicial);
    dtedtDataFinal->setDate(lembrado.final_);
    selecionarStatus(lembrado.status);
    Pesquisar();
}

// Closing is never refused here; the question is used as the moment to remember the period and
// status. The product code is not stored.
bool TfrmPesquisaAvancadaOrcamento::canClose()
{
    search::gravarPeriodoPesquisaAvisando(QLatin1String(search::kSecaoPesquisaOrcamento), dtedtDataInicial->text(),
                                          dtedtDataFinal->text(), statusSelecionado(), this);
    return true;
}

void TfrmPesquisaAvancadaOrcamento::Pesquisar()
{
    pesquisar(false);
}

// With focoNoProduto true the focus is left where it is. Otherwise it goes to the sales grid when
// something was found, or to the initial date when nothing was.
void TfrmPesquisaAvancadaOrcamento::pesquisar(bool focoNoProduto)
{
    const vendas::ConsultaPesquisaVenda consulta = vendas::montarPesquisaVenda(
        {dtedtDataInicial->text(), dtedtDataFinal->text(), statusSelecionado(), cmbedtCodigoProduto->text()});
    // A date that is no date was refused when it was left; nothing is read with it.
    if (!consulta.valida)
        return;
    // Both lists are emptied only after the filters proved valid, so an invalid date leaves the
    // previous result on screen, and a search without hits leaves no lines of an earlier sale.
    m_itens->limpar();
    m_vendas->limpar();
    m_vendas->carregar(Dados->Conexao, consulta.sqlVendas, consulta.parametros);
    if (m_vendas->quantidade() == 0) {
        if (!focoNoProduto)
            dtedtDataInicial->setFocus();
        return;
    }
    m_itens->carregar(Dados->Conexao, consulta.sqlItens, consulta.parametrosItens);
    // The lines arrive after the sales, so a row change signalled while the sales were loading
    // could not show them yet; this call does.
    mostrarItens();
    if (!focoNoProduto)
        dbgrdDados->setFocus();
}

// Picks from the lines already loaded by the key of the current sale, without a new query.
void TfrmPesquisaAvancadaOrcamento::mostrarItens()
{
    m_itens->mostrar({m_vendas->valor(QStringLiteral("ID_CONTROLE"))});
}

void TfrmPesquisaAvancadaOrcamento::produtoSaiu()
{
    // A code that names no product has been told and keeps the focus; the
    // search still runs, and finds nothing for it.
    const bool encontrado = m_produto->consultar();
    // The argument is the opposite of the lookup's result: an unknown code passes true, which
    // keeps the search from taking the focus away from the code.
    pesquisar(!encontrado);
}

// The dialog is accepted even with an empty list; NumeroVenda then stays empty and the caller
// receives 0.
void TfrmPesquisaAvancadaOrcamento::btbtnSelecionarClick()
{
    if (m_vendas->quantidade() > 0)
        NumeroVenda = ds::valueText(m_vendas->valor(QStringLiteral("ID_CONTROLE")));
    accept();
}

// Works on the sales grid and the typed text alone; the period, product and status filters are not
// read again.
void TfrmPesquisaAvancadaOrcamento::btbtnPesquisarClick()
{
    search::pesquisarPorBotao(*m_vendas, edtTextoPesquisa);
}

// The date check comes first, and the product is considered only when that check returns false.
// The trailing parentheses run the guarded call at once, so the search is finished before the
// event goes on to the base class.
bool TfrmPesquisaAvancadaOrcamento::eventFilter(QObject *watched, QEvent *event)
{
    if (!search::conferirDataAoSair(watched, event, dtedtDataInicial, dtedtDataFinal) && watched == cmbedtCodigoProduto
        && qel::leavesField(event))
        qel::guarded([this] { produtoSaiu(); })();
    return qel::QelForm::eventFilter(watched, event);
}

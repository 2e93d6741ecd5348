/*
 * Builds and runs the counter window where a sale is opened, filled with items, priced, stored and
 * closed. The controls are only a view: the sale lives in the vendas::SessaoVenda that m_sessao
 * owns, with its header, the item being typed, the lines and the totals. A field's exit handler
 * reads the controls into the session, lets the session calculate or decide, and shows the result
 * again, so reading has to come before showing. Button states double as permissions that the
 * keyboard paths check too. The session has to exist before the grid is built, and the settings
 * have to be read before the entry fields are used.
 */
#include "sales/balcao/untControleVenda.h"

#include "kit/acesso/UsuarioLogado.h"

#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/TableModel.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CachedCellDelegate.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/untFecharVenda.h"
#include "sales/balcao/untPesquisaAvancadaOrcamento.h"
#include "sales/balcao/untRemoveItemVenda.h"
#include "sales/balcao/untSelecionaCliente.h"
#include "sales/ServicosVenda.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using vendas::Money;

namespace {

// kFormatoReais and kFormatoPorcento take turns on the discount and surcharge boxes:
// aplicarConfiguracao picks one or the other by whether the setting says the figure is an amount
// or a percentage.
const QString kFormatoDuasCasas = QStringLiteral(",0.00");
const QString kFormatoReais = QStringLiteral("R$ ,0.00");
const QString kFormatoPorcento = QStringLiteral("% ,0.00");
const QString kFormatoQuantidade = QStringLiteral(",0.000");
// First reference width for redimensionarColunas, which spreads the difference between this and
// the real width over the columns. The widths listed in montarItens add up to 970, a little under
// it; change the two together.
constexpr int kLarguraGradeProjeto = 1000; // the grid in the 1024 x 768 design
constexpr int kTamanhoCodigoLeitor = 13;   // a scanned EAN-13: Enter does not move on

// A price box that tells when a key or the mouse button is released on it:
// the counter then moves on to the next control.
class CaixaPreco : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // Called after a release that counts as an answer; it may be empty, so both handlers test it
    // before calling. montarItens sets it to move the focus on.
    std::function<void()> soltou;

protected:
    void keyReleaseEvent(QKeyEvent *event) override
    {
        // The base class goes first because it is what toggles the box. soltou moves the focus
        // away, and the exit handler then reads isChecked, so the new state must already be in
        // place.
        QCheckBox::keyReleaseEvent(event);
        // The Tab that brought the focus here, or a lone modifier, is not an answer.
        const int k = event->key();
        // Auto-repeat is left out too: a key held down produces repeated release events, and each
        // of them would push the focus one control further.
        if (event->isAutoRepeat() || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Shift
            || k == Qt::Key_Control || k == Qt::Key_Alt)
            return;
        if (soltou)
            soltou();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QCheckBox::mouseReleaseEvent(event);
        if (soltou)
            soltou();
    }
};

// The object name given here is more than a label for debugging: aplicarConfiguracao finds the
// surcharge, discount and measure labels by it and uses the result without a null test, so a name
// changed in one place must be changed in the other.
QLabel *rotulo(const char *nome, const QString &texto, QWidget *pai, QWidget *controle = nullptr)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    if (controle)
        label->setBuddy(controle);
    return label;
}

qel::CurrencyEdit *valor(const char *nome, const QString &formato, QWidget *pai)
{
    auto *edit = new qel::CurrencyEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    edit->setDisplayFormat(formato);
    return edit;
}

// Shows text the operator can select with the mouse but not edit. ClickFocus keeps it out of the
// Tab order, so Tab goes from the product straight towards the prices. The height holds three text
// lines plus 10 pixels: a line spacing of 16 gives 58.
QPlainTextEdit *memo(const char *nome, QWidget *pai)
{
    auto *edit = new QPlainTextEdit(pai);
    edit->setObjectName(QLatin1String(nome));
    edit->setReadOnly(true);
    edit->setTabChangesFocus(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 10);
    return edit;
}

// Works on a copy of the widget's own palette and replaces just the Base role, so text and
// selection colours stay as they were.
void pintarFundo(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

} // namespace

// Dados must already exist, since the session takes its connection in the initialiser list, and
// the session must exist before montarItens, which puts a table model over its item dataset. No
// sale is started here: showEvent does that, unless CarregarVenda has put a stored one in place
// first.
TfrmControleVenda::TfrmControleVenda(QWidget *parent)
    : qel::QelForm(parent)
    , m_sessao(std::make_unique<vendas::SessaoVenda>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmControleVenda"));
    setWindowTitle(QStringLiteral("Emissão de Venda"));
    // Maximized, without the border icons: it is left with "Sair (F10)".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    setEscapeAction(EscapeAction::FocusPrevious);
    // A look-up by description over many products lets the window paint
    // meanwhile; keys typed or scanned then wait their turn, in order.
    m_sessao->EntreFatiasDaConsulta([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    // The logged-in user is copied into the session once. CarregarVenda later uses these two
    // values as the user who alters a sale when the settings ask for no password.
    m_sessao->IdUsuarioLogado = acesso::usuarioLogado().id;
    m_sessao->NomeUsuarioLogado = acesso::usuarioLogado().nome;

    auto *titulo = new QLabel(QStringLiteral("EMISSÃO DE VENDA"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: #1f3f7a; color: white; font-size: 18pt; "
                                         "font-weight: bold; padding: 6px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(titulo);
    // The mounting calls create the very panels that the next lines add to the layout: Panel3 is
    // not set before this one, nor pnlItemInferior before montarItens. Keep each pair in this
    // order.
    montarCabecalho(this);
    layout->addWidget(Panel3);
    montarItens(this);
    layout->addWidget(pnlItemInferior, 1);
    auto *rodape = new QFrame(this);
    montarRodape(rodape);
    layout->addWidget(rodape);
    resize(1024, 768);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is only prepared here. btbtnAbrirVendaClick starts it, and from then on
    // Timer1Timer runs about every 400 milliseconds.
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, qel::guarded([this] { Timer1Timer(); }));

    auto *alternar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(alternar, &QShortcut::activated, this, qel::guarded([this] { AlternarTipoLinhas(); }));
    // One watcher reports the controls that lose the focus, and campoDeixado sends each to its
    // handler. A new entry field that has to calculate on leaving needs a branch there, not a
    // connection of its own.
    new qel::LeaveWatch(this, [this](QWidget *deixado) { campoDeixado(deixado); });
    // Until this holds a positive width, redimensionarColunas returns without touching the
    // columns.
    LarguraGrade = kLarguraGradeProjeto;
}

TfrmControleVenda::~TfrmControleVenda() = default;

void TfrmControleVenda::montarCabecalho(QWidget *pai)
{
    Panel3 = new QFrame(pai);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto *grade = new QGridLayout(Panel3);

    edtNumeroVenda = new QLineEdit(Panel3);
    edtNumeroVenda->setObjectName(QStringLiteral("edtNumeroVenda"));
    edtNumeroVenda->setReadOnly(true);
    // The number comes from the session, never from the keyboard, so the field takes no focus at
    // all. Its text is still used later, as the sale number passed to printing.
    edtNumeroVenda->setFocusPolicy(Qt::NoFocus);
    edtNumeroVenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNumeroVenda->setMaximumWidth(110);
    mskedtDataVenda = new qel::MaskEdit(QStringLiteral("!99/99/9999;1; "), Panel3);
    mskedtDataVenda->setObjectName(QStringLiteral("mskedtDataVenda"));
    const QFontMetrics medida(mskedtDataVenda->font());
    // The sample text is one digit longer than a full date, 11 characters against 10, and 12
    // pixels are added, so the last digit is not cut off at the edge of the field.
    mskedtDataVenda->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    mskedtHoraVenda = new qel::MaskEdit(QStringLiteral("!99:99:99;1; "), Panel3);
    mskedtHoraVenda->setObjectName(QStringLiteral("mskedtHoraVenda"));
    mskedtHoraVenda->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("00:00:000")) + 12);
    btbtnAbrir = new QPushButton(QStringLiteral("Abrir"), Panel3);
    btbtnAbrir->setObjectName(QStringLiteral("btbtnAbrir"));
    btbtnAbrir->setIcon(qel::themeIcon(QStringLiteral("document-open")));
    mskedtDataFinalizado = new qel::DateEdit(Panel3);
    mskedtDataFinalizado->setObjectName(QStringLiteral("mskedtDataFinalizado"));
    mskedtDataFinalizado->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("00/00/00000")) + 40);

    // Makes a caption-like label for data that is only shown, such as the customer or the status.
    // mostrarCabecalho fills them; the minimum width keeps the columns from collapsing while they
    // are empty.
    auto informacao = [&](const char *nome) {
        auto *label = new QLabel(Panel3);
        label->setObjectName(QLatin1String(nome));
        label->setMinimumWidth(140);
        label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3f7a; }"));
        return label;
    };
    lbFuncionario = informacao("lbFuncionario");
    lblFuncionarioAltera = informacao("lblFuncionarioAltera");
    edtNomeCliente = informacao("edtNomeCliente");
    lblStatus = informacao("lblStatus");

    grade->addWidget(rotulo("lblNumeroVenda", QStringLiteral("Orç. Nº "), Panel3), 0, 0);
    grade->addWidget(edtNumeroVenda, 1, 0);
    grade->addWidget(rotulo("lblDataHora", QStringLiteral("Data/Hora"), Panel3, mskedtDataVenda), 0, 1, 1, 2);
    grade->addWidget(mskedtDataVenda, 1, 1);
    grade->addWidget(mskedtHoraVenda, 1, 2);
    grade->addWidget(btbtnAbrir, 1, 3);
    grade->addWidget(rotulo("lblFinalizado", QStringLiteral("Finalizado"), Panel3, mskedtDataFinalizado), 0, 4);
    grade->addWidget(mskedtDataFinalizado, 1, 4);
    grade->addWidget(rotulo("lblCriadoPor", QStringLiteral("Criado por :"), Panel3), 0, 5);
    grade->addWidget(lbFuncionario, 1, 5);
    grade->addWidget(rotulo("lblAlteradoPor", QStringLiteral("Alterado por :"), Panel3), 0, 6);
    grade->addWidget(lblFuncionarioAltera, 1, 6);
    grade->addWidget(rotulo("lblNomeCliente", QStringLiteral("Nome do Cliente"), Panel3), 0, 7);
    grade->addWidget(edtNomeCliente, 1, 7);
    grade->addWidget(rotulo("lblStatusTitulo", QStringLiteral("Status"), Panel3), 0, 8);
    grade->addWidget(lblStatus, 1, 8);
    grade->setColumnStretch(7, 1);
}

// Everything about items goes inside pnlItemInferior: the entry group, the grid and the totals.
// Disabling that one panel therefore shuts the whole area, and campoDeixado takes its enabled
// state as the sign that item exits may run.
void TfrmControleVenda::montarItens(QWidget *pai)
{
    pnlItemInferior = new QWidget(pai);
    pnlItemInferior->setObjectName(QStringLiteral("pnlItemInferior"));
    auto *area = new QVBoxLayout(pnlItemInferior);
    area->setContentsMargins(0, 0, 0, 0);

    grpbxIncluirItem = new QGroupBox(QStringLiteral("Informe o Produto  (F2) - Buscar Produto"), pnlItemInferior);
    grpbxIncluirItem->setObjectName(QStringLiteral("grpbxIncluirItem"));
    QWidget *g = grpbxIncluirItem;

    // Created in the tab order of the entry group.
    edtProduto = new qel::UpperCaseEdit(g);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setMaxLength(60);
    QFont grande = edtProduto->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    edtProduto->setFont(grande);
    mmDescricao = memo("mmDescricao", g);
    mmComplemento = memo("mmComplemento", g);
    // The local pointer keeps the CaixaPreco type, because soltou is assigned through it further
    // down.
    auto *preco1 = new CaixaPreco(QStringLiteral("Preço &1"), g);
    chckbxPreco1 = preco1;
    chckbxPreco1->setObjectName(QStringLiteral("chckbxPreco1"));
    crrncedtPreco = valor("crrncedtPreco", kFormatoDuasCasas, g);
    auto *preco2 = new CaixaPreco(QStringLiteral("Preço &2"), g);
    chckbxPreco2 = preco2;
    chckbxPreco2->setObjectName(QStringLiteral("chckbxPreco2"));
    crrncedtPreco1 = valor("crrncedtPreco1", kFormatoDuasCasas, g);
    crrncedtMedida1 = valor("crrncedtMedida1", kFormatoDuasCasas, g);
    crrncedtMedida2 = valor("crrncedtMedida2", kFormatoDuasCasas, g);
    EdQtdeDisponivel = valor("EdQtdeDisponivel", kFormatoQuantidade, g);
    EdQtdeDisponivel->setEnabled(false);
    crrncedtQuantidade = valor("crrncedtQuantidade", kFormatoQuantidade, g);
    crrncedtTotalItem = valor("crrncedtTotalItem", kFormatoReais, g);
    crrncedtTotalItem->setReadOnly(true);
    crrncedtTotalItem->fitLargestAmount();
    // Tab skips the total, but a click can still focus it. Leaving it then runs
    // crrncedtTotalItemExit like any other entry field.
    crrncedtTotalItem->setFocusPolicy(Qt::ClickFocus);
    pintarFundo(crrncedtTotalItem, CorLegada::deTexto(QStringLiteral("clMoneyGreen")).cor());
    crrncedtAcrescimo = valor("crrncedtAcrescimo", kFormatoPorcento, g);
    crrncedtDesconto = valor("crrncedtDesconto", kFormatoPorcento, g);
    btbtnAddItem = new qel::GlyphButton(QStringLiteral("Adicionar Item"), QStringLiteral("list-add"), g);
    btbtnAddItem->setObjectName(QStringLiteral("btbtnAddItem"));
    edtReferencia = new QLineEdit(g);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(50);

    // Answering a price box moves on at once. The loss of focus in turn reaches chckbxPrecoExit
    // through campoDeixado, and it is there that the price choice gets into the session.
    preco1->soltou = [this] { focusNextChild(); };
    preco2->soltou = [this] { focusNextChild(); };

    auto *grade = new QGridLayout(g);
    grade->addWidget(edtProduto, 0, 0, 1, 6);
    grade->addWidget(rotulo("lblReferencia", QStringLiteral("Referência"), g, edtReferencia), 0, 6,
                     Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(edtReferencia, 0, 7, 1, 3);
    grade->addWidget(rotulo("lblDescricao", QStringLiteral("Descrição do Produto"), g), 1, 0, 1, 5);
    grade->addWidget(rotulo("lblComplemento", QStringLiteral("Informações Complementares"), g), 1, 5, 1, 5);
    grade->addWidget(mmDescricao, 2, 0, 1, 5);
    grade->addWidget(mmComplemento, 2, 5, 1, 5);

    auto *linhaPrecos = new QHBoxLayout;
    linhaPrecos->addWidget(chckbxPreco1);
    linhaPrecos->addWidget(crrncedtPreco);
    linhaPrecos->addSpacing(12);
    linhaPrecos->addWidget(chckbxPreco2);
    linhaPrecos->addWidget(crrncedtPreco1);
    linhaPrecos->addSpacing(24);
    linhaPrecos->addWidget(rotulo("lblMedida1", QStringLiteral("Medida 1"), g, crrncedtMedida1));
    linhaPrecos->addWidget(crrncedtMedida1);
    linhaPrecos->addWidget(rotulo("lblX", QStringLiteral("X"), g));
    linhaPrecos->addWidget(crrncedtMedida2);
    linhaPrecos->addWidget(rotulo("lblMedida2", QStringLiteral("Medida 2"), g, crrncedtMedida2));
    linhaPrecos->addStretch(1);
    grade->addLayout(linhaPrecos, 3, 0, 1, 10);

    // Places a caption in row 4 and its control just below in row 5, with the control as the
    // label's buddy. The add button spans both rows beside them.
    auto coluna = [&](int c, const char *nome, const QString &texto, QWidget *controle) {
        grade->addWidget(rotulo(nome, texto, g, controle), 4, c);
        grade->addWidget(controle, 5, c);
    };
    coluna(0, "lblQtdeDisponivel", QStringLiteral("Quant. Disponível"), EdQtdeDisponivel);
    coluna(1, "lblQuantidade", QStringLiteral("Quantidade"), crrncedtQuantidade);
    coluna(2, "lblTotalItem", QStringLiteral("Valor total do item"), crrncedtTotalItem);
    coluna(3, "lblAcrescimo", QStringLiteral("Acréscimo"), crrncedtAcrescimo);
    coluna(4, "lblDesconto", QStringLiteral("Desconto"), crrncedtDesconto);
    grade->addWidget(btbtnAddItem, 4, 6, 2, 4);
    area->addWidget(grpbxIncluirItem);

    dbgrdItens = new qel::DataGrid(pnlItemInferior);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    dbgrdItens->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every scan repaints the lines: each cell is drawn once and copied after.
    dbgrdItens->setItemDelegate(new qel::CachedCellDelegate(dbgrdItens));
    m_modelo = new ds::TableModel(&m_sessao->ClienteItens(), this);
    dbgrdItens->setModel(m_modelo);
    // This has to come after setModel, because a Qt view gets a new selection model when its model
    // is set; one fetched earlier would no longer be the one the grid uses.
    m_modelo->follow(dbgrdItens->selectionModel());
    // Kept as a member since redimensionarColunas alters these widths and hands the whole list to
    // the grid again. The field names must match those of the session's item dataset.
    m_colunas = {
        {QStringLiteral("ID_PRODUTO"), QStringLiteral("Código"), 70},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 110},
        {QStringLiteral("DESCRICAO_PROD"), QStringLiteral("Descrição"), 320},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 70},
        {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Pr. Unit."), 80},
        {QStringLiteral("DESCONTO_UNITARIO"), QStringLiteral("Desc."), 60},
        {QStringLiteral("ACRESCIMO_UNITARIO"), QStringLiteral("Acrés."), 60},
        {QStringLiteral("TOTAL_UNITARIO"), QStringLiteral("Total"), 90},
        {QStringLiteral("NOME"), QStringLiteral("Funcionário"), 110},
    };
    dbgrdItens->setColumns(m_colunas);
    // Lines whose TIPO is "S" are drawn in red, others in black. The field is looked up on every
    // call, so a closed dataset or one without TIPO gives black instead of an error.
    // AlternarTipoLinhas has to ask for a restyle after changing the field.
    dbgrdItens->setRowStyler([this](int row) {
        qel::RowStyle estilo;
        const ds::ClientDataSet &itens = m_sessao->ClienteItens();
        const ds::Field *tipo = itens.isActive() ? itens.findField(QStringLiteral("TIPO")) : nullptr;
        const bool marcada = tipo && itens.valueAt(row, tipo->index()).toString() == QLatin1String("S");
        estilo.foreground = marcada ? QColor(Qt::red) : QColor(Qt::black);
        return estilo;
    });
    area->addWidget(dbgrdItens, 1);

    crrncedtValorTotal = valor("crrncedtValorTotal", kFormatoReais, pnlItemInferior);
    crrncedtValorTotal->setReadOnly(true);
    crrncedtValorTotal->setFocusPolicy(Qt::NoFocus);
    QFont totalFonte = crrncedtValorTotal->font();
    totalFonte.setPointSize(totalFonte.pointSize() + 6);
    totalFonte.setBold(true);
    crrncedtValorTotal->setFont(totalFonte);
    crrncedtValorTotal->fitLargestAmount();
    crrncedtQtdItens = valor("crrncedtQtdItens", QStringLiteral(",0"), pnlItemInferior);
    crrncedtQtdItens->setReadOnly(true);
    crrncedtQtdItens->setFocusPolicy(Qt::NoFocus);
    crrncedtQtdItens->fitLargestAmount();
    auto *totais = new QHBoxLayout;
    auto *dica = rotulo("lblDica", QStringLiteral("Pressione F6 para excluir pelo leitor de código de barras"),
                        pnlItemInferior);
    dica->setStyleSheet(QStringLiteral("QLabel { color: #800000; }"));
    totais->addWidget(dica);
    totais->addStretch(1);
    totais->addWidget(rotulo("lblQtdItens", QStringLiteral("Tot. Itens"), pnlItemInferior));
    totais->addWidget(crrncedtQtdItens);
    totais->addSpacing(16);
    totais->addWidget(rotulo("lblValorTotal", QStringLiteral("Total do Orç.:"), pnlItemInferior));
    totais->addWidget(crrncedtValorTotal);
    area->addLayout(totais);
}

// Creates the command buttons and wires them. The texts name function keys, but the connections
// here cover clicks only; F2, F6, F7 and F12 are caught in eventFilter.
void TfrmControleVenda::montarRodape(QWidget *pai)
{
    pai->setObjectName(QStringLiteral("pnlRodape"));
    auto *linha = new QHBoxLayout(pai);
    linha->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char *nome, const QString &texto, const char *icone) {
        auto *b = new qel::GlyphButton(texto, QLatin1String(icone), pai);
        b->setObjectName(QLatin1String(nome));
        b->setIconSize(QSize(24, 24));
        linha->addWidget(b);
        return b;
    };
    btbtnAbrirVenda = botao("btbtnAbrirVenda", QStringLiteral("Novo (F3)"), "document-new");
    btbtnCancelaVenda = botao("btbtnCancelaVenda", QStringLiteral("Cancelar  (F4)"), "dialog-cancel");
    btbtnFecharVenda = botao("btbtnFecharVenda", QStringLiteral("Salvar  (F5)"), "document-save");
    btbtnExcluirItem = botao("btbtnExcluirItem", QStringLiteral("Excluir Item (F7)"), "edit-delete");
    btbtnLocalizar = botao("btbtnLocalizar", QStringLiteral("Localizar (F8)"), "edit-find");
    btbtnLocalizarAvancado = botao("btbtnLocalizarAvancado", QStringLiteral("Local. Avanç. (F9)"), "system-search");
    btbtnImprimir = botao("btbtnImprimir", QStringLiteral("Imprimir"), "document-print");
    btbtnFechar = botao("btbtnFechar", QStringLiteral("Sair (F10)"), "application-exit");

    connect(btbtnAbrirVenda, &QPushButton::clicked, this, qel::guarded([this] { btbtnAbrirVendaClick(); }));
    connect(btbtnCancelaVenda, &QPushButton::clicked, this, qel::guarded([this] { btbtnCancelaVendaClick(); }));
    connect(btbtnFecharVenda, &QPushButton::clicked, this, qel::guarded([this] { btbtnFecharVendaClick(); }));
    connect(btbtnLocalizar, &QPushButton::clicked, this, qel::guarded([this] { btbtnLocalizarClick(); }));
    connect(btbtnLocalizarAvancado, &QPushButton::clicked, this,
            qel::guarded([this] { btbtnLocalizarAvancadoClick(); }));
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { btbtnImprimirClick(); }));
    connect(btbtnAbrir, &QPushButton::clicked, this, qel::guarded([this] { JvXPButton1Click(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btbtnAddItem, &QPushButton::clicked, this, qel::guarded([this] { btbtnAddItemClick(); }));
    // "Excluir Item" has no action of its own: its state gates F6, F7 and Del.
}

// ---- settings and states ----------------------------------------------------

void TfrmControleVenda::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored. Going on would reread the settings and could reset the screen in the middle of
    // work.
    if (event->spontaneous())
        return;
    m_sessao->LerConfiguracao();
    aplicarConfiguracao();
    // A number of zero means that no sale was loaded before the window appeared.
    // vendas::AbrirVenda loads one before exec, and this test keeps that sale from being wiped by
    // Reiniciar.
    if (m_sessao->Cabecalho.NumeroVenda == 0) {
        m_sessao->NovaVenda = true;
        m_sessao->Reiniciar();
        estadoOcioso();
        MostrarSessao();
    }
    AjustarResolucao(this);
}

// Carries the settings to the controls, and so must run after LerConfiguracao. Fields switched off
// are hidden together with their labels, but they keep their values, and lerEntrada still reads
// them.
void TfrmControleVenda::aplicarConfiguracao()
{
    const vendas::ConfiguracaoVenda &c = m_sessao->Config;
    crrncedtDesconto->setDisplayFormat(c.descontoEmValor ? kFormatoReais : kFormatoPorcento);
    crrncedtAcrescimo->setDisplayFormat(c.acrescimoEmValor ? kFormatoReais : kFormatoPorcento);
    // The read-only state set here has a second use: edtProdutoExit asks for it to decide whether
    // the focus goes to the price or straight to the quantity.
    for (qel::CurrencyEdit *preco : {crrncedtPreco, crrncedtPreco1}) {
        preco->setEnabled(c.editaPreco);
        preco->setReadOnly(!c.editaPreco);
        preco->setFocusPolicy(c.editaPreco ? Qt::StrongFocus : Qt::NoFocus);
        pintarFundo(preco, c.editaPreco ? QColor(Qt::white) : palette().color(QPalette::Window));
    }
    crrncedtAcrescimo->setVisible(c.mostraAcrescimo);
    findChild<QLabel *>(QStringLiteral("lblAcrescimo"))->setVisible(c.mostraAcrescimo);
    crrncedtDesconto->setVisible(c.mostraDesconto);
    findChild<QLabel *>(QStringLiteral("lblDesconto"))->setVisible(c.mostraDesconto);
    for (const char *nome : {"lblMedida1", "lblX", "lblMedida2"})
        findChild<QLabel *>(QLatin1String(nome))->setVisible(c.usaMedida);
    crrncedtMedida1->setVisible(c.usaMedida);
    crrncedtMedida2->setVisible(c.usaMedida);
    pintarFundo(dbgrdItens, c.corGrade.cor());
}

// State with no sale on screen: one can be started, searched for, or the window left. It also
// clears the finishing date in the session, so callers run MostrarSessao afterwards to make the
// header field agree.
void TfrmControleVenda::estadoOcioso()
{
    for (QWidget *w : {static_cast<QWidget *>(btbtnAbrirVenda), static_cast<QWidget *>(btbtnLocalizar),
                       static_cast<QWidget *>(btbtnLocalizarAvancado), static_cast<QWidget *>(btbtnFechar)})
        w->setEnabled(true);
    for (QWidget *w : {btbtnAddItem, btbtnCancelaVenda, btbtnImprimir, btbtnFecharVenda, btbtnExcluirItem, btbtnAbrir})
        w->setEnabled(false);
    pnlItemInferior->setEnabled(false);
    m_sessao->Cabecalho.DataFinalizado.clear();
    mskedtDataFinalizado->setReadOnly(true);
    // The button must have been enabled above before this call, since Qt gives no focus to a
    // disabled widget.
    btbtnAbrirVenda->setFocus();
}

// State right after a sale is started. Saving and deleting stay off because there are no lines
// yet; adicionarEntrada turns both on once the session holds one. For a sale that is not rapida,
// the print button is left in the state it had.
void TfrmControleVenda::estadoNovaVenda(bool rapida)
{
    for (QWidget *w : {btbtnAbrirVenda, btbtnFecharVenda, btbtnExcluirItem, btbtnLocalizar, btbtnLocalizarAvancado})
        w->setEnabled(false);
    btbtnCancelaVenda->setEnabled(true);
    pnlItemInferior->setEnabled(true);
    btbtnAddItem->setEnabled(true);
    if (rapida)
        btbtnImprimir->setEnabled(false);
}

// Sets the screen for a sale read from the database. Everything is enabled first and then
// narrowed, so the order counts: with status FINALIZADO the add and delete buttons go off again,
// the finishing date becomes read-only, and "Abrir" is the way back to editing. Deleting also
// needs at least one line.
void TfrmControleVenda::MostrarVendaGravada()
{
    const bool finalizada = m_sessao->Cabecalho.Status == QLatin1String("FINALIZADO");
    for (QWidget *w : {static_cast<QWidget *>(pnlItemInferior), static_cast<QWidget *>(btbtnCancelaVenda),
                       static_cast<QWidget *>(btbtnImprimir), static_cast<QWidget *>(btbtnFecharVenda),
                       static_cast<QWidget *>(btbtnAddItem)})
        w->setEnabled(true);
    btbtnExcluirItem->setEnabled(m_sessao->temLinhas() && !finalizada);
    btbtnAddItem->setEnabled(!finalizada);
    btbtnAbrir->setEnabled(finalizada);
    mskedtDataFinalizado->setReadOnly(finalizada);
    for (QWidget *w : {btbtnAbrirVenda, btbtnLocalizar, btbtnLocalizarAvancado})
        w->setEnabled(false);
    MostrarSessao();
    edtProduto->setFocus();
}

// ---- between the controls and the session -----------------------------------

void TfrmControleVenda::MostrarSessao()
{
    mostrarCabecalho();
    mostrarEntrada();
    mostrarTotais();
}

void TfrmControleVenda::mostrarCabecalho()
{
    const vendas::CabecalhoVenda &c = m_sessao->Cabecalho;
    // Zero stands for no number yet and is shown as an empty field.
    edtNumeroVenda->setText(c.NumeroVenda != 0 ? QString::number(c.NumeroVenda) : QString());
    mskedtDataVenda->setText(qel::fmt::formatDate(c.Data));
    mskedtHoraVenda->setText(c.Hora.isValid() ? qel::fmt::formatTime(c.Hora, true) : QString());
    mskedtDataFinalizado->setText(c.DataFinalizado);
    lbFuncionario->setText(c.CriadoPor);
    lblFuncionarioAltera->setText(c.AlteradoPor);
    edtNomeCliente->setText(c.NomeCliente);
    lblStatus->setText(c.Status);
}

void TfrmControleVenda::mostrarEntrada()
{
    // Only what changed is set: every control set again is painted again,
    // and a scan must leave time for the grid.
    auto texto = [](QLineEdit *edit, const QString &t) {
        if (edit->text() != t)
            edit->setText(t);
    };
    auto memo = [](QPlainTextEdit *edit, const QString &t) {
        if (edit->toPlainText() != t)
            edit->setPlainText(t);
    };
    // An equal value is still written when the box holds text that does not parse, because the
    // unreadable text would otherwise stay on screen. A box with the focus is rewritten as well.
    auto valor = [](qel::CurrencyEdit *edit, Money v) {
        if (edit->value() != v || !edit->hasValidText() || edit->hasFocus())
            edit->setValue(v);
    };
    auto marca = [](QCheckBox *caixa, bool marcada) {
        if (caixa->isChecked() != marcada)
            caixa->setChecked(marcada);
    };
    const vendas::EntradaItem &e = m_sessao->Entrada;
    texto(edtProduto, e.produto);
    texto(edtReferencia, e.referencia);
    memo(mmDescricao, e.descricao);
    memo(mmComplemento, e.complemento);
    // Both boxes are drawn from the single flag usaPreco2, so after a refresh exactly one of them
    // is ticked, whatever the operator left.
    marca(chckbxPreco1, !e.usaPreco2);
    marca(chckbxPreco2, e.usaPreco2);
    valor(crrncedtPreco, e.preco1);
    valor(crrncedtPreco1, e.preco2);
    valor(crrncedtMedida1, e.medida1);
    valor(crrncedtMedida2, e.medida2);
    valor(EdQtdeDisponivel, e.disponivel);
    valor(crrncedtQuantidade, e.quantidade);
    valor(crrncedtTotalItem, e.totalItem);
    valor(crrncedtAcrescimo, e.acrescimo);
    valor(crrncedtDesconto, e.desconto);
}

// Runs before a calculation; without it the following mostrarEntrada would overwrite what was
// typed with the session's older values. A price counts as typed when it differs from the
// session's: with preco1 at 90.00 and precoBase1 at 100.00, an untouched box changes neither,
// while typing 80.00 sets both to 80.00. The price choice is not read here; it goes through
// chckbxPrecoExit.
void TfrmControleVenda::lerEntrada()
{
    vendas::EntradaItem &e = m_sessao->Entrada;
    e.produto = edtProduto->text();
    e.referencia = edtReferencia->text();
    // A price typed under edita_preco becomes the base the discount is taken from.
    if (crrncedtPreco->value() != e.preco1)
        e.preco1 = e.precoBase1 = crrncedtPreco->value();
    if (crrncedtPreco1->value() != e.preco2)
        e.preco2 = e.precoBase2 = crrncedtPreco1->value();
    e.medida1 = crrncedtMedida1->value();
    e.medida2 = crrncedtMedida2->value();
    e.quantidade = crrncedtQuantidade->value();
    e.totalItem = crrncedtTotalItem->value();
    e.acrescimo = crrncedtAcrescimo->value();
    e.desconto = crrncedtDesconto->value();
}

void TfrmControleVenda::mostrarTotais()
{
    crrncedtValorTotal->setValue(m_sessao->TotalVenda);
    crrncedtQtdItens->setValue(m_sessao->QuantidadeItens);
}

// Passed to SairQuantidade and AdicionarItem as a callback, so the session can put a question in
// the middle of its checks and wait for the answer without knowing this window.
bool TfrmControleVenda::perguntar(const QString &texto)
{
    return qel::msg::question(texto, this);
}

// ---- leaving fields -----------------------------------------------------------

void TfrmControleVenda::campoDeixado(QWidget *antigo)
{
    // Date and time belong to the header, outside the item panel, so they are handled before the
    // test of that panel.
    if (antigo == mskedtDataVenda)
        mskedtDataVendaExit();
    else if (antigo == mskedtHoraVenda)
        mskedtHoraVendaExit();
    // Disabling the panel takes the focus from the field inside it, which may also count as
    // leaving. Without this test, cancelling a sale could look up a product or check stock for an
    // entry that is being thrown away.
    if (!pnlItemInferior->isEnabled())
        return;
    if (antigo == edtProduto)
        edtProdutoExit();
    else if (antigo == crrncedtQuantidade)
        crrncedtQuantidadeExit();
    else if (antigo == crrncedtMedida1 || antigo == crrncedtMedida2)
        crrncedtMedida1Exit();
    else if (antigo == crrncedtTotalItem)
        crrncedtTotalItemExit();
    else if (antigo == chckbxPreco1)
        chckbxPrecoExit(false);
    else if (antigo == chckbxPreco2)
        chckbxPrecoExit(true);
    else if (antigo == crrncedtDesconto)
        crrncedtDescontoExit();
    else if (antigo == crrncedtAcrescimo)
        crrncedtAcrescimoExit();
    else if (antigo == crrncedtPreco || antigo == crrncedtPreco1)
        crrncedtPrecoExit();
    // An item total beyond what the program keeps is never shown cut down.
    if (!m_sessao->Entrada.totalItem.inRange()) {
        // The session's total is zeroed before the refresh, so the screen and the next lerEntrada
        // both start from zero and the oversized amount does not come back. The focus returns to
        // the field just left, whose value led to it. The test follows all the branches because
        // most of them may recalculate the total.
        m_sessao->Entrada.totalItem = Money();
        mostrarEntrada();
        qel::msg::warning(QString::fromUtf8(qel::kMsgTooLarge), this);
        antigo->setFocus();
    }
}

// Looks the typed text up and decides where the operator goes next. An empty field is left without
// a search. A text that finds nothing brings the focus back here, so the way out of the field is a
// valid product or clearing it.
void TfrmControleVenda::edtProdutoExit()
{
    lerEntrada();
    if (edtProduto->text().trimmed().isEmpty())
        return;
    const vendas::ConfiguracaoVenda &c = m_sessao->Config;
    const vendas::ResultadoConsulta resultado = m_sessao->ConsultarProduto(edtProduto->text());
    switch (resultado) {
    case vendas::ResultadoConsulta::Encontrado:
    case vendas::ResultadoConsulta::UmPorDescricao:
        // Quick scanning adds the item only for Encontrado. A single match by description is shown
        // first, so the operator sees which product it is before adding it.
        if (c.vendaRapidaLeitor && resultado == vendas::ResultadoConsulta::Encontrado) {
            // Scanned: added at once, the entry shown only once it is ready for the next.
            adicionarEntrada();
            break;
        }
        mostrarEntrada();
        if (!c.vendaRapida && !crrncedtPreco->isReadOnly()) {
            crrncedtPreco->setFocus();
        } else {
            crrncedtQuantidade->setFocus();
        }
        break;
    case vendas::ResultadoConsulta::Varios:
        // The product search opens with the typed text.
        edtProduto->setFocus();
        // The modal search is put off until control is back in the event loop, so it does not open
        // inside the handling of the focus change. The focus has been returned to the product
        // first, which is the field the search reads from and writes to.
        QTimer::singleShot(0, this, &TfrmControleVenda::PesquisarProduto);
        break;
    case vendas::ResultadoConsulta::Nenhum:
        mostrarEntrada();
        edtProduto->setFocus();
        break;
    }
}

// SairQuantidade may ask the operator a question through the callback before it answers. Anything
// but Aceita brings the focus back to the quantity; only Bloqueada adds a message here. In a quick
// sale an accepted quantity leads straight to the add button.
void TfrmControleVenda::crrncedtQuantidadeExit()
{
    lerEntrada();
    const vendas::SaidaQuantidade saida =
        m_sessao->SairQuantidade([this](const QString &texto) { return perguntar(texto); });
    if (saida == vendas::SaidaQuantidade::Bloqueada)
        qel::msg::information(QString::fromUtf8(vendas::kMsgEstoqueBloqueado), this);
    mostrarEntrada();
    if (saida != vendas::SaidaQuantidade::Aceita)
        crrncedtQuantidade->setFocus();
    else if (m_sessao->Config.vendaRapida)
        btbtnAddItem->setFocus();
}

// Serves both measure fields. It follows the read, calculate, show sequence of the other exits;
// the session works out what the measures change, and mostrarEntrada brings the new figures to the
// screen.
void TfrmControleVenda::crrncedtMedida1Exit()
{
    lerEntrada();
    m_sessao->SairMedida();
    mostrarEntrada();
}

void TfrmControleVenda::crrncedtTotalItemExit()
{
    lerEntrada();
    m_sessao->SairTotal();
    mostrarEntrada();
}

// Turns whichever box was left into one answer. Leaving "Preço 1" unticked gives usaPreco2 = true,
// and the refresh then ticks "Preço 2"; leaving "Preço 2" unticked gives false and ticks "Preço
// 1".
void TfrmControleVenda::chckbxPrecoExit(bool preco2)
{
    // Leaving one box sets the other to the opposite state.
    const bool usaPreco2 = preco2 ? chckbxPreco2->isChecked() : !chckbxPreco1->isChecked();
    lerEntrada();
    m_sessao->EscolherPreco(usaPreco2);
    mostrarEntrada();
}

void TfrmControleVenda::crrncedtDescontoExit()
{
    lerEntrada();
    // A refused discount returns before mostrarEntrada, so the typed figure stays in the box for
    // the operator to correct.
    if (!m_sessao->SairDesconto()) {
        crrncedtDesconto->setFocus();
        return;
    }
    mostrarEntrada();
}

void TfrmControleVenda::crrncedtAcrescimoExit()
{
    lerEntrada();
    m_sessao->SairAcrescimo();
    mostrarEntrada();
}

void TfrmControleVenda::crrncedtPrecoExit()
{
    lerEntrada();
    m_sessao->CalcularItem();
    mostrarEntrada();
}

// Text that is not a valid date is replaced with today's before it is parsed, so the session
// receives the same date the field shows. mskedtHoraVendaExit does the same with the current time.
void TfrmControleVenda::mskedtDataVendaExit()
{
    if (!ValidarData(mskedtDataVenda->text()))
        mskedtDataVenda->setText(qel::fmt::formatDate(QDate::currentDate()));
    m_sessao->Cabecalho.Data = qel::fmt::parseDate(mskedtDataVenda->text()).value_or(QDate());
}

void TfrmControleVenda::mskedtHoraVendaExit()
{
    if (!ValidarHora(mskedtHoraVenda->text()))
        mskedtHoraVenda->setText(qel::fmt::formatTime(QTime::currentTime(), true));
    m_sessao->Cabecalho.Hora = qel::fmt::parseTime(mskedtHoraVenda->text()).value_or(QTime());
}

// ---- buttons and keys -----------------------------------------------------------

void TfrmControleVenda::btbtnAbrirVendaClick()
{
    vendas::SessaoVenda &s = *m_sessao;
    const bool rapida = s.Config.vendaRapida;
    // A quick sale starts without a password. Otherwise an empty answer from PedirSenha means no
    // permission, and nothing on screen has changed yet at that point, so returning leaves the
    // idle state whole.
    if (rapida) {
        if (!s.IniciarVendaRapida())
            return;
    } else {
        const QString liberado = PedirSenha(this, QStringLiteral("NOVA VENDA"), false);
        if (liberado.isEmpty() || !s.IniciarVendaComSenha(liberado))
            return;
    }
    estadoNovaVenda(rapida);
    Timer1->start();
    MostrarSessao();
    // The customer is asked for at the start only outside quick sales and when the setting says
    // "S". The dialog works on the same session, hence the header refresh after it.
    if (!rapida && s.ClienteInicioVenda == QLatin1String("S")) {
        TfrmSelecionaCliente escolha(s, this);
        escolha.exec();
        mostrarCabecalho();
    }
    edtProduto->setFocus();
}

// Serves two purposes: the operator's cancel, and clearing the screen after a sale was stored.
// Callers of the second kind have NovaVenda true, which skips the deletion part and goes straight
// to the reset.
void TfrmControleVenda::btbtnCancelaVendaClick()
{
    vendas::SessaoVenda &s = *m_sessao;
    // Only a sale that exists in the database can be deleted; a new one is just dropped. In the
    // chain below, answering no or giving no password ends the test early and the sale merely
    // leaves the screen, still stored. Only a deletion that was tried and failed returns and keeps
    // it there.
    if (!s.NovaVenda && s.CabecalhoGravado().isActive() && !s.CabecalhoGravado().isEmpty()) {
        vendas::GravacaoVenda gravacao(*Dados, s);
        // A sale whose instalments were received stays, with its money rows.
        if (gravacao.parcelasRecebidas() > 0) {
            qel::msg::information(
                data::MovimentoFinanceiro(data::MovimentoFinanceiro::Origem::Venda, s.Cabecalho.NumeroVenda)
                    .textoQuitados(),
                this);
        } else if (qel::msg::question(QStringLiteral("Deseja excluir a Venda do Sistema?"), this)
                   && !PedirSenha(this, QStringLiteral("EXCLUIR VENDA"), true).isEmpty()
                   && gravacao.excluirVenda() != data::Gravacao::Gravado) {
            // The data module said why (another workstation changed or
            // deleted it): the sale stays on screen as it was.
            return;
        }
    }
    // Deleted, or kept by the user's answer, the sale on screen is discarded.
    s.NovaVenda = true;
    // The session is reset first, then the buttons, and the display comes last, because it has to
    // show the emptied session, including the finishing date that estadoOcioso clears.
    s.Reiniciar();
    estadoOcioso();
    MostrarSessao();
}

void TfrmControleVenda::btbtnFecharVendaClick()
{
    vendas::SessaoVenda &s = *m_sessao;
    // The masked field is never quite empty, since its separators count as text, so a blank date
    // is turned into an empty string before it reaches the session.
    s.Cabecalho.DataFinalizado =
        qel::fmt::isBlankDate(mskedtDataFinalizado->text()) ? QString() : mskedtDataFinalizado->text();
    // A new sale or a quote can still be kept as a quote, so the operator chooses. Sales in other
    // states, such as one reopened with "Abrir", go straight to the closing.
    if (s.NovaVenda || s.Cabecalho.Status == QStringLiteral("ORÇAMENTO")) {
        const int escolha = ObterFrmMensagens(this)->MostrarMensagem(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO."),
                                                                     {0, 1, 2}, QStringLiteral("Q"));
        if (escolha == 1) {
            // Answer 1 stores the quote. Printing has to come after it, because GravarOrcamento
            // refreshes the number field from which the receipt takes its number. If storing
            // fails, nothing is printed and the sale stays open.
            if (GravarOrcamento(edtNumeroVenda->text())) {
                vendas::servicos().imprimirRecibo(this, edtNumeroVenda->text());
                // Marks the stored quote as finished with, so that btbtnCancelaVendaClick clears
                // the screen without offering to delete what has just been saved.
                s.NovaVenda = true;
                btbtnCancelaVendaClick();
            }
            return;
        }
        if (escolha != 2)
            return;
    }
    abrirFechamento();
}

void TfrmControleVenda::abrirFechamento()
{
    vendas::SessaoVenda &s = *m_sessao;
    // Cancelled is assumed before the dialog opens. Leaving it in any way that does not reset this
    // flag therefore keeps the sale on screen.
    s.FechamentoCancelado = true;
    {
        // The inner block destroys the dialog, which holds a reference to the session, before
        // btbtnCancelaVendaClick resets that session.
        TfrmFecharVenda fechamento(s, this);
        fechamento.CarregarDaSessao();
        fechamento.exec();
    }
    if (!s.FechamentoCancelado) {
        // Stored: NovaVenda is true again, so no deletion question.
        btbtnCancelaVendaClick();
        return;
    }
    // The dialog worked on the same session, so the whole screen is shown again in case it changed
    // something before it was cancelled.
    MostrarSessao();
}

bool TfrmControleVenda::GravarOrcamento(const QString &)
{
    // The number on screen is the sale's; a new one comes back from the insert.
    vendas::GravacaoVenda gravacao(*Dados, *m_sessao);
    if (gravacao.gravarOrcamento() != data::Gravacao::Gravado)
        return false; // the data module said why; the sale stays on screen
    mostrarCabecalho();
    return true;
}

// Opens a stored sale on this screen. The settings come first because SenhaAlteraVenda decides
// whether a password is needed. Each refusal returns before MostrarVendaGravada, so the buttons
// and fields are not switched to the stored sale.
void TfrmControleVenda::CarregarVenda(const QString &numero)
{
    vendas::SessaoVenda &s = *m_sessao;
    // Before the first show the settings are not read yet.
    s.LerConfiguracao();
    s.IdUsuarioAltera = 0;
    if (s.SenhaAlteraVenda != QLatin1String("S")) {
        s.IdUsuarioAltera = s.IdUsuarioLogado;
        s.NomeUsuarioAltera = s.NomeUsuarioLogado;
    } else {
        s.IdUsuarioAltera = PedirSenha(this, QStringLiteral("ALTERA VENDA"), false).toInt();
    }
    // Zero means that nobody was authorised: an empty answer from PedirSenha also becomes 0
    // through toInt.
    if (s.IdUsuarioAltera == 0)
        return;
    bool valido = false;
    // Spaces around the number are accepted, so " 123 " opens sale 123, while "12a" fails the
    // conversion and opens nothing.
    const qint64 n = numero.trimmed().toLongLong(&valido);
    if (!valido || !s.AbrirVenda(n))
        return;
    MostrarVendaGravada();
}

// Click handler of btbtnAbrir, which reopens a finished sale for editing. A quote is left alone,
// since it is editable already. With the new status, btbtnFecharVendaClick skips its question and
// goes directly to the closing.
void TfrmControleVenda::JvXPButton1Click()
{
    vendas::SessaoVenda &s = *m_sessao;
    if (s.Cabecalho.Status == QStringLiteral("ORÇAMENTO"))
        return;
    // Only on screen: the stored status changes when the sale is closed again.
    s.Cabecalho.Status = QStringLiteral("ABERTO");
    btbtnExcluirItem->setEnabled(s.temLinhas());
    btbtnAddItem->setEnabled(true);
    mskedtDataFinalizado->setReadOnly(false);
    lblStatus->setText(s.Cabecalho.Status);
}

void TfrmControleVenda::btbtnLocalizarClick()
{
    const bool administrador = acesso::usuarioLogado().administrador;
    QString filtro = QStringLiteral(" where V.CODIGO_CLI = C.CODIGO_CLI and V.ID_USUARIO = U.ID_USUARIO ");
    QVariantHash parametros;
    if (!administrador) {
        // The answer identifies the user whose password was given, not necessarily the one logged
        // in. It is used below as the creator to filter by, bound as a parameter instead of being
        // joined to the SQL text.
        const QString liberado = PedirSenha(this, QStringLiteral("ABRIR VENDA"), false);
        if (liberado.isEmpty())
            return;
        // Only the sales that user created.
        filtro += QStringLiteral(" and V.ID_USUARIO = :ID_USUARIO");
        parametros.insert(QStringLiteral("ID_USUARIO"), liberado.toInt());
    }
    QString numero;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [&](TfrmPesquisaRapidaPadrao &f) {
            // The selected columns, the field names, the titles and the widths are parallel lists,
            // here of 7 entries, and the 7 among the arguments is their count. A column added to
            // one list has to be added at the same position in the others.
            f.ConfigurarPesquisa(QStringLiteral("Pesquisa de Orçamentos"),
                                 administrador ? QStringLiteral(" VENDA V, CLIENTE C, USUARIO U ")
                                               : QStringLiteral("VENDA V, CLIENTE C, USUARIO U"),
                                 QStringLiteral(" ORDER BY V.DATA DESC "), filtro,
                                 administrador ? QStringLiteral("V.ID_CONTROLE,V.DATA, V.HORA, V.STATUS, "
                                                                "V.DATA_FINALIZADO, C.NOME_CLI, U.NOME")
                                               : QStringLiteral("V.ID_CONTROLE,V.DATA, V.HORA, v.STATUS, "
                                                                "V.DATA_FINALIZADO, C.NOME_CLI, U.NOME"),
                                 QStringLiteral("ID_CONTROLE,DATA, HORA, STATUS, DATA_FINALIZADO, NOME_CLI, NOME"),
                                 QStringLiteral("Numero,Data, Hora, Status, Finalizado, Nome do Cliente, Vendedor"), 7,
                                 100, 100, 80, administrador ? 100 : 140, 120, 350, 200, 0, parametros);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { numero = f.RetornoCodigo; });
    // The sale is loaded after the modal search is over, because CarregarVenda may open a password
    // dialog of its own. With nothing chosen the number is empty and the current screen stays.
    if (!numero.isEmpty())
        CarregarVenda(numero);
}

void TfrmControleVenda::btbtnLocalizarAvancadoClick()
{
    // A result of zero or less means that no sale was picked.
    const qint64 numero = vendas::PesquisarVendaAvancada(this);
    if (numero > 0)
        CarregarVenda(QString::number(numero));
}

void TfrmControleVenda::btbtnImprimirClick()
{
    vendas::servicos().imprimirRecibo(this, edtNumeroVenda->text());
}

// The button path has to read the controls first. The scanner path in edtProdutoExit calls
// adicionarEntrada directly: there the product found is in the session but not on screen yet, and
// reading again would put the old contents of the controls over it.
void TfrmControleVenda::btbtnAddItemClick()
{
    lerEntrada();
    adicionarEntrada();
}

// Tries to add the session's entry as a line and acts on the outcome. A refusal shows the entry
// again and puts the focus on the field to correct; an accepted item ends with the focus on the
// product, ready for the next one.
void TfrmControleVenda::adicionarEntrada()
{
    const vendas::ResultadoAdicao resultado =
        m_sessao->AdicionarItem([this](const QString &texto) { return perguntar(texto); });
    switch (resultado) {
    case vendas::ResultadoAdicao::DadosInvalidos:
        mostrarEntrada();
        qel::msg::information(QString::fromUtf8(vendas::kMsgDadosIncorretos), this);
        edtProduto->setFocus();
        return;
    case vendas::ResultadoAdicao::DescontoAcimaDoMaximo:
        mostrarEntrada();
        crrncedtDesconto->setFocus();
        return;
    // With no sale open, this starts one. The item is not tried again here, so the operator has to
    // enter it once the sale is open.
    case vendas::ResultadoAdicao::SemVenda:
        btbtnAbrirVendaClick();
        return;
    case vendas::ResultadoAdicao::ValorMuitoGrande:
        mostrarEntrada();
        qel::msg::warning(QString::fromUtf8(qel::kMsgTooLarge), this);
        crrncedtQuantidade->setFocus();
        return;
    // Blocked and refused stock end alike, on the quantity field. The message belongs only to the
    // blocked case, since a refusal is not announced here.
    case vendas::ResultadoAdicao::EstoqueBloqueado:
        qel::msg::information(QString::fromUtf8(vendas::kMsgEstoqueBloqueado), this);
        [[fallthrough]];
    case vendas::ResultadoAdicao::EstoqueRecusado:
        mostrarEntrada();
        crrncedtQuantidade->setFocus();
        return;
    case vendas::ResultadoAdicao::NaoMesclado:
    case vendas::ResultadoAdicao::Mesclado:
    case vendas::ResultadoAdicao::Adicionado:
        break;
    }
    mostrarEntrada();
    mostrarTotais();
    // Printing goes by the sale number alone, so it is switched off once the lines on screen have
    // changed.
    btbtnImprimir->setEnabled(false);
    if (m_sessao->temLinhas()) {
        btbtnFecharVenda->setEnabled(true);
        btbtnExcluirItem->setEnabled(true);
    }
    // The grid lays its rows out now: left for later, Qt paints the stale
    // layout first and the new one after, two paints for every scan.
    dbgrdItens->doItemsLayout();
    dbgrdItens->scrollTo(dbgrdItens->currentIndex());
    edtProduto->setFocus();
}

// Opens the product search with the text already typed. If no code comes back, the product field
// ends up empty. Setting the text does not look the product up; that happens when the field is
// left.
void TfrmControleVenda::PesquisarProduto()
{
    const QString digitado = edtProduto->text();
    QString codigo;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(QStringLiteral("Produtos"), QStringLiteral("PRODUTO"),
                                 QStringLiteral(" ORDER BY DESCRICAO_PRODUTO "), QStringLiteral(" WHERE ATIVO = 'S' "),
                                 QStringLiteral("ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, "
                                                "ESTOQUE_CONTABIL, MARCA_PRODUTO, ESTOQUE_MINIMO"),
                                 QStringLiteral("ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, "
                                                "ESTOQUE_CONTABIL, MARCA_PRODUTO, ESTOQUE_MINIMO"),
                                 QStringLiteral("Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, "
                                                "Est. Mínimo"),
                                 8, 50, 140, 300, 140, 80, 80, 140, 90);
            f.definirTextoPesquisa(digitado);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    edtProduto->setText(codigo);
}

void TfrmControleVenda::RemoverItens()
{
    // F6 calls this without touching the button, so the button's state is tested here. It is off
    // for a finished sale and for one that has had no lines yet.
    if (!btbtnExcluirItem->isEnabled())
        return;
    {
        TfrmRemoveItemVenda remocao(*m_sessao, this);
        // The totals behind the dialog follow each removal while it is still open; depoisDeExcluir
        // calculates and shows them once more at the end.
        connect(&remocao, &TfrmRemoveItemVenda::itemRemovido, this, qel::guarded([this] { mostrarTotais(); }));
        remocao.exec();
    }
    btbtnImprimir->setEnabled(false);
    depoisDeExcluir();
}

// Common end of both ways to delete. The totals are calculated before they are shown, and an empty
// sale can no longer be saved. The delete button is not changed here, which is why
// ExcluirLinhaGrade also tests for lines by itself.
void TfrmControleVenda::depoisDeExcluir()
{
    m_sessao->CalcularTotais();
    mostrarTotais();
    if (!m_sessao->temLinhas())
        btbtnFecharVenda->setEnabled(false);
}

void TfrmControleVenda::ExcluirLinhaGrade()
{
    if (!m_sessao->temLinhas() || !btbtnExcluirItem->isEnabled())
        return;
    // Lines of a stored sale go only with a password.
    if (!m_sessao->NovaVenda && PedirSenha(this, QStringLiteral("EXLCUIR ITEM"), false).isEmpty()) {
        edtProduto->setFocus();
        return;
    }
    m_sessao->ExcluirLinhaAtual();
    btbtnImprimir->setEnabled(false);
    depoisDeExcluir();
    edtProduto->setFocus();
}

// The grid takes its row colour from TIPO, so it has to be restyled after the session switches
// that field.
void TfrmControleVenda::AlternarTipoLinhas()
{
    m_sessao->AlternarTipo();
    dbgrdItens->restyle();
}

void TfrmControleVenda::Timer1Timer()
{
    ds::ClientDataSet &itens = m_sessao->ClienteItens();
    if (!itens.isActive())
        return;
    const QList<ds::SortField> porCodigo{{QStringLiteral("ID_PRODUTO"), false}};
    const QList<ds::SortField> atual = itens.sort();
    // With the lines already sorted by ID_PRODUTO alone, ascending, the tick ends here. Without
    // this test the dataset would be sorted again several times a second.
    if (atual.size() == 1 && atual.first().field == porCodigo.first().field && !atual.first().descending)
        return;
    itens.setSort(porCodigo);
}

// Shares a change of grid width equally among the columns. Going from 1000 to 1180 with nine
// columns gives 180 / 9 = 20 each, so the description grows from 320 to 340. No column gets
// narrower than 20 pixels: from 1000 to 460 each loses 60, and the 60 pixel discount column stops
// at 20.
void TfrmControleVenda::redimensionarColunas(int largura)
{
    if (LarguraGrade <= 0 || largura <= 0 || m_colunas.isEmpty())
        return;
    const int diferenca = largura - LarguraGrade;
    const int porColuna = qRound(double(diferenca) / double(m_colunas.size()));
    LarguraGrade = largura;
    if (porColuna == 0)
        return;
    for (qel::GridColumn &coluna : m_colunas)
        coluna.width = qMax(20, coluna.width + porColuna);
    dbgrdItens->setColumns(m_colunas);
}

// Sees events before their widget does. Returning true consumes the key, returning false lets the
// widget handle it, and what is not dealt with here goes on to QelForm, whose own key handling
// must stay reachable.
bool TfrmControleVenda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrdItens && event->type() == QEvent::Resize) {
        redimensionarColunas(static_cast<QResizeEvent *>(event)->size().width());
        return false;
    }
    // Keys pressed in a dialog opened over this one belong to another window and pass by, so F6 or
    // F2 there does not act on the sale underneath. The cast depends on the isWidgetType test just
    // before it.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return qel::QelForm::eventFilter(watched, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    // Qt marks keys from the numeric pad with a modifier of their own. Removing it lets the pad's
    // Enter and Del count as unmodified, like those on the main keyboard.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const int k = tecla->key();
    if (mods == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_F2:
            PesquisarProduto();
            return true;
        case Qt::Key_F6:
            RemoverItens();
            return true;
        // F7 deletes nothing itself: it takes the focus to the grid, where Del removes the line.
        // It is consumed even while deleting is not allowed.
        case Qt::Key_F7:
            if (btbtnExcluirItem->isEnabled())
                dbgrdItens->setFocus();
            return true;
        case Qt::Key_F12:
            vendas::servicos().emitirComprovante(this, QString());
            return true;
        default:
            break;
        }
    }
    // The length is counted in characters, whatever they are: 13 or more hold the Enter back,
    // while a short typed code such as "123" passes on to the form.
    if (watched == edtProduto && (k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier
        && edtProduto->text().size() >= kTamanhoCodigoLeitor)
        return true;
    if (watched == dbgrdItens) {
        if (k == Qt::Key_Delete) {
            if (mods == Qt::NoModifier)
                ExcluirLinhaGrade();
            return true; // Ctrl+Del is swallowed
        }
        // In the grid Esc goes directly to the product field, ahead of the form's own Esc action
        // set in the constructor.
        if (k == Qt::Key_Escape && mods == Qt::NoModifier) {
            edtProduto->setFocus();
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

namespace vendas {

// Loading comes before exec so that showEvent finds a sale number and keeps the sale. If none was
// loaded and the number is still zero, the window opens in its idle state instead. The call
// returns when the window is closed.
void AbrirVenda(QWidget *parent, const QString &numero)
{
    TfrmControleVenda balcao(parent);
    balcao.CarregarVenda(numero);
    balcao.exec();
}

} // namespace vendas

/*
 * Moves stock from one product to another in a single dialog, with a quantity for each side
 * because the two products may count in different units. Each side keeps its own looked-up
 * product, and the typed quantities and the current mode turn the balances read at look-up into
 * the preview. Saving does not rely on that preview: it checks the codes again, works the new
 * balances out from the same read values and hands both sides over together. The mode decides
 * which balances change and which one is shown, and it returns to both balances after a successful
 * save.
 */
#include "sales/estoque/untControleTransferenciaEstoque.h"

#include "kit/documento/ConsultasEstoque.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qel::Money;
using documento::nomeado;
using documento::rotulado;

namespace {

// Three decimals, because these fields hold quantities and not prices; all six numeric fields get
// it through quantia.
constexpr char kQuantidade[] = ",0.000";
const QString kInforme = QStringLiteral("Informe os dados corretamente! Tecle <ENTER.");

// Builds one quantity field. A read-only one also refuses focus, so Tab stops only at the fields
// the user can type in.
qel::CurrencyEdit *quantia(QWidget *pai, const char *nome, bool somenteLeitura)
{
    auto *edit = nomeado(new qel::CurrencyEdit(pai), nome);
    edit->setDisplayFormat(QLatin1String(kQuantidade));
    edit->setReadOnly(somenteLeitura);
    if (somenteLeitura)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

// Dados must already exist, since its datasets are dereferenced before the body runs. Each side
// gets a different dataset, so that looking up one product leaves the other side's look-up in
// place.
TfrmControleTransferenciaEstoque::TfrmControleTransferenciaEstoque(QWidget *parent)
    : qel::QelForm(parent)
    , m_saida(*Dados->ClientePrincipal)
    , m_entrada(*Dados->ClienteAuxiliar)
{
    setObjectName(QStringLiteral("frmControleTransferenciaEstoque"));
    setWindowTitle(QStringLiteral("Transferência de Estoque"));
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    grpbxSaida = nomeado(new QGroupBox(QStringLiteral("Selecione o Produto (SAÍDA)"), this), "grpbxSaida");
    cmbedtCodigoProdutoSaida = nomeado(new qel::SearchEdit(grpbxSaida), "cmbedtCodigoProdutoSaida");
    cmbedtCodigoProdutoSaida->setMaxLength(documento::kTamanhoCodigoProduto);
    edtDescricaoProdutoSaida = nomeado(new QLineEdit(grpbxSaida), "edtDescricaoProdutoSaida");
    edtDescricaoProdutoSaida->setReadOnly(true);
    edtDescricaoProdutoSaida->setFocusPolicy(Qt::NoFocus);
    crrncedtQuantidadeSaida = quantia(grpbxSaida, "crrncedtQuantidadeSaida", false);
    crrncedtEstoqueAtualSaida = quantia(grpbxSaida, "crrncedtEstoqueAtualSaida", true);
    crrncedtEstoqueNovoSaida = quantia(grpbxSaida, "crrncedtEstoqueNovoSaida", true);
    auto *saida = new QGridLayout(grpbxSaida);
    saida->addWidget(rotulado(QStringLiteral("Código"), cmbedtCodigoProdutoSaida, grpbxSaida), 0, 0);
    saida->addWidget(rotulado(QStringLiteral("Descrição do produto"), edtDescricaoProdutoSaida, grpbxSaida), 0, 1, 1, 3);
    saida->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantidadeSaida, grpbxSaida), 1, 0);
    saida->addWidget(rotulado(QStringLiteral("Estoque Atual"), crrncedtEstoqueAtualSaida, grpbxSaida), 1, 2);
    saida->addWidget(rotulado(QStringLiteral("Novo Estoque"), crrncedtEstoqueNovoSaida, grpbxSaida), 1, 3);
    saida->setColumnStretch(1, 1);

    grpbxEntrada = nomeado(new QGroupBox(QStringLiteral("Selecione o Produto (ENTRADA)"), this), "grpbxEntrada");
    cmbedtCodigoProdutoEntrada = nomeado(new qel::SearchEdit(grpbxEntrada), "cmbedtCodigoProdutoEntrada");
    cmbedtCodigoProdutoEntrada->setMaxLength(documento::kTamanhoCodigoProduto);
    edtDescricaoProdutoEntrada = nomeado(new QLineEdit(grpbxEntrada), "edtDescricaoProdutoEntrada");
    edtDescricaoProdutoEntrada->setReadOnly(true);
    edtDescricaoProdutoEntrada->setFocusPolicy(Qt::NoFocus);
    crrncedtEstoqueAtualEntrada = quantia(grpbxEntrada, "crrncedtEstoqueAtualEntrada", true);
    crrncedtEstoqueNovoEntrada = quantia(grpbxEntrada, "crrncedtEstoqueNovoEntrada", true);
    crrncedtQuantidadeEntrada = quantia(grpbxEntrada, "crrncedtQuantidadeEntrada", false);
    auto *entrada = new QGridLayout(grpbxEntrada);
    entrada->addWidget(rotulado(QStringLiteral("Código"), cmbedtCodigoProdutoEntrada, grpbxEntrada), 0, 0);
    entrada->addWidget(rotulado(QStringLiteral("Descrição do produto"), edtDescricaoProdutoEntrada, grpbxEntrada), 0, 1,
                       1, 3);
    entrada->addWidget(rotulado(QStringLiteral("Estoque Atual"), crrncedtEstoqueAtualEntrada, grpbxEntrada), 1, 0);
    entrada->addWidget(rotulado(QStringLiteral("Novo Estoque"), crrncedtEstoqueNovoEntrada, grpbxEntrada), 1, 2);
    entrada->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantidadeEntrada, grpbxEntrada), 1, 3);
    entrada->setColumnStretch(1, 1);

    // This call supplies both button pointers, so it has to come before the connects on them
    // further down.
    QHBoxLayout *botoes = documento::salvarEFechar(this, btbtnSalvar, btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpbxSaida);
    layout->addWidget(grpbxEntrada);
    layout->addLayout(botoes);
    resize(620, 330);

    // Each code field gets two actions: the look-up of the typed code and the product search that
    // fills the field. Both sides share the same private helpers and differ only in the widgets
    // and the product passed in.
    documento::ligarCampoCodigo(cmbedtCodigoProdutoSaida, [this] { ConsultarSaida(); },
                             [this] { pesquisar(cmbedtCodigoProdutoSaida); });
    documento::ligarCampoCodigo(cmbedtCodigoProdutoEntrada, [this] { ConsultarEntrada(); },
                             [this] { pesquisar(cmbedtCodigoProdutoEntrada); });
    // editingFinished comes on Enter or when the field loses focus, so the preview follows a
    // finished quantity and not each keystroke.
    connect(crrncedtQuantidadeSaida, &QLineEdit::editingFinished, this, qel::guarded([this] { AtualizarPrevia(); }));
    connect(crrncedtQuantidadeEntrada, &QLineEdit::editingFinished, this, qel::guarded([this] { AtualizarPrevia(); }));
    connect(btbtnSalvar, &QPushButton::clicked, this, qel::guarded([this] { Salvar(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// The datasets come from Dados and are not owned by the form, so both look-ups are closed here
// instead of being left open behind it.
TfrmControleTransferenciaEstoque::~TfrmControleTransferenciaEstoque()
{
    m_saida.fechar();
    m_entrada.fechar();
}

bool TfrmControleTransferenciaEstoque::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+E anywhere in the form, before the focused control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        // The keypad flag is masked out before the comparison, and the rest must be exactly Ctrl:
        // Ctrl+Shift+E does not match. Returning true keeps the key from the focused field. A
        // dialog opened over this form is a window of its own, so keys pressed there do not switch
        // the mode.
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_E && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            AlternarModo();
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

// Switching needs no new look-up: the balances already read serve both modes, so only the colour
// and the preview are redone. Typed quantities stay.
void TfrmControleTransferenciaEstoque::AlternarModo()
{
    m_modo = vendas::alternar(m_modo);
    corDaSaida();
    AtualizarPrevia();
}

// Must be called after every change of m_modo, as nothing else ties the colour to it. The empty
// style sheet takes the red away again.
void TfrmControleTransferenciaEstoque::corDaSaida()
{
    // The physical-only mode shows the giving side's balance in red.
    crrncedtEstoqueAtualSaida->setStyleSheet(m_modo == vendas::ModoTransferencia::SomenteFisico
                                                 ? QStringLiteral("QLineEdit { color: red; }")
                                                 : QString());
}

// Only puts the search result in the field and returns the focus there. The balances are read by
// ConsultarSaida or ConsultarEntrada, or at the latest by Salvar.
void TfrmControleTransferenciaEstoque::pesquisar(qel::SearchEdit *codigo)
{
    codigo->setText(documento::pesquisar(this, documento::perfilProdutos()));
    codigo->setFocus();
}

// Look-up shared by both sides; true tells the caller that the product was found and the focus may
// move on. A blank code returns false quietly and leaves the side's last look-up as it was; Salvar
// is what closes a side whose code was emptied.
bool TfrmControleTransferenciaEstoque::consultar(vendas::SaldoProduto &produto, qel::SearchEdit *codigo,
                                                  QLineEdit *descricao)
{
    if (AllTrim(codigo->text()).isEmpty())
        return false;
    if (!produto.consultar(codigo->text())) {
        // The old description and figures go before the warning appears, so the user does not read
        // the previous product's data behind the message.
        descricao->clear();
        AtualizarPrevia();
        qel::msg::warning(QString::fromUtf8(documento::kMsgProdutoNaoEncontrado), this);
        codigo->setFocus();
        return false;
    }
    // The field takes the code as the product holds it, which lets Salvar compare the two and skip
    // a second look-up.
    codigo->setText(produto.codigo());
    descricao->setText(produto.descricao());
    AtualizarPrevia();
    return true;
}

void TfrmControleTransferenciaEstoque::ConsultarSaida()
{
    if (consultar(m_saida, cmbedtCodigoProdutoSaida, edtDescricaoProdutoSaida))
        crrncedtQuantidadeSaida->setFocus();
}

void TfrmControleTransferenciaEstoque::ConsultarEntrada()
{
    if (consultar(m_entrada, cmbedtCodigoProdutoEntrada, edtDescricaoProdutoEntrada))
        btbtnSalvar->setFocus();
}

// Recomputes the four balance fields and stores nothing, so it can be called at any time. It runs
// after a look-up, a mode switch or a finished quantity.
void TfrmControleTransferenciaEstoque::AtualizarPrevia()
{
    // A side not found (or not looked up yet) shows zeros, never the last product's figures.
    const Money sai = m_saida.encontrado() ? crrncedtQuantidadeSaida->value() : Money();
    const Money entra = m_entrada.encontrado() ? crrncedtQuantidadeEntrada->value() : Money();
    crrncedtEstoqueAtualSaida->setValue(vendas::saldoMostrado(m_saida.lidos(), m_modo));
    // The mode is used twice: retirar needs it to know which balances to change, saldoMostrado to
    // pick the one to show. Taking 1 from a balance of 10 shows 9 here, while 12 put into a
    // balance of 5 shows 17 on the receiving side.
    crrncedtEstoqueNovoSaida->setValue(vendas::saldoMostrado(vendas::retirar(m_saida.lidos(), sai, m_modo), m_modo));
    crrncedtEstoqueAtualEntrada->setValue(vendas::saldoMostrado(m_entrada.lidos(), m_modo));
    crrncedtEstoqueNovoEntrada->setValue(
        vendas::saldoMostrado(vendas::acrescentar(m_entrada.lidos(), entra, m_modo), m_modo));
}

// Checks the codes, validates, asks, computes and writes, in that order; a refusal at any step
// before the write leaves the fields as typed.
void TfrmControleTransferenciaEstoque::Salvar()
{
    // The codes as they stand are the ones written; an emptied code is none.
    for (auto [produto, codigo] : {std::pair{&m_saida, cmbedtCodigoProdutoSaida},
                                   std::pair{&m_entrada, cmbedtCodigoProdutoEntrada}}) {
        // Covers a code changed without a look-up since. If the side holds product 122 and the
        // field says 123, 123 is read now; if it still says 122, the balances read earlier are
        // kept. The result of consultar is not tested here because encontrado() below reports a
        // failure.
        const QString texto = AllTrim(codigo->text());
        if (texto.isEmpty())
            produto->fechar();
        else if (!produto->encontrado() || produto->codigo() != texto)
            produto->consultar(texto);
    }
    const Money sai = crrncedtQuantidadeSaida->value();
    const Money entra = crrncedtQuantidadeEntrada->value();
    // A product cannot be given to itself: its row would be written twice.
    const bool valido = m_saida.encontrado() && m_entrada.encontrado() && m_saida.codigo() != m_entrada.codigo()
        && crrncedtQuantidadeSaida->hasValidText() && crrncedtQuantidadeEntrada->hasValidText() && sai > Money()
        && entra > Money();
    // Zero and negative quantities are refused on both sides, as is text that is not a valid
    // number. The two quantities need not be equal.
    if (!valido) {
        qel::msg::warning(kInforme, this);
        cmbedtCodigoProdutoSaida->setFocus();
        return;
    }
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja realizar a transferência informada?"), this))
        return;
    // Computed again from the balances read, not taken from the preview fields, which show a
    // single figure per side.
    m_saida.definir(vendas::retirar(m_saida.lidos(), sai, m_modo));
    m_entrada.definir(vendas::acrescentar(m_entrada.lidos(), entra, m_modo));
    // Both sides go in one call so that neither product is written alone. The number of attempts
    // comes back in m_tentativas for tentativasUltimaGravacao.
    switch (vendas::gravarSaldos(*Dados, {&m_saida, &m_entrada}, &m_tentativas)) {
    case data::Gravacao::Gravado:
        limpar();
        break;
    case data::Gravacao::Fechar: // whatever the error, the fields stay for a new try
    case data::Gravacao::Corrigir:
        break; // the fields stay for a new try
    }
}

// Runs only after a stored transfer. Closing both sides first means the next transfer has to look
// its products up again and so starts from fresh balances.
void TfrmControleTransferenciaEstoque::limpar()
{
    m_saida.fechar();
    m_entrada.fechar();
    LimparCampos(this);
    for (qel::CurrencyEdit *edit : {crrncedtQuantidadeSaida, crrncedtEstoqueAtualSaida, crrncedtEstoqueNovoSaida,
                                    crrncedtEstoqueAtualEntrada, crrncedtEstoqueNovoEntrada, crrncedtQuantidadeEntrada})
        edit->setValue(Money());
    // The physical-only mode therefore never carries over from a stored transfer to the next one,
    // whereas a failed save keeps it. corDaSaida has to follow to remove the red.
    m_modo = vendas::ModoTransferencia::Ambos;
    corDaSaida();
    cmbedtCodigoProdutoSaida->setFocus();
}

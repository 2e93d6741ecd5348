/*
 * Runs the stock adjustment dialog: a product code and a signed correction go in, and the
 * product's balances are rewritten. ConsultarProduto reads the product into m_produto; Salvar
 * makes sure it still matches the code field, computes the new balances with acertar in the
 * current mode and stores them with gravarSaldos. DefinirModo changes the mode and the bar's
 * colour together, so what the user sees is the mode that Salvar applies.
 */
#include "sales/estoque/untControleAcertoEstoque.h"

#include "kit/documento/ConsultasEstoque.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "util/untBiblioteca.h"

#include <QFrame>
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

// Dados must exist before the form is built, because m_produto is bound to its ClientePrincipal
// dataset for the form's whole life.
TfrmControleAcertoEstoque::TfrmControleAcertoEstoque(QWidget *parent)
    : qel::QelForm(parent)
    , m_produto(*Dados->ClientePrincipal)
{
    setObjectName(QStringLiteral("frmControleAcertoEstoque"));
    setWindowTitle(QStringLiteral("Acerto de Estoque"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    grpbxProduto = nomeado(new QGroupBox(QStringLiteral("Selecione o Produto"), this), "grpbxProduto");
    cmbedtCodigoProdutoSaida = nomeado(new qel::SearchEdit(grpbxProduto), "cmbedtCodigoProdutoSaida");
    cmbedtCodigoProdutoSaida->setMaxLength(documento::kTamanhoCodigoProduto);
    edtDescricaoProdutoSaida = nomeado(new QLineEdit(grpbxProduto), "edtDescricaoProdutoSaida");
    edtDescricaoProdutoSaida->setReadOnly(true);
    edtDescricaoProdutoSaida->setFocusPolicy(Qt::NoFocus);
    crrncedtQuantidadeSaida = nomeado(new qel::CurrencyEdit(grpbxProduto), "crrncedtQuantidadeSaida");
    crrncedtQuantidadeSaida->setDisplayFormat(QStringLiteral(",0.000;-,0.000"));
    shpCor = nomeado(new QFrame(grpbxProduto), "shpCor");
    shpCor->setFrameShape(QFrame::Box);
    shpCor->setFixedHeight(10);
    // DefinirModo colours the bar through the palette's Window role, which a plain frame paints
    // only with this set.
    shpCor->setAutoFillBackground(true);
    auto *campos = new QGridLayout(grpbxProduto);
    campos->addWidget(rotulado(QStringLiteral("Código"), cmbedtCodigoProdutoSaida, grpbxProduto), 0, 0);
    campos->addWidget(rotulado(QStringLiteral("Descrição do produto"), edtDescricaoProdutoSaida, grpbxProduto), 0, 1);
    campos->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantidadeSaida, grpbxProduto), 0, 2);
    campos->addWidget(shpCor, 1, 0, 1, 3);
    campos->setColumnStretch(1, 1);

    // This call fills in btbtnSalvar and btbtnFechar, so the connections below must come after it.
    QHBoxLayout *botoes = documento::salvarEFechar(this, btbtnSalvar, btbtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpbxProduto);
    layout->addLayout(botoes);
    resize(600, 180);

    // The search puts only a code into the field; the product is read by ConsultarProduto or, at
    // the latest, by Salvar.
    documento::ligarCampoCodigo(cmbedtCodigoProdutoSaida, [this] { ConsultarProduto(); }, [this] {
        cmbedtCodigoProdutoSaida->setText(documento::pesquisar(this, documento::perfilProdutos()));
        cmbedtCodigoProdutoSaida->setFocus();
    });
    connect(btbtnSalvar, &QPushButton::clicked, this, qel::guarded([this] { Salvar(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // m_modo already has this value; the call is needed to paint the bar.
    DefinirModo(vendas::ModoAcerto::Contabil);
}

// The dataset belongs to the data module and outlives the form, so the product's row is not left
// open in it.
TfrmControleAcertoEstoque::~TfrmControleAcertoEstoque()
{
    m_produto.fechar();
}

bool TfrmControleAcertoEstoque::eventFilter(QObject *watched, QEvent *event)
{
    // The window test keeps keys pressed in another window from changing this form's mode, and
    // isWidgetType makes the cast valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out so that Ctrl+2 works on the numeric keypad too;
        // Ctrl+Shift+2 does not match.
        if ((tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && tecla->key() >= Qt::Key_1
            && tecla->key() <= Qt::Key_3) {
            // Relies on the enum's values 1 to 3 matching the digits: Ctrl+3 gives 3, which is
            // Ambos. Returning true keeps the key from the field that has the focus.
            DefinirModo(vendas::ModoAcerto(tecla->key() - Qt::Key_0));
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

void TfrmControleAcertoEstoque::DefinirModo(vendas::ModoAcerto modo)
{
    m_modo = modo;
    QPalette cores = shpCor->palette();
    cores.setColor(QPalette::Window, vendas::corDoModo(modo));
    shpCor->setPalette(cores);
}

QColor TfrmControleAcertoEstoque::corDaBarra() const
{
    return shpCor->palette().color(QPalette::Window);
}

// A blank code returns without a message, so the field can be left empty; m_produto is then closed
// by Salvar.
void TfrmControleAcertoEstoque::ConsultarProduto()
{
    if (AllTrim(cmbedtCodigoProdutoSaida->text()).isEmpty())
        return;
    if (!m_produto.consultar(cmbedtCodigoProdutoSaida->text())) {
        edtDescricaoProdutoSaida->clear();
        qel::msg::warning(QString::fromUtf8(documento::kMsgProdutoNaoEncontrado), this);
        cmbedtCodigoProdutoSaida->setFocus();
        return;
    }
    // Shows the code as stored, which is what Salvar compares with the field to decide whether a
    // new look-up is needed.
    cmbedtCodigoProdutoSaida->setText(m_produto.codigo());
    edtDescricaoProdutoSaida->setText(m_produto.descricao());
    crrncedtQuantidadeSaida->setFocus();
}

void TfrmControleAcertoEstoque::Salvar()
{
    const QString codigo = AllTrim(cmbedtCodigoProdutoSaida->text());
    // The field may have changed since the look-up: if "CX" was read and "UN" is now typed, "UN"
    // is read here. With the same code the balances from the earlier look-up are kept.
    if (codigo.isEmpty())
        m_produto.fechar();
    else if (!m_produto.encontrado() || m_produto.codigo() != codigo)
        m_produto.consultar(codigo);
    const Money correcao = crrncedtQuantidadeSaida->value();
    // The correction may be negative, never zero.
    if (!m_produto.encontrado() || !crrncedtQuantidadeSaida->hasValidText() || correcao.isZero()) {
        qel::msg::warning(QStringLiteral("Informe os dados corretamente! Tecle <ENTER."), this);
        cmbedtCodigoProdutoSaida->setFocus();
        return;
    }
    // Asked before definir, so answering no leaves the row unchanged.
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja realizar o acerto de estoque?"), this))
        return;
    // Computed from the balances read, not from the edited row: with 10 read and a correction of
    // -3, a second try after a refusal again gives 7, not 4.
    m_produto.definir(vendas::acertar(m_produto.lidos(), correcao, m_modo));
    switch (vendas::gravarSaldos(*Dados, {&m_produto})) {
    case data::Gravacao::Gravado:
        // The balances read are out of date once the save is stored; closing forces a new look-up
        // before the next correction, even for the same code.
        m_produto.fechar();
        LimparCampos(this);
        crrncedtQuantidadeSaida->setValue(Money());
        cmbedtCodigoProdutoSaida->setFocus();
        break; // the mode stays
    case data::Gravacao::Fechar: // whatever the error, the fields stay for a new try
    case data::Gravacao::Corrigir:
        break;
    }
}

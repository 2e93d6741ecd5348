/*
 * Takes items back out of the sale held by the session, driven by the focus leaving the code
 * field. Leaving it locates the line: a quantity of exactly one is removed at once, while another
 * quantity waits for the amount and the button. ItemLocalizado links the two steps and is dropped
 * after each removal, so a located line serves for one removal. The session's totals are
 * recomputed before the signal goes out.
 */
#include "sales/balcao/untRemoveItemVenda.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/balcao/SessaoVenda.h"

#include <QFormLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmRemoveItemVenda::TfrmRemoveItemVenda(vendas::SessaoVenda &sessao, QWidget *parent)
    : qel::QelForm(parent)
    , m_sessao(sessao)
{
    setObjectName(QStringLiteral("frmRemoveItemVenda"));
    setWindowTitle(QStringLiteral("Remover Itens"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setEscapeAction(EscapeAction::Close);

    auto *aviso = new QLabel(QStringLiteral("PRESSIONE ESC PARA SAIR"), this);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #800000; }"));
    edtProduto = new qel::UpperCaseEdit(this);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setMaxLength(27);
    crrncedtQuantidade = new qel::CurrencyEdit(this);
    crrncedtQuantidade->setObjectName(QStringLiteral("crrncedtQuantidade"));
    crrncedtQuantidade->setDisplayFormat(QStringLiteral(",0.000"));
    // The starting amount is one unit. The handlers here don't reset the field, so an amount the
    // user enters stays for the next code.
    crrncedtQuantidade->setValue(vendas::Money::fromWhole(1));
    btbtnRemover = new qel::GlyphButton(QStringLiteral("Remover"), QStringLiteral("edit-delete"), this);
    btbtnRemover->setObjectName(QStringLiteral("btbtnRemover"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código"), edtProduto);
    campos->addRow(QStringLiteral("Quantidade"), crrncedtQuantidade);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(aviso);
    layout->addLayout(campos);
    layout->addWidget(btbtnRemover);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    connect(btbtnRemover, &QPushButton::clicked, this, qel::guarded([this] { btbtnRemoverClick(); }));
    new qel::LeaveWatch(this, [this](QWidget *deixado) {
        if (deixado == edtProduto)
            edtProdutoExit();
    });
}

// Spontaneous show events come from the window system, for instance on restoring a minimized
// window, and must not discard a line already located.
void TfrmRemoveItemVenda::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (!event->spontaneous())
        ItemLocalizado = false;
}

void TfrmRemoveItemVenda::edtProdutoExit()
{
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Sets the flag for the session line that the calls below and the button work on. A code that
    // finds nothing is cleared for the next one, without a message. A line of 1.000 is deleted
    // here; one of 3.000 or 0.500 keeps its code on screen and leaves the flag set for
    // btbtnRemoverClick.
    ItemLocalizado = m_sessao.LocalizarLinha(codigo);
    if (!ItemLocalizado) {
        proximo();
        return;
    }
    // An item sold singly goes at once, whatever the quantity field holds.
    if (m_sessao.QuantidadeLinhaAtual() == vendas::Money::fromWhole(1)) {
        m_sessao.ExcluirLinhaAtual();
        removido();
        ItemLocalizado = false;
        proximo();
    }
}

void TfrmRemoveItemVenda::btbtnRemoverClick()
{
    // Without a located line there is no target, and the session's current line could be one the
    // user never asked for.
    if (!ItemLocalizado)
        return;
    if (m_sessao.RemoverDaLinhaAtual(crrncedtQuantidade->value()) == vendas::ResultadoRemocao::QuantidadeInvalida) {
        qel::msg::information(QString::fromUtf8(vendas::kMsgQuantidadeRemover), this);
        // The flag stays set on a refused quantity, so the user can correct the amount and press
        // the button again without retyping the code.
        crrncedtQuantidade->setFocus();
        return;
    }
    removido();
    ItemLocalizado = false;
    proximo();
}

void TfrmRemoveItemVenda::removido()
{
    // Totals come first, because whoever receives itemRemovido may read them straight away.
    m_sessao.CalcularTotais();
    emit itemRemovido();
}

void TfrmRemoveItemVenda::proximo()
{
    edtProduto->clear();
    edtProduto->setFocus();
}

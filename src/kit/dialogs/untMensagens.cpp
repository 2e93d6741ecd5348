/*
 * Asks the user to pick one of up to three answers to a message and returns the pick as a number.
 * One dialog serves many messages, so each showing first hides all buttons and pictures and then
 * shows those wanted. A button stores its answer in Tag and closes the dialog; MostrarMensagem
 * waits in exec and then returns Tag. ObterFrmMensagens hands out the shared instance.
 */
#include "kit/dialogs/untMensagens.h"

#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/Messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QPointer<TfrmMensagens> frmMensagens;

namespace {

// The label starts hidden, so the six pictures can share one column and only the one
// PrepararMensagem shows takes up room.
QLabel *picture(const QString &iconName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(qel::themeIcon(iconName).pixmap(64, 64));
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

} // namespace

TfrmMensagens::TfrmMensagens(QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(QString::fromLatin1(qel::msg::kTitle));
    // No system menu and no close box: the answer comes from a button or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setEscapeAction(EscapeAction::Close);

    auto *layout = new QHBoxLayout(this);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(96);
    auto *pictures = new QVBoxLayout(panel);
    imgCuidado = picture(QStringLiteral("dialog-warning"), panel);
    imgDeletar = picture(QStringLiteral("edit-delete"), panel);
    imgErro = picture(QStringLiteral("dialog-error"), panel);
    imgInformacao = picture(QStringLiteral("dialog-information"), panel);
    imgPrinter = picture(QStringLiteral("document-print"), panel);
    imgQuestao = picture(QStringLiteral("dialog-question"), panel);
    for (QLabel *image : {imgCuidado, imgDeletar, imgErro, imgInformacao, imgPrinter, imgQuestao})
        pictures->addWidget(image);
    layout->addWidget(panel);

    auto *right = new QVBoxLayout;
    lblMensagem = new QLabel(this);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumSize(360, 80);
    QFont font = lblMensagem->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    lblMensagem->setFont(font);
    right->addWidget(lblMensagem, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOrcamento = new qel::GlyphButton(QStringLiteral("&Orçamento"), QStringLiteral("document-edit"), this);
    btnVenda = new qel::GlyphButton(QStringLiteral("&Venda"), QStringLiteral("dialog-ok-apply"), this);
    btbtnCancelar = new qel::GlyphButton(QStringLiteral("&Cancelar"), QStringLiteral("dialog-cancel"), this);
    btnVenda->setDefault(true);
    // Hidden explicitly, so that showing the dialog does not show them too; PrepararMensagem
    // decides which appear.
    for (QPushButton *button : {btnOrcamento, btnVenda, btbtnCancelar}) {
        button->setMinimumWidth(120);
        button->hide();
        buttons->addWidget(button);
    }
    buttons->addStretch();
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(btnOrcamento, &QPushButton::clicked, this, [this] { responder(1); });
    connect(btnVenda, &QPushButton::clicked, this, [this] { responder(2); });
    connect(btbtnCancelar, &QPushButton::clicked, this, [this] { responder(0); });
    // Leaving by reject counts as Cancelar. The Cancelar button itself goes through responder(0)
    // and accept, so callers must read Tag, not the result of exec.
    connect(this, &QDialog::rejected, this, [this] { Tag = 0; });
}

void TfrmMensagens::PrepararMensagem(const QString &texto, const QList<int> &codigos, const QString &tipo)
{
    setWindowTitle(QString::fromLatin1(qel::msg::kTitle));
    lblMensagem->setText(texto);
    // Clears the answer of the previous showing, so that leaving without a button gives 0.
    Tag = 0;

    for (QPushButton *button : {btnOrcamento, btnVenda, btbtnCancelar})
        button->hide();
    // Button codes are not the answers: code 0 shows Orçamento, which answers 1, and code 1 shows
    // Venda, which answers 2. Thus {0, 2} offers Orçamento and Cancelar and returns 1 or 0.
    // Unknown codes are skipped, and an empty list leaves no button at all.
    for (int codigo : codigos) {
        switch (codigo) {
        case 0: btnOrcamento->show(); break;
        case 1: btnVenda->show(); break;
        case 2: btbtnCancelar->show(); break;
        default: break;
        }
    }

    for (QLabel *image : {imgCuidado, imgDeletar, imgErro, imgInformacao, imgPrinter, imgQuestao})
        image->hide();
    // Information is the fallback; the match is exact, so a lower-case "q" ends here too.
    QLabel *shown = imgInformacao;
    if (tipo == QLatin1String("C"))
        shown = imgCuidado;
    else if (tipo == QLatin1String("D"))
        shown = imgDeletar;
    else if (tipo == QLatin1String("E"))
        shown = imgErro;
    else if (tipo == QLatin1String("P"))
        shown = imgPrinter;
    else if (tipo == QLatin1String("Q"))
        shown = imgQuestao;
    shown->show();
    // Comes last because it needs the final text, buttons and picture; the reused window would
    // otherwise keep the size of the earlier message.
    adjustSize();
}

int TfrmMensagens::MostrarMensagem(const QString &texto, const QList<int> &codigos, const QString &tipo)
{
    PrepararMensagem(texto, codigos, tipo);
    exec();
    return Tag;
}

void TfrmMensagens::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // Enter answers "Venda" from the start; the focus would otherwise sit on
    // the first button shown and make Enter press that one.
    if (btnVenda->isVisibleTo(this))
        btnVenda->setFocus();
}

void TfrmMensagens::responder(int resposta)
{
    // Set before accept, which ends the exec that MostrarMensagem waits in.
    Tag = resposta;
    accept();
}

TfrmMensagens *ObterFrmMensagens(QWidget *parent)
{
    // The QPointer turns null once the dialog is destroyed, for instance with its parent, and a
    // new one is made then. While one exists, `parent` is ignored.
    if (!frmMensagens)
        frmMensagens = new TfrmMensagens(parent);
    return frmMensagens;
}

/*
 * Asks the user for a path in a small modal dialog, offering the lines of caminho.txt as
 * suggestions beside free typing. The file is read anew each time the dialog is built, and the
 * answer goes back through the caller's string.
 */
#include "kit/dialogs/untInformarCaminho.h"

#include "platform/widgets/QelForm.h"
#include "util/untBiblioteca.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

// Applies to typed text and to suggestions alike, since the edit's own limit does not shorten the
// entries added to the list.
constexpr int kTamanhoMaximo = 255;

// Bytes that are not valid UTF-8 are read as Latin-1, where every byte is a character: a lone E9
// followed by "r" becomes "ér". A byte order mark left at the start is dropped so it does not
// become part of the first path.
QString decodificar(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto.startsWith(QChar(0xFEFF)) ? texto.mid(1) : texto;
    return QString::fromLatin1(bytes);
}

} // namespace

// A file that cannot be opened gives no lines, while an empty one gives a single empty line.
QStringList LinhasCaminho(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString texto = decodificar(file.readAll());
    if (texto.isEmpty())
        return {QString()};
    // The break that ends the last line opens no further line.
    static const QRegularExpression breakAtEnd(QStringLiteral("(\\r\\n|\\n|\\r)$"));
    texto.remove(breakAtEnd);
    // The pair comes first in the pattern, so a Windows line end counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    return texto.split(lineBreak);
}

// The string is always overwritten: Cancel or Escape leaves it empty, and its former content is
// not shown.
void InformarCaminho(const QString &titulo, const QString &mensagem, QString &pasta, QWidget *parent)
{
    qel::QelForm form(parent);
    form.setObjectName(QStringLiteral("frmInformarCaminho"));
    form.setWindowTitle(titulo);
    form.setEscapeAction(qel::QelForm::EscapeAction::Close);

    auto *layout = new QVBoxLayout(&form);
    auto *prompt = new QLabel(mensagem, &form);
    layout->addWidget(prompt);

    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("cmbCaminho"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(kTamanhoMaximo);
    combo->setMinimumWidth(380);
    for (const QString &linha : LinhasCaminho(ArquivoPrograma(QStringLiteral("caminho.txt"))))
        combo->addItem(linha.left(kTamanhoMaximo));
    // Qt has selected the first suggestion by now; this makes the dialog open with an empty edit.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    layout->addWidget(combo);
    prompt->setBuddy(combo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), &form);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    // Enter in the combo answers OK here instead of moving on.
    form.keepEnter(combo);
    form.keepEnter(combo->lineEdit());
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, ok, &QPushButton::click);

    // Taken once every widget is in the layout, so the fixed size fits them all.
    form.setFixedSize(form.sizeHint());
    pasta = form.exec() == QDialog::Accepted ? combo->currentText() : QString();
}

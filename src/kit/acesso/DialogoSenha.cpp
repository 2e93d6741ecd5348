/*
 * Creates the widgets common to the password dialogs, stacks them under the caller's own rows and
 * returns pointers to those the caller has to wire up. It connects no signal.
 */
#include "kit/acesso/DialogoSenha.h"

#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace acesso {

// The pointers returned are not owned by the struct: Qt's parent chain from the dialog deletes the
// widgets.
DialogoSenha montarDialogoSenha(QDialog *dialogo, QFormLayout *campos)
{
    DialogoSenha d;
    auto *senha = new qel::UpperCaseEdit(dialogo);
    senha->setObjectName(QStringLiteral("edtSenha"));
    senha->setMaxLength(10);
    senha->setEchoMode(QLineEdit::Password);
    d.edtSenha = senha;
    auto *rotulo = new QLabel(QStringLiteral("Informe a &Senha"), dialogo);
    // The buddy makes Alt+S, from the "&S" of the label, move the focus to the edit.
    rotulo->setBuddy(senha);
    campos->addRow(rotulo, senha);

    d.btnOk = new qel::GlyphButton(QStringLiteral("&Ok"), QStringLiteral("dialog-ok"), dialogo);
    d.btnOk->setObjectName(QStringLiteral("btnOk"));
    d.btnCancelar = new qel::GlyphButton(QStringLiteral("&Cancelar"), QStringLiteral("dialog-cancel"), dialogo);
    d.btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(d.btnOk);
    botoes->addWidget(d.btnCancelar);

    auto *barra = new QStatusBar(dialogo);
    barra->setObjectName(QStringLiteral("stbMensagem"));
    barra->setSizeGripEnabled(false);
    d.lblMensagem = new QLabel(QStringLiteral("Mensagem..."), barra);
    d.lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    barra->addWidget(d.lblMensagem, 1);

    // Installs itself as the dialog's layout, so the dialog must not have one yet; campos becomes
    // its child.
    auto *layout = new QVBoxLayout(dialogo);
    dialogo->setMinimumWidth(360);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(barra);
    return d;
}

} // namespace acesso

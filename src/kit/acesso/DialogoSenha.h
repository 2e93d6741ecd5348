#pragma once
// The layout the login and the password dialogs share: a password edit
// "Informe a &Senha" (capitals, shown as "*", at most 10 characters), the
// "&Ok" and "&Cancelar" buttons and a status bar reading "Mensagem...".

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace acesso {

struct DialogoSenha {
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *lblMensagem = nullptr;
};

// Lays the dialog out: `campos` (rows the dialog put first) gets the password
// row, then the buttons and the status bar follow.
DialogoSenha montarDialogoSenha(QDialog *dialogo, QFormLayout *campos);

} // namespace acesso

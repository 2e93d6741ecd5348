#pragma once
// TfrmAcessoSenha: asks for a password before a protected operation. The
// user is found by his password alone (passwords are unique), so the one who
// confirms may differ from the one logged in.

#include "platform/widgets/QelForm.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAcessoSenha : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmAcessoSenha(QWidget *parent = nullptr);

    // Set by the opener: accept only administrators.
    bool SomenteAdministrador = false;
    // Read by the opener: ID_USUARIO of the confirming user, empty when
    // nobody confirmed.
    QString IdUsuarioLiberado;

    // The caption with the operation: "Acesso de Usuário   ->   ZERAR ESTOQUE".
    void InformarOperacao(const QString &operacao);

    QLineEdit *edtSenha;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QLabel *lblMensagem; // the status bar's panel

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Only Ok, Cancelar and Esc close it; Alt+F4 is refused.
    bool canClose() override { return m_podeFechar; }

private:
    void confirmar();
    void cancelar();
    void fechar(int resultado);

    bool m_podeFechar = false;
};

// Shows the password dialog for an operation ("Zerar Estoque") and returns
// IdUsuarioLiberado: empty when nobody confirmed and the operation is dropped.
QString PedirSenha(QWidget *parent, const QString &operacao, bool somenteAdministrador);

namespace acesso {

// A command that carries no right of its own (the imports): an
// administrator's password is asked first (`pedirSenha`, the releasing user
// or empty), then `abrir` runs. False when nobody allowed it.
bool ImportacaoProtegida(const std::function<QString()> &pedirSenha, const std::function<void()> &abrir);

} // namespace acesso

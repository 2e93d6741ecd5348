#pragma once
// TfrmAcesso: the login dialog, at start-up and at a change of user. The
// identity of the user who logs in is written into the main window.

#include "platform/widgets/QelForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAcesso : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmAcesso(QWidget *parent = nullptr);

    // Set by the opener: true at start-up, where Cancel ends the program.
    bool LoginInicial = false;
    // True when the dialog ended with a valid login.
    bool Logado() const { return m_logado; }

    QComboBox *cmbUsuario;
    QLineEdit *edtSenha;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QLabel *lblMensagem; // the status bar's panel

protected:
    void showEvent(QShowEvent *event) override;
    // Only Ok and Cancelar close it: no close box, Alt+F4 refused.
    bool canClose() override { return m_podeFechar; }

private:
    void confirmar();
    void cancelar();
    void fechar(int resultado);

    bool m_logado = false;
    bool m_podeFechar = false;
};

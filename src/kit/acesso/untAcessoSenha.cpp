/*
 * Asks for a password and leaves the id of the matching user in IdUsuarioLiberado. confirmar()
 * reads the users afresh and lets ConferirSenha() decide; success and cancelling both end in
 * fechar(), the one place that lets the window close. PedirSenha() wraps the whole dialog into a
 * call that returns the id.
 */
#include "kit/acesso/untAcessoSenha.h"

#include "kit/acesso/DialogoSenha.h"

#include "data/untDados.h"
#include "kit/acesso/Senha.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/untBiblioteca.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmAcessoSenha::TfrmAcessoSenha(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmAcessoSenha"));
    setWindowTitle(QString::fromUtf8(acesso::kCaptionAcessoSenha));
    // A small window without system menu: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    const acesso::DialogoSenha partes = acesso::montarDialogoSenha(this, new QFormLayout);
    edtSenha = partes.edtSenha;
    btnOk = partes.btnOk;
    btnCancelar = partes.btnCancelar;
    lblMensagem = partes.lblMensagem;

    connect(btnOk, &QPushButton::clicked, this, qel::guarded([this] { confirmar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { cancelar(); }));
}

void TfrmAcessoSenha::InformarOperacao(const QString &operacao)
{
    setWindowTitle(QString::fromUtf8(acesso::kCaptionAcessoSenha) + acesso::SufixoOperacao(operacao));
}

void TfrmAcessoSenha::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A spontaneous event comes from the window system, for instance when the window is restored;
    // resetting then would wipe what is being typed. Other shows start clean, with no user
    // released.
    if (event->spontaneous())
        return;
    IdUsuarioLiberado.clear();
    edtSenha->setText(acesso::SenhaFixaPreenchida(ArquivoConfig()));
    edtSenha->setFocus();
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmAcessoSenha::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc cancels, the keypad flag aside; with Shift or Ctrl held the key goes to the
    // base form.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        cancelar();
        return;
    }
    qel::QelForm::keyPressEvent(event);
}

void TfrmAcessoSenha::confirmar()
{
    // This dataset is shared through the data module, so it is closed before its SQL changes and
    // again once UsuariosDe() has copied the rows.
    ds::ClientDataSet &apoio = *Dados->ClienteApoio;
    apoio.close();
    // "The first matching row" needs an order the database keeps: the oldest user.
    apoio.setSql(QStringLiteral("Select * from USUARIO order by ID_USUARIO"));
    apoio.open();
    const QList<acesso::Usuario> usuarios = acesso::UsuariosDe(apoio);
    apoio.close();
    const acesso::ResultadoSenha resultado = acesso::ConferirSenha(usuarios, edtSenha->text(), SomenteAdministrador);
    // A refusal keeps the dialog open, with the reason in the status bar and the edit emptied for
    // another try.
    if (resultado.IdUsuarioLiberado.isEmpty()) {
        lblMensagem->setText(resultado.mensagem);
        edtSenha->clear();
        edtSenha->setFocus();
        return;
    }
    IdUsuarioLiberado = resultado.IdUsuarioLiberado;
    fechar(QDialog::Accepted);
}

void TfrmAcessoSenha::cancelar()
{
    IdUsuarioLiberado.clear();
    fechar(QDialog::Rejected);
}

void TfrmAcessoSenha::fechar(int resultado)
{
    // canClose() answers with this flag, so it is true just while done() runs.
    m_podeFechar = true;
    done(resultado);
    m_podeFechar = false;
}

// The dialog's result code is ignored: cancelar() empties the id, so an empty text already says
// that nobody confirmed.
QString PedirSenha(QWidget *parent, const QString &operacao, bool somenteAdministrador)
{
    QString liberado;
    qel::runModal<TfrmAcessoSenha>(
        parent,
        [&](TfrmAcessoSenha &dialogo) {
            if (!operacao.isEmpty())
                dialogo.InformarOperacao(operacao);
            dialogo.SomenteAdministrador = somenteAdministrador;
        },
        [&](TfrmAcessoSenha &dialogo, int) { liberado = dialogo.IdUsuarioLiberado; });
    return liberado;
}

namespace acesso {

// The command runs after the password call has returned, and only for a non-empty id.
bool ImportacaoProtegida(const std::function<QString()> &pedirSenha, const std::function<void()> &abrir)
{
    if (pedirSenha().isEmpty())
        return false;
    abrir();
    return true;
}

} // namespace acesso

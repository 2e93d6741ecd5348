#include "app/untAcesso.h"

#include "kit/acesso/UsuarioLogado.h"

#include "kit/acesso/DialogoSenha.h"

#include "app/Acesso.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>


TfrmAcesso::TfrmAcesso(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmAcesso"));
    setWindowTitle(QStringLiteral("Informações de Acesso "));
    // No close entry: the dialog ends only with Ok or Cancelar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cmbUsuario = new QComboBox(this);
    cmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
    cmbUsuario->setMinimumWidth(220);
    auto *campos = new QFormLayout;
    auto *rotuloNome = new QLabel(QStringLiteral("Nome do usuário"), this);
    rotuloNome->setBuddy(cmbUsuario);
    campos->addRow(rotuloNome, cmbUsuario);
    const acesso::DialogoSenha partes = acesso::montarDialogoSenha(this, campos);
    edtSenha = partes.edtSenha;
    btnOk = partes.btnOk;
    btnCancelar = partes.btnCancelar;
    lblMensagem = partes.lblMensagem;

    connect(btnOk, &QPushButton::clicked, this, qel::guarded([this] { confirmar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { cancelar(); }));

    // The names are shown as stored (in capitals); none is chosen for the user.
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select NOME from USUARIO order by NOME"));
    auxiliar.open();
    const ds::Field &nome = auxiliar.fieldByName(QStringLiteral("NOME"));
    for (int linha = 0; linha < auxiliar.recordCount(); ++linha)
        cmbUsuario->addItem(ds::valueText(auxiliar.valueAt(linha, nome.index())));
    auxiliar.close();
    if (cmbUsuario->count() == 0)
        cmbUsuario->addItem(QString());
    cmbUsuario->setCurrentIndex(-1);
}

void TfrmAcesso::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (!event->spontaneous())
        cmbUsuario->setFocus();
}

void TfrmAcesso::confirmar()
{
    ds::ClientDataSet &principal = *Dados->ClientePrincipal;
    principal.close();
    // "The first matching row" needs an order the database keeps: the oldest user.
    principal.setSql(QStringLiteral("Select * from USUARIO order by ID_USUARIO"));
    principal.open();
    const QList<app::Usuario> usuarios = app::UsuariosDe(principal);
    principal.close();
    const app::ResultadoLogin resultado = app::ConferirLogin(usuarios, cmbUsuario->currentText(), edtSenha->text());

    if (!resultado.identidade) {
        lblMensagem->setText(resultado.mensagem);
        edtSenha->clear();
        cmbUsuario->setFocus();
        return;
    }
    if (frmPrincipal) {
        const app::IdentidadeUsuario &id = *resultado.identidade;
        acesso::UsuarioLogado &usuario = acesso::usuarioLogado();
        usuario.id = int(id.IdUsuario);
        usuario.nome = id.NomeUsuario;
        usuario.administrador = id.UsuarioAdministrador;
        frmPrincipal->AcessoUsuario = id.AcessoUsuario;
        frmPrincipal->UsuarioLogado = true;
    }
    m_logado = true;
    fechar(QDialog::Accepted);
}

void TfrmAcesso::cancelar()
{
    // At start-up the opener ends the program; at a change of user the
    // previous user's identity and rights stay in force.
    if (!LoginInicial && frmPrincipal)
        frmPrincipal->UsuarioLogado = false;
    m_logado = false;
    fechar(QDialog::Rejected);
}

void TfrmAcesso::fechar(int resultado)
{
    m_podeFechar = true;
    done(resultado);
    m_podeFechar = false;
}

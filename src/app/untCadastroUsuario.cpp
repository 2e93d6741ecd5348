#include "app/untCadastroUsuario.h"

#include "app/Acesso.h"
#include "data/untDados.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kIncluir = QStringLiteral("Incluir");
const QString kGravar = QStringLiteral("Gravar");
const QString kID = QStringLiteral("ID_USUARIO");

} // namespace

TfrmCadastroUsuario::TfrmCadastroUsuario(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    setWindowTitle(QStringLiteral("Manutenção de Usuários"));

    btnIncluir = new qel::GlyphButton(kIncluir, QStringLiteral("list-add-user"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnCancelar = new qel::GlyphButton(QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnExcluir = new qel::GlyphButton(QStringLiteral("Excluir"), QStringLiteral("list-remove-user"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(btnIncluir);
    topo->addWidget(btnCancelar);
    topo->addWidget(btnExcluir);
    topo->addStretch();

    auto *painel = new QGroupBox(this);
    pnlDados = painel;
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    edtNome = new qel::UpperCaseEdit(painel);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(20);
    edtFuncao = new qel::UpperCaseEdit(painel);
    edtFuncao->setObjectName(QStringLiteral("edtFuncao"));
    edtFuncao->setMaxLength(20);
    edtSenha = new qel::UpperCaseEdit(painel);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(5);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtComissao = new qel::CurrencyEdit(painel);
    edtComissao->setObjectName(QStringLiteral("edtComissao"));
    edtComissao->setDisplayFormat(QStringLiteral("% ,0.00"));
    chkAdministrador = new QCheckBox(QStringLiteral("Administrador"), painel);
    chkAdministrador->setObjectName(QStringLiteral("chkAdministrador"));

    auto *campos = new QGridLayout(painel);
    campos->addWidget(new QLabel(QStringLiteral("Nome"), painel), 0, 0);
    campos->addWidget(edtNome, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Função"), painel), 0, 1);
    campos->addWidget(edtFuncao, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), painel), 2, 0);
    campos->addWidget(edtSenha, 3, 0);
    campos->addWidget(new QLabel(QStringLiteral("Min.: 3 / Máx.: 5 caracteres"), painel), 4, 0);
    campos->addWidget(new QLabel(QStringLiteral("Comissão"), painel), 2, 1);
    campos->addWidget(edtComissao, 3, 1);
    campos->addWidget(chkAdministrador, 4, 1);

    grdUsuarios = new qel::DataGrid(this);
    grdUsuarios->setObjectName(QStringLiteral("grdUsuarios"));
    m_modelo = new ds::TableModel(Dados->ClienteAuxiliar, this);
    grdUsuarios->setModel(m_modelo);
    m_modelo->follow(grdUsuarios->selectionModel());
    grdUsuarios->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                             {QStringLiteral("FUNCAO"), QStringLiteral("Função"), 160},
                             {QStringLiteral("ADMINISTRADOR"), QStringLiteral("Adm."), 50}});
    grdUsuarios->horizontalHeader()->setStretchLastSection(true);

    btnFechar = new qel::GlyphButton(QStringLiteral("Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(pnlDados);
    layout->addWidget(grdUsuarios, 1);
    layout->addLayout(rodape);
    resize(520, 460);

    connect(btnIncluir, &QPushButton::clicked, this, qel::guarded([this] { incluirOuGravar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { cancelar(); }));
    connect(btnExcluir, &QPushButton::clicked, this, qel::guarded([this] { excluir(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdUsuarios, &qel::DataGrid::rowDoubleClicked, this,
            qel::guarded([this](int linha) { EditarUsuario(linha); }));

    abrirUsuarios();
    btnExcluir->setEnabled(false);
    btnCancelar->setEnabled(false);
    pnlDados->setEnabled(false);
}

TfrmCadastroUsuario::~TfrmCadastroUsuario()
{
    Dados->ClienteAuxiliar->close();
    Dados->ClienteSecundario->close();
}

void TfrmCadastroUsuario::abrirUsuarios()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select * from USUARIO order by NOME"));
    auxiliar.open();
}

void TfrmCadastroUsuario::abrirPainel(Modo modo)
{
    m_modo = modo;
    btnIncluir->setText(kGravar);
    btnCancelar->setEnabled(true);
    btnExcluir->setEnabled(modo == Modo::Edicao);
    pnlDados->setEnabled(true);
    grdUsuarios->setEnabled(false);
    edtNome->setFocus();
}

void TfrmCadastroUsuario::incluirOuGravar()
{
    if (btnIncluir->text() == kIncluir) {
        m_idEditado.reset();
        abrirPainel(Modo::Novo);
        return;
    }
    if (gravar())
        cancelar();
}

void TfrmCadastroUsuario::EditarUsuario(int linha)
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    if (!grdUsuarios->isEnabled() || auxiliar.isEmpty() || linha < 0 || linha >= auxiliar.recordCount())
        return;
    auxiliar.setRecNo(linha + 1);
    m_idEditado = auxiliar.fieldByName(kID).asLargeInt();
    edtNome->setText(auxiliar.fieldByName(QStringLiteral("NOME")).asString());
    edtFuncao->setText(auxiliar.fieldByName(QStringLiteral("FUNCAO")).asString());
    edtComissao->setValue(qel::Money::fromDouble(auxiliar.fieldByName(QStringLiteral("COMISSAO")).asFloat()));
    edtSenha->setText(Criptografar(QStringLiteral("D"), auxiliar.fieldByName(QStringLiteral("SENHA")).asString()));
    chkAdministrador->setChecked(auxiliar.fieldByName(QStringLiteral("ADMINISTRADOR")).asString()
                                 != QLatin1String("N"));
    abrirPainel(Modo::Edicao);
}

bool TfrmCadastroUsuario::gravar()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    // A commission that is not a number would be saved as the edit's earlier value.
    if (!edtComissao->hasValidText()) {
        qel::msg::warning(QString::fromUtf8(app::kMsgCamposIncorretos), this);
        edtComissao->setFocus();
        return false;
    }
    app::DadosUsuario dados;
    dados.nome = edtNome->text();
    dados.funcao = edtFuncao->text();
    dados.senha = edtSenha->text();
    dados.administrador = chkAdministrador->isChecked();
    const std::optional<qint64> editado = m_modo == Modo::Edicao ? m_idEditado : std::nullopt;
    // The typed values first; the rules that compare with the other users
    // run on the users as stored, inside the save.
    app::ResultadoValidacao validacao = app::ValidarGravacaoUsuario({}, dados, editado);
    if (!validacao.ok()) {
        recusar(validacao);
        return false;
    }

    if (editado) {
        if (!auxiliar.locate(kID, *editado))
            return false;
        auxiliar.edit();
    } else {
        auxiliar.append();
    }
    auxiliar.fieldByName(QStringLiteral("NOME")).setValue(dados.nome);
    auxiliar.fieldByName(QStringLiteral("FUNCAO")).setValue(dados.funcao);
    auxiliar.fieldByName(QStringLiteral("COMISSAO")).setValue(edtComissao->value());
    auxiliar.fieldByName(QStringLiteral("SENHA")).setValue(Criptografar(QStringLiteral("C"), dados.senha));
    auxiliar.fieldByName(QStringLiteral("ADMINISTRADOR"))
        .setValue(dados.administrador ? QStringLiteral("S") : QStringLiteral("N"));
    if (!editado)
        auxiliar.fieldByName(QStringLiteral("ACESSO")).setValue(app::AcessoNovoUsuario());
    if (!auxiliar.post()) {
        auxiliar.cancel();
        return false;
    }
    const app::GravacaoUsuario gravacao = app::GravarUsuarioConferido(auxiliar, [&](const QList<app::Usuario> &usuarios) {
        return app::ValidarGravacaoUsuario(usuarios, dados, editado);
    });
    if (!gravacao.ok()) {
        // The panel keeps what was typed; the refused change is dropped so a
        // second try does not add it twice.
        auxiliar.cancelUpdates();
        if (!gravacao.validacao.ok()) {
            // Another workstation changed the users: the grid shows them now.
            abrirUsuarios();
            recusar(gravacao.validacao);
        } else if (gravacao.gravacao == data::Gravacao::Fechar) {
            fecharPorErro();
        }
        return false;
    }
    abrirUsuarios();
    return true;
}

void TfrmCadastroUsuario::recusar(const app::ResultadoValidacao &validacao)
{
    qel::msg::warning(validacao.mensagem, this);
    switch (validacao.foco) {
    case app::CampoUsuario::Senha: edtSenha->setFocus(); break;
    case app::CampoUsuario::Administrador: chkAdministrador->setFocus(); break;
    default: edtNome->setFocus(); break;
    }
}

void TfrmCadastroUsuario::excluir()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    if (!m_idEditado)
        return;
    const qint64 id = *m_idEditado;
    const app::ResultadoValidacao validacao = app::ValidarExclusaoUsuario(app::UsuariosDe(auxiliar), id);
    if (!validacao.ok()) {
        qel::msg::warning(validacao.mensagem, this);
        return;
    }
    if (!qel::msg::question(QStringLiteral("Confirma a exclusão?"), this))
        return;
    if (auxiliar.locate(kID, id)) {
        auxiliar.remove();
        const app::GravacaoUsuario gravacao = app::GravarUsuarioConferido(
            auxiliar, [id](const QList<app::Usuario> &usuarios) { return app::ValidarExclusaoUsuario(usuarios, id); });
        if (!gravacao.ok()) {
            auxiliar.cancelUpdates();
            if (!gravacao.validacao.ok()) {
                abrirUsuarios();
                qel::msg::warning(gravacao.validacao.mensagem, this);
            } else if (gravacao.gravacao == data::Gravacao::Fechar) {
                fecharPorErro();
                return;
            }
        }
    }
    cancelar();
}

void TfrmCadastroUsuario::cancelar()
{
    m_modo = Modo::Consulta;
    m_idEditado.reset();
    btnIncluir->setText(kIncluir);
    btnExcluir->setEnabled(false);
    btnCancelar->setEnabled(false);
    pnlDados->setEnabled(false);
    grdUsuarios->setEnabled(true);
    // The administrator box keeps its state, as it always did.
    LimparCampos(this);
    btnIncluir->setFocus();
}

void TfrmCadastroUsuario::fecharPorErro()
{
    // The data module said the row cannot be corrected here.
    reject();
}

#include "app/untDadosEmpresa.h"

#include "app/DadosEmpresaRules.h"
#include "data/untDados.h"
#include "kit/cadastro/Estados.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/untBiblioteca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kMascaraTelefone = QStringLiteral("(99)99999-9999");

// A blank mask is no value: stored as NULL rather than as its bare literals.
QString textoMascara(const qel::MaskEdit *edit)
{
    return edit->isBlank() ? QString() : edit->text();
}

} // namespace

TfrmDadosEmpresa::TfrmDadosEmpresa(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmDadosEmpresa"));
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    setEscapeAction(EscapeAction::FocusPrevious);

    auto *quadro = new QGroupBox(this);
    qel::FormBuilder campos(quadro);
    edtFantasia = campos.upperCase(QStringLiteral("edtFantasia"), 60);
    campos.add(QStringLiteral("&Nome Fantasia"), edtFantasia, 3);
    campos.newRow();
    edtRazao = campos.upperCase(QStringLiteral("edtRazao"), 60);
    campos.add(QStringLiteral("&Razão Social"), edtRazao, 3);
    campos.newRow();
    edtEndereco = campos.upperCase(QStringLiteral("edtEndereco"), 60);
    campos.add(QStringLiteral("&Endereço"), edtEndereco, 2);
    edtBairro = campos.upperCase(QStringLiteral("edtBairro"), 40);
    campos.add(QStringLiteral("&Bairro"), edtBairro);
    campos.newRow();
    edtCidade = campos.upperCase(QStringLiteral("edtCidade"), 40);
    campos.add(QStringLiteral("Cida&de"), edtCidade);
    cbxEstado = campos.comboBox(QStringLiteral("cbxEstado"), cadastro::estados(), true, 2); // CHAR(2)
    campos.add(QStringLiteral("Est&ado"), cbxEstado);
    edtCep = campos.maskEdit(QStringLiteral("edtCep"), QStringLiteral("99999-999"));
    campos.add(QStringLiteral("Ce&p"), edtCep);
    campos.newRow();
    edtTelefone1 = campos.maskEdit(QStringLiteral("edtTelefone1"), kMascaraTelefone);
    campos.add(QStringLiteral("Telefone &1"), edtTelefone1);
    edtTelefone2 = campos.maskEdit(QStringLiteral("edtTelefone2"), kMascaraTelefone);
    campos.add(QStringLiteral("Telefone &2"), edtTelefone2);
    edtFax = campos.maskEdit(QStringLiteral("edtFax"), kMascaraTelefone);
    campos.add(QStringLiteral("Fa&x"), edtFax);
    campos.newRow();
    edtCnpj = campos.maskEdit(QStringLiteral("edtCnpj"), QStringLiteral("99.999.999/9999-99"));
    campos.add(QStringLiteral("&Cnpj"), edtCnpj);
    edtInscricao = campos.lineEdit(QStringLiteral("edtInscricao"), 18);
    campos.add(QStringLiteral("&Inscrição"), edtInscricao);
    edtRegistroIma = campos.lineEdit(QStringLiteral("edtRegistroIma"), 18);
    campos.add(QStringLiteral("Registro IMA"), edtRegistroIma);
    campos.newRow();
    edtEmail = campos.lineEdit(QStringLiteral("edtEmail"), 40);
    campos.add(QStringLiteral("E-Mai&l"), edtEmail);
    edtSite = campos.lineEdit(QStringLiteral("edtSite"), 40);
    campos.add(QStringLiteral("Si&te"), edtSite, 2);
    campos.grid()->setColumnStretch(0, 3);
    campos.grid()->setColumnStretch(1, 2);
    campos.grid()->setColumnStretch(2, 2);

    auto *botoes = new qel::ButtonBar(this);
    btnSalvar = botoes->add(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), QStringLiteral("document-save"));
    btnFechar = botoes->add(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addLayout(botoes);
    resize(620, 0);

    connect(btnSalvar, &QPushButton::clicked, this, qel::guarded([this] { Salvar(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    carregar();
}

TfrmDadosEmpresa::~TfrmDadosEmpresa()
{
    Dados->ClientePrincipal->close();
}

void TfrmDadosEmpresa::carregar()
{
    ds::ClientDataSet &principal = *Dados->ClientePrincipal;
    principal.close();
    principal.setSql(app::sqlDadosEmpresa());
    principal.open();
    const app::DadosEmpresa dados = app::lerDadosEmpresa(principal);
    edtFantasia->setText(dados.value(QStringLiteral("FANTASIA")));
    edtRazao->setText(dados.value(QStringLiteral("RAZAO")));
    edtEndereco->setText(dados.value(QStringLiteral("ENDERECO")));
    edtBairro->setText(dados.value(QStringLiteral("BAIRRO")));
    edtCidade->setText(dados.value(QStringLiteral("CIDADE")));
    cbxEstado->setCurrentIndex(-1);
    cbxEstado->setEditText(dados.value(QStringLiteral("ESTADO")));
    edtCep->setText(dados.value(QStringLiteral("CEP")));
    edtTelefone1->setText(dados.value(QStringLiteral("TELEFONE1")));
    edtTelefone2->setText(dados.value(QStringLiteral("TELEFONE2")));
    edtFax->setText(dados.value(QStringLiteral("FAX")));
    edtCnpj->setText(dados.value(QStringLiteral("CNPJ")));
    edtInscricao->setText(dados.value(QStringLiteral("INSC_EST")));
    edtRegistroIma->setText(dados.value(QStringLiteral("REGISTRO_IMA")));
    edtEmail->setText(dados.value(QStringLiteral("EMAIL")));
    edtSite->setText(dados.value(QStringLiteral("SITE")));
}

void TfrmDadosEmpresa::Salvar()
{
    const app::DadosEmpresa dados{
        {QStringLiteral("FANTASIA"), edtFantasia->text()},
        {QStringLiteral("RAZAO"), edtRazao->text()},
        {QStringLiteral("ENDERECO"), edtEndereco->text()},
        {QStringLiteral("BAIRRO"), edtBairro->text()},
        {QStringLiteral("CIDADE"), edtCidade->text()},
        {QStringLiteral("ESTADO"), cbxEstado->currentText()},
        {QStringLiteral("CEP"), textoMascara(edtCep)},
        {QStringLiteral("TELEFONE1"), textoMascara(edtTelefone1)},
        {QStringLiteral("TELEFONE2"), textoMascara(edtTelefone2)},
        {QStringLiteral("FAX"), textoMascara(edtFax)},
        {QStringLiteral("CNPJ"), textoMascara(edtCnpj)},
        {QStringLiteral("INSC_EST"), edtInscricao->text()},
        {QStringLiteral("REGISTRO_IMA"), edtRegistroIma->text()},
        {QStringLiteral("EMAIL"), edtEmail->text()},
        {QStringLiteral("SITE"), edtSite->text()},
    };
    if (!app::fantasiaInformada(dados)) {
        qel::msg::warning(QStringLiteral("Nome Fantasia  obrigatório! Informe corretamente."), this);
        edtFantasia->setFocus();
        return;
    }
    // Refused as names are: the database would keep "?" in place of what was typed.
    const std::pair<const char *, QWidget *> campos[] = {
        {"Nome Fantasia", edtFantasia}, {"Razão Social", edtRazao}, {"Endereço", edtEndereco},
        {"Bairro", edtBairro},          {"Cidade", edtCidade},      {"Estado", cbxEstado},
        {"Inscrição", edtInscricao},    {"Registro IMA", edtRegistroIma}, {"E-Mail", edtEmail},
        {"Site", edtSite}};
    for (const auto &[rotulo, controle] : campos) {
        const auto *combo = qobject_cast<const QComboBox *>(controle);
        const QString texto = combo ? combo->currentText() : static_cast<const QLineEdit *>(controle)->text();
        const QString recusa = RecusaCaracteres(QString::fromUtf8(rotulo), texto);
        if (!recusa.isEmpty()) {
            qel::msg::warning(recusa, this);
            controle->setFocus();
            return;
        }
    }
    switch (app::gravarDadosEmpresa(*Dados->ClientePrincipal, dados)) {
    case app::GravacaoLinhaUnica::Gravado:
        accept();
        break;
    case app::GravacaoLinhaUnica::AlteradoPorOutro:
        // Saving again what is on screen would silently undo the other
        // workstation's change: the stored row is shown first.
        qel::msg::warning(app::MensagemAlteradoPorOutro(), this);
        carregar();
        break;
    case app::GravacaoLinhaUnica::Recusado:
        break; // the form stays open with what was typed
    }
}

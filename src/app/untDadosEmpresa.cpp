#include "app/untDadosEmpresa.h"

#include "app/DadosEmpresaRules.h"
#include "data/untDados.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QStringList kEstados{
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("FN"), QStringLiteral("GO"),
    QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"),
    QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
    QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
    QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"),
};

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
    auto *grade = new QGridLayout(quadro);
    int linha = 0;
    int coluna = 0;
    // Label above its control; the label's mnemonic focuses the control.
    auto colocar = [&](const QString &rotulo, QWidget *controle, int largura = 1) {
        auto *label = new QLabel(rotulo, quadro);
        label->setBuddy(controle);
        grade->addWidget(label, linha, coluna, 1, largura);
        grade->addWidget(controle, linha + 1, coluna, 1, largura);
        coluna += largura;
    };
    auto proximaLinha = [&] {
        linha += 2;
        coluna = 0;
    };
    auto maiusculas = [&](const char *nome, int tamanho) {
        auto *edit = new qel::UpperCaseEdit(quadro);
        edit->setObjectName(QLatin1String(nome));
        edit->setMaxLength(tamanho);
        return edit;
    };
    auto livre = [&](const char *nome, int tamanho) {
        auto *edit = new QLineEdit(quadro);
        edit->setObjectName(QLatin1String(nome));
        edit->setMaxLength(tamanho);
        return edit;
    };
    auto mascara = [&](const char *nome, const QString &formato) {
        auto *edit = new qel::MaskEdit(formato, quadro);
        edit->setObjectName(QLatin1String(nome));
        return edit;
    };

    edtFantasia = maiusculas("edtFantasia", 60);
    colocar(QStringLiteral("&Nome Fantasia"), edtFantasia, 3);
    proximaLinha();
    edtRazao = maiusculas("edtRazao", 60);
    colocar(QStringLiteral("&Razão Social"), edtRazao, 3);
    proximaLinha();
    edtEndereco = maiusculas("edtEndereco", 60);
    colocar(QStringLiteral("&Endereço"), edtEndereco, 2);
    edtBairro = maiusculas("edtBairro", 40);
    colocar(QStringLiteral("&Bairro"), edtBairro);
    proximaLinha();
    edtCidade = maiusculas("edtCidade", 40);
    colocar(QStringLiteral("Cida&de"), edtCidade);
    cbxEstado = new QComboBox(quadro);
    cbxEstado->setObjectName(QStringLiteral("cbxEstado"));
    cbxEstado->setEditable(true);
    cbxEstado->setInsertPolicy(QComboBox::NoInsert);
    cbxEstado->addItems(kEstados);
    cbxEstado->lineEdit()->setMaxLength(2); // CHAR(2)
    colocar(QStringLiteral("Est&ado"), cbxEstado);
    edtCep = mascara("edtCep", QStringLiteral("99999-999"));
    colocar(QStringLiteral("Ce&p"), edtCep);
    proximaLinha();
    edtTelefone1 = mascara("edtTelefone1", kMascaraTelefone);
    colocar(QStringLiteral("Telefone &1"), edtTelefone1);
    edtTelefone2 = mascara("edtTelefone2", kMascaraTelefone);
    colocar(QStringLiteral("Telefone &2"), edtTelefone2);
    edtFax = mascara("edtFax", kMascaraTelefone);
    colocar(QStringLiteral("Fa&x"), edtFax);
    proximaLinha();
    edtCnpj = mascara("edtCnpj", QStringLiteral("99.999.999/9999-99"));
    colocar(QStringLiteral("&Cnpj"), edtCnpj);
    edtInscricao = livre("edtInscricao", 18);
    colocar(QStringLiteral("&Inscrição"), edtInscricao);
    edtRegistroIma = livre("edtRegistroIma", 18);
    colocar(QStringLiteral("Registro IMA"), edtRegistroIma);
    proximaLinha();
    edtEmail = livre("edtEmail", 40);
    colocar(QStringLiteral("E-Mai&l"), edtEmail);
    edtSite = livre("edtSite", 40);
    colocar(QStringLiteral("Si&te"), edtSite, 2);
    grade->setColumnStretch(0, 3);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(2, 2);

    btnSalvar = new qel::GlyphButton(QStringLiteral("&Salvar"), QStringLiteral("document-save"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addLayout(botoes);
    resize(620, 0);

    connect(btnSalvar, &QPushButton::clicked, this, &TfrmDadosEmpresa::Salvar);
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
    // A refused row leaves the form open with what was typed.
    if (app::gravarDadosEmpresa(*Dados->ClientePrincipal, dados))
        accept();
}

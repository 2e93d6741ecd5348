#include "master/untCadastroFornecedor.h"

#include "kit/cadastro/Estados.h"
#include "master/MascarasCadastro.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QComboBox>
#include <QDate>

TfrmCadastroFornecedor::TfrmCadastroFornecedor(QWidget *parent)
    : CadastroBase({search::Entidade::Fornecedor, QStringLiteral("Cadastro de Fornecedores"),
                    cadastro::CodigoCadastro::Gravado},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroFornecedor"));
    using cadastro::Escrita;
    using cadastro::TipoCampo;
    const QString telefone = QLatin1String(cadastros::kMascaraTelefone);
    const QString celular = QLatin1String(cadastros::kMascaraCelular);

    dtedtDataCadastro = data(QStringLiteral("dtedtDataCadastro"), QStringLiteral("DTCADA_FOR"),
                             QStringLiteral("Data Cadastro"));
    dtedtUltimaCompra = data(QStringLiteral("dtedtUltimaCompra"), QStringLiteral("ULTCOMP_FOR"),
                             QStringLiteral("Última Compra"), Escrita::SomenteExibe);
    for (qel::DateEdit *d : {dtedtDataCadastro, dtedtUltimaCompra}) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::ClickFocus);
    }
    novaLinha();
    edtRazaoSocial = maiusculas(QStringLiteral("edtRazaoSocial"), QStringLiteral("NOME_FOR"),
                                QStringLiteral("&Razão Social"), 2);
    edtFantasia = maiusculas(QStringLiteral("edtFantasia"), QStringLiteral("FANTASIA_FOR"),
                             QStringLiteral("Nome Fa&ntasia"), 2);
    novaLinha();
    mskedtCnpj = mascara(QStringLiteral("mskedtCnpj"), QStringLiteral("CGC_FOR"), QStringLiteral("CNP&J"),
                         QLatin1String(cadastros::kMascaraCnpj));
    edtInscricao = maiusculas(QStringLiteral("edtInscricao"), QStringLiteral("INSCRI_FOR"),
                              QStringLiteral("&Inscrição Estadual"));
    edtContato = maiusculas(QStringLiteral("edtContato"), QStringLiteral("CONTATO_FOR"), QStringLiteral("C&ontato"), 2);
    novaLinha();
    edtEndereco = maiusculas(QStringLiteral("edtEndereco"), QStringLiteral("ENDERE_FOR"), QStringLiteral("&Endereço"),
                             2);
    edtBairro = maiusculas(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO_FOR"), QStringLiteral("&Bairro"), 2);
    novaLinha();
    edtCidade = maiusculas(QStringLiteral("edtCidade"), QStringLiteral("CIDADE_FOR"), QStringLiteral("Ci&dade"), 2);
    cmbbxEstado = combo(QStringLiteral("cmbbxEstado"), QStringLiteral("ESTADO_FOR"), QStringLiteral("Es&tado"),
                        cadastro::estados());
    cmbbxEstado->setLineEdit(new qel::UpperCaseEdit(cmbbxEstado));
    mskedtCep = mascara(QStringLiteral("mskedtCep"), QStringLiteral("CEP_FOR"), QStringLiteral("CE&P"),
                        QLatin1String(cadastros::kMascaraCep), TipoCampo::MascaraDigitos);
    novaLinha();
    mskedtTelefone = mascara(QStringLiteral("mskedtTelefone"), QStringLiteral("TELEFO_FOR"), QStringLiteral("Te&lefone"),
                             telefone);
    mskedtFax = mascara(QStringLiteral("mskedtFax"), QStringLiteral("FAX_FOR"), QStringLiteral("Fa&x"), celular);
    mskedtCelular = mascara(QStringLiteral("mskedtCelular"), QStringLiteral("CELULAR_FOR"), QStringLiteral("Celul&ar"),
                            celular);
    novaLinha();
    edtEmail = maiusculas(QStringLiteral("edtEmail"), QStringLiteral("EMAIL_FOR"), QStringLiteral("E-&mail"), 2);
    edtSite = maiusculas(QStringLiteral("edtSite"), QStringLiteral("SITE_FOR"), QStringLiteral("&Site"), 2);
    novaLinha();
    mmObservacao = memo(QStringLiteral("mmObservacao"), QStringLiteral("OBSERVACAO"), QStringLiteral("Obser&vação"), 4);
    obrigatorio(edtRazaoSocial);
}

void TfrmCadastroFornecedor::aoAbrir()
{
    // A new supplier is registered today; a stored one shows its own date.
    dtedtDataCadastro->setDate(QDate::currentDate());
    cmbbxEstado->setCurrentIndex(-1);
    cmbbxEstado->setEditText(QStringLiteral("MG"));
}

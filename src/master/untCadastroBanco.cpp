#include "master/untCadastroBanco.h"

#include "master/MascarasCadastro.h"

TfrmCadastroBanco::TfrmCadastroBanco(QWidget *parent)
    : CadastroBase({search::Entidade::Banco, QStringLiteral("Cadastro de Bancos"), cadastro::CodigoCadastro::Nenhum},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroBanco"));
    edtNomeBanco = maiusculas(QStringLiteral("edtNomeBanco"), QStringLiteral("NOME_BANCO"),
                              QStringLiteral("&Nome do Banco"), 2);
    novaLinha();
    edtAgencia = maiusculas(QStringLiteral("edtAgencia"), QStringLiteral("AGENCIA"), QStringLiteral("&Agência"));
    edtNumConta = maiusculas(QStringLiteral("edtNumConta"), QStringLiteral("NUM_CONTA"), QStringLiteral("Nº da &Conta"));
    novaLinha();
    edtGerente = maiusculas(QStringLiteral("edtGerente"), QStringLiteral("GERENTE"), QStringLiteral("&Gerente"));
    mskedtTelGerente = mascara(QStringLiteral("mskedtTelGerente"), QStringLiteral("TEL_GERENTE"),
                               QStringLiteral("&Telefone do Gerente"), QLatin1String(cadastros::kMascaraTelefone));
    obrigatorio(edtNomeBanco);
}

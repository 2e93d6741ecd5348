#include "master/untCadastroOperadoraCartao.h"

#include "platform/widgets/UpperCaseEdit.h"

#include <QComboBox>

TfrmCadastroOperadoraCartao::TfrmCadastroOperadoraCartao(QWidget *parent)
    : CadastroBase({search::Entidade::Operadora, QStringLiteral("Cadastro de Operadoras de Cartão")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroOperadoraCartao"));
    edtNome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("NOME_OPERADORA"),
                         QStringLiteral("&Nome da Operadora"), 2);
    novaLinha();
    crrncyedtTaxa = valor(QStringLiteral("crrncyedtTaxa"), QStringLiteral("TAXA"), QStringLiteral("&Taxa"),
                          QStringLiteral("% ,0.00"));
    crrncyedtPrazo = valor(QStringLiteral("crrncyedtPrazo"), QStringLiteral("PRAZO"), QStringLiteral("&Prazo (dias)"),
                           QStringLiteral(",0"));
    novaLinha();
    // A name no bank has keeps the bank the operator had.
    cmbbxBanco = lista(QStringLiteral("cmbbxBanco"), QStringLiteral("ID_BANCO"), QStringLiteral("&Banco"),
                       {QStringLiteral("select ID_BANCO, NOME_BANCO from BANCO order by NOME_BANCO"),
                        QStringLiteral("NOME_BANCO"), QStringLiteral("ID_BANCO"), {}},
                       cadastro::Escrita::QuandoPreenchido, 2);
    cmbbxBanco->setLineEdit(new qel::UpperCaseEdit(cmbbxBanco)); // bank names are kept in upper case
    cmbbxBanco->lineEdit()->setMaxLength(60);
    obrigatorio(edtNome);
}

bool TfrmCadastroOperadoraCartao::conferir()
{
    // Without a bank the operator would vanish from the browser's list.
    const ds::Field *atual = cadeia().isActive() ? cadeia().findField(QStringLiteral("ID_BANCO")) : nullptr;
    if (cadastro::Campos::vazio(*campos().doControle(cmbbxBanco)) && (!atual || atual->isNull())) {
        cmbbxBanco->setFocus();
        return false;
    }
    return true;
}

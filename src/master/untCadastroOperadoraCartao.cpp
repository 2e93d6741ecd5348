#include "master/untCadastroOperadoraCartao.h"

#include "data/untDados.h"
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
    cmbbxBanco = layoutAtual().comboBox(QStringLiteral("cmbbxBanco"), {}, true, 60);
    cmbbxBanco->setLineEdit(new qel::UpperCaseEdit(cmbbxBanco)); // bank names are kept in upper case
    cmbbxBanco->lineEdit()->setMaxLength(60);
    colocar(cmbbxBanco, QStringLiteral("&Banco"), 2);
    obrigatorio(edtNome);
}

void TfrmCadastroOperadoraCartao::aoAbrir()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("select NOME_BANCO from BANCO order by NOME_BANCO"));
    auxiliar.open();
    cmbbxBanco->clear();
    for (auxiliar.first(); !auxiliar.eof(); auxiliar.next())
        cmbbxBanco->addItem(auxiliar.fieldByName(QStringLiteral("NOME_BANCO")).asString());
    auxiliar.close();
    cmbbxBanco->setCurrentIndex(-1);
}

void TfrmCadastroOperadoraCartao::aoCarregar()
{
    const QVariant id = cadeia().fieldByName(QStringLiteral("ID_BANCO")).value();
    QString nome;
    if (!ds::isNullValue(id)) {
        ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
        auxiliar.close();
        auxiliar.setSql(QStringLiteral("select NOME_BANCO from BANCO where ID_BANCO = :ID"));
        auxiliar.setParam(QStringLiteral("ID"), id);
        auxiliar.open();
        if (!auxiliar.isEmpty())
            nome = auxiliar.fieldByName(QStringLiteral("NOME_BANCO")).asString();
        auxiliar.close();
    }
    cmbbxBanco->setCurrentIndex(-1);
    cmbbxBanco->setEditText(nome);
}

bool TfrmCadastroOperadoraCartao::conferir()
{
    // The exact name, as the list shows it.
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("select ID_BANCO from BANCO where NOME_BANCO = :NOME"));
    auxiliar.setParam(QStringLiteral("NOME"), cmbbxBanco->currentText());
    auxiliar.open();
    m_idBanco = auxiliar.isEmpty() ? QVariant() : auxiliar.fieldByName(QStringLiteral("ID_BANCO")).value();
    auxiliar.close();
    // Without a bank the operator would vanish from the browser's list.
    const ds::Field *atual = cadeia().isActive() ? cadeia().findField(QStringLiteral("ID_BANCO")) : nullptr;
    if (!m_idBanco.isValid() && (!atual || atual->isNull())) {
        cmbbxBanco->setFocus();
        return false;
    }
    return true;
}

void TfrmCadastroOperadoraCartao::aoGravar(ds::ClientDataSet &dataSet)
{
    // A name no bank has keeps the bank the operator had.
    if (m_idBanco.isValid())
        dataSet.fieldByName(QStringLiteral("ID_BANCO")).setValue(m_idBanco);
}

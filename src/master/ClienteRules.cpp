#include "master/ClienteRules.h"

#include "data/untDados.h"
#include "kit/search/Entidades.h"
#include "platform/dataset/ClientDataSet.h"
#include "util/untBiblioteca.h"

namespace cliente {

namespace {

bool somenteDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}

} // namespace

VerificacaoDocumento ClienteRules::verificarDocumento(const QString &texto)
{
    VerificacaoDocumento v;
    const QString digitos = RemoverMascara(texto.trimmed());
    if (digitos.isEmpty())
        return v; // nothing typed, or only punctuation: not checked
    if (digitos.size() < 11) {
        v.tipo = TipoDocumento::Incompleto;
        v.valido = false;
        v.mensagem = QString::fromUtf8(kMsgDocumentoIncompleto);
        v.aviso = qel::msg::Kind::Information;
        return v;
    }
    const bool cnpj = digitos.size() > 11; // 12 and 13 digits too: an incomplete CNPJ
    v.tipo = cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf;
    v.valido = cnpj ? ValidarCNPJ(digitos) : ValidarCPF(digitos);
    if (v.valido)
        v.formatado = FormatarCNPJCPF(digitos);
    else
        v.mensagem = QString::fromUtf8(cnpj ? kMsgCnpjInvalido : kMsgCpfInvalido);
    return v;
}

QString ClienteRules::documentoParaExibir(const QString &gravado)
{
    const QString digitos = RemoverMascara(gravado);
    // Another count cannot be laid into either layout without inventing or
    // losing a digit, so it is shown (and saved back) as stored.
    if ((digitos.size() == 14 || digitos.size() == 11) && somenteDigitos(digitos))
        return FormatarCNPJCPF(digitos);
    return gravado;
}

bool ClienteRules::documentoEhCpf(const QString &texto)
{
    return RemoverMascara(texto.trimmed()).size() == 11;
}

bool ClienteRules::telefoneInformado(const QString &numero)
{
    for (QChar c : numero)
        if (c.isDigit())
            return true;
    return false;
}

bool ClienteRules::telefoneJaCadastrado(TDados &dados, const QString &numero, const QString &codigoAtual)
{
    if (!telefoneInformado(numero))
        return false;
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    // The number is cast to the widest of the three columns: compared with the
    // narrower one it must neither be cut nor refused.
    QString sql = QStringLiteral(
        "select first 1 CODIGO_CLI from CLIENTE where (TELEFO_CLI = cast(:NUMERO as varchar(14)) "
        "or FAX_CLI = cast(:NUMERO as varchar(14)) or CELULAR_CLI = cast(:NUMERO as varchar(14)))");
    const QVariant codigo = search::valorChave(codigoAtual, false);
    if (codigo.isValid())
        sql += QStringLiteral(" and CODIGO_CLI <> :CODIGO");
    apoio.setSql(sql);
    apoio.setParam(QStringLiteral("NUMERO"), numero);
    if (codigo.isValid())
        apoio.setParam(QStringLiteral("CODIGO"), codigo);
    apoio.open();
    const bool achou = !apoio.isEmpty();
    apoio.close();
    return achou;
}

qel::Money ClienteRules::saldoDevedor(TDados &dados, const QVariant &codigoCliente)
{
    if (!codigoCliente.isValid() || codigoCliente.isNull())
        return {};
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(QStringLiteral(
        "select sum(VALOR) as SALDO from CONTA_RECEBER where CODIGO_CLI = :CODIGO and STATUS = 'N'"));
    apoio.setParam(QStringLiteral("CODIGO"), codigoCliente);
    apoio.open();
    const qel::Money saldo = apoio.isEmpty() ? qel::Money() : apoio.fieldByName(QStringLiteral("SALDO")).asMoney();
    apoio.close();
    return saldo;
}

void ClienteRules::gravarServico(TDados &dados, int id, const QVariant &codigoCliente, const QDate &data,
                                 const QVariant &codigoServico)
{
    ds::ClientDataSet &auxiliar = *dados.ClienteAuxiliar;
    auxiliar.close();
    if (id == 0)
        auxiliar.setSql(QStringLiteral("insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) "
                                       "values (:ID, :CODIGO_CLI, :DATA, :COD_SERVICO)"));
    else
        auxiliar.setSql(QStringLiteral("update CLIENTE_SERVICO set CODIGO_CLI = :CODIGO_CLI, DATA = :DATA, "
                                       "COD_SERVICO = :COD_SERVICO where ID = :ID"));
    auxiliar.setParam(QStringLiteral("ID"), id);
    auxiliar.setParam(QStringLiteral("CODIGO_CLI"), codigoCliente);
    auxiliar.setParam(QStringLiteral("DATA"), data);
    auxiliar.setParam(QStringLiteral("COD_SERVICO"), codigoServico);
    auxiliar.execute();
}

} // namespace cliente

#include "data/Atualizacoes.h"

#include "data/untDados.h"

namespace data {

namespace {

bool executar(TDados &dados, const QString &sql)
{
    try {
        dados.ClienteAuxiliar->close();
        dados.ClienteAuxiliar->setSql(sql);
        dados.ClienteAuxiliar->execute();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void ExecutarAtualizacoes(TDados &dados)
{
    executar(dados, QStringLiteral("ALTER TABLE ORDESERV ADD FUNCIONARIO_LOC INTEGER"));
    executar(dados, QStringLiteral("ALTER TABLE VENDA ADD ID_FUNCIONARIO INTEGER"));
    if (executar(dados, QStringLiteral("ALTER TABLE ORDESERV ADD TIPO_OS INTEGER")))
        executar(dados, QStringLiteral("UPDATE ORDESERV SET TIPO_OS = 0"));
    executar(dados, QStringLiteral("ALTER TABLE CLIENTE ADD MES_CLIENTE VARCHAR(15)"));
    executar(dados, QStringLiteral("ALTER TABLE DADOSEMPRESA ADD TAMANHO_COD_PRODUTO VARCHAR(10)"));
}

} // namespace data

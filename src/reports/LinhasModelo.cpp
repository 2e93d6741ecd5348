#include "reports/LinhasModelo.h"

#include "kit/impressao/RelatorioConsulta.h"
#include "kit/search/Entidades.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace relatorios {

void lerLinhas(fb::Connection &conexao, const ConsultaModelo &consulta, qel::report::RowSet &linhas,
               const QStringList &campos, const QList<QPair<QString, QVariant>> &constantes)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement comando(transacao, consulta.sql);
    for (const auto &[nome, valor] : consulta.parametros)
        comando.setParam(nome, valor);
    fb::ResultSet resultado = comando.open(transacao);
    QStringList nomes = campos;
    if (nomes.isEmpty())
        for (int c = 0; c < resultado.columnCount(); ++c)
            nomes << resultado.column(c).name;
    const int colunas = int(nomes.size());
    for (const auto &constante : constantes)
        nomes << constante.first;
    linhas.setFields(nomes);
    linhas.clear();
    while (resultado.next()) {
        QVariantList valores;
        valores.reserve(nomes.size());
        for (int c = 0; c < colunas; ++c)
            valores << resultado.value(c);
        for (const auto &constante : constantes)
            valores << constante.second;
        linhas.appendRow(valores);
    }
    resultado.close();
    transacao.commit();
}

namespace {

ConsultaModelo comCodigo(QString base, const QString &coluna, const QString &codigo, const QString &periodo,
                         const QDate &inicial, const QDate &final_, const QString &ordem)
{
    ConsultaRelatorio consulta(std::move(base), false);
    if (!codigo.trimmed().isEmpty())
        consulta.condicao(coluna + QStringLiteral(" = :CODIGO"), QStringLiteral("CODIGO"), search::valorInteiro(codigo));
    consulta.periodo(periodo, QStringLiteral("P1"), QStringLiteral("P2"), inicial, final_);
    consulta.ordenar(ordem);
    return {consulta.sql(), consulta.parametros()};
}

} // namespace

ConsultaModelo consultaServicoCliente(const QString &cliente, const QDate &inicial, const QDate &final_)
{
    return comCodigo(QStringLiteral("select CS.ID, CS.CODIGO_CLI, CS.DATA, CS.COD_SERVICO, S.DESCRICAO, S.REF_SERVICO, "
                                    "C.NOME_CLI, C.CGCCPF_CLI, C.TELEFO_CLI, C.CELULAR_CLI, C.CONTATO_CLI "
                                    "from CLIENTE_SERVICO CS join CLIENTE C on C.CODIGO_CLI = CS.CODIGO_CLI "
                                    "join SERVICO S on S.CODIGO = CS.COD_SERVICO"),
                     QStringLiteral("C.CODIGO_CLI"), cliente, QStringLiteral("CS.DATA"), inicial, final_,
                     QStringLiteral("C.NOME_CLI"));
}

ConsultaModelo consultaVendasVendedor(const QString &vendedor, const QDate &inicial, const QDate &final_)
{
    return comCodigo(QStringLiteral("select V.*, C.NOME_CLI, F.NOME_FUNCIONARIO "
                                    "from VENDA V join CLIENTE C on C.CODIGO_CLI = V.CODIGO_CLI "
                                    "join FUNCIONARIO F on F.ID_FUNCIONARIO = V.ID_FUNCIONARIO"),
                     QStringLiteral("F.ID_FUNCIONARIO"), vendedor, QStringLiteral("V.DATA"), inicial, final_,
                     QStringLiteral("F.NOME_FUNCIONARIO, V.DATA"));
}
} // namespace relatorios

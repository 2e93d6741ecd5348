#include "reports/LeituraRelatorio.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/Messages.h"
#include "util/untBiblioteca.h"

namespace relatorios {

void lerLinhas(fb::Connection &conexao, const Selecao &consulta, const std::function<void(const fb::ResultSet &)> &linha)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement comando(transacao, consulta.sql);
    for (const auto &[nome, valor] : consulta.parametros)
        comando.setParam(nome, valor);
    fb::ResultSet linhas = comando.open(transacao);
    while (linhas.next())
        linha(linhas);
}

qel::Money dinheiro(const fb::ResultSet &linha, const QString &coluna)
{
    return ds::moneyOf(linha.value(coluna));
}

bool lerDatas(const QString &inicial, const QString &final_, QDate *dataInicial, QDate *dataFinal, QWidget *parent)
{
    for (const auto &[texto, data] : {std::pair{&inicial, dataInicial}, std::pair{&final_, dataFinal}}) {
        const auto lida = qel::fmt::parseDate(*texto);
        if (!lida) {
            qel::msg::warning(QStringLiteral("'%1' não é uma data válida.").arg(AllTrim(*texto)), parent);
            return false;
        }
        *data = *lida;
    }
    return true;
}

void abrirVazio(ds::ClientDataSet &linhas, const QString &vazio, const QString &ordem)
{
    linhas.close();
    linhas.setSql(vazio);
    linhas.open();
    linhas.setIndexFieldNames(ordem);
}

bool abrirConsulta(ds::ClientDataSet &linhas, const ConsultaRelatorio &consulta, const QString &ordem)
{
    linhas.close();
    linhas.setSql(consulta.sql());
    for (const auto &[nome, valor] : consulta.parametros())
        linhas.setParam(nome, valor);
    linhas.open();
    if (!ordem.isEmpty())
        linhas.setIndexFieldNames(ordem);
    linhas.first();
    return linhas.recordCount() > 0;
}

qint64 codigoInteiro(const QString &texto)
{
    bool ok = false;
    const qint64 codigo = AllTrim(texto).toLongLong(&ok);
    return ok ? codigo : 0;
}

} // namespace relatorios

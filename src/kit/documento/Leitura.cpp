/*
 * Runs short queries, each in a read-only transaction that lives only for the call, and copies the
 * rows out before it ends, so results do not depend on the cursor.
 */
#include "kit/documento/Leitura.h"

#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"

namespace documento {

fb::TransactionOptions somenteLeitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

QList<QVariantList> linhas(fb::Connection &conexao, const QString &sql, const QVariantList &parametros, int limite)
{
    fb::Transaction transacao(conexao, somenteLeitura());
    fb::Statement comando(transacao, sql);
    // Parameters are bound by position, from 0, in the order of the list.
    for (int i = 0; i < parametros.size(); ++i)
        comando.setParam(i, parametros.at(i));
    fb::ResultSet cursor = comando.open(transacao);
    QList<QVariantList> resultado;
    // The limit is tested before next(), so with a limit of 1 no second row is fetched; zero or
    // less reads to the end.
    while ((limite <= 0 || resultado.size() < limite) && cursor.next()) {
        QVariantList valores;
        for (int c = 0; c < cursor.columnCount(); ++c)
            valores << cursor.value(c);
        resultado << valores;
    }
    cursor.close();
    transacao.commit();
    return resultado;
}

qel::Money dinheiro(const QVariant &valor)
{
    return ds::moneyOf(valor);
}

QVariantList primeiraLinha(fb::Connection &conexao, const QString &sql, const QVariantList &parametros)
{
    const QList<QVariantList> achadas = linhas(conexao, sql, parametros, 1);
    return achadas.isEmpty() ? QVariantList() : achadas.first();
}

} // namespace documento

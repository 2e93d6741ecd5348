#include "data/VarreduraAutomatica.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace data {

int IntervaloVarredura(fb::Connection &conexao)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement consulta(transacao, QStringLiteral("SELECT MON$SWEEP_INTERVAL FROM MON$DATABASE"));
    fb::ResultSet linhas = consulta.open(transacao);
    return linhas.next() ? linhas.value(0).toInt() : -1;
}

bool DesligarVarreduraAutomatica(fb::Connection &conexao)
{
    try {
        if (IntervaloVarredura(conexao) == 0)
            return true;
        fb::ConnectionParams parametros = conexao.params();
        parametros.sweepInterval = 0;
        fb::Connection ajuste;
        ajuste.attach(parametros);
        ajuste.detach();
        return IntervaloVarredura(conexao) == 0;
    } catch (const fb::Error &) {
        return false;
    }
}

} // namespace data

#include "app/Comandos.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "common/dialogs/untSelecionaData.h"
#include "common/dialogs/untSobreSistema.h"
#include "data/untDados.h"
#include "platform/widgets/QelForm.h"
#include "reports/templates/RelEstoqueMinimo.h"
#include "reports/untRelatorioTabelaPreco.h"

namespace app {

namespace {

void nada(TfrmPrincipal &) {}

// Tool button "Est. Mínimo": the period, then the template report.
void estoqueMinimo(TfrmPrincipal &principal)
{
    bool confirmado = false;
    QDate inicio, fim;
    qel::runModal<TfrmSelecionaData>(&principal, [](TfrmSelecionaData &) {},
                                     [&](TfrmSelecionaData &dialogo, int) {
                                         confirmado = dialogo.Confirmado;
                                         inicio = dialogo.DataInicial();
                                         fim = dialogo.DataFinal();
                                     });
    if (confirmado)
        modelos::RelatorioEstoqueMinimo(Dados->Conexao, inicio, fim, &principal);
}

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

} // namespace

void registrarComandos(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(kCmdSair), [](TfrmPrincipal &p) { p.close(); });
    principal.registrarComando(QLatin1String(kCmdMudarUsuario), [](TfrmPrincipal &p) { p.MudarUsuario(); });
    principal.registrarComando(QStringLiteral("ajuda.sobre"), abrir<TfrmSobreSistema>);
    // These entries only carry the rights of their tool buttons.
    principal.registrarComando(QStringLiteral("movimento.estoqueMinimo"), nada);
    principal.registrarComando(QStringLiteral("movimento.ordemServico"), nada);
    principal.registrarComando(QLatin1String(kCmdRelatorioEstoqueMinimo), estoqueMinimo);
    principal.registrarComando(QStringLiteral("relatorios.comercial.tabelaPrecos"), abrir<TfrmRelatorioTabelaPreco>);
}

} // namespace app

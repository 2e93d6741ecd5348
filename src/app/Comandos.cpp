#include "app/Comandos.h"

#include "app/MenuCommands.h"
#ifdef QEL_TEM_acesso
#include "app/Acesso.h"
#endif
#ifdef QEL_TEM_parametros
#include "app/Parametros.h"
#endif
#ifdef QEL_TEM_utilitarios
#include "app/Utilitarios.h"
#endif
#include "app/untPrincipal.h"
#include "common/dialogs/untSelecionaData.h"
#include "common/dialogs/untSobreSistema.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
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

// The receivables and payables forms: after they close the main window
// refreshes its overdue lights, however they were opened (menu, "Contas"
// drop-down, quick panel).
void contas(TfrmPrincipal &principal)
{
    qel::msg::information(QStringLiteral("Função ainda não disponível."), &principal);
    principal.AtualizarAvisos();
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
    principal.registrarComando(QLatin1String(kCmdContasReceber), contas);
    principal.registrarComando(QLatin1String(kCmdContasPagar), contas);
#ifdef QEL_TEM_acesso
    registrarAcesso(principal);
#endif
#ifdef QEL_TEM_parametros
    registrarParametros(principal);
#endif
#ifdef QEL_TEM_utilitarios
    registrarUtilitarios(principal);
#endif
}

} // namespace app

#include "finance/Financeiro.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "platform/widgets/Messages.h"

namespace financeiro {

namespace {

// The receivables and payables forms: after they close the main window
// refreshes its overdue lights, however they were opened (menu, "Contas"
// drop-down, quick panel).
void contas(TfrmPrincipal &principal)
{
    qel::msg::information(QStringLiteral("Função ainda não disponível."), &principal);
    principal.AtualizarAvisos();
}

} // namespace

void registrarFinanceiro(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(app::kCmdContasReceber), contas);
    principal.registrarComando(QLatin1String(app::kCmdContasPagar), contas);
}

} // namespace financeiro

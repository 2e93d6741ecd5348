#include "sales/Vendas.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "platform/widgets/QelForm.h"
#include "sales/untControleVenda.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(app::kCmdVenda),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleVenda>(&p); });
}

} // namespace vendas

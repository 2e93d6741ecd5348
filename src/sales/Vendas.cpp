#include "sales/Vendas.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "platform/widgets/QelForm.h"
#include "sales/ImpressaoVenda.h"
#include "sales/untControleVenda.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &principal)
{
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
    principal.registrarComando(QLatin1String(app::kCmdVenda),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleVenda>(&p); });
}

} // namespace vendas

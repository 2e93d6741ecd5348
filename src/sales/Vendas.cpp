#include "sales/Vendas.h"

#include "app/untPrincipal.h"
#include "sales/ImpressaoVenda.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &principal)
{
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
}

} // namespace vendas

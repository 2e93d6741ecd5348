#include "sales/Vendas.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &)
{
    // No form yet: its commands say they are not available.
}

} // namespace vendas

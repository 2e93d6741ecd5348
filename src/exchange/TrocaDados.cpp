#include "exchange/TrocaDados.h"

namespace trocadados {

void registrarTrocaDados(TfrmPrincipal &)
{
    // No form yet: its commands say they are not available.
}

} // namespace trocadados

#pragma once
// The data exchange utilities (product file, legacy import, cash-register
// export) as the main window sees them: each form registers its commands here.

class TfrmPrincipal;

namespace trocadados {

void registrarTrocaDados(TfrmPrincipal &principal);

} // namespace trocadados

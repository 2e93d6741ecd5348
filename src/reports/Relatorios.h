#pragma once
// The reports and labels as the main window sees them: each report pair
// registers its command here.

class TfrmPrincipal;

namespace relatorios {

// Registers the report commands and the code search of the parameter forms.
void registrarRelatorios(TfrmPrincipal &principal);

} // namespace relatorios

#pragma once
// The master data as the main window sees it: each record-keeping form
// registers here, under its browser key (search::registrarFormularioCadastro)
// or its command.

class TfrmPrincipal;

namespace cadastros {

void registrarCadastros(TfrmPrincipal &principal);

} // namespace cadastros

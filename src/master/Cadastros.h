#pragma once
// The master data as the main window sees it: each record-keeping form
// registers here, under its browser key (search::registrarFormularioCadastro)
// or its command.

class TfrmPrincipal;

namespace cadastros {

void registrarCadastros(TfrmPrincipal &principal);
// The record forms under their browser keys (what registrarCadastros does
// besides the main window's commands, of which there are none yet).
void registrarFormularios();

} // namespace cadastros

#pragma once
// What each command of the menu, tool bar, quick panel and function keys
// opens. Forms register here as they are built; a command without a form
// tells the user it is not available yet.

class TfrmPrincipal;

namespace app {

void registrarComandos(TfrmPrincipal &principal);

} // namespace app

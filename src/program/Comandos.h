#pragma once
// What each command of the menu, tool bar, quick panel and function keys
// opens: the main window's own commands and groups (acesso, parametros,
// utilitarios), then each subsystem's registration (registrarCadastros,
// registrarVendas, registrarFinanceiro, registrarRelatorios,
// registrarTrocaDados). A command without a form tells the user it is not
// available yet.

class TfrmPrincipal;

namespace app {

void registrarComandos(TfrmPrincipal &principal);

} // namespace app

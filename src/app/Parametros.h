#pragma once
// The menu commands of the system parameters and of the company data.

class TfrmPrincipal;

namespace app {

inline constexpr char kCmdDadosEmpresa[] = "utilitarios.dadosEmpresa";

// Registers "Parâmetros do Sistema" and "Dados da Empresa".
void registrarParametros(TfrmPrincipal &principal);

} // namespace app

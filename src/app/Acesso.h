#pragma once
// The login, users and rights forms as the main window uses them: the login
// hook (start-up and change of user) and the two menu commands of "Usuários".

#include "app/AccessRights.h"

#include <QList>

class TfrmPrincipal;

namespace ds {
class ClientDataSet;
}

namespace app {

inline constexpr char kCmdCadastroUsuarios[] = "utilitarios.usuarios.cadastro";
inline constexpr char kCmdControleAcesso[] = "utilitarios.usuarios.controleAcesso";

// Sets the main window's login hook to the login dialog and registers the
// users form and the rights editor.
void registrarAcesso(TfrmPrincipal &principal);

// Shows the login dialog; true when a user logged in (his identity is then in
// the main window). At start-up a false result ends the program.
bool EntrarNoSistema(TfrmPrincipal &principal, bool inicial);

// The rows of an open dataset on USUARIO, in the dataset's order, without
// moving its cursor.
QList<Usuario> UsuariosDe(const ds::ClientDataSet &usuarios);

} // namespace app

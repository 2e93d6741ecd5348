#pragma once
// The login, users and rights forms as the main window uses them: the login
// hook (start-up and change of user) and the two menu commands of "Usuários".

#include "app/AccessRights.h"
#include "data/untDados.h"

#include <QList>

#include <functional>

class TfrmPrincipal;

namespace ds {
class ClientDataSet;
}

namespace app {

using acesso::UsuariosDe;

inline constexpr char kCmdCadastroUsuarios[] = "utilitarios.usuarios.cadastro";
inline constexpr char kCmdControleAcesso[] = "utilitarios.usuarios.controleAcesso";

// Sets the main window's login hook to the login dialog and registers the
// users form and the rights editor.
void registrarAcesso(TfrmPrincipal &principal);

// Shows the login dialog; true when a user logged in (his identity is then in
// the main window). At start-up a false result ends the program.
bool EntrarNoSistema(TfrmPrincipal &principal, bool inicial);


// A rule of the users form checked on the users as they are stored.
using RegraUsuarios = std::function<ResultadoValidacao(const QList<Usuario> &armazenados)>;

struct GravacaoUsuario {
    ResultadoValidacao validacao; // the rule refused: nothing was written
    data::Gravacao gravacao = data::Gravacao::Gravado; // the server's answer (the handlers said why)
    bool ok() const { return validacao.ok() && gravacao == data::Gravacao::Gravado; }
};

// Applies the users dataset's pending change (a new, edited or deleted user)
// only when `regra` passes on the users read again inside the saving
// transaction. USUARIO is reserved for write in it, so a second workstation
// saving at the same moment waits and then sees this save: two new users can
// never get one password, and two demotions or deletions never leave the
// system without an administrator.
GravacaoUsuario GravarUsuarioConferido(ds::ClientDataSet &usuarios, const RegraUsuarios &regra);

} // namespace app

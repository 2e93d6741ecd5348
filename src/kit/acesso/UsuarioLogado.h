#pragma once
// Who is logged in on this workstation, as every form reads it. The login
// fills it; the main window adds the bar-code prefix when it reads the
// company row.

#include <QString>

namespace acesso {

struct UsuarioLogado {
    int id = 0; // USUARIO.ID_USUARIO; 0 while nobody has logged in
    QString nome;
    bool administrador = false;
    QString inicioBarra; // DADOSEMPRESA.INICIO_BARRA: the prefix of the shop's own bar codes
};

// The one value of the process (one user at a time per workstation).
UsuarioLogado &usuarioLogado();

} // namespace acesso

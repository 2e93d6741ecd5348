/*
 * Hands out one function-local static, built on the first call.
 */
#include "kit/acesso/UsuarioLogado.h"

namespace acesso {

UsuarioLogado &usuarioLogado()
{
    static UsuarioLogado usuario;
    return usuario;
}

} // namespace acesso

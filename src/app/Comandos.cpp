#include "app/Comandos.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "common/dialogs/untSobreSistema.h"
#include "platform/widgets/QelForm.h"

namespace app {

void registrarComandos(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(kCmdSair), [](TfrmPrincipal &p) { p.close(); });
    principal.registrarComando(QLatin1String(kCmdMudarUsuario), [](TfrmPrincipal &p) { p.MudarUsuario(); });
    principal.registrarComando(QStringLiteral("ajuda.sobre"), [](TfrmPrincipal &p) {
        qel::runModal<TfrmSobreSistema>(&p);
    });
}

} // namespace app

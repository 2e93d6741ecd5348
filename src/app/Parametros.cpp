#include "app/Parametros.h"

#include "app/MenuCommands.h"
#include "app/untDadosEmpresa.h"
#include "app/untParametroSistema.h"
#include "app/untPrincipal.h"
#include "platform/widgets/QelForm.h"

namespace app {

namespace {

// Both forms change what the main window keeps of the company row (the
// bar-code prefix, the state of new customers), read again with its lights.
template <class Form>
void abrirEAtualizar(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
    principal.AtualizarAvisos();
}

} // namespace

void registrarParametros(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(kCmdParametrosSistema), abrirEAtualizar<TfrmParametroSistema>);
    principal.registrarComando(QLatin1String(kCmdDadosEmpresa), abrirEAtualizar<TfrmDadosEmpresa>);
}

} // namespace app

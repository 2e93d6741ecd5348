#include "sales/Vendas.h"

#include "app/untPrincipal.h"
#include "platform/widgets/QelForm.h"
#include "sales/untControleEstoqueProduto.h"

namespace vendas {

namespace {

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

} // namespace

void registrarVendas(TfrmPrincipal &principal)
{
    principal.registrarComando(QStringLiteral("movimento.estoqueProduto"), abrir<TfrmControleEstoqueProduto>);
}

} // namespace vendas

#include "exchange/TrocaDados.h"

#include "app/untPrincipal.h"
#include "exchange/untExportaProdutoRegistradora.h"
#include "exchange/untImportacaoProduto.h"
#include "exchange/untImportaHuvSystem.h"
#include "kit/acesso/untAcessoSenha.h"
#include "platform/widgets/QelForm.h"

namespace trocadados {

namespace {

// The imports carry no right of their own: an administrator allows them.
template <class Form>
void importacao(TfrmPrincipal &principal)
{
    acesso::ImportacaoProtegida([&] { return PedirSenha(&principal, QStringLiteral("Importação"), true); },
                                [&] { qel::runModal<Form>(&principal); });
}

} // namespace

void registrarTrocaDados(TfrmPrincipal &principal)
{
    principal.registrarComando(QStringLiteral("utilitarios.importarCadastroProduto"),
                               importacao<TfrmImportacaoProduto>);
    principal.registrarComando(QStringLiteral("utilitarios.exportarRegistradora"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmExportaProdutoRegistradora>(&p); });
    principal.registrarComando(QStringLiteral("utilitarios.importarHuvSystem"), importacao<TfrmImportaHuvSystem>);
}

} // namespace trocadados

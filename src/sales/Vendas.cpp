#include "sales/Vendas.h"

#include "app/untPrincipal.h"
#include "sales/ImpressaoVenda.h"
#include "sales/PesquisaVendaOSRules.h"
#include "sales/untControleBaixaOrcamento.h"
#include "sales/untPesquisaVendaOrdemServico.h"
#include "platform/widgets/QelForm.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &principal)
{
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
    // F5 on the main window and its banner: a sale or a service order by number,
    // within the user's rights.
    principal.registrarComando(QStringLiteral("pesquisaVendaOS"), [](TfrmPrincipal &janela) {
        AbrirPesquisaVendaOS(&janela, direitosPesquisaVendaOS(janela.estadoAcesso()));
    });
    // "Movimento > Consulta de Venda": the day's sales and their totals.
    principal.registrarComando(QStringLiteral("movimento.consultaVenda"),
                               [](TfrmPrincipal &janela) { qel::runModal<TfrmControleBaixaOrcamento>(&janela); });
}

} // namespace vendas

#include "sales/Vendas.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "platform/widgets/QelForm.h"
#include "sales/ImpressaoVenda.h"
#include "sales/ServicosVenda.h"
#include "sales/untControleVenda.h"

namespace vendas {

void registrarVendas(TfrmPrincipal &principal)
{
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
    principal.registrarComando(QLatin1String(app::kCmdVenda),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleVenda>(&p); });
    // The counter's and the closing's printouts.
    ServicosVenda &s = servicos();
    s.imprimirRecibo = [](QWidget *pai, const QString &numero) { ImprimirVenda(pai, numero); };
    s.emitirComprovante = [](QWidget *pai, const QString &numero) {
        if (numero.trimmed().isEmpty())
            AbrirEmissaoComprovante(pai);
        else
            EmitirComprovanteDaVenda(pai, numero);
    };
    s.imprimirFichas = [](QWidget *pai, const QString &numero) { ImprimirFichasDaVenda(pai, numero); };
    s.imprimirCarne = [](QWidget *pai, const QString &numero) { ImprimirCarne(pai, numero, QStringLiteral("VENDA")); };
}

} // namespace vendas

#include "sales/Vendas.h"

#include "app/untPrincipal.h"
#include "common/search/Cadastros.h"
#include "platform/widgets/QelForm.h"
#include "sales/ImpressaoVenda.h"
#include "sales/untControleAcertoEstoque.h"
#include "sales/untControleEstoqueProduto.h"
#include "sales/untControleOrcamento.h"
#include "sales/untControlePedidoCompra.h"
#include "sales/untControleTransferenciaEstoque.h"
#include "sales/untReportImprimeOrcamento.h"
#include "sales/untVisualizaCompra.h"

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
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
    principal.registrarComando(QStringLiteral("movimento.estoqueProduto"), abrir<TfrmControleEstoqueProduto>);
    principal.registrarComando(QStringLiteral("movimento.transferenciaEstoque"), abrir<TfrmControleTransferenciaEstoque>);
    principal.registrarComando(QStringLiteral("movimento.acertoEstoque"), abrir<TfrmControleAcertoEstoque>);
    principal.registrarComando(QStringLiteral("movimento.pedidoCompra"), abrir<TfrmControlePedidoCompra>);
    // "Movimento > Orçamento" (F4): stand-alone quotes and orders; the print
    // question's right-click entries edit their layouts.
    principal.registrarComando(QStringLiteral("movimento.orcamento"), abrir<TfrmControleOrcamento>);
    InstalarEditorLayoutOrcamento();
    // The browser's "Hist. Compras/Vendas" on a product.
    search::registrarHistoricoProduto([](QWidget *parent, const QString &codigo, const QString &descricao) {
        qel::runModal<TfrmVisualizaCompra>(parent, [&](TfrmVisualizaCompra &f) {
            f.CodigoProduto = codigo;
            f.DescricaoProduto = descricao;
        });
    });
}

} // namespace vendas

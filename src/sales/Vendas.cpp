#include "sales/Vendas.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/Cadastros.h"
#include "platform/widgets/QelForm.h"
#include "sales/balcao/PesquisaVendaOSRules.h"
#include "sales/balcao/untControleBaixaOrcamento.h"
#include "sales/balcao/untControleVenda.h"
#include "sales/balcao/untPesquisaVendaOrdemServico.h"
#include "sales/estoque/untControleAcertoEstoque.h"
#include "sales/estoque/untControleEstoqueProduto.h"
#include "sales/estoque/untControlePedidoCompra.h"
#include "sales/estoque/untControleTransferenciaEstoque.h"
#include "sales/estoque/untVisualizaCompra.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "sales/orcamento/untControleOrcamento.h"
#include "sales/orcamento/untReportImprimeOrcamento.h"
#include "sales/os/EmissaoOS.h"
#include "sales/os/ImpressaoOrdemServico.h"
#include "sales/os/untConsultaHistoricoOS.h"
#include "sales/os/untEmissaoOS.h"
#include "sales/os/untPesquisaAvancadaOrdemServico.h"
#include "sales/ServicosVenda.h"

namespace vendas {

namespace {

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

} // namespace

void instalarServicosOS()
{
    ServicosOS &s = servicosOS();
    s.historico = AbrirHistoricoOS;
    s.buscar = PesquisarOrdemServicoAvancada;
    s.imprimir = [](QWidget *pai, const QString &numero) { ImprimirOrdemServico(pai, numero); };
    s.editarRelatorio = EditarRelatorioOrdemServico;
}

void registrarVendas(TfrmPrincipal &principal)
{
    // "Movimento > Emissão de Comprovante" (F12): the voucher form, empty.
    principal.registrarComando(QStringLiteral("movimento.emissaoComprovante"),
                               [](TfrmPrincipal &janela) { AbrirEmissaoComprovante(&janela); });
    principal.registrarComando(QLatin1String(app::kCmdVenda),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleVenda>(&p); });
    principal.registrarComando(QStringLiteral("movimento.estoqueProduto"), abrir<TfrmControleEstoqueProduto>);
    principal.registrarComando(QStringLiteral("movimento.transferenciaEstoque"), abrir<TfrmControleTransferenciaEstoque>);
    principal.registrarComando(QStringLiteral("movimento.acertoEstoque"), abrir<TfrmControleAcertoEstoque>);
    principal.registrarComando(QStringLiteral("movimento.pedidoCompra"), abrir<TfrmControlePedidoCompra>);
    // The tool button "Ordem Serviço": the service-order form, empty.
    principal.registrarComando(QStringLiteral("ferramentas.novaOrdemServico"), abrir<TfrmEmissaoOS>);
    // Its history, search and printout.
    instalarServicosOS();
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
    // A stored order from F5 and from the customer's history.
    registrarAberturaOrdemServico([](QWidget *parent, qint64 numero) { abrirOrdemServicoGravada(parent, numero); });
    // F5 on the main window and its banner: a sale or a service order by number,
    // within the user's rights.
    principal.registrarComando(QStringLiteral("pesquisaVendaOS"), [](TfrmPrincipal &janela) {
        AbrirPesquisaVendaOS(&janela, direitosPesquisaVendaOS(janela.estadoAcesso()));
    });
    // "Movimento > Consulta de Venda": the day's sales and their totals.
    principal.registrarComando(QStringLiteral("movimento.consultaVenda"),
                               [](TfrmPrincipal &janela) { qel::runModal<TfrmControleBaixaOrcamento>(&janela); });
    // A stored sale on the counter, from the main window's F5 lookup and the
    // customer's purchase history.
    registrarAberturaVenda([](QWidget *parent, qint64 numero) {
        qel::runModal<TfrmControleVenda>(parent,
                                         [numero](TfrmControleVenda &f) { f.CarregarVenda(QString::number(numero)); });
    });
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

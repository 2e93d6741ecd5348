#include "reports/Relatorios.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "kit/dialogs/untSelecionaData.h"
#include "kit/search/Cadastros.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/QelForm.h"
#include "reports/RelEstoqueMinimo.h"
#include "reports/untRelatorioAniversariante.h"
#include "reports/untRelatorioBalancoProduto.h"
#include "reports/untRelatorioCaixa.h"
#include "reports/untRelatorioCliente.h"
#include "reports/untRelatorioCompraPeriodo.h"
#include "reports/untRelatorioCompraPorFornecedor.h"
#include "reports/untRelatorioContaPagar.h"
#include "reports/untRelatorioContaReceber.h"
#include "reports/untRelatorioEtiquetaCodigoBarra.h"
#include "reports/untRelatorioEtiquetaEnderecamento.h"
#include "reports/untRelatorioFatura.h"
#include "reports/untRelatorioFolhaPonto.h"
#include "reports/untRelatorioFornecedor.h"
#include "reports/untRelatorioInventarioEstoqueProduto.h"
#include "reports/untRelatorioLancamentoCartao.h"
#include "reports/untRelatorioLucroEstatistico.h"
#include "reports/untRelatorioLucroProdutoFornecedor.h"
#include "reports/untRelatorioMovimentacaoFornecedor.h"
#include "reports/untRelatorioOrcamento.h"
#include "reports/untRelatorioOrcamentoCliente.h"
#include "reports/untRelatorioOrcamentoFuncionario.h"
#include "reports/untRelatorioOrcamentoPeriodo.h"
#include "reports/untRelatorioOrcamentoProduto.h"
#include "reports/untRelatorioOrcamentoVendedor.h"
#include "reports/untRelatorioOrdemServico.h"
#include "reports/untRelatorioPontoEquilibrio.h"
#include "reports/untRelatorioProduto.h"
#include "reports/untRelatorioProdutoEstoqueXPreco.h"
#include "reports/untRelatorioRankProduto.h"
#include "reports/untRelatorioServicoCliente.h"
#include "reports/untRelatorioTabelaPreco.h"
#include "reports/untRelatorioTotalEstatistico.h"
#include "reports/untRelatorioVendaVendedor.h"

namespace relatorios {

namespace {

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

// Tool button "Est. Mínimo": the period, then the template report.
void estoqueMinimo(TfrmPrincipal &principal)
{
    bool confirmado = false;
    QDate inicio, fim;
    qel::runModal<TfrmSelecionaData>(&principal, [](TfrmSelecionaData &) {},
                                     [&](TfrmSelecionaData &dialogo, int) {
                                         confirmado = dialogo.Confirmado;
                                         inicio = dialogo.DataInicial();
                                         fim = dialogo.DataFinal();
                                     });
    if (confirmado)
        modelos::RelatorioEstoqueMinimo(Dados->Conexao, inicio, fim, &principal);
}

} // namespace

void registrarRelatorios(TfrmPrincipal &principal)
{
    search::registrarRelatorioTitulos([](QWidget *parent, bool receber, const QString &dataInicial,
                                         const QString &dataFinal, const QString &codigoParte) {
        const QDate inicial = qel::fmt::parseDate(dataInicial).value_or(QDate());
        const QDate final_ = qel::fmt::parseDate(dataFinal).value_or(QDate());
        if (receber)
            qel::runModal<TfrmRelatorioContaReceber>(parent, [&](TfrmRelatorioContaReceber &f) {
                f.definirPeriodo(inicial, final_);
                f.definirCliente(codigoParte);
            });
        else
            qel::runModal<TfrmRelatorioContaPagar>(parent, [&](TfrmRelatorioContaPagar &f) {
                f.definirPeriodo(inicial, final_);
                f.definirFornecedor(codigoParte);
            });
    });
    principal.registrarComando(QLatin1String(app::kCmdRelatorioEstoqueMinimo), estoqueMinimo);
    principal.registrarComando(QStringLiteral("relatorios.comercial.tabelaPrecos"), abrir<TfrmRelatorioTabelaPreco>);
    principal.registrarComando(QStringLiteral("relatorios.financeiros.contasPagar"), abrir<TfrmRelatorioContaPagar>);
    principal.registrarComando(QStringLiteral("relatorios.financeiros.contasReceber"), abrir<TfrmRelatorioContaReceber>);
    principal.registrarComando(QStringLiteral("relatorios.financeiros.faturas"), abrir<TfrmRelatorioFatura>);
    principal.registrarComando(QStringLiteral("relatorios.financeiros.fluxoCaixa"), abrir<TfrmRelatorioCaixa>);
    principal.registrarComando(QStringLiteral("relatorios.financeiros.lancamentoCartoes"),
                               abrir<TfrmRelatorioLancamentoCartao>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.porPeriodo"),
                               abrir<TfrmRelatorioOrcamentoPeriodo>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.porUsuario"),
                               abrir<TfrmRelatorioOrcamentoFuncionario>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.porCliente"),
                               abrir<TfrmRelatorioOrcamentoCliente>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.porProduto"),
                               abrir<TfrmRelatorioOrcamentoProduto>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.rankProdutos"), abrir<TfrmRelatorioRankProduto>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.orcamentos"), abrir<TfrmRelatorioOrcamento>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.comissaoVendedor"), abrir<TfrmRelatorioVendaVendedor>);
    principal.registrarComando(QStringLiteral("relatorios.ordemServico"), abrir<TfrmRelatorioOrdemServico>);
    principal.registrarComando(QStringLiteral("relatorios.servicosCliente"), abrir<TfrmRelatorioServicoCliente>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.vendas.porVendedor"),
                               abrir<TfrmRelatorioOrcamentoVendedor>);
    principal.registrarComando(QStringLiteral("relatorios.comercial.aniversariantes"),
                               abrir<TfrmRelatorioAniversariante>);
    principal.registrarComando(QStringLiteral("relatorios.comercial.folhaPonto"), abrir<TfrmRelatorioFolhaPonto>);
    principal.registrarComando(QStringLiteral("relatorios.comercial.etiquetaCodigoBarras"),
                               abrir<TfrmRelatorioEtiquetaCodigoBarra>);
    principal.registrarComando(QStringLiteral("relatorios.comercial.etiquetasEnderecamento"),
                               abrir<TfrmRelatorioEtiquetaEnderecamento>);
    principal.registrarComando(QStringLiteral("relatorios.cadastro.clientes"), abrir<TfrmRelatorioCliente>);
    principal.registrarComando(QStringLiteral("relatorios.cadastro.fornecedores"), abrir<TfrmRelatorioFornecedor>);
    principal.registrarComando(QStringLiteral("relatorios.cadastro.produtos"), abrir<TfrmRelatorioProduto>);
    principal.registrarComando(QStringLiteral("relatorios.fiscal.inventarioEstoque"),
                               abrir<TfrmRelatorioInventarioEstoqueProduto>);
    principal.registrarComando(QStringLiteral("relatorios.fiscal.balancoProdutos"), abrir<TfrmRelatorioBalancoProduto>);
    principal.registrarComando(QStringLiteral("relatorios.fiscal.precoEstoque"), abrir<TfrmRelatorioProdutoEstoqueXPreco>);
    principal.registrarComando(QStringLiteral("relatorios.cadastro.produtosResumida"),
                               abrir<TfrmRelatorioProdutoResumido>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.totaisEstatisticas"),
                               abrir<TfrmRelatorioTotalEstatistico>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.lucroEstatistico"),
                               abrir<TfrmRelatorioLucroEstatistico>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.movimentacaoFornecedor"),
                               abrir<TfrmRelatorioMovimentacaoFornecedor>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.lucroProdutoFornecedor"),
                               abrir<TfrmRelatorioLucroProdutoFornecedor>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.pontoEquilibrio"),
                               abrir<TfrmRelatorioPontoEquilibrio>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.compras.porPeriodo"),
                               abrir<TfrmRelatorioCompraPeriodo>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.compras.porFornecedor"),
                               abrir<TfrmRelatorioCompraPorFornecedor>);
}

} // namespace relatorios

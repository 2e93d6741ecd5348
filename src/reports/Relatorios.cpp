#include "reports/Relatorios.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "kit/dialogs/untSelecionaData.h"
#include "platform/widgets/QelForm.h"
#include "reports/RelEstoqueMinimo.h"
#include "reports/untRelatorioCompraPorFornecedor.h"
#include "reports/untRelatorioLucroEstatistico.h"
#include "reports/untRelatorioMovimentacaoFornecedor.h"
#include "reports/untRelatorioPontoEquilibrio.h"
#include "reports/untRelatorioTabelaPreco.h"
#include "reports/untRelatorioTotalEstatistico.h"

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
    principal.registrarComando(QLatin1String(app::kCmdRelatorioEstoqueMinimo), estoqueMinimo);
    principal.registrarComando(QStringLiteral("relatorios.comercial.tabelaPrecos"), abrir<TfrmRelatorioTabelaPreco>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.totaisEstatisticas"),
                               abrir<TfrmRelatorioTotalEstatistico>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.lucroEstatistico"),
                               abrir<TfrmRelatorioLucroEstatistico>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.movimentacaoFornecedor"),
                               abrir<TfrmRelatorioMovimentacaoFornecedor>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.pontoEquilibrio"),
                               abrir<TfrmRelatorioPontoEquilibrio>);
    principal.registrarComando(QStringLiteral("relatorios.gerenciais.compras.porFornecedor"),
                               abrir<TfrmRelatorioCompraPorFornecedor>);
}

} // namespace relatorios

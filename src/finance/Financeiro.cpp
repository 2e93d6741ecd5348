#include "finance/Financeiro.h"

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "finance/ControleTitulos.h"
#include "finance/untControleBaixaCartao.h"
#include "finance/untControleBaixaContaPagarFornecedor.h"
#include "finance/untControleBaixaContaReceberCliente.h"
#include "finance/untControleCaixa.h"
#include "finance/untControleCheque.h"
#include "finance/untControleConsultaBaixaFatura.h"
#include "finance/untControleEmissaoFatura.h"
#include "finance/untControleLancamentoCartao.h"
#include "finance/untLancamentoDespesa.h"
#include "kit/search/Cadastros.h"
#include "platform/widgets/QelForm.h"

namespace financeiro {

namespace {

// The receivables and payables lists: after they close the main window
// refreshes its overdue lights, however they were opened (menu, "Contas"
// drop-down, quick panel).
template <class Lista>
void contas(TfrmPrincipal &principal)
{
    qel::runModal<Lista>(&principal);
    principal.AtualizarAvisos();
}

} // namespace

void registrarFinanceiro(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(app::kCmdContasReceber), contas<TfrmControleContaReceber>);
    principal.registrarComando(QLatin1String(app::kCmdContasPagar), contas<TfrmControleContaPagar>);
    principal.registrarComando(QStringLiteral("financeiro.cartao.lancamento"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleLancamentoCartao>(&p); });
    principal.registrarComando(QStringLiteral("financeiro.cartao.baixa"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleBaixaCartao>(&p); });
    principal.registrarComando(QStringLiteral("financeiro.controleCheque"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleCheque>(&p); });
    principal.registrarComando(QStringLiteral("financeiro.faturamento.emitirFaturas"), [](TfrmPrincipal &p) {
        qel::runModal<TfrmControleEmissaoFatura>(&p);
    });
    principal.registrarComando(QStringLiteral("financeiro.faturamento.consultaBaixa"), [](TfrmPrincipal &p) {
        qel::runModal<TfrmControleConsultaBaixaFatura>(&p);
    });
    search::registrarFormularioCadastro<TfrmLancamentoDespesa>(QStringLiteral("CAIXA"));
    principal.registrarComando(QStringLiteral("financeiro.caixa.fluxoCaixa"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmControleCaixa>(&p); });
    principal.registrarComando(QStringLiteral("financeiro.contas.recebimentoCliente"),
                               contas<TfrmControleBaixaContaReceberCliente>);
    principal.registrarComando(QStringLiteral("financeiro.contas.pagamentoFornecedor"),
                               contas<TfrmControleBaixaContaPagarFornecedor>);
}

} // namespace financeiro

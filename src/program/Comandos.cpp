#include "program/Comandos.h"

#include "app/Acesso.h"
#include "app/MenuCommands.h"
#include "app/Parametros.h"
#include "app/Utilitarios.h"
#include "exchange/TrocaDados.h"
#include "finance/Financeiro.h"
#include "kit/dialogs/untSobreSistema.h"
#include "kit/search/PesquisasPadrao.h"
#include "master/Cadastros.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"
#include "program/Ganchos.h"
#include "reports/Relatorios.h"
#include "sales/Vendas.h"

#include <QToolButton>

namespace app {

namespace {

void nada(TfrmPrincipal &) {}

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

} // namespace

void registrarComandos(TfrmPrincipal &principal)
{
    // The process-wide hooks this sets are listed in program/Ganchos.h.
    principal.registrarComando(QLatin1String(kCmdSair), [](TfrmPrincipal &p) { p.close(); });
    principal.registrarComando(QLatin1String(kCmdMudarUsuario), [](TfrmPrincipal &p) { p.MudarUsuario(); });
    principal.registrarComando(QStringLiteral("ajuda.sobre"), abrir<TfrmSobreSistema>);
    // These entries only carry the rights of their tool buttons.
    principal.registrarComando(QStringLiteral("movimento.estoqueMinimo"), nada);
    principal.registrarComando(QStringLiteral("movimento.ordemServico"), nada);
    // The master-data commands open the browser with their configuration.
    for (const auto &pesquisa : search::pesquisasPadrao())
        principal.registrarComando(QLatin1String(pesquisa.comando), [id = pesquisa.id](TfrmPrincipal &p) {
            search::abrirPesquisaPadrao(&p, id);
        });
    // Adding a customer or a product from a search follows the tool buttons' rights.
    search::definirPermissaoInclusao([principal = &principal](const QString &cadastro) {
        QString botao;
        if (cadastro.compare(QLatin1String("CLIENTE"), Qt::CaseInsensitive) == 0)
            botao = QStringLiteral("tlbttnCliente");
        else if (cadastro.compare(QLatin1String("PRODUTO"), Qt::CaseInsensitive) == 0)
            botao = QStringLiteral("tlbttnProduto");
        else
            return true;
        QToolButton *b = principal->botao(botao);
        return b && b->isEnabled();
    });
    registrarAcesso(principal);
    registrarParametros(principal);
    registrarUtilitarios(principal);

    cadastros::registrarCadastros(principal);
    vendas::registrarVendas(principal);
    financeiro::registrarFinanceiro(principal);
    relatorios::registrarRelatorios(principal);
    trocadados::registrarTrocaDados(principal);
}

} // namespace app

#include "app/Comandos.h"

#include "app/MenuCommands.h"
#ifdef QEL_TEM_acesso
#include "app/Acesso.h"
#endif
#ifdef QEL_TEM_parametros
#include "app/Parametros.h"
#endif
#ifdef QEL_TEM_utilitarios
#include "app/Utilitarios.h"
#endif
#include "app/untPrincipal.h"
#include "common/dialogs/untSelecionaData.h"
#include "common/search/Cadastros.h"
#include "common/search/PesquisasPadrao.h"
#include "common/search/untPesquisaRapidaPadrao.h"
#include "common/dialogs/untSobreSistema.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"
#include "reports/templates/RelEstoqueMinimo.h"
#include "reports/RelatorioBase.h"
#include "reports/untRelatorioTabelaPreco.h"

#include <QToolButton>

namespace app {

namespace {

void nada(TfrmPrincipal &) {}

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

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}

// The receivables and payables forms: after they close the main window
// refreshes its overdue lights, however they were opened (menu, "Contas"
// drop-down, quick panel).
void contas(TfrmPrincipal &principal)
{
    qel::msg::information(QStringLiteral("Função ainda não disponível."), &principal);
    principal.AtualizarAvisos();
}

// The report forms' code search: the quick-search dialog with the profile.
QString pesquisarCodigo(QWidget *parent, const relatorios::PerfilPesquisa &perfil)
{
    QString codigo;
    const QList<int> &l = perfil.larguras;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        parent,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(perfil.titulo, perfil.tabela, perfil.orderBy, perfil.where, perfil.campos,
                                 perfil.campos, perfil.titulos, perfil.numColunas, l.value(0), l.value(1), l.value(2),
                                 l.value(3), l.value(4), l.value(5), l.value(6), l.value(7));
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    return codigo;
}

} // namespace

void registrarComandos(TfrmPrincipal &principal)
{
    principal.registrarComando(QLatin1String(kCmdSair), [](TfrmPrincipal &p) { p.close(); });
    principal.registrarComando(QLatin1String(kCmdMudarUsuario), [](TfrmPrincipal &p) { p.MudarUsuario(); });
    principal.registrarComando(QStringLiteral("ajuda.sobre"), abrir<TfrmSobreSistema>);
    // These entries only carry the rights of their tool buttons.
    principal.registrarComando(QStringLiteral("movimento.estoqueMinimo"), nada);
    principal.registrarComando(QStringLiteral("movimento.ordemServico"), nada);
    principal.registrarComando(QLatin1String(kCmdRelatorioEstoqueMinimo), estoqueMinimo);
    principal.registrarComando(QStringLiteral("relatorios.comercial.tabelaPrecos"), abrir<TfrmRelatorioTabelaPreco>);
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
    relatorios::definirPesquisaCodigo(pesquisarCodigo);
    principal.registrarComando(QLatin1String(kCmdContasReceber), contas);
    principal.registrarComando(QLatin1String(kCmdContasPagar), contas);
#ifdef QEL_TEM_acesso
    registrarAcesso(principal);
#endif
#ifdef QEL_TEM_parametros
    registrarParametros(principal);
#endif
#ifdef QEL_TEM_utilitarios
    registrarUtilitarios(principal);
#endif
}

} // namespace app

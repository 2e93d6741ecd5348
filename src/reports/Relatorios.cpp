#include "reports/Relatorios.h"

#include "app/Ganchos.h"
#include "app/MenuCommands.h"
#include "common/dialogs/untSelecionaData.h"
#include "common/search/untPesquisaRapidaPadrao.h"
#include "data/untDados.h"
#include "platform/widgets/QelForm.h"
#include "reports/templates/RelEstoqueMinimo.h"
#include "reports/untRelatorioTabelaPreco.h"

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

// The parameter forms' code search: the quick-search dialog with the profile.
QString pesquisarCodigo(QWidget *parent, const PerfilPesquisa &perfil)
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

void registrarRelatorios(TfrmPrincipal &principal)
{
    definirPesquisaCodigo(pesquisarCodigo);
    principal.registrarComando(QLatin1String(app::kCmdRelatorioEstoqueMinimo), estoqueMinimo);
    principal.registrarComando(QStringLiteral("relatorios.comercial.tabelaPrecos"), abrir<TfrmRelatorioTabelaPreco>);
}

} // namespace relatorios

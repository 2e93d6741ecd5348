#include "reports/untRelatorioProdutoEstoqueXPreco.h"

#include "platform/widgets/SearchEdit.h"
#include "reports/untReportProdutoEstoqueXPreco.h"

#include <QButtonGroup>
#include <QLineEdit>

using relatorios::Entidade;

TfrmRelatorioProdutoEstoqueXPreco::TfrmRelatorioProdutoEstoqueXPreco(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem Preço X Estoque"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioProdutoEstoqueXPreco"));
    rdgrpOrdem = adicionarOpcoes(QStringLiteral("Ordenar por..."), QStringLiteral("rdgrpOrdem"),
                                 {QStringLiteral("Código"), QStringLiteral("Descrição")}, 1);
    rdgrpExibirSomente = adicionarOpcoes(QStringLiteral("Exibir somente..."), QStringLiteral("rdgrpExibirSomente"),
                                         {QStringLiteral("Todos"), QStringLiteral("Liberados"), QStringLiteral("Bloqueados")}, 0);
    cmbedtCodigoGrupo = &adicionarCodigoGrupo(QStringLiteral("Deixe em branco para imprimir todos."), QStringLiteral("Grupo"),
                                              QStringLiteral("Descrição"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo);
}

void TfrmRelatorioProdutoEstoqueXPreco::imprimir()
{
    if (!conferirCodigos())
        return;
    TfrmReportProdutoEstoqueXPreco relatorio(this);
    relatorio.Imprimir(cmbedtCodigoGrupo->codigo->text(), cmbedtCodigoGrupo->descricao->text(), rdgrpOrdem->checkedId(),
                       rdgrpExibirSomente->checkedId());
}

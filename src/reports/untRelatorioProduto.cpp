#include "reports/untRelatorioProduto.h"

#include "platform/widgets/SearchEdit.h"
#include "reports/untReportListagemCadastroProduto.h"

#include <QButtonGroup>

namespace {

const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
const QStringList kExibirSomente = {QStringLiteral("Todos"), QStringLiteral("Liberados"), QStringLiteral("Bloqueados")};

} // namespace

TfrmRelatorioProduto::TfrmRelatorioProduto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem Geral de Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioProduto"));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"),
                                           relatorios::Entidade::Produto);
    cmbedtCodigoGrupo =
        &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), relatorios::Entidade::Grupo);
    rdgrpExibirTudo =
        adicionarOpcoes(QStringLiteral("Exibir todos os dados?"), QStringLiteral("rdgrpExibirTudo"), kSimNao, 1);
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Descrição")}, 1,
                                QStringLiteral("Ordenar por..."));
    rdgrpExibirSomente =
        adicionarOpcoes(QStringLiteral("Exibir somente..."), QStringLiteral("rdgrpExibirSomente"), kExibirSomente, 0);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar?"), QStringLiteral("rdgrpAgrupar"), kSimNao, 1);
    setMinimumWidth(440);
}

void TfrmRelatorioProduto::imprimir()
{
    TfrmReportListagemCadastroProduto relatorio(this);
    relatorio.Imprimir(cmbedtCodigoProduto->codigo->text().trimmed(), cmbedtCodigoGrupo->codigo->text().trimmed(),
                       QString::number(rdgrpAgrupar->checkedId()), QString::number(rdgrpExibirTudo->checkedId()),
                       QString::number(rdgrpOrdem->checkedId()), QString::number(rdgrpExibirSomente->checkedId()));
}

TfrmRelatorioProdutoResumido::TfrmRelatorioProdutoResumido(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem de Produtos Resumida"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioProdutoResumido"));
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Descrição")}, 1,
                                QStringLiteral("Ordenar por..."));
    rdgrpExibirSomente =
        adicionarOpcoes(QStringLiteral("Exibir somente..."), QStringLiteral("rdgrpExibirSomente"), kExibirSomente, 0);
    cmbedtCodigoGrupo =
        &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), relatorios::Entidade::Grupo);
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Fornecedor :"), QStringLiteral("cmbedtCodigoFornecedor"),
                                              relatorios::Entidade::Fornecedor);
    setMinimumWidth(440);
}

void TfrmRelatorioProdutoResumido::imprimir()
{
    TfrmReportListagemProdutoResumido relatorio(this);
    relatorio.Imprimir(cmbedtCodigoFornecedor->codigo->text().trimmed(), cmbedtCodigoGrupo->codigo->text().trimmed(),
                       QString::number(rdgrpOrdem->checkedId()), QString::number(rdgrpExibirSomente->checkedId()));
}

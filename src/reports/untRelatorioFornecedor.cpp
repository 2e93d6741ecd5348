/*
 * Offers a supplier code, a choice of full or short data and a sort order, then passes them
 * straight to the supplier listing. The form itself checks nothing before printing.
 */
#include "reports/untRelatorioFornecedor.h"

#include "platform/widgets/SearchEdit.h"
#include "reports/untReportListagemCadastroFornecedor.h"

#include <QButtonGroup>

TfrmRelatorioFornecedor::TfrmRelatorioFornecedor(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Listagem Geral de Fornecedores"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioFornecedor"));
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Fornecedor :"), QStringLiteral("cmbedtCodigoFornecedor"),
                                              relatorios::Entidade::Fornecedor);
    rdgrpExibirTudo = adicionarOpcoes(QStringLiteral("Exibir todos os dados?"), QStringLiteral("rdgrpExibirTudo"),
                                      {QStringLiteral("Sim"), QStringLiteral("Não")}, 1);
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Nome")}, 1, QStringLiteral("Ordenar por..."));
    setMinimumWidth(440);
}

void TfrmRelatorioFornecedor::imprimir()
{
    TfrmReportListagemCadastroFornecedor relatorio(this);
    // The code is trimmed, so one made only of spaces arrives empty. Both choices travel as the
    // decimal text of their ids: id 1 becomes "1", and a group with nothing checked would give
    // "-1".
    relatorio.Imprimir(cmbedtCodigoFornecedor->codigo->text().trimmed(), QString::number(rdgrpOrdem->checkedId()),
                       QString::number(rdgrpExibirTudo->checkedId()));
}

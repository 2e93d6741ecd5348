/*
 * Asks for the period, supplier, group, product and three choices of the purchases report.
 * Printing goes on when the period and then the codes pass the checks of the base form; the report
 * form is then built on the stack and used once.
 */
#include "reports/untRelatorioCompraPeriodo.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportCompraPeriodo.h"

#include <QButtonGroup>

using relatorios::Entidade;

TfrmRelatorioCompraPeriodo::TfrmRelatorioCompraPeriodo(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Compras por Período"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioCompraPeriodo"));
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"));
    cmbedtCodigo = &adicionarCodigo(QStringLiteral("Fornecedor :"), QStringLiteral("cmbedtCodigo"), Entidade::Fornecedor);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo);
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar por..."), QStringLiteral("rdgrpAgrupar"),
                                   {QStringLiteral("Nota"), QStringLiteral("Fornecedor")}, 0);
    // The report is given option numbers, so a caption added in the middle of one of these lists
    // shifts the meaning of those after it.
    rdgrpExibir = adicionarOpcoes(QStringLiteral("Exibir..."), QStringLiteral("rdgrpExibir"),
                                  {QStringLiteral("Tudo"), QStringLiteral("Entrada"), QStringLiteral("Saída")}, 0);
    rdgrpTipo = adicionarOpcoes(QStringLiteral("Tipo de Lançamento"), QStringLiteral("rdgrpTipo"),
                                {QStringLiteral("Tudo"), QStringLiteral("NF"), QStringLiteral("NB")}, 0);
}

void TfrmRelatorioCompraPeriodo::imprimir()
{
    relatorios::Periodo periodo;
    // The period is tested first and its failure skips the code check, so the user deals with one
    // problem at a time. The parsed dates in periodo serve the check; the report is given the
    // texts of the edits.
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportCompraPeriodo relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigo->codigo->text(),
                       cmbedtCodigoGrupo->codigo->text(), cmbedtCodigoProduto->codigo->text(),
                       rdgrpAgrupar->checkedId(), rdgrpExibir->checkedId(), rdgrpTipo->checkedId());
}

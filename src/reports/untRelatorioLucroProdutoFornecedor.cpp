/*
 * Asks for a period and optional supplier, product and group codes, then prints the profit report
 * for them. The form keeps no result of its own: imprimir validates, creates the report for that
 * one call and passes it the field texts.
 */
#include "reports/untRelatorioLucroProdutoFornecedor.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportLucroProdutoFornecedor.h"

using relatorios::Entidade;

TfrmRelatorioLucroProdutoFornecedor::TfrmRelatorioLucroProdutoFornecedor(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Lucro por Produto e Fornecedor"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioLucroProdutoFornecedor"));
    adicionarPeriodo(QStringLiteral("Informe o Período desejado (Obrigatório)"));
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Fornecedor :"), QStringLiteral("cmbedtCodigoFornecedor"),
                                              Entidade::Fornecedor);
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo);
}

void TfrmRelatorioLucroProdutoFornecedor::imprimir()
{
    relatorios::Periodo periodo;
    // The period comes first, and `||` stops there if it fails, so the codes are checked only once
    // the period is good and the user deals with one problem at a time.
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportLucroProdutoFornecedor relatorio(this);
    // The codes go in the order supplier, product, group; as plain texts they could be swapped
    // without the compiler noticing.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoFornecedor->codigo->text(),
                       cmbedtCodigoProduto->codigo->text(), cmbedtCodigoGrupo->codigo->text());
}

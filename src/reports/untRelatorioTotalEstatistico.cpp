/*
 * Builds one parameter form that serves two reports of TfrmReportTotalEstatistico. imprimir prints
 * the statistics and an extra button runs imprimirCusto for the cost. Both require a valid period
 * first and then pass the same dates, supplier, product and group as text. The statistics also
 * take the item type and the kind of entry, which the cost report does not receive.
 */
#include "reports/untRelatorioTotalEstatistico.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportTotalEstatistico.h"

#include <QButtonGroup>
#include <QLineEdit>

using relatorios::Entidade;

TfrmRelatorioTotalEstatistico::TfrmRelatorioTotalEstatistico(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Totais e Estatísticos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioTotalEstatistico"));
    adicionarPeriodo(QStringLiteral("Informe o Período desejado (Obrigatório)"), QStringLiteral("De"),
                     QStringLiteral("até"));
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Selecione o Fornecedor Desejado"),
                                              QStringLiteral("cmbedtCodigoFornecedor"), Entidade::Fornecedor,
                                              QStringLiteral("Fornecedor não encontrado! Verifique."));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Selecione o Produto Desejado"),
                                           QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Selecione o Grupo Desejado"), QStringLiteral("cmbedtCodigoGrupo"),
                                         Entidade::Grupo, QStringLiteral("Grupo do produto não encontrado! Verifique."));
    rdgrpTipoLancamento = adicionarOpcoes(QStringLiteral("Tipo de Lançamento"), QStringLiteral("rdgrpTipoLancamento"),
                                          {QStringLiteral("Orçamento"), QStringLiteral("Compra")}, 0);
    edtTipo = adicionarTipoItem();
    // The lambda captures the form, since the button has to reach a private method that needs the
    // form's fields.
    btbtnCustoEstoque = adicionarBotao(QStringLiteral("btbtnCustoEstoque"), QStringLiteral("Custo Mov. Venda"),
                                       [this] { imprimirCusto(); });
}

void TfrmRelatorioTotalEstatistico::imprimir()
{
    // Filled by the check but not passed on: the report receives the text of the two date fields.
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportTotalEstatistico relatorio(this);
    // The kind of entry goes as the id of the checked button, which Qt gives as -1 when none is
    // checked.
    relatorio.ImprimirEstatistico(dtedtDataInicial->text(), dtedtDataFinal->text(),
                                  cmbedtCodigoFornecedor->codigo->text(), cmbedtCodigoProduto->codigo->text(),
                                  cmbedtCodigoGrupo->codigo->text(), edtTipo->text(), rdgrpTipoLancamento->checkedId());
}

// Repeats the period check because the button comes here directly, without passing through
// imprimir.
void TfrmRelatorioTotalEstatistico::imprimirCusto()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportTotalEstatistico relatorio(this);
    relatorio.ImprimirCustoEstoque(dtedtDataInicial->text(), dtedtDataFinal->text(),
                                   cmbedtCodigoFornecedor->codigo->text(), cmbedtCodigoProduto->codigo->text(),
                                   cmbedtCodigoGrupo->codigo->text());
}

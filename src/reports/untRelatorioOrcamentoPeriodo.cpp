#include "reports/untRelatorioOrcamentoPeriodo.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/FiltrosVenda.h"
#include "reports/untReportOrcamentoPeriodo.h"

#include <QButtonGroup>

using relatorios::Entidade;

TfrmRelatorioOrcamentoPeriodo::TfrmRelatorioOrcamentoPeriodo(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Vendas por Período"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamentoPeriodo"));
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"));
    cmbedtCodigoCliente = &adicionarCodigo(QStringLiteral("Cliente :"), QStringLiteral("cmbedtCodigoCliente"), Entidade::Cliente);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo,
                                         QStringLiteral("Grupo não encontrado! Verifique."));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Fornecedor :"), QStringLiteral("cmbedtCodigoFornecedor"),
                                              Entidade::Fornecedor);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar por..."), QStringLiteral("rdgrpAgrupar"),
                                   {QStringLiteral("Orçamento"), QStringLiteral("Cliente"), QStringLiteral("Fornecedor"),
                                    QStringLiteral("Grupo")},
                                   0);
    rdgrpStatus = adicionarOpcoes(QStringLiteral("Status"), QStringLiteral("rdgrpStatus"), relatorios::opcoesStatus(), 0);
}

void TfrmRelatorioOrcamentoPeriodo::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportOrcamentoPeriodo relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoGrupo->codigo->text(),
                       cmbedtCodigoProduto->codigo->text(), cmbedtCodigoCliente->codigo->text(),
                       cmbedtCodigoFornecedor->codigo->text(), rdgrpAgrupar->checkedId(), rdgrpStatus->checkedId());
}

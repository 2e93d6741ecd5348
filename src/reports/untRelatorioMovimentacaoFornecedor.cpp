#include "reports/untRelatorioMovimentacaoFornecedor.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportMovimentacaoFornecedor.h"

#include <QLineEdit>

TfrmRelatorioMovimentacaoFornecedor::TfrmRelatorioMovimentacaoFornecedor(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Movimentação por Fornecedor"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioMovimentacaoFornecedor"));
    adicionarPeriodo(QStringLiteral("Informe o Período desejado (Obrigatório)"), QStringLiteral("De"),
                     QStringLiteral("até"));
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Selecione o Fornecedor Desejado"),
                                              QStringLiteral("cmbedtCodigoFornecedor"), relatorios::Entidade::Fornecedor,
                                              QStringLiteral("Fornecedor não encontrado! Verifique."));
    edtTipo = adicionarTipoItem();
}

void TfrmRelatorioMovimentacaoFornecedor::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportMovimentacaoFornecedor relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoFornecedor->codigo->text(),
                       edtTipo->text());
}

#include "reports/untRelatorioOrcamento.h"

#include "platform/widgets/DateEdit.h"
#include "reports/untReportOrcamento.h"

TfrmRelatorioOrcamento::TfrmRelatorioOrcamento(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Orçamento por Período"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamento"));
    adicionarPeriodo();
}

void TfrmRelatorioOrcamento::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    dtedtDataInicial->setDate(QDate::currentDate());
    dtedtDataFinal->setDate(QDate::currentDate());
}

void TfrmRelatorioOrcamento::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportOrcamento relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text());
}

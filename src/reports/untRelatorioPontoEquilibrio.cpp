#include "reports/untRelatorioPontoEquilibrio.h"

#include "platform/widgets/DateEdit.h"
#include "reports/untReportPontoEquilibrio.h"

#include <QButtonGroup>

TfrmRelatorioPontoEquilibrio::TfrmRelatorioPontoEquilibrio(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Ponto de Equilíbrio"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioPontoEquilibrio"));
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"), QStringLiteral("De"), QStringLiteral("até"));
    rdgrpExibirPor = adicionarOpcoes(QStringLiteral("Exibir por..."), QStringLiteral("rdgrpExibirPor"),
                                     {QStringLiteral("Valor"), QStringLiteral("Quantidade")}, 0);
}

void TfrmRelatorioPontoEquilibrio::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportPontoEquilibrio relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), QString::number(rdgrpExibirPor->checkedId()));
}

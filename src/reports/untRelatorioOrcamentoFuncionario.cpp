#include "reports/untRelatorioOrcamentoFuncionario.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/FiltrosVenda.h"
#include "reports/untReportOrcamentoFuncionario.h"

#include <QButtonGroup>

TfrmRelatorioOrcamentoFuncionario::TfrmRelatorioOrcamentoFuncionario(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Vendas por Funcionário"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamentoFuncionario"));
    adicionarPeriodo();
    adicionarHoras();
    cmbedtCodigoFuncionario = &adicionarCodigo(QStringLiteral("Funcionário :"), QStringLiteral("cmbedtCodigoFuncionario"),
                                               relatorios::Entidade::Usuario);
    rdgrpStatus = adicionarOpcoes(QStringLiteral("Status"), QStringLiteral("rdgrpStatus"), relatorios::opcoesStatus(), 0);
}

void TfrmRelatorioOrcamentoFuncionario::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportOrcamentoFuncionario relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoFuncionario->codigo->text(),
                       mskedtHoraInicial->text(), mskedtHoraFinal->text(), rdgrpStatus->checkedId());
}

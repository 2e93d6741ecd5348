#include "reports/untRelatorioOrcamentoProduto.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/FiltrosVenda.h"
#include "reports/untReportOrcamentoProduto.h"

#include <QButtonGroup>

TfrmRelatorioOrcamentoProduto::TfrmRelatorioOrcamentoProduto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Orçamento por Produto"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamentoProduto"));
    adicionarPeriodo();
    adicionarHoras();
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"),
                                           relatorios::Entidade::Produto);
    rdgrpStatus = adicionarOpcoes(QStringLiteral("Status"), QStringLiteral("rdgrpStatus"), relatorios::opcoesStatus(), 0);
}

void TfrmRelatorioOrcamentoProduto::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportOrcamentoProduto relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoProduto->codigo->text(),
                       mskedtHoraInicial->text(), mskedtHoraFinal->text(), rdgrpStatus->checkedId());
}

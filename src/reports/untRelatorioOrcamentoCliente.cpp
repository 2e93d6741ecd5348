#include "reports/untRelatorioOrcamentoCliente.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/FiltrosVenda.h"
#include "reports/untReportOrcamentoCliente.h"

#include <QButtonGroup>

TfrmRelatorioOrcamentoCliente::TfrmRelatorioOrcamentoCliente(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Vendas por Cliente"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioOrcamentoCliente"));
    adicionarPeriodo();
    cmbedtCodigoCliente = &adicionarCodigo(QStringLiteral("Cliente :"), QStringLiteral("cmbedtCodigoCliente"),
                                           relatorios::Entidade::Cliente);
    cmbedtCodigoPagamento = &adicionarCodigo(QStringLiteral("Forma de Pagamento"), QStringLiteral("cmbedtCodigoPagamento"),
                                             relatorios::Entidade::FormaPagamento);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar por..."), QStringLiteral("rdgrpAgrupar"),
                                   {QStringLiteral("Forma de Pagamento"), QStringLiteral("Cliente")}, 0);
    rdgrpStatus = adicionarOpcoes(QStringLiteral("Status"), QStringLiteral("rdgrpStatus"), relatorios::opcoesStatus(), 0);
}

void TfrmRelatorioOrcamentoCliente::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportOrcamentoCliente relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoPagamento->codigo->text(),
                       cmbedtCodigoCliente->codigo->text(), rdgrpAgrupar->checkedId(), rdgrpStatus->checkedId());
}

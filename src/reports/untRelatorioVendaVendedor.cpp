/*
 * Asks for a period and a salesman and passes them as text to TfrmReportOrcamentoVendedor. The
 * salesman is looked up among the employees, so the constructor replaces the lookup's title and
 * column captions with salesman wording.
 */
#include "reports/untRelatorioVendaVendedor.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportOrcamentoVendedor.h"

TfrmRelatorioVendaVendedor::TfrmRelatorioVendaVendedor(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Comissão de Vendas por Vendedor"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioVendaVendedor"));
    adicionarPeriodo();
    cmbedtCodigoFuncionario = &adicionarCodigo(QStringLiteral("Vendedor :"), QStringLiteral("cmbedtCodigoFuncionario"),
                                               relatorios::Entidade::Funcionario,
                                               QStringLiteral("Vendedor não encontrado! Informe corretamente."));
    cmbedtCodigoFuncionario->perfil.titulo = QStringLiteral("Vendedor");
    // One comma-separated text holds the captions of all the lookup's columns, so their order
    // matters.
    cmbedtCodigoFuncionario->perfil.titulos = QStringLiteral("Código,Nome do Vendedor,Função");
}

void TfrmRelatorioVendaVendedor::imprimir()
{
    relatorios::Periodo periodo;
    // A refused period ends the method before the code is tested.
    if (!conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo) || !conferirCodigos())
        return;
    TfrmReportOrcamentoVendedor relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoFuncionario->codigo->text());
}

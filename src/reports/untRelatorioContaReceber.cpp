/*
 * Asks for the filters of the accounts receivable report and starts it. A caller may fill in the
 * period and the customer beforehand, the latter with its look-up. Printing goes through the
 * period check and then the code check, and sends the edits' texts with the option numbers to a
 * report form used once.
 */
#include "reports/untRelatorioContaReceber.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportContaReceber.h"

#include <QButtonGroup>

TfrmRelatorioContaReceber::TfrmRelatorioContaReceber(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Contas a Receber"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioContaReceber"));
    adicionarPeriodo(QStringLiteral("Período desejado (obrigatório)"));
    rdgrpFiltro = adicionarOpcoes(QStringLiteral("Filtro Utilizado"), QStringLiteral("rdgrpFiltro"),
                                  {QStringLiteral("Data Vencimento"), QStringLiteral("Data Recebimento")}, 0);
    // Seven orders, one more than on the payable form, because the customer's name comes second.
    // Number 2 is therefore the due date here, while there it is the value.
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Descrição"), QStringLiteral("Nome do Cliente"),
                                 QStringLiteral("Data Vencimento"), QStringLiteral("Valor"),
                                 QStringLiteral("Data Recebimento"), QStringLiteral("Valor Recebido"),
                                 QStringLiteral("Total Recebido")},
                                0, QStringLiteral("Ordenar Por..."));
    rdgrpExibe = adicionarOpcoes(QStringLiteral("Exibir Somente..."), QStringLiteral("rdgrpExibe"),
                                 {QStringLiteral("Todas"), QStringLiteral("Aberto"), QStringLiteral("Recebido"),
                                  QStringLiteral("Parcial")},
                                 0);
    cmbedtCodigoCliente = &adicionarCodigo(QStringLiteral("Cliente :"), QStringLiteral("cmbedtCodigoCliente"),
                                           relatorios::Entidade::Cliente);
    cmbedtCodigoCliente->enterPesquisa = true;
}

// Writes the same date edits that imprimir reads, so the user can still change the dates before
// printing.
void TfrmRelatorioContaReceber::definirPeriodo(const QDate &inicial, const QDate &final_)
{
    dtedtDataInicial->setDate(inicial);
    dtedtDataFinal->setDate(final_);
}

// Runs the look-up by hand after setting the text, since no leaving of the edit takes place to
// start it.
void TfrmRelatorioContaReceber::definirCliente(const QString &codigo)
{
    cmbedtCodigoCliente->codigo->setText(codigo);
    consultarCodigo(*cmbedtCodigoCliente);
}

void TfrmRelatorioContaReceber::imprimir()
{
    relatorios::Periodo periodo;
    // Evaluated from left to right: a refused period returns at once and the customer code isn't
    // checked.
    if (!conferirPeriodo(relatorios::TipoPeriodo::Silencioso, &periodo) || !conferirCodigos())
        return;
    TfrmReportContaReceber relatorio(this);
    // Three int arguments in a row: order, status, date filter. The compiler won't notice if two
    // of them change places.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoCliente->codigo->text(),
                       rdgrpOrdem->checkedId(), rdgrpExibe->checkedId(), rdgrpFiltro->checkedId());
}

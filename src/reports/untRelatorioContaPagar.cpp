/*
 * Asks for the filters of the accounts payable report and starts it. Other code may fill in the
 * period and the supplier through the two setters before the user prints. Printing requires a
 * valid period and accepted codes, then passes the texts and option numbers to a report form used
 * once.
 */
#include "reports/untRelatorioContaPagar.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportContaPagar.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

TfrmRelatorioContaPagar::TfrmRelatorioContaPagar(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Contas a Pagar"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioContaPagar"));
    adicionarPeriodo();
    rdgrpFiltro = adicionarOpcoes(QStringLiteral("Filtro Utilizado"), QStringLiteral("rdgrpFiltro"),
                                  {QStringLiteral("Data Vencimento"), QStringLiteral("Data Pagamento")}, 0);
    // Built before the supplier edit, because a button of this group becomes the place where the
    // focus goes after a supplier is found.
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Descrição"), QStringLiteral("Data Vencimento"), QStringLiteral("Valor"),
                                 QStringLiteral("Data Pagamento"), QStringLiteral("Valor Pago"), QStringLiteral("Total Pago")},
                                0, QStringLiteral("Ordenar Por..."));
    rdgrpExibe = adicionarOpcoes(QStringLiteral("Exibir Somente..."), QStringLiteral("rdgrpExibe"),
                                 {QStringLiteral("Todas"), QStringLiteral("Aberto"), QStringLiteral("Pago"), QStringLiteral("Parcial")}, 0);
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Selecione o Fornecedor desejado"),
                                              QStringLiteral("cmbedtCodigoFornecedor"), relatorios::Entidade::Fornecedor);
    // A supplier found moves on to the order.
    cmbedtCodigoFornecedor->focoEncontrado = rdgrpOrdem->button(0);
}

void TfrmRelatorioContaPagar::definirPeriodo(const QDate &inicial, const QDate &final_)
{
    dtedtDataInicial->setDate(inicial);
    dtedtDataFinal->setDate(final_);
}

// Setting the text from code isn't the same as leaving the edit, so the look-up is called here to
// bring the supplier's data in.
void TfrmRelatorioContaPagar::definirFornecedor(const QString &codigo)
{
    cmbedtCodigoFornecedor->codigo->setText(codigo);
    consultarCodigo(*cmbedtCodigoFornecedor);
}

void TfrmRelatorioContaPagar::imprimir()
{
    relatorios::Periodo periodo;
    // The period check is asked to be silent, unlike the purchases forms, and a failure ends the
    // print before the codes are looked at.
    if (!conferirPeriodo(relatorios::TipoPeriodo::Silencioso, &periodo) || !conferirCodigos())
        return;
    TfrmReportContaPagar relatorio(this);
    // The order of the numbers matters: order, status, then which date the period applies to. All
    // three are int, so a swap would still compile.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoFornecedor->codigo->text(),
                       rdgrpOrdem->checkedId(), rdgrpExibe->checkedId(), rdgrpFiltro->checkedId());
}

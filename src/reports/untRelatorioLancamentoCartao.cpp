/*
 * Sets up the filters of the card entries report: a period, a card operator read from the
 * database, the status to show, the sort order and the kind of value. Each show puts today in both
 * dates, and printing goes ahead only if the period check passes.
 */
#include "reports/untRelatorioLancamentoCartao.h"

#include "platform/widgets/DateEdit.h"
#include "reports/untReportLancamentoCartao.h"

#include <QButtonGroup>
#include <QComboBox>

TfrmRelatorioLancamentoCartao::TfrmRelatorioLancamentoCartao(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Lançamentos de Cartão"), parent)
{
    // The form's name as designed (its caption too).
    setObjectName(QStringLiteral("frmRelatorioLancamentoCartao"));
    setWindowTitle(QStringLiteral("frmRelatorioLancamentoCartao"));
    adicionarPeriodo();
    // The date fields belong to the base class; they are renamed after adicionarPeriodo, and a
    // lookup by object name has to use these names from then on.
    dtedtDataInicial->setObjectName(QStringLiteral("dttmpckrDataInicial"));
    dtedtDataFinal->setObjectName(QStringLiteral("dttmpckrDataFinal"));
    // The query brings both the name and the id of each operator, but imprimir sends the name
    // shown in the list, not ID_OPERADORA.
    cmbbxOperadora = adicionarLista(QStringLiteral("Selecione a operadora"), QStringLiteral("grpbxOperadora"),
                                    QStringLiteral("cmbbxOperadora"),
                                    {QStringLiteral("Select ID_OPERADORA, NOME_OPERADORA from OPERADORA order by NOME_OPERADORA"),
                                     QStringLiteral("NOME_OPERADORA"), QStringLiteral("ID_OPERADORA"), {}});
    cmbbxOperadora->setToolTip(QStringLiteral("Deixe em branco para exibir todas"));
    cmbbxExibir = adicionarEscolha(QStringLiteral("Exibir somente"), QStringLiteral("cmbbxExibir"),
                                   {QStringLiteral("BAIXADAS"), QStringLiteral("EM ABERTO"), QStringLiteral("TODAS")}, 2);
    rdgrpOrdem = adicionarOrdem({QStringLiteral("Data Vencimento"), QStringLiteral("Data Lançamento")}, 0,
                                QStringLiteral("Ordenar por..."));
    cmbbxExibirValor = adicionarEscolha(QStringLiteral("Exibir valores"), QStringLiteral("cmbbxExibirValor"),
                                        {QStringLiteral("BRUTO"), QStringLiteral("LIQUIDO")}, 1);
}

void TfrmRelatorioLancamentoCartao::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    // Dates typed before the form was hidden are replaced, so a form shown again starts with a
    // period of one day.
    dtedtDataInicial->setDate(QDate::currentDate());
    dtedtDataFinal->setDate(QDate::currentDate());
}

void TfrmRelatorioLancamentoCartao::imprimir()
{
    relatorios::Periodo periodo;
    // Only the yes or no of the check is used; the report is given the texts of the date fields,
    // not the contents of `periodo`.
    if (!conferirPeriodo(relatorios::TipoPeriodo::Silencioso, &periodo))
        return;
    TfrmReportLancamentoCartao relatorio(this);
    // The three lists go as their visible text, so captions such as "EM ABERTO" or "LIQUIDO" are
    // values the report receives, and rewording one in the constructor changes its input. The sort
    // order goes as its id in text.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbbxOperadora->currentText(),
                       cmbbxExibir->currentText(), QString::number(rdgrpOrdem->checkedId()),
                       cmbbxExibirValor->currentText());
}

/*
 * Collects the filters of the cash movement report and passes them to the report form. The
 * constructor adds a period, a grouping mark, an optional account code and a choice of credits,
 * debits or both. When printing, the account code is checked first and the dates go on as the text
 * typed.
 */
#include "reports/untRelatorioCaixa.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportCaixa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

TfrmRelatorioCaixa::TfrmRelatorioCaixa(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Movimento de Caixa"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioCaixa"));
    adicionarPeriodo();
    chckbxAgrupar = adicionarMarca(QStringLiteral("chckbxAgrupar"), QStringLiteral("Agrupar por Plano de Contas?"));
    cmbedtCodigoConta = &adicionarCodigo(QStringLiteral("Selecione o Plano de Contas (Opcional)"),
                                         QStringLiteral("cmbedtCodigoConta"), relatorios::Entidade::PlanoConta);
    // The mask shapes an account code as up to two digits, a point and up to three digits, such as
    // 12.345.
    cmbedtCodigoConta->codigo->setEditMask(QStringLiteral("99.999;1;_"));
    cmbedtCodigoConta->descricao->setObjectName(QStringLiteral("EdtNomeContaMaster"));
    rdgrpExibirCaixa = adicionarOpcoes(QStringLiteral("Exibir..."), QStringLiteral("rdgrpExibirCaixa"),
                                       {QStringLiteral("Todos"), QStringLiteral("Crédito"), QStringLiteral("Débito")}, 0);
}

void TfrmRelatorioCaixa::imprimir()
{
    // No period check here: a blank date is an invalid date for the report form.
    if (!conferirCodigos())
        return;
    TfrmReportCaixa relatorio(this);
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoConta->codigo->text(),
                       chckbxAgrupar->isChecked(), rdgrpExibirCaixa->checkedId());
}

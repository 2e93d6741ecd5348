/*
 * Takes an employee code, a month and a year and starts the time sheet with them. The months are
 * fixed in the constructor, while the years are rebuilt from the current date at each show, so the
 * form has to be shown before imprimir can find a year.
 */
#include "reports/untRelatorioFolhaPonto.h"

#include "platform/widgets/SearchEdit.h"
#include "reports/untReportFolhaPontoIndividual.h"

#include <QComboBox>

TfrmRelatorioFolhaPonto::TfrmRelatorioFolhaPonto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Impressão de Folha de Ponto"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioFolhaPonto"));
    cmbedtCodigo = &adicionarCodigo(QStringLiteral("Informe o Funcionário (deixe em branco para imprimir todos)"),
                                    QStringLiteral("cmbedtCodigo"), relatorios::Entidade::Funcionario);
    cmbbxMes = adicionarListaFixa(QStringLiteral("Ínforme a competência"), QStringLiteral("cmbbxMes"),
                                {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                 QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                                 QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                                 QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    cmbbxAno = adicionarListaFixa(QString(), QStringLiteral("cmbbxAno"), {});
    setMinimumWidth(440);
}

QStringList TfrmRelatorioFolhaPonto::anos(const QDate &hoje)
{
    QStringList itens;
    // Both ends are included, which makes 46 items: for 2024 the list runs from 2019 to 2064, with
    // 2024 at index 5.
    for (int ano = hoje.year() - 5; ano <= hoje.year() + 40; ++ano)
        itens << QString::number(ano);
    return itens;
}

void TfrmRelatorioFolhaPonto::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    // Without the clear, a second show would append the same years again.
    cmbbxAno->clear();
    cmbbxAno->addItems(anos(QDate::currentDate()));
    // Tied to the five earlier years that anos() starts with: if that offset changes, this index
    // must change too.
    cmbbxAno->setCurrentIndex(5); // this year
}

void TfrmRelatorioFolhaPonto::imprimir()
{
    // A blank month or year ends the call without a word; the employee code is not tested, because
    // blank asks for all of them.
    if (cmbbxMes->currentText().isEmpty() || cmbbxAno->currentText().isEmpty())
        return;
    TfrmReportFolhaPontoIndividual relatorio(this);
    // The month goes as its name, not as a number.
    relatorio.Imprimir(cmbedtCodigo->codigo->text().trimmed(), cmbbxMes->currentText(), cmbbxAno->currentText());
}

/*
 * Asks for the filters of purchases by supplier, either over a period or as monthly quantities of
 * one year. The report type decides which of the two date boxes is enabled, and showEvent and
 * tipoMudou keep that in step. Printing demands a supplier, checks the period for the first type
 * alone, and sends both the dates and the year along with the type.
 */
#include "reports/untRelatorioCompraPorFornecedor.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportCompraPorFornecedor.h"
#include "util/untBiblioteca.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using relatorios::Entidade;

TfrmRelatorioCompraPorFornecedor::TfrmRelatorioCompraPorFornecedor(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Compras por Fornecedor"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioCompraPorFornecedor"));
    rdgrpTipo = adicionarOpcoes(QStringLiteral("Tipo de Relatório"), QStringLiteral("rdgrpTipo"),
                                {QStringLiteral("Por Período"), QStringLiteral("Quantidade por Mês (Anual)")}, 0);
    adicionarPeriodo();
    // The box around the dates is made by adicionarPeriodo, so it is reached through the parent of
    // the date edit. This has to come after that call, since the edit doesn't exist before it.
    grpbxPeriodo = qobject_cast<QGroupBox *>(dtedtDataInicial->parentWidget());
    grpbxAno = new QGroupBox(QStringLiteral("Ano desejado"), this);
    grpbxAno->setObjectName(QStringLiteral("grpbxAno"));
    rxspnedtAno = new QSpinBox(grpbxAno);
    rxspnedtAno->setObjectName(QStringLiteral("rxspnedtAno"));
    // QSpinBox holds any value set later within these limits, so the year sent to the report is
    // always from 2000 to 2900.
    rxspnedtAno->setRange(2000, 2900);
    (new QVBoxLayout(grpbxAno))->addWidget(rxspnedtAno);
    adicionar(grpbxAno);
    cmbedtCodigoFornecedor = &adicionarCodigo(QStringLiteral("Selecione o Fornecedor desejado"),
                                              QStringLiteral("cmbedtCodigoFornecedor"), Entidade::Fornecedor);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Selecione o Grupo desejado (Opcional)"),
                                         QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo,
                                         QStringLiteral("Grupo não encontrado! Informe corretamente."));
    rdgrpExibir = adicionarOpcoes(QStringLiteral("Exibir..."), QStringLiteral("rdgrpExibir"),
                                  {QStringLiteral("Entradas"), QStringLiteral("Saídas")}, 0);
    rdgrpTipoLancamento = adicionarOpcoes(QStringLiteral("Tipo de Lançamento"), QStringLiteral("rdgrpTipoLancamento"),
                                          {QStringLiteral("Tudo"), QStringLiteral("NF"), QStringLiteral("NB")}, 0);
    btbtnImprimir->setText(QStringLiteral("     Imprimir"));
    for (QButtonGroup *grupo : {rdgrpTipo, rdgrpExibir})
        connect(grupo, &QButtonGroup::idClicked, this, [this] { tipoMudou(); });
}

void TfrmRelatorioCompraPorFornecedor::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Going on would reset the year and the boxes under the user's hands.
    if (event->spontaneous())
        return;
    grpbxPeriodo->setEnabled(true);
    grpbxAno->setEnabled(false);
    rxspnedtAno->setValue(QDate::currentDate().year());
}

void TfrmRelatorioCompraPorFornecedor::tipoMudou()
{
    // Option 1 is the yearly report. Boxes are switched before the focus moves because Qt ignores
    // setFocus on a disabled widget.
    const bool anual = rdgrpTipo->checkedId() == 1;
    grpbxPeriodo->setEnabled(!anual);
    grpbxAno->setEnabled(anual);
    if (anual)
        rxspnedtAno->setFocus();
    else
        dtedtDataInicial->setFocus();
}

void TfrmRelatorioCompraPorFornecedor::imprimir()
{
    if (AllTrim(cmbedtCodigoFornecedor->codigo->text()).isEmpty()) {
        qel::msg::warning(QStringLiteral("Informe o fornecedor corretamente! Tecle <ENTER>."), this);
        return;
    }
    // Anything but option 1 counts as the period report, including the -1 that a group gives with
    // nothing checked.
    const int tipo = rdgrpTipo->checkedId() == 1 ? 1 : 0;
    relatorios::Periodo periodo;
    // The yearly report skips this check, so its dates may be blank; the report form gets them all
    // the same.
    if (tipo == 0 && !conferirPeriodo(relatorios::TipoPeriodo::ComMensagem, &periodo))
        return;
    TfrmReportCompraPorFornecedor relatorio(this);
    relatorio.Imprimir(QString::number(tipo), dtedtDataInicial->text(), dtedtDataFinal->text(),
                       cmbedtCodigoFornecedor->codigo->text(), cmbedtCodigoFornecedor->descricao->text(),
                       cmbedtCodigoGrupo->codigo->text(), QString::number(rxspnedtAno->value()),
                       rdgrpTipoLancamento->checkedId(), rdgrpExibir->checkedId());
}

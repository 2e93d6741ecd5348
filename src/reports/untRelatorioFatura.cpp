/*
 * Builds the parameter form for the invoice report and passes the chosen values on to the report.
 * The constructor puts a period, an optional customer and two option groups on the form. When
 * printing, the period is checked first, then the codes, and the report object is created only if
 * both pass.
 */
#include "reports/untRelatorioFatura.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportFatura.h"

#include <QAbstractButton>
#include <QButtonGroup>

TfrmRelatorioFatura::TfrmRelatorioFatura(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Fatura"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioFatura"));
    adicionarPeriodo();
    cmbedtCodigoCliente = &adicionarCodigo(QStringLiteral("Selecione o Cliente (Opcional)"),
                                           QStringLiteral("cmbedtCodigoCliente"), relatorios::Entidade::Cliente);
    cmbedtCodigoCliente->enterPesquisa = true;
    rdgrpExibir = adicionarOpcoes(QStringLiteral("Exibir..."), QStringLiteral("rdgrpExibir"),
                                  {QStringLiteral("Todas"), QStringLiteral("Baixada"), QStringLiteral("Em aberto")}, 0);
    rdgrpFiltrarPor = adicionarOpcoes(QStringLiteral("Filtrar por..."), QStringLiteral("rdgrpFiltrarPor"),
                                      {QStringLiteral("Vencimento"), QStringLiteral("Lançamento"), QStringLiteral("Pagamento")}, 0);
}

void TfrmRelatorioFatura::imprimir()
{
    relatorios::Periodo periodo;
    if (!conferirPeriodo(relatorios::TipoPeriodo::Silencioso, &periodo)) {
        // Only a failure with an empty message moves the focus; one that carries a message leaves
        // it where it is.
        if (periodo.mensagem.isEmpty())
            dtedtDataInicial->setFocus(); // an empty date: back to the start, without a word
        return;
    }
    if (!conferirCodigos())
        return;
    TfrmReportFatura relatorio(this);
    // Each option goes out twice, as caption and as group id, so rewording a caption in the
    // constructor changes the text the report receives while the id stays. An option must be
    // checked in both groups, since the checked button is read directly.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoCliente->codigo->text(),
                       rdgrpFiltrarPor->checkedButton()->text(), rdgrpExibir->checkedButton()->text(),
                       rdgrpFiltrarPor->checkedId(), rdgrpExibir->checkedId());
}

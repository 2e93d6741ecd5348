/*
 * Collects a period, product and group codes, a sort order and an item type for the stock
 * inventory. A check box is wired to the initial date, so toggling it rewrites that field at once.
 * Printing checks the codes, settles the sort order and sends the field texts to the report.
 */
#include "reports/untRelatorioInventarioEstoqueProduto.h"

#include "platform/widgets/DateEdit.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untReportInventarioEstoqueProduto.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

using relatorios::Entidade;

TfrmRelatorioInventarioEstoqueProduto::TfrmRelatorioInventarioEstoqueProduto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Inventário de Estoque de Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioInventarioEstoqueProduto"));
    adicionarPeriodo();
    chckbxDesdeInicio = adicionarMarca(QStringLiteral("chckbxDesdeInicio"), QStringLiteral("Desde o início?"));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo);
    rdgrpOrdem = adicionarOpcoes(QStringLiteral("Ordem..."), QStringLiteral("rdgrpOrdem"),
                                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Grupo"), QStringLiteral("Entradas"),
                                  QStringLiteral("Saídas")},
                                 0);
    edtTipo = adicionarTipoItem();
    // By key or mouse: checked is "since 01/01/2000", cleared an empty initial date.
    connect(chckbxDesdeInicio, &QCheckBox::toggled, this, [this](bool marcado) {
        // Either way the date that was in the field is lost: checking overwrites it, and clearing
        // sets a null date instead of bringing the earlier one back.
        if (marcado)
            dtedtDataInicial->setDate(QDate(2000, 1, 1));
        else
            dtedtDataInicial->setDate(QDate());
    });
}

void TfrmRelatorioInventarioEstoqueProduto::imprimir()
{
    // No period check: a blank date is refused as a date that is none.
    if (!conferirCodigos())
        return;
    // Qt's checkedId() is -1 when nothing is checked; the maximum turns that into 0, so the button
    // lookup below asks for id 0 and not for an id that belongs to no button.
    const int ordem = std::max(0, rdgrpOrdem->checkedId());
    TfrmReportInventarioEstoqueProduto relatorio(this);
    // The order goes as id and caption together, both taken from the same `ordem`, so they cannot
    // disagree.
    relatorio.Imprimir(dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoProduto->codigo->text(),
                       cmbedtCodigoGrupo->codigo->text(), ordem, rdgrpOrdem->button(ordem)->text(), edtTipo->text());
}

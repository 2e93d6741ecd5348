/*
 * Builds the filter form of the product stock balance and prints one of two lists from it. The
 * constructor adds the code look-ups, option groups and check boxes through helpers of the base
 * form. Both imprimir and abaixoMinimo stop when conferirCodigos refuses a code, then pass the
 * texts and option numbers to a report form that lives for that one call.
 */
#include "reports/untRelatorioBalancoProduto.h"

#include "platform/widgets/SearchEdit.h"
#include "reports/untReportBalancoProduto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>

using relatorios::Entidade;

TfrmRelatorioBalancoProduto::TfrmRelatorioBalancoProduto(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Balanço de Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioBalancoProduto"));
    cmbedtCodigoProduto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    cmbedtCodigoGrupo = &adicionarCodigo(QStringLiteral("Grupo :"), QStringLiteral("cmbedtCodigoGrupo"), Entidade::Grupo);
    // The report receives the number of the checked option, not its caption, so the order of this
    // list must agree with how the report form reads it. The same holds for rdgrpAgrupar.
    rdgrpOrdem = adicionarOpcoes(QStringLiteral("Ordem..."), QStringLiteral("rdgrpOrdem"),
                                 {QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Locação"),
                                  QStringLiteral("Descrição do Produto"), QStringLiteral("Grupo"), QStringLiteral("Estoque")},
                                 0, 3);
    rdgrpAgrupar = adicionarOpcoes(QStringLiteral("Agrupar por..."), QStringLiteral("rdgrpAgrupar"),
                                   {QStringLiteral("Não agrupar"), QStringLiteral("Grupo")}, 0);
    chckbxDetalhado = adicionarMarca(QStringLiteral("chckbxDetalhado"),
                                     QStringLiteral("Relatório detalhado com entradas e saídas?"));
    chckbxEstoquePositivo = adicionarMarca(QStringLiteral("chckbxEstoquePositivo"),
                                           QStringLiteral("Exibir apenas Estoque positivo ?"));
    BitBtn1 = adicionarBotao(QStringLiteral("BitBtn1"), QStringLiteral("Abaixo do Mínimo"), [this] { abaixoMinimo(); });
    // Qt sends clicked for a user's click but not for setChecked, so the focus moves on after a
    // change by hand alone.
    connect(chckbxDetalhado, &QCheckBox::clicked, this, [this] { btbtnImprimir->setFocus(); });
}

void TfrmRelatorioBalancoProduto::imprimir()
{
    if (!conferirCodigos())
        return;
    TfrmReportBalancoProduto relatorio(this);
    relatorio.ImprimirBalanco(cmbedtCodigoProduto->codigo->text(), cmbedtCodigoGrupo->codigo->text(),
                              rdgrpOrdem->checkedId(), rdgrpAgrupar->checkedId(), chckbxDetalhado->isChecked(),
                              chckbxEstoquePositivo->isChecked());
}

// Shares the codes, order and grouping with imprimir; the two check boxes have no effect on this
// list.
void TfrmRelatorioBalancoProduto::abaixoMinimo()
{
    if (!conferirCodigos())
        return;
    TfrmReportBalancoProduto relatorio(this);
    relatorio.ImprimirAbaixoMinimo(cmbedtCodigoProduto->codigo->text(), cmbedtCodigoGrupo->codigo->text(),
                                   rdgrpOrdem->checkedId(), rdgrpAgrupar->checkedId());
}

#include "reports/untRelatorioTabelaPreco.h"

#include "reports/untReportTabelaPreco.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

TfrmRelatorioTabelaPreco::TfrmRelatorioTabelaPreco(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Tabela de Preço dos Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioTabelaPreco"));
    m_ordem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Descrição")}, 1);
    chckbxAgrupar = adicionarMarca(QStringLiteral("chckbxAgrupar"), QStringLiteral("Deseja agrupar pelo Grupo de Produto ?"));
    cmbbxTipoProduto =
        adicionarLista(QStringLiteral("Selecione o Grupo Desejado (deixe em branco para imprimir todos)"),
                       QStringLiteral("grpbxTipoProduto"), QStringLiteral("cmbbxTipoProduto"),
                       {QStringLiteral("select COD_GRUPO, DESCRICAO from GRUPO order by DESCRICAO"),
                        QStringLiteral("DESCRICAO"), QStringLiteral("COD_GRUPO"), {}});
    grpbxTipoProduto = static_cast<QGroupBox *>(cmbbxTipoProduto->parentWidget());
    habilitarCom(chckbxAgrupar, grpbxTipoProduto);
    rdgrpOrdem = static_cast<QGroupBox *>(m_ordem->button(0)->parentWidget());
    rdbtnCodigo = static_cast<QRadioButton *>(m_ordem->button(0));
    rdbtnDescricao = static_cast<QRadioButton *>(m_ordem->button(1));
    setMinimumWidth(440);
}

int TfrmRelatorioTabelaPreco::ordem() const
{
    return m_ordem->checkedId() == 0 ? 0 : 1;
}

void TfrmRelatorioTabelaPreco::imprimir()
{
    // No period here: the price table prints whatever is chosen.
    TfrmReportTabelaPreco relatorio(this);
    relatorio.Imprimir(ordem(), chckbxAgrupar->isChecked() ? 1 : 0, cmbbxTipoProduto->currentText());
}

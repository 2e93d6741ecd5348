#include "reports/untRelatorioTabelaPreco.h"

#include "data/untDados.h"
#include "reports/untReportTabelaPreco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmRelatorioTabelaPreco::TfrmRelatorioTabelaPreco(QWidget *parent)
    : relatorios::TfrmRelatorioBase(QStringLiteral("Relatório de Tabela de Preço dos Produtos"), parent)
{
    setObjectName(QStringLiteral("frmRelatorioTabelaPreco"));

    rdgrpOrdem = new QGroupBox(QStringLiteral("Desejar ordernar por..."), this);
    rdgrpOrdem->setObjectName(QStringLiteral("rdgrpOrdem"));
    rdbtnCodigo = new QRadioButton(QStringLiteral("Código"), rdgrpOrdem);
    rdbtnDescricao = new QRadioButton(QStringLiteral("Descrição"), rdgrpOrdem);
    rdbtnDescricao->setChecked(true);
    auto *ordem = new QHBoxLayout(rdgrpOrdem);
    ordem->addWidget(rdbtnCodigo);
    ordem->addWidget(rdbtnDescricao);

    chckbxAgrupar = new QCheckBox(QStringLiteral("Deseja agrupar pelo Grupo de Produto ?"), this);
    chckbxAgrupar->setObjectName(QStringLiteral("chckbxAgrupar"));

    grpbxTipoProduto = new QGroupBox(QStringLiteral("Selecione o Grupo Desejado (deixe em branco para imprimir todos)"), this);
    grpbxTipoProduto->setObjectName(QStringLiteral("grpbxTipoProduto"));
    cmbbxTipoProduto = new QComboBox(grpbxTipoProduto);
    cmbbxTipoProduto->setObjectName(QStringLiteral("cmbbxTipoProduto"));
    auto *grupo = new QVBoxLayout(grpbxTipoProduto);
    grupo->addWidget(cmbbxTipoProduto);

    adicionar(rdgrpOrdem);
    adicionar(chckbxAgrupar);
    adicionar(grpbxTipoProduto);
    setMinimumWidth(440);
    connect(chckbxAgrupar, &QCheckBox::toggled, grpbxTipoProduto, &QGroupBox::setEnabled);
}

int TfrmRelatorioTabelaPreco::ordem() const
{
    return rdbtnCodigo->isChecked() ? 0 : 1;
}

void TfrmRelatorioTabelaPreco::showEvent(QShowEvent *event)
{
    relatorios::TfrmRelatorioBase::showEvent(event);
    grpbxTipoProduto->setEnabled(chckbxAgrupar->isChecked());
    cmbbxTipoProduto->clear();
    cmbbxTipoProduto->addItem(QString());
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select DESCRICAO from GRUPO order by DESCRICAO"));
    auxiliar.open();
    for (auxiliar.first(); !auxiliar.eof(); auxiliar.next())
        cmbbxTipoProduto->addItem(auxiliar.fieldByName(QStringLiteral("DESCRICAO")).asString());
    auxiliar.close();
    cmbbxTipoProduto->setCurrentIndex(0);
}

void TfrmRelatorioTabelaPreco::imprimir()
{
    // No period here: the price table prints whatever is chosen.
    TfrmReportTabelaPreco relatorio(this);
    relatorio.Imprimir(ordem(), chckbxAgrupar->isChecked() ? 1 : 0, cmbbxTipoProduto->currentText());
}

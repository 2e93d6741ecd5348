#include "reports/untRelatorioTabelaPreco.h"

#include "data/untDados.h"
#include "reports/untReportTabelaPreco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmRelatorioTabelaPreco::TfrmRelatorioTabelaPreco(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmRelatorioTabelaPreco"));
    setWindowTitle(QStringLiteral("Relatório de Tabela de Preço dos Produtos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setEscapeAction(qel::QelForm::EscapeAction::Close);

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

    btbtnImprimir = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), this);
    btbtnImprimir->setObjectName(QStringLiteral("btbtnImprimir"));
    btbtnFechar = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("&Fechar"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btbtnImprimir);
    botoes->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rdgrpOrdem);
    layout->addWidget(chckbxAgrupar);
    layout->addWidget(grpbxTipoProduto);
    layout->addLayout(botoes);
    setMinimumWidth(440);

    connect(chckbxAgrupar, &QCheckBox::toggled, grpbxTipoProduto, &QGroupBox::setEnabled);
    connect(btbtnImprimir, &QPushButton::clicked, this, &TfrmRelatorioTabelaPreco::btbtnImprimirClick);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::close);
}

int TfrmRelatorioTabelaPreco::ordem() const
{
    return rdbtnCodigo->isChecked() ? 0 : 1;
}

void TfrmRelatorioTabelaPreco::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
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

void TfrmRelatorioTabelaPreco::btbtnImprimirClick()
{
    TfrmReportTabelaPreco relatorio(this);
    relatorio.Imprimir(ordem(), chckbxAgrupar->isChecked() ? 1 : 0, cmbbxTipoProduto->currentText());
}

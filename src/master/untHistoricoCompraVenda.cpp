#include "master/untHistoricoCompraVenda.h"

#include "data/untDados.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/Entidades.h"
#include "kit/search/GradePesquisa.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/QelApplication.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmHistoricoCompraVenda::TfrmHistoricoCompraVenda(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmHistoricoCompraVenda"));
    setWindowTitle(QStringLiteral("Histórico de Compras/Vendas"));
    setEscapeAction(EscapeAction::Close);

    auto *grupoDados = new QGroupBox(QStringLiteral("Compras/Vendas"), this);
    grupoDados->setObjectName(QStringLiteral("grpbxDados"));
    dbgrdDados = new qel::DataGrid(grupoDados);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    m_documentos = new search::GradePesquisa(
        dbgrdDados,
        {{QStringLiteral("ID_CONTROLE"), QStringLiteral("Nº Venda/OS"), 80},
         {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50},
         {QStringLiteral("DATA_VENDA"), QStringLiteral("Data"), 90},
         {QStringLiteral("STATUS"), QStringLiteral("Status"), 100},
         {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 80, QStringLiteral("#,0.00")},
         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90, QStringLiteral("#,0.00")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Forma de Pagamento"), 150}},
        this);
    (new QVBoxLayout(grupoDados))->addWidget(dbgrdDados);

    auto *grupoItens = new QGroupBox(QStringLiteral("Relação de Itens"), this);
    grupoItens->setObjectName(QStringLiteral("grpbxItens"));
    dbgrdItens = new qel::DataGrid(grupoItens);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    m_itens = new search::DetalhePorChave(
        {QStringLiteral("ID_CONTROLE"), QStringLiteral("TIPO")},
        {{QStringLiteral("ID_PRODUTO"), QStringLiteral("Código"), 140},
         {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 315},
         {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), 80, QStringLiteral("#,0.000")},
         {QStringLiteral("PRECO_UNITARIO"), QStringLiteral("Valor Unit."), 90, QStringLiteral("#,0.00")},
         {QStringLiteral("TOTAL_ITEM"), QStringLiteral("Total"), 90, QStringLiteral("#,0.00")}},
        this);
    dbgrdItens->setModel(m_itens);
    m_itens->aplicarLarguras(dbgrdItens);
    (new QVBoxLayout(grupoItens))->addWidget(dbgrdItens);

    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    btbtnFechar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupoDados, 3);
    layout->addWidget(grupoItens, 2);
    layout->addLayout(botoes);
    resize(790, 560);

    connect(m_documentos, &search::GradePesquisa::linhaMudou, this, qel::guarded([this] { mostrarItens(); }));
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { dbgrdDadosDblClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmHistoricoCompraVenda::~TfrmHistoricoCompraVenda()
{
    // The grids go before the lists they show.
    delete m_documentos;
    dbgrdItens->setModel(nullptr);
}

void TfrmHistoricoCompraVenda::MostraHistorico(const QString &tipo, const QString &codigo)
{
    m_tipo = tipo;
    m_codigo = codigo;
    m_itens->limpar();
    m_documentos->limpar();
    if (tipo != QLatin1String("C"))
        return;
    // The procedures take an INTEGER: a code that cannot be one names nobody.
    const QVariant cliente = search::valorInteiro(codigo);
    if (!cliente.isValid())
        return;
    const QVariantHash parametros{{QStringLiteral("COD_CLI"), cliente}};
    m_documentos->carregar(Dados->Conexao, QStringLiteral("Select * from HISTORICO_VENDA(:COD_CLI) ORDER BY DATA_VENDA DESC"),
                           parametros);
    if (m_documentos->quantidade() == 0)
        return;
    m_itens->carregar(Dados->Conexao, QStringLiteral("Select * from HISTORICO_ITEM_VENDA(:COD_CLI)"), parametros);
    mostrarItens();
}

void TfrmHistoricoCompraVenda::mostrarItens()
{
    m_itens->mostrar({m_documentos->valor(QStringLiteral("ID_CONTROLE")), m_documentos->valor(QStringLiteral("TIPO"))});
}

void TfrmHistoricoCompraVenda::dbgrdDadosDblClick()
{
    if (m_tipo != QLatin1String("C") || m_documentos->quantidade() == 0)
        return;
    const qint64 numero = m_documentos->valor(QStringLiteral("ID_CONTROLE")).toLongLong();
    // The procedure gives the type without trailing blanks.
    if (m_documentos->valor(QStringLiteral("TIPO")).toString() == QLatin1String("OS"))
        vendas::AbrirOrdemServico(this, numero);
    else
        vendas::AbrirVenda(this, numero);
    MostraHistorico(m_tipo, m_codigo);
}

#include "sales/untPesquisaAvancadaOrcamento.h"

#include "common/cadastro/CampoPesquisa.h"
#include "common/search/GradePesquisa.h"
#include "common/search/PeriodoPesquisa.h"
#include "common/search/SearchLayout.h"
#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/PesquisaVendaRules.h"

#include <QButtonGroup>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The first seven columns are the ones "Pesquisar" searches in.
constexpr int kColunasPesquisar = 7;
// The column's width: product codes of 27 characters, zero-filled ones included.
constexpr int kTamanhoCodigoProduto = 27;

QList<search::ColunaGrade> colunasVendas()
{
    return {
        {QStringLiteral("ID_CONTROLE"), QStringLiteral("Nº Orç."), 60},
        {QStringLiteral("DATA"), QStringLiteral("Data Emissão"), 85},
        {QStringLiteral("HORA"), QStringLiteral("Hora"), 65},
        {QStringLiteral("STATUS"), QStringLiteral("Status"), 95},
        {QStringLiteral("DATA_FINALIZADO"), QStringLiteral("Finalizado"), 130},
        {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 260},
        {QStringLiteral("NOME"), QStringLiteral("Vendedor"), 120},
        {QStringLiteral("TOTAL_VENDA"), QStringLiteral("Valor Total"), 95, QStringLiteral("R$ #,0.00")},
    };
}

QList<search::ColunaGrade> colunasItens()
{
    return {
        {QStringLiteral("ID_PRODUTO"), QStringLiteral("Cód. Prod."), 100},
        {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 100},
        {QStringLiteral("DESCRICAO_PROD"), QStringLiteral("Descrição do Produto"), 280},
        {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Val. Unitário"), 85},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
        {QStringLiteral("DESCONTO_UNITARIO"), QStringLiteral("Desconto"), 75, QStringLiteral("#,0.00")},
        {QStringLiteral("ACRESCIMO_UNITARIO"), QStringLiteral("Acréscimo"), 75},
        {QStringLiteral("TOTAL_UNITARIO"), QStringLiteral("Total Unitário"), 90},
    };
}

// Leaving a box for another control, as the old OnExit: not a message box or
// a menu taking the focus for a moment.
bool saiuDoControle(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace

namespace vendas {

qint64 PesquisarVendaAvancada(QWidget *parent)
{
    qint64 numero = 0;
    qel::runModal<TfrmPesquisaAvancadaOrcamento>(parent, [](TfrmPesquisaAvancadaOrcamento &) {},
                                                 [&numero](TfrmPesquisaAvancadaOrcamento &f, int) {
                                                     numero = f.NumeroVenda.toLongLong();
                                                 });
    return numero;
}

} // namespace vendas

TfrmPesquisaAvancadaOrcamento::TfrmPesquisaAvancadaOrcamento(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmPesquisaAvancadaOrcamento"));
    setWindowTitle(QStringLiteral("Pesquisa Avançada de Orçamentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons

    // ---- period, product and status
    auto *periodo = new QGroupBox(QStringLiteral("Período desejado"), this);
    periodo->setObjectName(QStringLiteral("grpbxPeriodo"));
    dtedtDataInicial = new qel::DateEdit(periodo);
    dtedtDataInicial->setObjectName(QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = new qel::DateEdit(periodo);
    dtedtDataFinal->setObjectName(QStringLiteral("dtedtDataFinal"));
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    linhaPeriodo->addWidget(dtedtDataInicial);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("até"), periodo));
    linhaPeriodo->addWidget(dtedtDataFinal);

    auto *produto = new QGroupBox(QStringLiteral("Selecione o Produto desejado"), this);
    produto->setObjectName(QStringLiteral("grpbxProduto"));
    m_produto = new cadastro::CampoPesquisa(search::Entidade::Produto, QStringLiteral("cmbedtCodigoProduto"),
                                            QStringLiteral("edtDescricaoProduto"), produto);
    // The search lists every product, inactive ones too; leaving the code
    // clears the name, looks the code up and then always searches again.
    m_produto->perfil.where.clear();
    m_produto->consultarAoSair = false;
    m_produto->limparAoSair = true;
    m_produto->gravarChave = true;
    cmbedtCodigoProduto = m_produto->codigo;
    cmbedtCodigoProduto->setMaxLength(kTamanhoCodigoProduto);
    edtDescricaoProduto = m_produto->descricao;
    auto *gradeProduto = new QGridLayout(produto);
    auto *rotuloCodigo = new QLabel(QStringLiteral("Código"), produto);
    rotuloCodigo->setBuddy(cmbedtCodigoProduto);
    gradeProduto->addWidget(rotuloCodigo, 0, 0);
    gradeProduto->addWidget(new QLabel(QStringLiteral("Descrição"), produto), 0, 1);
    gradeProduto->addWidget(m_produto, 1, 0, 1, 2);
    gradeProduto->setColumnMinimumWidth(0, 136);
    gradeProduto->setColumnStretch(1, 1);
    connect(cmbedtCodigoProduto, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        const int cursor = cmbedtCodigoProduto->cursorPosition();
        cmbedtCodigoProduto->setText(maiusculo);
        cmbedtCodigoProduto->setCursorPosition(cursor);
    });

    rdgrpStatus = new QGroupBox(QStringLiteral("Status"), this);
    rdgrpStatus->setObjectName(QStringLiteral("rdgrpStatus"));
    m_status = new QButtonGroup(rdgrpStatus);
    auto *gradeStatus = new QGridLayout(rdgrpStatus);
    const QStringList &itens = vendas::itensStatusPesquisaVenda();
    for (int i = 0; i < itens.size(); ++i) {
        auto *opcao = new QRadioButton(itens.at(i), rdgrpStatus);
        opcao->setObjectName(QStringLiteral("rdgrpStatus%1").arg(i));
        m_status->addButton(opcao, i);
        gradeStatus->addWidget(opcao, i / 2, i % 2); // two columns
    }

    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(produto, 1);
    topo->addWidget(rdgrpStatus);

    // ---- the sales
    auto *encontrados = new QGroupBox(QStringLiteral("Orçamentos encontrados na Pesquisa"), this);
    encontrados->setObjectName(QStringLiteral("grpbxDados"));
    dbgrdDados = new qel::DataGrid(encontrados);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    m_vendas = new search::GradePesquisa(dbgrdDados, colunasVendas(), this);
    (new QVBoxLayout(encontrados))->addWidget(dbgrdDados);

    auto *pesquisarPor = new QGroupBox(QStringLiteral("&Pesquisar por"), this);
    pesquisarPor->setObjectName(QStringLiteral("grpbxPesquisa"));
    edtTextoPesquisa = new qel::UpperCaseEdit(pesquisarPor);
    edtTextoPesquisa->setObjectName(QStringLiteral("edtTextoPesquisa"));
    edtTextoPesquisa->setMaxLength(50);
    btbtnPesquisar = new qel::GlyphButton(QStringLiteral("Pesquisa&r"), QStringLiteral("edit-find"), pesquisarPor);
    btbtnPesquisar->setObjectName(QStringLiteral("btbtnPesquisar"));
    auto *linhaPesquisa = new QHBoxLayout(pesquisarPor);
    linhaPesquisa->addWidget(edtTextoPesquisa, 1);
    linhaPesquisa->addWidget(btbtnPesquisar);
    m_vendas->ligarPesquisa(edtTextoPesquisa);

    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    btbtnSelecionar = new qel::GlyphButton(QStringLiteral("Selecionar"), QStringLiteral("dialog-ok"), this);
    btbtnSelecionar->setObjectName(QStringLiteral("btbtnSelecionar"));
    for (QPushButton *b : {btbtnPesquisar, btbtnFechar, btbtnSelecionar})
        b->setAutoDefault(false);
    auto *meio = new QHBoxLayout;
    meio->addWidget(pesquisarPor, 1);
    meio->addWidget(btbtnFechar);
    meio->addWidget(btbtnSelecionar);

    // ---- the lines of the sale under the cursor
    auto *itensGrupo = new QGroupBox(QStringLiteral("Itens do Orçamento encontrado"), this);
    itensGrupo->setObjectName(QStringLiteral("grpbxItens"));
    dbgrdItens = new qel::DataGrid(itensGrupo);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    m_itens = new search::DetalhePorChave({QStringLiteral("ID_CONTROLE")}, colunasItens(), this);
    dbgrdItens->setModel(m_itens);
    m_itens->aplicarLarguras(dbgrdItens);
    // While a product is given, its lines are blue and the others black.
    dbgrdItens->setRowStyler([this](int linha) {
        qel::RowStyle estilo;
        const QString codigo = cmbedtCodigoProduto->text().trimmed();
        if (!codigo.isEmpty())
            estilo.foreground = m_itens->valor(linha, QStringLiteral("ID_PRODUTO")).toString() == codigo
                ? QColor(Qt::blue)
                : QColor(Qt::black);
        return estilo;
    });
    (new QVBoxLayout(itensGrupo))->addWidget(dbgrdItens);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(encontrados, 3);
    layout->addLayout(meio);
    layout->addWidget(itensGrupo, 2);
    resize(980, 640);

    connect(m_status, &QButtonGroup::idClicked, this, [this] { Pesquisar(); });
    connect(m_vendas, &search::GradePesquisa::linhaMudou, this, [this] { mostrarItens(); });
    connect(dbgrdDados, &qel::DataGrid::enterPressed, this, [this] { btbtnSelecionarClick(); });
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, [this] { btbtnSelecionarClick(); });
    connect(btbtnSelecionar, &QPushButton::clicked, this, &TfrmPesquisaAvancadaOrcamento::btbtnSelecionarClick);
    connect(btbtnPesquisar, &QPushButton::clicked, this, &TfrmPesquisaAvancadaOrcamento::btbtnPesquisarClick);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPesquisaAvancadaOrcamento::~TfrmPesquisaAvancadaOrcamento()
{
    // The grids go before the lists they show.
    delete m_vendas;
    dbgrdItens->setModel(nullptr);
}

int TfrmPesquisaAvancadaOrcamento::statusSelecionado() const
{
    return qMax(0, m_status->checkedId());
}

void TfrmPesquisaAvancadaOrcamento::selecionarStatus(int indice)
{
    if (QAbstractButton *opcao = m_status->button(indice))
        opcao->setChecked(true);
}

void TfrmPesquisaAvancadaOrcamento::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    NumeroVenda.clear();
    const vendas::PeriodoPesquisaVenda lembrado = vendas::periodoInicialPesquisaVenda(
        search::lerPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrcamento)), QDate::currentDate());
    dtedtDataInicial->setDate(lembrado.inicial);
    dtedtDataFinal->setDate(lembrado.final_);
    selecionarStatus(lembrado.status);
    Pesquisar();
}

bool TfrmPesquisaAvancadaOrcamento::canClose()
{
    QString erro;
    const QString arquivo = ArquivoPrograma(QLatin1String(search::kBrowserLayoutFile));
    if (!search::gravarPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrcamento), dtedtDataInicial->text(),
                                       dtedtDataFinal->text(), statusSelecionado(), &erro))
        qel::msg::warning(QStringLiteral("Não foi possível gravar a última pesquisa em %1: %2.")
                              .arg(QDir::toNativeSeparators(arquivo), erro),
                          this);
    return true;
}

void TfrmPesquisaAvancadaOrcamento::Pesquisar()
{
    pesquisar(false);
}

void TfrmPesquisaAvancadaOrcamento::pesquisar(bool focoNoProduto)
{
    const vendas::ConsultaPesquisaVenda consulta = vendas::montarPesquisaVenda(
        {dtedtDataInicial->text(), dtedtDataFinal->text(), statusSelecionado(), cmbedtCodigoProduto->text()});
    // A date that is no date was refused when it was left; nothing is read with it.
    if (!consulta.valida)
        return;
    m_itens->limpar();
    m_vendas->limpar();
    m_vendas->carregar(Dados->Conexao, consulta.sqlVendas, consulta.parametros);
    if (m_vendas->quantidade() == 0) {
        if (!focoNoProduto)
            dtedtDataInicial->setFocus();
        return;
    }
    m_itens->carregar(Dados->Conexao, consulta.sqlItens, consulta.parametrosItens);
    mostrarItens();
    if (!focoNoProduto)
        dbgrdDados->setFocus();
}

void TfrmPesquisaAvancadaOrcamento::mostrarItens()
{
    m_itens->mostrar({m_vendas->valor(QStringLiteral("ID_CONTROLE"))});
}

void TfrmPesquisaAvancadaOrcamento::produtoSaiu()
{
    // A code that names no product has been told and keeps the focus; the
    // search still runs, and finds nothing for it.
    const bool encontrado = m_produto->consultar();
    pesquisar(!encontrado);
}

void TfrmPesquisaAvancadaOrcamento::btbtnSelecionarClick()
{
    if (m_vendas->quantidade() > 0)
        NumeroVenda = ds::valueText(m_vendas->valor(QStringLiteral("ID_CONTROLE")));
    accept();
}

void TfrmPesquisaAvancadaOrcamento::btbtnPesquisarClick()
{
    const QString texto = edtTextoPesquisa->text();
    if (!texto.isEmpty() && m_vendas->colunaSelecionada() < kColunasPesquisar)
        m_vendas->localizar(texto);
    edtTextoPesquisa->clear();
}

bool TfrmPesquisaAvancadaOrcamento::eventFilter(QObject *watched, QEvent *event)
{
    if (saiuDoControle(event)) {
        if (watched == cmbedtCodigoProduto) {
            produtoSaiu();
        } else if (watched == dtedtDataInicial || watched == dtedtDataFinal) {
            auto *campo = static_cast<qel::DateEdit *>(watched);
            if (!ValidarData(campo->text()))
                campo->setFocus();
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

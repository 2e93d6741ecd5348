/*
 * Shows the purchase and sale history of one product on two tabs, each with a list, an average
 * price and a total. The caller sets the product's code and description before showing the form,
 * and the first show event loads both histories. The lists read the history object's datasets
 * through table models, while the footers are filled from its totals after each load. Those models
 * must therefore be destroyed before the history object.
 */
#include "sales/estoque/untVisualizaCompra.h"

#include "data/untDados.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Points to the form constructed last, or to nothing once that form is gone.
TfrmVisualizaCompra *frmVisualizaCompra = nullptr;

namespace {

// The widgets of one tab, handed back by montarAba. The pointers own nothing: Qt deletes the
// widgets together with their page.
struct Aba {
    QLabel *divisor;
    qel::DataGrid *grade;
    qel::CurrencyEdit *precoMedio;
    qel::CurrencyEdit *total;
    QPushButton *fechar;
};

// Builds one tab and returns its widgets, so both tabs share one look. The suffix keeps object
// names distinct: empty gives edtDescricao and crrncedtPrecoMedio, "1" gives edtDescricao1 and
// crrncedtPrecoMedio1. The grid, total and button names follow no such pattern and are passed in
// full.
Aba montarAba(QTabWidget *abas, const QString &titulo, const QString &rotuloTotal, const QString &sufixo,
              const char *nomeGrade, const char *nomeTotal, const char *nomeFechar)
{
    auto *pagina = new QWidget(abas);
    Aba aba;
    aba.divisor = new QLabel(pagina);
    aba.divisor->setObjectName(QStringLiteral("edtDescricao") + sufixo);
    QFont negrito = aba.divisor->font();
    negrito.setBold(true);
    aba.divisor->setFont(negrito);
    aba.divisor->setFrameShape(QFrame::StyledPanel);
    aba.grade = new qel::DataGrid(pagina);
    aba.grade->setObjectName(QLatin1String(nomeGrade));
    aba.precoMedio = new qel::CurrencyEdit(pagina);
    aba.precoMedio->setObjectName(QStringLiteral("crrncedtPrecoMedio") + sufixo);
    aba.precoMedio->setDisplayFormat(QStringLiteral(",0.00"));
    aba.precoMedio->setReadOnly(true);
    aba.precoMedio->setFocusPolicy(Qt::NoFocus);
    aba.total = new qel::CurrencyEdit(pagina);
    aba.total->setObjectName(QLatin1String(nomeTotal));
    // Two patterns separated by a semicolon: the second one is for negative values.
    aba.total->setDisplayFormat(QStringLiteral(",0.00;-R$ ,0.00"));
    aba.total->setReadOnly(true);
    aba.total->setFocusPolicy(Qt::NoFocus);
    aba.fechar = new qel::GlyphButton(QStringLiteral("Fechar"), QStringLiteral("window-close"), pagina);
    aba.fechar->setObjectName(QLatin1String(nomeFechar));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // this one and close the form.
    aba.fechar->setAutoDefault(false);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Preço Médio :"), pagina));
    rodape->addWidget(aba.precoMedio);
    rodape->addSpacing(20);
    rodape->addWidget(new QLabel(rotuloTotal, pagina));
    rodape->addWidget(aba.total);
    rodape->addStretch(1);
    rodape->addWidget(aba.fechar);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(aba.divisor);
    // The stretch of 1 gives all spare height to the grid; the description and the footer keep
    // theirs.
    layout->addWidget(aba.grade, 1);
    layout->addLayout(rodape);
    abas->addTab(pagina, titulo);
    return aba;
}

} // namespace

TfrmVisualizaCompra::TfrmVisualizaCompra(QWidget *parent)
    : qel::QelForm(parent)
    , m_historico(Dados->Conexao)
{
    setObjectName(QStringLiteral("frmVisualizaCompra"));
    setWindowTitle(QStringLiteral("Visualizador de Histórico de Compras"));
    setEscapeAction(EscapeAction::Close);

    pgctrlHistorico = new QTabWidget(this);
    pgctrlHistorico->setObjectName(QStringLiteral("pgctrlHistorico"));
    const Aba compras = montarAba(pgctrlHistorico, QStringLiteral("Compras"), QStringLiteral("Total Comprado :"), {},
                                  "dbgrdDados", "crrncedtTotalComprado", "btbtnFechar");
    const Aba vendas = montarAba(pgctrlHistorico, QStringLiteral("Vendas"), QStringLiteral("Total Vendido :"),
                                 QStringLiteral("1"), "DBGrid1", "crrncedtTotalVendido", "BitBtn1");
    // The tabs' widgets are copied to the form's own members, which the rest of the class uses;
    // the two local structs end with the constructor.
    edtDescricao = compras.divisor;
    dbgrdDados = compras.grade;
    crrncedtPrecoMedio = compras.precoMedio;
    crrncedtTotalComprado = compras.total;
    btbtnFechar = compras.fechar;
    edtDescricao1 = vendas.divisor;
    DBGrid1 = vendas.grade;
    crrncedtPrecoMedio1 = vendas.precoMedio;
    crrncedtTotalVendido = vendas.total;
    BitBtn1 = vendas.fechar;

    // A title click sorts the list by that column (the table model sorts
    // its dataset).
    m_modeloCompras = new ds::TableModel(&m_historico.compras(), this);
    dbgrdDados->setModel(m_modeloCompras);
    // Each column gives the dataset field, its title and its width. The field names must match
    // those of the history's datasets.
    dbgrdDados->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 90},
                            {QStringLiteral("NUM_NOTA"), QStringLiteral("Nº Nota"), 90},
                            {QStringLiteral("NOME_FOR"), QStringLiteral("Fornecedor"), 300},
                            {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90},
                            {QStringLiteral("PRECO_UNITARIO"), QStringLiteral("Preço Unitário"), 100}});
    m_modeloVendas = new ds::TableModel(&m_historico.vendas(), this);
    DBGrid1->setModel(m_modeloVendas);
    DBGrid1->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 90},
                         {QStringLiteral("NUMERO"), QStringLiteral("Número"), 80},
                         {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 60},
                         {QStringLiteral("NOME_CLI"), QStringLiteral("Cliente"), 260},
                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90},
                         {QStringLiteral("PRECO_UNITARIO"), QStringLiteral("Preço Unitário"), 100}});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgctrlHistorico);
    resize(760, 480);

    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    frmVisualizaCompra = this;
}

TfrmVisualizaCompra::~TfrmVisualizaCompra()
{
    // The models watch the history's datasets, which go before the form's
    // children would.
    delete m_modeloCompras;
    // Deleting a child object also removes it from its parent's list, so the form does not delete
    // the models a second time.
    delete m_modeloVendas;
    // A form opened later may have taken the global pointer over; in that case it is left alone.
    if (frmVisualizaCompra == this)
        frmVisualizaCompra = nullptr;
}

// Loads on the first show and not in the constructor, because the product is set between the two.
// The flag is raised before the load, so another show event arriving meanwhile does not start a
// second one; hiding and showing the form again keeps the rows.
void TfrmVisualizaCompra::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (!m_carregado) {
        m_carregado = true;
        Carregar();
    }
}

// Opens on the purchases tab whatever was selected before. With an empty code only the
// descriptions are set and no query runs.
void TfrmVisualizaCompra::Carregar()
{
    pgctrlHistorico->setCurrentIndex(0);
    edtDescricao->setText(DescricaoProduto);
    edtDescricao1->setText(DescricaoProduto);
    if (CodigoProduto.isEmpty())
        return;
    m_historico.carregar(CodigoProduto);
    // Read after carregar, which is what brings in this product's figures. The total fields
    // receive summed quantities, not amounts of money; only the average fields hold prices.
    crrncedtTotalComprado->setValue(m_historico.totaisCompras().quantidade);
    crrncedtPrecoMedio->setValue(m_historico.totaisCompras().precoMedio);
    crrncedtTotalVendido->setValue(m_historico.totaisVendas().quantidade);
    crrncedtPrecoMedio1->setValue(m_historico.totaisVendas().precoMedio);
}

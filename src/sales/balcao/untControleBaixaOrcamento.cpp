/*
 * Shows the sales of one chosen day, with their sum and count, and below them what each payment
 * form took that day. A lookup runs one query for the sales and a second for their item lines,
 * which are added up per payment form and written into an in-memory table behind the lower grid.
 * Printing, the carnê and the double click on a sale work from the loaded datasets, so each does
 * nothing while the sales list is empty. The carnê and the double click use the dataset's current
 * record, which has to stay in step with the grid's selection. Ctrl+E shows or hides a second
 * total column, and the printed report receives the same choice.
 */
#include "sales/balcao/untControleBaixaOrcamento.h"

#include "data/untDados.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/dataset/TableModel.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/BaixaOrcamentoRules.h"
#include "sales/balcao/untReportBaixaOrcamento.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "util/untBiblioteca.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The inner joins mean a sale is listed, summed and counted only when its payment form, user and
// customer all exist. The date is compared for equality, so one run covers exactly one day. The
// line query further down uses the same parameter name, pDataIni.
const char *kSqlVendas =
    "Select V.ID_CONTROLE, V.DATA, V.TOTAL_VENDA, V.COD_PAGAMENTO, U.NOME, C.NOME_CLI, F.DESCRICAO from VENDA V, "
    "USUARIO U, CLIENTE C, FORMA_PAGAMENTO F where V.COD_PAGAMENTO = F.COD_PAGAMENTO and V.ID_USUARIO = U.ID_USUARIO "
    "and V.CODIGO_CLI = C.CODIGO_CLI  and V.DATA =:pDataIni  order by V.ID_CONTROLE";
// The lines of the day with their sale's discount and first payment form;
// the split of each discount is TotalPagamentos'.
const char *kSqlLinhas =
    "Select V.ID_CONTROLE, V.DESCONTO, F.COD_PAGAMENTO, F.DESCRICAO, I.TOTAL_UNITARIO, I.TIPO from VENDA V, "
    "ITEM_VENDA I, FORMA_PAGAMENTO F where V.COD_PAGAMENTO = F.COD_PAGAMENTO and V.ID_CONTROLE = I.ID_CONTROLE  "
    "and V.DATA =:pDataIni order by F.DESCRICAO";
// Used for its columns, not its rows: the condition on a null COD_PAGAMENTO is there to match
// nothing. The table has to supply COD_PAGAMENTO, DESCRICAO, VALOR1 and VALOR2, because the totals
// are written into columns of those names.
const char *kSqlPagamentoVazio = "Select * from FORMA_PAGAMENTO  where COD_PAGAMENTO is null order by DESCRICAO";

} // namespace

// Builds the widgets, then opens both datasets without rows, and connects the signals last. The
// handlers can therefore count on m_itens and m_pagamento being open and attached to their grids.
TfrmControleBaixaOrcamento::TfrmControleBaixaOrcamento(QWidget *parent)
    : qel::QelForm(parent)
    , m_itens(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_pagamento(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmControleBaixaOrcamento"));
    setWindowTitle(QStringLiteral("Controle de Baixa de Vendas"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons

    auto *grupoData = new QGroupBox(QStringLiteral("Informe a data desejada"), this);
    grupoData->setObjectName(QStringLiteral("grpbxData"));
    dtedtDataInicial = new qel::DateEdit(grupoData);
    dtedtDataInicial->setObjectName(QStringLiteral("dtedtDataInicial"));
    dtedtDataInicial->setMaximumWidth(140);
    btbtnLocalizar = new qel::GlyphButton(QStringLiteral("Visualizar"), QStringLiteral("edit-find"), grupoData);
    btbtnLocalizar->setObjectName(QStringLiteral("btbtnLocalizar"));
    auto *linhaData = new QHBoxLayout(grupoData);
    linhaData->addWidget(dtedtDataInicial);
    linhaData->addWidget(btbtnLocalizar);
    linhaData->addStretch();

    dbgrdItens = new qel::DataGrid(this);
    dbgrdItens->setObjectName(QStringLiteral("dbgrdItens"));
    auto *dica = new QLabel(QStringLiteral("Clique duas vezes na venda para exibir os itens."), this);
    dica->setObjectName(QStringLiteral("lblDica"));

    crrncedtTotal = new qel::CurrencyEdit(this);
    crrncedtTotal->setObjectName(QStringLiteral("crrncedtTotal"));
    crrncedtTotal->setDisplayFormat(QStringLiteral("R$ ,0.00"));
    crrncedtTotalOrcamento = new qel::CurrencyEdit(this);
    crrncedtTotalOrcamento->setObjectName(QStringLiteral("crrncedtTotalOrcamento"));
    crrncedtTotalOrcamento->setDisplayFormat(QStringLiteral(",0"));
    auto *linhaTotais = new QHBoxLayout;
    linhaTotais->addWidget(dica, 1);
    // Both boxes only display results, so they are read-only and stay out of the tab order. The
    // captions go through fromUtf8 because "Orç." holds a character outside ASCII.
    for (const auto &[rotulo, caixa] : {std::pair{"Valor Total :", crrncedtTotal},
                                        std::pair{"Total de Orç.:", crrncedtTotalOrcamento}}) {
        caixa->setReadOnly(true);
        caixa->setFocusPolicy(Qt::NoFocus);
        auto *label = new QLabel(QString::fromUtf8(rotulo), this);
        label->setBuddy(caixa);
        linhaTotais->addWidget(label);
        linhaTotais->addWidget(caixa);
    }

    auto *pagamento = new QGroupBox(QStringLiteral("Total por Forma de Pagamento"), this);
    pagamento->setObjectName(QStringLiteral("grpbxPagamento"));
    dbgrdPagamento = new qel::DataGrid(pagamento);
    dbgrdPagamento->setObjectName(QStringLiteral("dbgrdPagamento"));
    (new QVBoxLayout(pagamento))->addWidget(dbgrdPagamento);

    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    btbtnImprimir = new qel::GlyphButton(QStringLiteral("&Imprimir"), QStringLiteral("document-print"), this);
    btbtnImprimir->setObjectName(QStringLiteral("btbtnImprimir"));
    btbtnCarne = new qel::GlyphButton(QStringLiteral("Imprimir &Carnê"), QStringLiteral("document-print-preview"), this);
    btbtnCarne->setObjectName(QStringLiteral("btbtnCarne"));
    // The button's pop-up menu, on a right click.
    mniEditarCarne = new QAction(QStringLiteral("Editar Relatório de Carnê"), btbtnCarne);
    mniEditarCarne->setObjectName(QStringLiteral("mniEditarCarne"));
    btbtnCarne->addAction(mniEditarCarne);
    btbtnCarne->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the date
    // field would then press one of them. btbtnLocalizar gets the same treatment below.
    for (QPushButton *b : {btbtnImprimir, btbtnCarne, btbtnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    btbtnLocalizar->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupoData);
    layout->addWidget(dbgrdItens, 3);
    layout->addLayout(linhaTotais);
    layout->addWidget(pagamento, 2);
    layout->addLayout(botoes);
    resize(820, 620);

    // Both sets start empty with their columns, so the grids show their titles.
    m_itens->setSql(QLatin1String(kSqlVendas));
    // A null date makes the comparison with V.DATA true for no row, so the query returns the
    // columns and nothing else.
    m_itens->setParam(QStringLiteral("pDataIni"), QVariant());
    m_itens->open();
    // The first, empty set takes the same path as every later lookup. m_itens is null from this
    // move until mostrarVendas stores the set back, so nothing in between may use it.
    mostrarVendas(std::move(m_itens));
    m_pagamento->setSql(QLatin1String(kSqlPagamentoVazio));
    m_pagamento->open();
    // This model lasts as long as the form: m_pagamento is closed and reopened but never replaced,
    // unlike the sales dataset, which gets a new model at each successful lookup.
    m_modeloPagamento = new ds::TableModel(m_pagamento.get(), this);
    dbgrdPagamento->setModel(m_modeloPagamento);
    for (const char *campo : {"VALOR1", "VALOR2"})
        m_pagamento->fieldByName(QLatin1String(campo)).setDisplayFormat(QStringLiteral("R$ #,0.00"));
    mostrarTotal2(false);

    connect(btbtnLocalizar, &QPushButton::clicked, this, qel::guarded([this] { btbtnLocalizarClick(); }));
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { btbtnImprimirClick(); }));
    connect(btbtnCarne, &QPushButton::clicked, this, qel::guarded([this] { btbtnCarneClick(); }));
    connect(mniEditarCarne, &QAction::triggered, this, qel::guarded([this] { EditarRelatorioCarne(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgrdItens, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { dbgrdItensDblClick(); }));
}

TfrmControleBaixaOrcamento::~TfrmControleBaixaOrcamento()
{
    // The datasets are members and are destroyed before the child widgets and models, which go
    // later with the base class. Detaching the grids first keeps them from asking a model for rows
    // of a dataset that is already gone.
    dbgrdItens->setModel(nullptr);
    dbgrdPagamento->setModel(nullptr);
}

void TfrmControleBaixaOrcamento::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // Only the first show sets today's date; when the form is hidden and shown again, the day the
    // user picked stays.
    if (m_mostrado)
        return;
    m_mostrado = true;
    dtedtDataInicial->setDate(QDate::currentDate());
    dtedtDataInicial->setFocus();
}

// Takes ownership of an open dataset and makes it the one on screen. The model keeps the raw
// pointer, which stays valid when the unique_ptr is moved into m_itens, since the dataset itself
// does not move.
void TfrmControleBaixaOrcamento::mostrarVendas(std::unique_ptr<ds::ClientDataSet> vendas)
{
    // The grid follows the new set; the old one goes only after the grid let it go.
    auto *modelo = new ds::TableModel(vendas.get(), this);
    dbgrdItens->setModel(modelo);
    dbgrdItens->setColumns({{QStringLiteral("ID_CONTROLE"), QStringLiteral("Nº Venda"), 70},
                            {QStringLiteral("DATA"), QStringLiteral("Data Emissão"), 90},
                            {QStringLiteral("TOTAL_VENDA"), QStringLiteral("Valor Total"), 100},
                            {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 260},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Forma Pag."), 140},
                            {QStringLiteral("NOME"), QStringLiteral("Vendedor"), 120}});
    // Has to come after setModel, because a Qt view receives a new selection model each time its
    // model is set. The display format below is likewise set again for each set, as it belongs to
    // the dataset's field.
    modelo->follow(dbgrdItens->selectionModel());
    vendas->fieldByName(QStringLiteral("TOTAL_VENDA")).setDisplayFormat(QStringLiteral("R$ #,0.00"));
    // The old model goes before the assignment to m_itens destroys the dataset it reads from.
    delete m_modeloItens;
    m_modeloItens = modelo;
    m_itens = std::move(vendas);
    // Row -1 means no current row, for a set without sales.
    dbgrdItens->setCurrentRow(m_itens->isEmpty() ? -1 : 0);
}

// A blank or invalid date only returns the focus to the field. Otherwise the sales are loaded, the
// totals shown, the grid switched, and the payment forms added up last.
void TfrmControleBaixaOrcamento::btbtnLocalizarClick()
{
    const QString texto = dtedtDataInicial->text();
    if (qel::fmt::isBlankDate(texto)) {
        dtedtDataInicial->setFocus();
        return;
    }
    if (!ValidarData(texto)) {
        dtedtDataInicial->setFocus();
        return;
    }
    // The query runs in a local dataset, so an empty result, or an exception while opening, leaves
    // the previous list and its totals untouched.
    auto vendas = std::make_unique<ds::ClientDataSet>(Dados->Conexao);
    vendas->setSql(QLatin1String(kSqlVendas));
    vendas->setParam(QStringLiteral("pDataIni"), dtedtDataInicial->date());
    vendas->open();
    // Nothing that day: the grids keep what they showed.
    if (vendas->isEmpty()) {
        qel::msg::information(QStringLiteral("Nada encontrado no período informado! Tecle <ENTER>."), this);
        dtedtDataInicial->setFocus();
        return;
    }
    qel::Money soma;
    // The column index is looked up once and the rows are read by number, without moving the
    // current record. Sum and count must be taken before mostrarVendas, because the move leaves
    // vendas null. Sales of 10.00, 20.00 and 5.50 give 35.50 and a count of 3.
    const int total = vendas->fieldByName(QStringLiteral("TOTAL_VENDA")).index();
    for (int linha = 0; linha < vendas->recordCount(); ++linha)
        soma += ds::moneyOf(vendas->valueAt(linha, total));
    // The count is turned into Money because the box is a CurrencyEdit; its format ",0" shows 3
    // sales without decimals.
    crrncedtTotalOrcamento->setValue(qel::Money::fromWhole(vendas->recordCount()));
    crrncedtTotal->setValue(soma);
    mostrarVendas(std::move(vendas));
    // Each successful lookup hides the second total again, even if Ctrl+E had shown it for the
    // previous day.
    mostrarTotal2(false);
    TotalizarPagamentos();
    dbgrdItens->setFocus();
}

// Rebuilds the lower table for the day in the date field. It takes no argument, so it must run
// while the field still holds the day just looked up. A sale without item lines appears in the
// upper grid but adds nothing here, as the query joins ITEM_VENDA.
void TfrmControleBaixaOrcamento::TotalizarPagamentos()
{
    // Reopening the empty query drops the rows of the previous day, which would otherwise stay
    // beside the new ones. With an invalid date the table is left empty.
    m_pagamento->close();
    m_pagamento->setSql(QLatin1String(kSqlPagamentoVazio));
    m_pagamento->open();

    const QDate dia = dtedtDataInicial->date();
    if (!dia.isValid())
        return;
    // ClienteAuxiliar belongs to Dados, not to this form, so whatever it held is discarded here.
    // It is closed again once totais has taken in every line.
    ds::ClientDataSet &linhas = *Dados->ClienteAuxiliar;
    linhas.close();
    linhas.setSql(QLatin1String(kSqlLinhas));
    linhas.setParam(QStringLiteral("pDataIni"), dia);
    linhas.open();
    vendas::TotalPagamentos totais;
    for (linhas.first(); !linhas.eof(); linhas.next())
        totais.adicionarLinha(linhas.fieldByName(QStringLiteral("ID_CONTROLE")).asLargeInt(),
                              linhas.fieldByName(QStringLiteral("COD_PAGAMENTO")).asLargeInt(),
                              linhas.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                              linhas.fieldByName(QStringLiteral("DESCONTO")).asMoney(),
                              linhas.fieldByName(QStringLiteral("TOTAL_UNITARIO")).asMoney(),
                              linhas.fieldByName(QStringLiteral("TIPO")).asString());
    linhas.close();

    // An in-memory table of the payment forms' shape: nothing in it is ever written back.
    using T = vendas::TotalPagamento;
    // Static because the map holds only column names and member pointers, nothing of a particular
    // form or dataset, so one instance serves every call.
    static const auto mapa = ds::ColumnMap<T>()
        .column(QStringLiteral("COD_PAGAMENTO"), &T::COD_PAGAMENTO)
        .column(QStringLiteral("DESCRICAO"), &T::DESCRICAO)
        .column(QStringLiteral("VALOR1"), &T::VALOR1)
        .column(QStringLiteral("VALOR2"), &T::VALOR2);
    for (const vendas::TotalPagamento &forma : totais.totais()) {
        m_pagamento->append();
        mapa.write(forma, *m_pagamento);
        m_pagamento->post();
    }
    // Sorts the forms by description, then returns to the first row, since the appends leave the
    // last one current.
    m_pagamento->setIndexFieldNames(QStringLiteral("DESCRICAO"));
    m_pagamento->first();
}

void TfrmControleBaixaOrcamento::mostrarTotal2(bool mostrar)
{
    // Kept in a member because AlternarTotal2 inverts it and btbtnImprimirClick passes it to the
    // report.
    MostrarTotal2 = mostrar;
    // As columns of the grid, so that the table read again keeps them (width 0 hides).
    dbgrdPagamento->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Forma de Pagamento"), 300},
                                {QStringLiteral("VALOR1"), QStringLiteral("Valor Total"), 110},
                                {QStringLiteral("VALOR2"), QStringLiteral("Valor Total 2"), mostrar ? 110 : 0}});
}

void TfrmControleBaixaOrcamento::AlternarTotal2()
{
    mostrarTotal2(!MostrarTotal2);
}

void TfrmControleBaixaOrcamento::btbtnImprimirClick()
{
    if (m_itens->isEmpty())
        return;
    // The report is a local object that receives both datasets by reference, so it prints the rows
    // already loaded and runs no lookup of its own here.
    TfrmReportBaixaOrcamento relatorio(*m_itens, *m_pagamento, this);
    relatorio.ImprimirBaixa(dtedtDataInicial->text(), MostrarTotal2);
}

void TfrmControleBaixaOrcamento::btbtnCarneClick()
{
    if (m_itens->isEmpty())
        return;
    vendas::ImprimirCarne(this, m_itens->fieldByName(QStringLiteral("ID_CONTROLE")).asString());
}

void TfrmControleBaixaOrcamento::EditarRelatorioCarne()
{
    // The namespace is required: inside the class the bare name would find this method instead of
    // the function.
    vendas::EditarRelatorioCarne(this);
}

void TfrmControleBaixaOrcamento::dbgrdItensDblClick()
{
    if (m_itens->isEmpty())
        return;
    // The number is copied out before the dialog opens. It serves both as part of the title and as
    // the bound value of :ID_CONTROLE.
    const QVariant numero = m_itens->fieldByName(QStringLiteral("ID_CONTROLE")).value();
    qel::runModal<TfrmPesquisaRapidaPadrao>(this, [&numero](TfrmPesquisaRapidaPadrao &f) {
        // Field names, captions and widths are matched by position, eight of each, from ID_PRODUTO
        // with 100 to TIPO with 0. Adding or moving a column means changing all the lists
        // together.
        f.ConfigurarPesquisa(QStringLiteral("Itens de Venda Nº ") + numero.toString(), QStringLiteral("ITEM_VENDA"),
                             QStringLiteral(" ORDER BY DESCRICAO_PROD "), QStringLiteral(" where ID_CONTROLE = :ID_CONTROLE "),
                             QStringLiteral("ID_PRODUTO, DESCRICAO_PROD,VALOR_UNITARIO, QUANTIDADE, TOTAL_UNITARIO, "
                                            "DESCONTO_UNITARIO, ACRESCIMO_UNITARIO,TIPO"),
                             QStringLiteral("ID_PRODUTO, DESCRICAO_PROD,VALOR_UNITARIO, QUANTIDADE, TOTAL_UNITARIO, "
                                            "DESCONTO_UNITARIO, ACRESCIMO_UNITARIO,TIPO"),
                             QStringLiteral("Código,Descrição,Pr. Unitário, Quant., Total Unitário, Desc., Acréscimo, Tipo"),
                             8, 100, 300, 90, 90, 100, 80, 80, 0, {{QStringLiteral("ID_CONTROLE"), numero}});
        // Money with two decimals; the quantity keeps the search's three.
        for (const char *campo : {"VALOR_UNITARIO", "TOTAL_UNITARIO", "DESCONTO_UNITARIO", "ACRESCIMO_UNITARIO"})
            f.definirFormato(QLatin1String(campo), QStringLiteral("#,0.00"));
    });
}

bool TfrmControleBaixaOrcamento::eventFilter(QObject *watched, QEvent *event)
{
    // Only keys for widgets of this window count; a modal dialog opened from here is a window of
    // its own, so Ctrl+E there does not switch the column.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, but Ctrl must be the only other modifier, so Ctrl+Shift+E
        // passes through. Returning true consumes the key before the focused widget sees it.
        if (tecla->key() == Qt::Key_E && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            AlternarTotal2();
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}

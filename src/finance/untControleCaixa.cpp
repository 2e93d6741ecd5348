/*
 * Builds the cash screen of one day and keeps everything it shows in m_caixa, which both grid
 * models read directly through lambdas. btnExibirClick replaces that object with a fresh read from
 * the database, refreshes the models and fills the balance boxes. The two print actions pass
 * through diaAtual first, so they work on the date in the box. Sorting reorders the vectors inside
 * m_caixa and edits in the per-form grid write into them, so any change there has to be followed
 * by a refresh of its model.
 */
#include "finance/untControleCaixa.h"

#include "data/untDados.h"
#include "finance/RelFluxoCaixa.h"
#include "finance/untReportControleCaixa.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/documento/GradeItens.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/SearchEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace financeiro {

using qel::Money;
using qel::fmt::formatCurrency;

namespace {

// Hands back the same box it was given, so it can wrap the call that creates it. NoFocus also
// takes the box out of the tab order.
QLineEdit *somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A typed amount of the per-form grid: Brazilian money, not negative.
bool lerValor(const QString &digitado, Money *valor)
{
    const std::optional<Money> v = qel::fmt::parseMoney(digitado);
    // Unreadable or negative text returns false before the target is touched, so the old amount
    // stays. Zero passes: "0,00" is stored, "-5,00" is refused.
    if (!v || *v < Money())
        return false;
    *valor = *v;
    return true;
}

} // namespace

TfrmControleCaixa::TfrmControleCaixa(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleCaixa"));
    setWindowTitle(QStringLiteral("Movimento de Caixa"));
    auto *layout = new QVBoxLayout(this);

    auto *grpbxData = new QGroupBox(QStringLiteral("Data da Consulta"), this);
    grpbxData->setObjectName(QStringLiteral("grpbxData"));
    qel::FormBuilder topo(grpbxData);
    dtedtData = topo.date(QStringLiteral("dtedtData"));
    dtedtData->setDate(QDate::currentDate());
    topo.add(QStringLiteral("Informe a Data"), dtedtData);
    btnExibir = new QPushButton(QStringLiteral("&Exibir Caixa"), grpbxData);
    btnExibir->setObjectName(QStringLiteral("btnExibir"));
    topo.addControl(btnExibir);
    qel::FormBuilder grupoConta = topo.group(QStringLiteral("Selecione o Plano de Contas (Opcional)"), 2,
                                             QStringLiteral("grpbxConta"));
    conta = new cadastro::CampoPesquisa(search::Entidade::PlanoConta, QStringLiteral("cmbedtCodigoConta"),
                                        QStringLiteral("edtNomeConta"), grupoConta.container());
    // The search field's code and name boxes are placed in the group one by one below, so the
    // holder itself stays hidden.
    conta->hide();
    cmbedtCodigoConta = conta->codigo;
    cmbedtCodigoConta->setEditMask(QStringLiteral("99.999;1;_"));
    edtNomeConta = somenteLeitura(conta->descricao);
    conta->focoEncontrado = btnExibir;
    grupoConta.addControl(cmbedtCodigoConta);
    grupoConta.addControl(edtNomeConta, 3);
    edtSaldoAnterior = somenteLeitura(topo.lineEdit(QStringLiteral("edtSaldoAnterior")));
    topo.add(QStringLiteral("Saldo Anterior"), edtSaldoAnterior);
    layout->addWidget(grpbxData);

    dbgrdCaixa = new documento::GradeItens(this);
    dbgrdCaixa->setObjectName(QStringLiteral("dbgrdCaixa"));
    // The model keeps no rows of its own: it asks m_caixa for the count and the cells each time.
    // After m_caixa.linhas is replaced or reordered, atualizar() must be called, or the grid goes
    // on with the old row count and contents.
    m_modeloCaixa = new documento::ModeloItens([this] { return int(m_caixa.linhas.size()); }, this);
    // The explicit return type makes this a reference; without it each cell read would copy a
    // whole row. at() throws on a row outside the vector instead of reading past it.
    const auto linha = [this](int l) -> const LinhaCaixa & { return m_caixa.linhas.at(std::size_t(l)); };
    // The order of these columns is the numbering used by the switch in ordenarDia, so a column
    // moved or inserted here has to be changed there as well.
    m_modeloCaixa->definirColunas({
        {QStringLiteral("Data"), [=](int l) { return qel::fmt::formatDate(linha(l).data); }, {}, 80},
        {QStringLiteral("Histórico"), [=](int l) { return linha(l).descricao; }, {}, 260},
        {QStringLiteral("Plano de Contas"), [=](int l) { return linha(l).descricaoPlano; }, {}, 160},
        {QStringLiteral("Crédito"), [=](int l) { return formatCurrency(linha(l).credito); }, {}, 90, true},
        {QStringLiteral("Débito"), [=](int l) { return formatCurrency(linha(l).debito); }, {}, 90, true},
        {QStringLiteral("Saldo"), [=](int l) { return formatCurrency(linha(l).saldo); }, {}, 90, true},
        {QStringLiteral("Forma de Pagamento"), [=](int l) { return linha(l).formaPagamento; }, {}, 140},
    });
    dbgrdCaixa->setModel(m_modeloCaixa);
    dbgrdCaixa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(dbgrdCaixa, 1);

    auto *totais = new QHBoxLayout;
    auto *grpbxForma = new QGroupBox(QStringLiteral("Total por Forma de Pagamento"), this);
    grpbxForma->setObjectName(QStringLiteral("grpbxFormaPagamento"));
    auto *formaLayout = new QVBoxLayout(grpbxForma);
    dbgrdPagamento = new documento::GradeItens(grpbxForma);
    dbgrdPagamento->setObjectName(QStringLiteral("dbgrdPagamento"));
    m_modeloFormas = new documento::ModeloItens([this] { return int(m_caixa.formas.size()); }, this);
    // Not const, unlike the accessor of the day's rows: the edit functions below write through
    // this reference straight into m_caixa.formas.
    const auto forma = [this](int l) -> TotalForma & { return m_caixa.formas.at(std::size_t(l)); };
    // Each editable column has a second function that stores the typed text and returns whether it
    // was accepted. Nothing here recalculates the credit, debit and balance boxes, which come from
    // the day as it was read. ordenarFormas relies on this column order.
    m_modeloFormas->definirColunas({
        {QStringLiteral("Descrição"), [=](int l) { return forma(l).descricao; },
         [=](int l, const QString &t) {
             forma(l).descricao = t;
             return true;
         },
         200, false, 40},
        {QStringLiteral("Crédito"), [=](int l) { return formatCurrency(forma(l).credito); },
         [=](int l, const QString &t) { return lerValor(t, &forma(l).credito); }, 100, true},
        {QStringLiteral("Débito"), [=](int l) { return formatCurrency(forma(l).debito); },
         [=](int l, const QString &t) { return lerValor(t, &forma(l).debito); }, 100, true},
    });
    dbgrdPagamento->setModel(m_modeloFormas);
    formaLayout->addWidget(dbgrdPagamento);
    totais->addWidget(grpbxForma, 1);
    auto *saldos = new QWidget(this);
    qel::FormBuilder caixaSaldos(saldos);
    edtCredito = somenteLeitura(caixaSaldos.lineEdit(QStringLiteral("edtCredito")));
    caixaSaldos.add(QStringLiteral("Crédito :"), edtCredito);
    caixaSaldos.newRow();
    edtDebito = somenteLeitura(caixaSaldos.lineEdit(QStringLiteral("edtDebito")));
    caixaSaldos.add(QStringLiteral("Débito :"), edtDebito);
    caixaSaldos.newRow();
    edtSaldoAtual = somenteLeitura(caixaSaldos.lineEdit(QStringLiteral("edtSaldoAtual")));
    caixaSaldos.add(QStringLiteral("Saldo Atual :"), edtSaldoAtual);
    totais->addWidget(saldos);
    layout->addLayout(totais);

    auto *barra = new qel::ButtonBar(this);
    btnFluxoCaixa = barra->add(QStringLiteral("btnFluxoCaixa"), QStringLiteral("Fluxo de Caixa"), QStringLiteral("document-print"));
    pmnFluxoCaixa = new QMenu(btnFluxoCaixa);
    pmnFluxoCaixa->setObjectName(QStringLiteral("pmnFluxoCaixa"));
    QAction *editar = pmnFluxoCaixa->addAction(QStringLiteral("Editar Relatório"));
    editar->setObjectName(QStringLiteral("mnitmEditarRelatorio"));
    btnFluxoCaixa->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the button's own coordinates, while popup() wants screen
    // coordinates. A right click opens the menu; the normal click stays free for printing the
    // report.
    connect(btnFluxoCaixa, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmnFluxoCaixa->popup(btnFluxoCaixa->mapToGlobal(p)); });
    chkbxAgrupar = new QCheckBox(QStringLiteral("Agrupar por Plano de Contas?"), this);
    chkbxAgrupar->setObjectName(QStringLiteral("chkbxAgrupar"));
    barra->insertWidget(1, chkbxAgrupar);
    btnImprimir = barra->add(QStringLiteral("btnImprimir"), QStringLiteral("&Imprimir"), QStringLiteral("document-print"));
    btnFechar = barra->add(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    layout->addLayout(barra);

    connect(btnExibir, &QPushButton::clicked, this, qel::guarded([this] { btnExibirClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qel::guarded([this] { btnImprimirClick(); }));
    connect(btnFluxoCaixa, &QPushButton::clicked, this, qel::guarded([this] { btnFluxoCaixaClick(); }));
    connect(editar, &QAction::triggered, this, qel::guarded([this] { mnitmEditarRelatorioClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // A click on a column title sorts that list; the balances stay as computed.
    dbgrdCaixa->horizontalHeader()->setSectionsClickable(true);
    connect(dbgrdCaixa->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenarDia(c); });
    dbgrdPagamento->horizontalHeader()->setSectionsClickable(true);
    connect(dbgrdPagamento->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ordenarFormas(c); });
    resize(900, 600);
}

void TfrmControleCaixa::btnExibirClick()
{
    // The boxes are emptied before anything can return or throw, so figures of an earlier day
    // never stand beside a date that was not read.
    edtSaldoAnterior->clear();
    edtCredito->clear();
    edtDebito->clear();
    edtSaldoAtual->clear();
    const QDate dia = dtedtData->date();
    if (!dia.isValid())
        return;
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    fb::Transaction transacao(Dados->Conexao, opcoes);
    // The box has an edit mask, whose literal point can remain in the text when no digit was
    // typed; isBlank() decides, and an unfilled box is passed on as an empty code.
    const QString codigo = cmbedtCodigoConta->isBlank() ? QString() : cmbedtCodigoConta->text();
    // The day is read into a local object and moved to m_caixa only after the commit. If the read
    // or the commit throws, m_caixa and the grids keep the previous day whole.
    CaixaDia lido = CaixaDia::ler(transacao, dia, codigo);
    transacao.commit();

    // This also discards totals typed over in the per-form grid and any sorting done by column
    // title.
    m_caixa = std::move(lido);
    m_exibido = true;
    // Both models are refreshed before row 0 is selected further down, since the index must refer
    // to the new rows.
    m_modeloCaixa->atualizar();
    m_modeloFormas->atualizar();
    edtSaldoAnterior->setText(formatCurrency(m_caixa.saldoAnterior));
    // An empty day keeps its credit and debit boxes empty; its balance is the previous one.
    if (!m_caixa.linhas.empty()) {
        edtCredito->setText(formatCurrency(m_caixa.credito));
        edtDebito->setText(formatCurrency(m_caixa.debito));
        dbgrdCaixa->setCurrentIndex(m_modeloCaixa->index(0, 0));
    }
    edtSaldoAtual->setText(formatCurrency(m_caixa.saldoAtual));
    edtSaldoAtual->setStyleSheet(CaixaDia::saldoPositivo(m_caixa.saldoAtual) ? QStringLiteral("color: blue;")
                                                                             : QStringLiteral("color: red;"));
}

// Makes sure that m_caixa holds the date in the box and tells whether it does. With the 10th shown
// and the 11th in the box, the 11th is read first; with the 10th still in the box nothing is read
// again, so totals typed over are kept. An invalid date gives false and the callers stop.
bool TfrmControleCaixa::diaAtual()
{
    const QDate dia = dtedtData->date();
    if (!dia.isValid())
        return false;
    if (!m_exibido || m_caixa.dia != dia)
        btnExibirClick();
    return m_exibido && m_caixa.dia == dia;
}

void TfrmControleCaixa::btnImprimirClick()
{
    if (!diaAtual())
        return;
    // The grid back in date order, as the printout lists the rows.
    ordenarDia(0);
    // This report is given the date and the grouping choice, not the rows, so edits in the
    // per-form grid do not reach it.
    TfrmReportControleCaixa relatorio(this);
    relatorio.Imprimir(m_caixa.dia, chkbxAgrupar->isChecked());
}

void TfrmControleCaixa::btnFluxoCaixaClick()
{
    if (!diaAtual())
        return;
    // Here the whole m_caixa is handed over, including the per-form totals as typed and in the
    // order they were last sorted.
    RelatorioFluxoCaixa(Dados->Conexao, m_caixa, this);
}

void TfrmControleCaixa::mnitmEditarRelatorioClick()
{
    modelos::editar(QString::fromLatin1(kFluxoCaixa), this);
}

// Sorts the rows in m_caixa itself, ascending; a second click on the same title does not reverse
// them. Amounts are compared as values and not as formatted text, so 90,00 comes before 100,00.
void TfrmControleCaixa::ordenarDia(int coluna)
{
    auto chave = [coluna](const LinhaCaixa &a, const LinhaCaixa &b) {
        switch (coluna) {
        case 0:
            // Rows of the same date fall back on their id, which gives one fixed order: ids 7 and
            // 5 of one day come out as 5, 7.
            return a.data < b.data || (a.data == b.data && a.id < b.id);
        case 1:
            return a.descricao < b.descricao;
        case 2:
            return a.descricaoPlano < b.descricaoPlano;
        case 3:
            return a.credito < b.credito;
        case 4:
            return a.debito < b.debito;
        case 5:
            return a.saldo < b.saldo;
        default:
            return a.formaPagamento < b.formaPagamento;
        }
    };
    // Stable, so equal rows keep their earlier order: sorting by date and then by account leaves
    // each account's rows in date order.
    std::stable_sort(m_caixa.linhas.begin(), m_caixa.linhas.end(), chave);
    m_modeloCaixa->atualizar();
}

void TfrmControleCaixa::ordenarFormas(int coluna)
{
    // Column 0 compares the description, 1 the credit and any other the debit. An edited amount
    // takes its new place only at the next click on a title.
    std::stable_sort(m_caixa.formas.begin(), m_caixa.formas.end(), [coluna](const TotalForma &a, const TotalForma &b) {
        return coluna == 0 ? a.descricao < b.descricao : coluna == 1 ? a.credito < b.credito : a.debito < b.debito;
    });
    m_modeloFormas->atualizar();
}

} // namespace financeiro

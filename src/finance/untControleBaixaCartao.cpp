/*
 * Lists the open card entries of one operator within a period, lets the user tick those to settle,
 * and then settles or deletes them in the database. The rows live in m_linhas, which the grid's
 * model reads directly, so a change to them has to be followed by m_modelo->atualizar(). Ticks are
 * only marks in memory until GravarBaixa runs, and m_totais has to follow them. AbrirConsulta puts
 * the window in its listing state and btbtnCancelarClick takes it back to an empty period;
 * m_listando tells the two apart.
 */
#include "finance/untControleBaixaCartao.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Cartoes.h"
#include "finance/untControleLancamentoCartao.h"
#include "kit/documento/GradeItens.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace financeiro {

namespace {

// Makes a box that only shows a sum: it cannot be typed in and takes no focus, so the Tab key
// passes over it.
qel::CurrencyEdit *total(QWidget *pai, const char *nome)
{
    auto *e = qel::FormBuilder::currency(pai, QString::fromLatin1(nome), QStringLiteral("R$ ,0.00"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The "Baixar?" column as a tick box.
class ModeloBaixa : public documento::ModeloItens {
public:
    // Keeps a function instead of a copy of the ticks, so each repaint asks for the row's current
    // mark.
    ModeloBaixa(Linhas linhas, std::function<bool(int)> marcada, QObject *parent)
        : documento::ModeloItens(std::move(linhas), parent)
        , m_marcada(std::move(marcada))
    {
    }

    // Answers for the first column itself and leaves the other columns to the base model. The row
    // is checked against rowCount() first, because m_marcada indexes the list without a check of
    // its own.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && index.column() == 0 && index.row() < rowCount()) {
            if (role == Qt::CheckStateRole)
                return m_marcada(index.row()) ? Qt::Checked : Qt::Unchecked;
            // The column's definition returns the stored mark as text; an empty value here keeps
            // that text from showing beside the tick.
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return {};
        }
        return documento::ModeloItens::data(index, role);
    }

private:
    std::function<bool(int)> m_marcada;
};

// Any other value counts as open. In this window the field holds the user's tick, which may differ
// from the database until the settlement is saved.
bool baixado(const LancamentoCartao &l)
{
    return l.baixado == QLatin1String(kCartaoBaixado);
}

} // namespace

TfrmControleBaixaCartao::TfrmControleBaixaCartao(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleBaixaCartao"));
    setWindowTitle(QStringLiteral("Controle Baixa de Cartão"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so there is no close box beside btbtnFechar, which is disabled while a list is up.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *cabecalho = new QHBoxLayout;
    dtedtDataIni = qel::FormBuilder::date(this, QStringLiteral("dtedtDataIni"));
    dtedtDataFim = qel::FormBuilder::date(this, QStringLiteral("dtedtDataFim"));
    cmbbxOperadora = comboOperadoras(this, "cmbbxOperadora");
    btbtnExibir = qel::namedButton(this, "btbtnExibir", QStringLiteral("Exibir"), "view-refresh");
    cabecalho->addWidget(new QLabel(QStringLiteral("Período :"), this));
    cabecalho->addWidget(dtedtDataIni);
    cabecalho->addWidget(new QLabel(QStringLiteral("até"), this));
    cabecalho->addWidget(dtedtDataFim);
    cabecalho->addWidget(new QLabel(QStringLiteral("Selecione a Operadora"), this));
    cabecalho->addWidget(cmbbxOperadora, 1);
    cabecalho->addWidget(btbtnExibir);

    pnlLista = new QGroupBox(this);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    dbgrdLancamentos = new documento::GradeItens(pnlLista);
    dbgrdLancamentos->setObjectName(QStringLiteral("dbgrdLancamentos"));
    // Ticks change through the clicked signal connected below, not through cell editing, so that
    // the totals change with them.
    dbgrdLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdLancamentos->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; }"));
    // Both functions look at m_linhas when called, so the model follows the list even after it is
    // replaced or sorted.
    auto *modelo = new ModeloBaixa([this] { return int(m_linhas.size()); },
                                   [this](int l) { return baixado(m_linhas[std::size_t(l)]); }, this);
    m_modelo = modelo;
    // Returns a reference, so drawing a cell copies no entry. The column functions hold their own
    // copy of this lambda, which lets them outlive the constructor.
    auto linha = [this](int l) -> const LancamentoCartao & { return m_linhas[std::size_t(l)]; };
    // The positions matter elsewhere: ModeloBaixa::data and the click handler take column 0 as the
    // tick, and ordenarPor picks its sort field by column number. Moving a column means changing
    // those too.
    m_modelo->definirColunas({
        {QStringLiteral("Baixar?"), [=](int l) { return linha(l).baixado; }, {}, 40},
        {QStringLiteral("Operadora"), [=](int l) { return linha(l).nomeOperadora; }, {}, 205},
        {QStringLiteral("Data Venc."), [=](int l) { return qel::fmt::formatDate(linha(l).dataVencimento); }, {}, 80},
        {QStringLiteral("Valor"), [=](int l) { return qel::fmt::formatMoney(linha(l).valor); }, {}, 90, true},
        {QStringLiteral("Valor Líquido"), [=](int l) { return qel::fmt::formatMoney(linha(l).valorLiquido); }, {}, 90,
         true},
        {QStringLiteral("N.º parcela"), [=](int l) { return QString::number(linha(l).parcela); }, {}, 60, true},
        {QStringLiteral("Data Lanç."), [=](int l) { return qel::fmt::formatDate(linha(l).dataLancamento); }, {}, 80},
        {QStringLiteral("Parcelam."), [=](int l) { return linha(l).parcelamento; }, {}, 80},
    });
    dbgrdLancamentos->setModel(m_modelo);
    dbgrdLancamentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *todas = new QAction(QStringLiteral("Selecionar Todas"), dbgrdLancamentos);
    todas->setObjectName(QStringLiteral("mnitmSelecionarTodas"));
    auto *separador = new QAction(dbgrdLancamentos);
    separador->setSeparator(true);
    auto *nenhuma = new QAction(QStringLiteral("Desmarcar Todas"), dbgrdLancamentos);
    nenhuma->setObjectName(QStringLiteral("mnitmDesmarcarTodas"));
    dbgrdLancamentos->addActions({todas, separador, nenhuma});

    crrncedtTotalGeral = total(pnlLista, "crrncedtTotalGeral");
    crrncedtTotalBaixar = total(pnlLista, "crrncedtTotalBaixar");
    crrncedtTotalGeralLiquido = total(pnlLista, "crrncedtTotalGeralLiquido");
    crrncedtTotalBaixarLiquido = total(pnlLista, "crrncedtTotalBaixarLiquido");
    {
        auto *l = new QVBoxLayout(pnlLista);
        l->addWidget(dbgrdLancamentos, 1);
        l->addWidget(new QLabel(QStringLiteral("Selecione e pressione (Delete) para excluir"), pnlLista));
        auto *totais = new QHBoxLayout;
        // The first entry spells out std::pair so that the braced ones after it take the same
        // type.
        for (auto [rotulo, edit] : {std::pair{"Total geral", crrncedtTotalGeral}, {"Total a baixar", crrncedtTotalBaixar},
                                    {"Total geral Líquido", crrncedtTotalGeralLiquido},
                                    {"Total a baixar Líquido", crrncedtTotalBaixarLiquido}}) {
            totais->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlLista));
            totais->addWidget(edit);
        }
        l->addLayout(totais);
    }

    btbtnGravar = qel::namedButton(this, "btbtnGravar", QStringLiteral("F4 - Gravar"), "document-save");
    btbtnCancelar = qel::namedButton(this, "btbtnCancelar", QStringLiteral("F12 - Cancelar"), "edit-undo");
    btbtnFechar = qel::namedButton(this, "btbtnFechar", QStringLiteral("&Fechar"), "window-close");
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {btbtnGravar, btbtnCancelar, btbtnFechar})
        botoes->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(pnlLista, 1);
    layout->addLayout(botoes);
    resize(960, 540);

    // Handlers that reach the database go through qel::guarded; those that only change the window
    // or the list in memory are connected directly.
    connect(btbtnExibir, &QPushButton::clicked, this, qel::guarded([this] { btbtnExibirClick(); }));
    connect(btbtnGravar, &QPushButton::clicked, this, qel::guarded([this] { btbtnGravarClick(); }));
    connect(btbtnCancelar, &QPushButton::clicked, this, [this] { btbtnCancelarClick(); });
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(todas, &QAction::triggered, this, [this] { marcarTodas(true); });
    connect(nenhuma, &QAction::triggered, this, [this] { marcarTodas(false); });
    // A click in another column only selects; the tick changes from column 0 alone.
    connect(dbgrdLancamentos, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            marcar(i.row());
    });
    connect(dbgrdLancamentos, &documento::GradeItens::excluirLinha, this,
            qel::guarded([this](int l) { excluirLinha(l); }));
    connect(dbgrdLancamentos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ordenarPor(coluna); });
}

// Qt sends this event each time the window is shown. m_mostrado limits the filling to the first
// time, so a later show does not wipe the operator already chosen.
void TfrmControleBaixaCartao::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    const QStringList nomes = Cartoes::nomesOperadoras(Dados->Conexao);
    // With no names read, the combo keeps whatever it was built with.
    if (!nomes.isEmpty()) {
        cmbbxOperadora->clear();
        cmbbxOperadora->addItems(nomes);
    }
    // Filling an empty combo selects its first item. Clearing the choice makes the user name an
    // operator, since AbrirConsulta refuses a blank one.
    cmbbxOperadora->setCurrentIndex(-1);
    cmbbxOperadora->setEditText(QString());
    dtedtDataIni->setFocus();
}

// Resets the sums and the boxes together, so that neither keeps figures from an earlier list.
void TfrmControleBaixaCartao::limparTotais()
{
    m_totais = TotaisCartao();
    for (qel::CurrencyEdit *e : {crrncedtTotalGeral, crrncedtTotalBaixar, crrncedtTotalGeralLiquido,
                                 crrncedtTotalBaixarLiquido})
        e->clear();
}

void TfrmControleBaixaCartao::mostrarTotais()
{
    crrncedtTotalGeral->setValue(m_totais.geral);
    crrncedtTotalBaixar->setValue(m_totais.aBaixar);
    crrncedtTotalGeralLiquido->setValue(m_totais.geralLiquido);
    crrncedtTotalBaixarLiquido->setValue(m_totais.aBaixarLiquido);
}

// Reads the entries for the chosen period and operator, and returns true only when there is at
// least one. It enters the listing state before checking the input, so a caller that gets false
// has to leave that state again, as btbtnExibirClick does through btbtnCancelarClick.
bool TfrmControleBaixaCartao::AbrirConsulta()
{
    limparTotais();
    btbtnGravar->setEnabled(true);
    pnlLista->setEnabled(true);
    btbtnFechar->setEnabled(false);
    // The old rows go before the input is checked, so a refused search does not leave them on
    // screen.
    m_linhas.clear();
    m_listando = false;
    m_modelo->atualizar();
    const QDate ini = dtedtDataIni->date();
    const QDate fim = dtedtDataFim->date();
    const QString nome = cmbbxOperadora->currentText().trimmed();
    if (!ini.isValid() || !fim.isValid() || nome.isEmpty())
        return false;
    m_linhas = Cartoes::abertos(Dados->Conexao, nome, ini, fim);
    m_listando = true;
    m_modelo->atualizar();
    return !m_linhas.empty();
}

// Starts with every entry ticked, so the user takes off the exceptions. It also serves as the
// refresh after a deletion or a partly skipped settlement, and the ticks start afresh then too.
void TfrmControleBaixaCartao::btbtnExibirClick()
{
    if (!AbrirConsulta()) {
        btbtnCancelarClick();
        return;
    }
    for (LancamentoCartao &l : m_linhas)
        l.baixado = QString::fromLatin1(kCartaoBaixado);
    // The sums to settle depend on the ticks, so they are worked out only after the loop has set
    // them.
    m_totais = CartaoRules::totais(m_linhas);
    m_modelo->atualizar();
    mostrarTotais();
    // Row 0 exists, because an empty result has already returned above.
    dbgrdLancamentos->setCurrentIndex(m_modelo->index(0, 1));
}

// Turns one entry's tick around. CartaoRules::marcar gets the row with its old mark and the wanted
// one, and changes the row and the totals together; setting l.baixado beforehand would hide the
// change from it.
void TfrmControleBaixaCartao::marcar(int linha)
{
    if (!m_listando || linha < 0 || linha >= int(m_linhas.size()))
        return;
    LancamentoCartao &l = m_linhas[std::size_t(linha)];
    CartaoRules::marcar(m_totais, l, !baixado(l));
    m_modelo->atualizar();
    mostrarTotais();
}

// Sets all marks and then sums from the start, instead of adjusting the totals row by row. The
// database is not read again.
void TfrmControleBaixaCartao::marcarTodas(bool baixar)
{
    if (!m_listando)
        return;
    for (LancamentoCartao &l : m_linhas)
        l.baixado = QString::fromLatin1(baixar ? kCartaoBaixado : kCartaoAberto);
    m_totais = CartaoRules::totais(m_linhas);
    m_modelo->atualizar();
    mostrarTotais();
    if (!m_linhas.empty())
        dbgrdLancamentos->setCurrentIndex(m_modelo->index(0, 1));
}

// Sorts m_linhas itself and not a view over it, so a grid row number still indexes the right entry
// for marcar and excluirLinha. The order is always ascending; a second click on the same header
// does not reverse it. The ticks travel with their entries and the totals stay as they are.
void TfrmControleBaixaCartao::ordenarPor(int coluna)
{
    if (m_linhas.empty())
        return;
    // The stable sort keeps the earlier order among equals: clicking Valor and then Operadora
    // lists each operator's entries by rising amount.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [coluna](const LancamentoCartao &a, const LancamentoCartao &b) {
        switch (coluna) {
        case 0:
            return a.baixado < b.baixado;
        case 1:
            return a.nomeOperadora < b.nomeOperadora;
        case 3:
            return a.valor < b.valor;
        case 4:
            return a.valorLiquido < b.valorLiquido;
        case 5:
            return a.parcela < b.parcela;
        case 6:
            return a.dataLancamento < b.dataLancamento;
        case 7:
            return a.parcelamento < b.parcelamento;
        // Column 2, the due date, has no case of its own and lands here.
        default:
            return a.dataVencimento < b.dataVencimento;
        }
    });
    m_modelo->atualizar();
}

// Deletes one entry at once in a save of its own, apart from the pending ticks. Rows without an id
// are passed over, as there is nothing to delete by.
void TfrmControleBaixaCartao::excluirLinha(int linha)
{
    if (linha < 0 || linha >= int(m_linhas.size()) || !m_linhas[std::size_t(linha)].id)
        return;
    // Copied out of the list, so the deletion does not depend on the row staying in place.
    const int id = *m_linhas[std::size_t(linha)].id;
    data::GravacaoDocumento gravacao(*Dados);
    gravacao.depois([id](ds::UnitOfWork &unidade) {
        Cartoes::excluir(unidade.transaction(), id);
        return true;
    });
    if (gravacao.gravar() == data::Gravacao::Fechar) {
        reject();
        return;
    }
    // Reads the list again whether or not the deletion was saved, so the grid shows what the
    // database holds. If that was the last entry, the window goes back to its empty state.
    btbtnExibirClick();
}

// Settles the ticked entries in one save after asking the user. True means that at least one was
// settled and none skipped. With three ticked and one gone meanwhile, two are settled, yet the
// result is false and m_ignorados holds one line.
bool TfrmControleBaixaCartao::GravarBaixa()
{
    if (!m_listando || m_linhas.empty())
        return false;
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja baixar os lançamentos?"), this))
        return false;
    m_ignorados.clear();
    // These point into m_linhas, so the list must not be reloaded or sorted until their texts have
    // been built below.
    std::vector<const LancamentoCartao *> ignorados;
    bool algum = false;
    data::GravacaoDocumento gravacao(*Dados);
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        // Run again after a conflict: only this attempt's outcome counts.
        ignorados.clear();
        algum = false;
        for (const LancamentoCartao &l : m_linhas) {
            if (!baixado(l) || !l.id)
                continue;
            if (Cartoes::baixar(unidade.transaction(), *l.id))
                algum = true;
            else
                ignorados.push_back(&l);
        }
        // Skipped entries do not fail the save: the others stay settled.
        return true;
    });
    const data::Gravacao resultado = gravacao.gravar();
    if (resultado == data::Gravacao::Fechar) {
        reject();
        return false;
    }
    // Without a completed save the skipped entries collected above mean nothing, so they are not
    // reported.
    if (resultado != data::Gravacao::Gravado)
        return false;
    if (!ignorados.empty()) {
        // The four values go into a single arg() call, which replaces them in one pass; a percent
        // sign in an operator's name is not taken for a marker.
        for (const LancamentoCartao *l : ignorados)
            m_ignorados << QStringLiteral("%1 %2 - venc. %3 - R$ %4")
                         .arg(l->nomeOperadora, l->parcelamento, qel::fmt::formatDate(l->dataVencimento),
                              qel::fmt::formatMoney(l->valor));
        qel::msg::information(QStringLiteral("Lançamentos excluídos ou baixados em outra estação, não baixados:\n")
                                  + m_ignorados.join(QLatin1Char('\n')),
                              this);
        return false;
    }
    // False when no entry was ticked: the caller then keeps the list up instead of clearing it.
    return algum;
}

// Clears the window after a full settlement, ready for another period. When entries were skipped,
// the period and operator are still in their boxes, so the same search can run again.
void TfrmControleBaixaCartao::btbtnGravarClick()
{
    if (!m_listando || m_linhas.empty())
        return;
    if (GravarBaixa()) {
        btbtnCancelarClick();
        return;
    }
    // Some were skipped: what is still open is listed again.
    if (!m_ignorados.isEmpty())
        btbtnExibirClick();
}

// Returns the window to its empty state, also after a search that found nothing and after a full
// settlement. Nothing has to be undone in the database, because unsaved ticks exist only in
// m_linhas.
void TfrmControleBaixaCartao::btbtnCancelarClick()
{
    limparTotais();
    m_linhas.clear();
    m_listando = false;
    m_modelo->atualizar();
    // Undoes what AbrirConsulta switched on, and makes btbtnFechar available again.
    pnlLista->setEnabled(false);
    btbtnGravar->setEnabled(false);
    btbtnExibir->setEnabled(true);
    btbtnFechar->setEnabled(true);
    dtedtDataIni->setDate(QDate());
    dtedtDataFim->setDate(QDate());
    cmbbxOperadora->setCurrentIndex(-1);
    cmbbxOperadora->setEditText(QString());
    dtedtDataIni->setFocus();
}

} // namespace financeiro

/*
 * Builds the card sale window and turns a sale typed in the panel into instalment lines that stay
 * in memory until they are saved. Adicionar checks the panel, looks the operator up by name and
 * appends what CartaoRules::parcelas returns to m_linhas. The grid reads that vector through
 * m_modelo, so each change to it is followed by atualizar() and mostrarTotal(). Saving inserts the
 * whole vector in one transaction, and success leads back to Reiniciar for the next sale.
 */
#include "finance/untControleLancamentoCartao.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Cartoes.h"
#include "kit/documento/GradeItens.h"
#include "kit/search/Entidades.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace financeiro {

namespace {

} // namespace

QComboBox *comboOperadoras(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // The completer belongs to the line edit, so this edit has to be in place before completer()
    // is used below; on a combo box that is not editable completer() returns null.
    c->setLineEdit(new qel::UpperCaseEdit(c));
    c->lineEdit()->setMaxLength(50);
    // With the default policy, Enter on an unknown name would append it to the drop-down, which
    // would then offer more than the names read from the database.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    c->setMinimumWidth(260);
    return c;
}

TfrmControleLancamentoCartao::TfrmControleLancamentoCartao(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleLancamentoCartao"));
    setWindowTitle(QStringLiteral("Lançamento de Cartões"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *entrada = new QGroupBox(this);
    entrada->setObjectName(QStringLiteral("pnlEntrada"));
    cmbbxOperadora = comboOperadoras(entrada, "cmbbxOperadora");
    dtedtDataLancamento = qel::FormBuilder::date(entrada, QStringLiteral("dtedtDataLancamento"));
    crrncedtValor = qel::FormBuilder::currency(entrada, QStringLiteral("crrncedtValor"), QStringLiteral("#,0.00"));
    edtParcelas = qel::FormBuilder::lineEdit(entrada, QStringLiteral("edtParcelas"), 2);
    // The validator lets 0 and an empty box through while typing; btbtnAdicionarClick turns both
    // away when the sale is added.
    edtParcelas->setValidator(new QIntValidator(0, CartaoRules::kMaxParcelas, edtParcelas));
    btbtnAdicionar = qel::namedButton(entrada, "btbtnAdicionar", QStringLiteral("Adicionar"), "list-add");
    btbtnCancelarEntrada = qel::namedButton(entrada, "btbtnCancelarEntrada", QStringLiteral("Cancelar"), "edit-clear");
    {
        auto *l = new QHBoxLayout(entrada);
        l->addWidget(new QLabel(QStringLiteral("Operadora"), entrada));
        l->addWidget(cmbbxOperadora, 1);
        l->addWidget(new QLabel(QStringLiteral("Data Lançamento"), entrada));
        l->addWidget(dtedtDataLancamento);
        l->addWidget(new QLabel(QStringLiteral("Valor"), entrada));
        l->addWidget(crrncedtValor);
        l->addWidget(new QLabel(QStringLiteral("N. Parcelas"), entrada));
        l->addWidget(edtParcelas);
        l->addWidget(btbtnAdicionar);
        l->addWidget(btbtnCancelarEntrada);
    }

    dbgrdLancamentos = new documento::GradeItens(this);
    dbgrdLancamentos->setObjectName(QStringLiteral("dbgrdLancamentos"));
    // Lines are not edited in place: a wrong one is deleted and the sale typed again, so m_total
    // only has to follow additions and deletions.
    dbgrdLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdLancamentos->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; }"));
    m_modelo = new documento::ModeloItens([this] { return int(m_linhas.size()); }, this);
    auto linha = [this](int l) -> const LancamentoCartao & { return m_linhas[std::size_t(l)]; };
    // The column functions index m_linhas without a range check and rely on the row count given to
    // the model above. "Data entrada" shows dataVencimento, not the date typed in the panel.
    m_modelo->definirColunas({
        {QStringLiteral("Operadora"), [=](int l) { return linha(l).nomeOperadora; }, {}, 310},
        {QStringLiteral("Data Lançamento"), [=](int l) { return qel::fmt::formatDate(linha(l).dataLancamento); }, {},
         100},
        {QStringLiteral("Data entrada"), [=](int l) { return qel::fmt::formatDate(linha(l).dataVencimento); }, {}, 100},
        {QStringLiteral("Valor"), [=](int l) { return qel::fmt::formatMoney(linha(l).valor); }, {}, 80, true},
        {QStringLiteral("Parcela"), [=](int l) { return linha(l).parcelamento; }, {}, 80},
    });
    dbgrdLancamentos->setModel(m_modelo);

    crrncedtTotal = qel::FormBuilder::currency(this, QStringLiteral("crrncedtTotal"), QStringLiteral("#,0.00"));
    // The box only displays m_total; with no focus and no typing, its text cannot drift from the
    // sum of the lines.
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    crrncedtTotal->setStyleSheet(QStringLiteral("font-weight: bold; background-color: #c0ffc0;"));
    btbtnSalvar = qel::namedButton(this, "btbtnSalvar", QStringLiteral("Salvar Lançamento"), "document-save");
    auto *rodapeLista = new QHBoxLayout;
    rodapeLista->addWidget(new QLabel(QStringLiteral("Selecione e pressione (Delete) para excluir"), this), 1);
    rodapeLista->addWidget(new QLabel(QStringLiteral("Total :"), this));
    rodapeLista->addWidget(crrncedtTotal);
    rodapeLista->addWidget(btbtnSalvar);

    btbtnFechar = qel::namedButton(this, "btbtnFechar", QStringLiteral("&Fechar"), "window-close");
    btbtnCancelar = qel::namedButton(this, "btbtnCancelar", QStringLiteral("Cancelar"), "edit-undo");
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btbtnFechar);
    botoes->addWidget(btbtnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(entrada);
    layout->addWidget(dbgrdLancamentos, 1);
    layout->addLayout(rodapeLista);
    layout->addLayout(botoes);
    resize(900, 500);

    // The slots that use the database connection (add, save, restart) go through qel::guarded;
    // clearing the panel, deleting a line and closing work on the window and its list alone.
    connect(btbtnAdicionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionarClick(); }));
    connect(btbtnCancelarEntrada, &QPushButton::clicked, this, [this] { btbtnCancelarEntradaClick(); });
    connect(btbtnSalvar, &QPushButton::clicked, this, qel::guarded([this] { btbtnSalvarClick(); }));
    connect(btbtnCancelar, &QPushButton::clicked, this, qel::guarded([this] { Reiniciar(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgrdLancamentos, &documento::GradeItens::excluirLinha, this, [this](int l) { excluirLinha(l); });
}

// Loads the operators on the first show only, so constructing the window needs no query. Later
// show events return early, because Reiniciar would throw away lines not yet saved.
void TfrmControleLancamentoCartao::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Reiniciar();
}

void TfrmControleLancamentoCartao::Reiniciar()
{
    cmbbxOperadora->clear();
    cmbbxOperadora->addItems(Cartoes::nomesOperadoras(Dados->Conexao));
    m_linhas.clear();
    m_total = Money();
    m_modelo->atualizar();
    mostrarTotal();
    crrncedtTotal->clear();
    // Has to come after addItems: filling an empty combo box selects its first item, and the panel
    // must start with no operator chosen.
    btbtnCancelarEntradaClick();
}

void TfrmControleLancamentoCartao::btbtnCancelarEntradaClick()
{
    crrncedtValor->clear();
    edtParcelas->clear();
    dtedtDataLancamento->setDate(QDate());
    cmbbxOperadora->setCurrentIndex(-1);
    // A typed name need not belong to the current index, so the text is emptied as well as the
    // selection.
    cmbbxOperadora->setEditText(QString());
    cmbbxOperadora->setFocus();
}

void TfrmControleLancamentoCartao::mostrarTotal()
{
    crrncedtTotal->setValue(m_total);
}

// Reads the whole panel first, then checks it, then looks the operator up. Both refusals return
// before m_linhas is touched and leave the typed values in place; the panel is emptied only once
// the lines are in the list.
void TfrmControleLancamentoCartao::btbtnAdicionarClick()
{
    const QString nome = cmbbxOperadora->currentText().trimmed();
    const QDate dia = dtedtDataLancamento->date();
    const Money valor = crrncedtValor->value();
    bool inteiro = false;
    const int n = edtParcelas->text().toInt(&inteiro);
    // Money() is zero, so a value of 0 or below is refused. toInt leaves inteiro false for an
    // empty box, and "0" converts but fails n < 1.
    if (nome.isEmpty() || !dia.isValid() || !crrncedtValor->hasValidText() || !(valor > Money()) || !inteiro
        || n < 1 || n > CartaoRules::kMaxParcelas) {
        qel::msg::information(QStringLiteral("Informe os dados corretamente! Tecle <ENTER>."), this);
        cmbbxOperadora->setFocus();
        return;
    }
    // A typed name that names no operator would give entries no settlement
    // ever lists.
    const std::optional<Operadora> operadora = Cartoes::operadoraPorNome(Dados->Conexao, nome);
    if (!operadora) {
        qel::msg::information(search::ficha(search::Entidade::Operadora).naoEncontrado, this);
        cmbbxOperadora->setFocus();
        return;
    }
    for (const LancamentoCartao &l : CartaoRules::parcelas(*operadora, dia, valor, n)) {
        m_linhas.push_back(l);
        // The total adds up the generated lines, not the typed value, so it agrees with what will
        // be stored. Lines of 100 and 50 give 150; deleting the second takes its 50 off again and
        // leaves 100.
        m_total += l.valor;
    }
    m_modelo->atualizar();
    mostrarTotal();
    btbtnCancelarEntradaClick();
}

void TfrmControleLancamentoCartao::excluirLinha(int linha)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    // The value is subtracted before the erase, since afterwards the same index names the
    // following line or none at all.
    m_total -= m_linhas[std::size_t(linha)].valor;
    m_linhas.erase(m_linhas.begin() + linha);
    m_modelo->atualizar();
    mostrarTotal();
}

void TfrmControleLancamentoCartao::btbtnSalvarClick()
{
    // An empty list ends here, before the question, so no empty transaction is started.
    if (m_linhas.empty())
        return;
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja salvar os lançamentos?"), this))
        return;
    // Every instalment of the list or none: a refused row leaves the list
    // as it is for another try.
    data::GravacaoDocumento gravacao(*Dados);
    // The inserts go through the transaction of the unit of work handed in, which is what ties the
    // lines together; a separate transaction per line could leave half a sale stored.
    gravacao.depois([this](ds::UnitOfWork &unidade) {
        for (const LancamentoCartao &l : m_linhas)
            Cartoes::inserir(unidade.transaction(), l);
        return true;
    });
    switch (gravacao.gravar()) {
    case data::Gravacao::Gravado:
        Reiniciar();
        break;
    // Closes the window without emptying m_linhas; only the Gravado branch does that.
    case data::Gravacao::Fechar:
        reject();
        break;
    case data::Gravacao::Corrigir:
        break;
    }
}

} // namespace financeiro

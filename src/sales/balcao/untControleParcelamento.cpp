/*
 * Shows and edits the instalment plan of one sale, proposed from the deadlines of its payment
 * form, then stores it or hands it back. CarregarParcelamento fills the header, the deadlines and
 * the grid, and NumeroProvisorio has to be set before it, since it decides whether stored
 * instalments are read. The rows live in m_parcelas, which the grid's model edits and
 * parcelasDaGrade reads back for the total and the save. btbtnSalvarClick checks them, then either
 * leaves the plan in ParcelasDevolvidas, when DevolverParcelas is set, or replaces the stored
 * titles in one transaction.
 */
#include "sales/balcao/untControleParcelamento.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/dataset/TableModel.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/balcao/FechamentoVendaRules.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "util/Configuracao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using data::MovimentoFinanceiro;
using qel::Money;

namespace {

// Field names shared by the datasets, the column map, the delegate and the grid's checks. The
// SELECT texts spell the same names out by hand, so a rename has to be made there too.
const QString kNumParcela = QStringLiteral("NUM_PARCELA");
const QString kDias = QStringLiteral("DIAS");
const QString kData = QStringLiteral("DATA");
const QString kJuros = QStringLiteral("JUROS");
const QString kValor = QStringLiteral("VALOR");

// A row of the instalment grid; its NUMERO_PEDIDO is the sale's, set apart.
const ds::ColumnMap<MovimentoFinanceiro::Parcela> &mapaParcela()
{
    using P = MovimentoFinanceiro::Parcela;
    // Built on the first call and reused afterwards. Both CarregarParcelas and GerarParcelas write
    // through it, so stored and generated rows fill the same fields.
    static const auto mapa = ds::ColumnMap<P>()
        .column(kNumParcela, &P::numero)
        .column(kDias, &P::dias)
        .column(kData, &P::data)
        .column(kJuros, &P::juros)
        .column(kValor, &P::valor)
        .column(QStringLiteral("COD_PAGAMENTO"), &P::codPagamento);
    return mapa;
}

// Options for the short transactions that look things up: the account list, the stored instalments
// and the account chosen at saving. The writing goes through GravacaoDocumento instead.
fb::TransactionOptions leitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

// The grid's rows edited in place; "N.° Parcela" stays as proposed.
class ModeloParcelas : public ds::TableModel {
public:
    using ds::TableModel::TableModel;

    // Adds editing to what the base model allows. The index is tested first because the field is
    // looked up by its column, and an invalid index has column -1.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ds::TableModel::flags(index);
        // The comparison is by field name, not by position, so the columns of the SELECT can
        // change order without unlocking the instalment number.
        if (index.isValid() && dataSet()->field(index.column()).name() != kNumParcela)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Writes one cell straight into the dataset and posts the row at once, so that a later
    // parcelasDaGrade finds the typed value. False tells the view that nothing was changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
            return false;
        ds::ClientDataSet &dados = *dataSet();
        try {
            // Model rows count from 0 and dataset records from 1: the cell in row 2 belongs to
            // record 3.
            dados.setRecNo(index.row() + 1);
            dados.field(index.column()).setValue(value);
            return dados.post();
        } catch (const ds::DataSetError &) {
            // A refused value must not leave the row half edited, so the pending change is dropped
            // before the failure is reported.
            dados.cancel();
            return false;
        }
    }
};

// The editors of the cells: whole days, a real date, amounts.
class EditorParcelas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Picks the editor by the field under the cell. The choice has to match setEditorData and
    // setModelData, which recognise the editor by its class.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const QString campo = nomeCampo(index);
        if (campo == kDias) {
            auto *edit = new QLineEdit(parent);
            // Negative days can be typed here; celulaAceita refuses them when the cell is left or
            // the plan is saved. With -5 the cell takes the value and the cursor is then sent back
            // to it.
            edit->setValidator(new QIntValidator(-99999, 99999, edit));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return edit;
        }
        if (campo == kData)
            return new qel::MaskEdit(QStringLiteral("!99/99/9999;1; "), parent);
        if (campo == kJuros || campo == kValor) {
            auto *edit = new qel::CurrencyEdit(parent);
            edit->setDisplayFormat(QStringLiteral("#,0.00"));
            return edit;
        }
        return new qel::UpperCaseEdit(parent);
    }

    // Takes the raw value of the edit role rather than the text shown, so the grid's display
    // format does not get into the editor. The specific editors are tested before QLineEdit,
    // because a class derived from it would match that cast as well.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        if (auto *data = dynamic_cast<qel::MaskEdit *>(editor))
            data->setText(qel::fmt::formatDate(v.toDate()));
        else if (auto *valor = qobject_cast<qel::CurrencyEdit *>(editor))
            valor->setValue(ds::moneyOf(v));
        else if (auto *linha = qobject_cast<QLineEdit *>(editor))
            linha->setText(v.isNull() ? QString() : v.toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QVariant v;
        if (auto *data = dynamic_cast<qel::MaskEdit *>(editor)) {
            // A date that does not exist is no date: the cell check puts the cursor back.
            const std::optional<QDate> dia = qel::fmt::parseDate(data->text());
            // The null value is stored on purpose: keeping the old date would hide the mistake,
            // while an empty one fails celulaAceita.
            v = dia ? QVariant(*dia) : QVariant();
        } else if (auto *valor = qobject_cast<qel::CurrencyEdit *>(editor)) {
            // Goes through the Money conversion, the counterpart of moneyOf in setEditorData, so
            // the amount does not pass through a text.
            v = ds::moneyValue(valor->value());
        } else if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            if (nomeCampo(index) == kDias) {
                // An empty text or a lone "-" is not an integer, and toInt would return 0 for it.
                // Without the flag such an entry would silently become 0 days, which celulaAceita
                // accepts.
                bool inteiro = false;
                const int dias = linha->text().trimmed().toInt(&inteiro);
                if (!inteiro)
                    return; // kept as it was
                v = dias;
            } else {
                v = linha->text();
            }
        }
        model->setData(index, v, Qt::EditRole);
    }

    // Gives the dataset's field name instead of the column title: the column titled "Data
    // Pagamento" answers DATA. GradeParcelas uses it too, so both classes agree on what a column
    // holds.
    static QString nomeCampo(const QModelIndex &index)
    {
        return index.model()->headerData(index.column(), Qt::Horizontal, ds::TableModel::FieldNameRole).toString();
    }
};

// The instalment grid: Enter goes to the next column, Ctrl+Del does nothing,
// and a cell left with a value a title cannot have takes the cursor back.
class GradeParcelas : public QTableView {
public:
    using QTableView::QTableView;

    // The cell's value may stay (negative days, no date, value at most 0 may not).
    static bool celulaAceita(const QModelIndex &index)
    {
        // Examples: DIAS 0 stays and -1 does not; VALOR 0.01 stays and 0.00 does not. JUROS falls
        // through to true, so no interest value is refused here. An empty DIAS counts as 0, since
        // toInt of a null value is 0.
        const QString campo = EditorParcelas::nomeCampo(index);
        const QVariant v = index.data(Qt::EditRole);
        if (campo == kDias)
            return v.toInt() >= 0;
        if (campo == kData)
            return v.toDate().isValid();
        if (campo == kValor)
            return ds::moneyOf(v) > Money();
        return true;
    }

protected:
    // Checks the cell just left, not the one entered. Nothing is checked while the cursor is being
    // put back, nor when one of the two indexes is invalid, as happens when the rows are removed.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QTableView::currentChanged(current, previous);
        if (m_voltando || !previous.isValid() || !current.isValid() || previous == current)
            return;
        if (celulaAceita(previous))
            return;
        // The return waits for the event loop, because changing the current cell from inside its
        // own change notice would nest one move in the other. A persistent index follows the row
        // meanwhile and turns invalid if the row is removed, for instance by generating the
        // instalments again.
        const QPersistentModelIndex volta(previous);
        QTimer::singleShot(0, this, [this, volta] {
            if (!volta.isValid())
                return;
            // The flag keeps this move from being checked itself. Otherwise, with two unacceptable
            // cells, leaving the second one to return to the first would send the cursor back
            // again, without end.
            m_voltando = true;
            setCurrentIndex(volta);
            m_voltando = false;
        });
    }

    // Qt's delegate reports Enter as SubmitModelCache, which alone would close the editor and stay
    // on the cell. Other hints, such as the one for Escape, pass unchanged.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // Enter in a cell goes on to the next one, as Tab does.
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            hint = QAbstractItemDelegate::EditNextItem;
        QTableView::closeEditor(editor, hint);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // The Enter of the numeric keypad carries KeypadModifier; with it masked out, both Enter
        // keys satisfy the NoModifier test below.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            // Accepted so that the key goes no further: the rows come from the deadlines and are
            // not deleted one at a time from the keyboard.
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            const QModelIndex atual = currentIndex();
            if (atual.isValid()) {
                // Asks the view for the next cell, so that Enter outside an editor follows the
                // same path as Tab. The move goes through currentChanged, and the cell left is
                // checked there.
                const QModelIndex proxima = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
                if (proxima.isValid())
                    setCurrentIndex(proxima);
            }
            // Accepted even when there is no cell to go to; an ignored Enter would reach the
            // dialog, where it can press a default button.
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    bool m_voltando = false;
};

// Makes a field that code fills and the user just reads. Without focus, Tab skips it and goes on
// to the controls that can be used.
QLineEdit *somenteLeitura(qel::FormBuilder &campos, const char *nome)
{
    QLineEdit *edit = campos.lineEdit(QLatin1String(nome));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

// Builds the widgets, opens the empty instalment dataset and then sets up the grid's columns.
// Dados must already exist, as both datasets are created on its connection. No sale is loaded
// here; that is CarregarParcelamento's part.
TfrmControleParcelamento::TfrmControleParcelamento(QWidget *parent)
    : qel::QelForm(parent)
    , m_prazos(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_parcelas(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmControleParcelamento"));
    setWindowTitle(QStringLiteral("Controle de Parcelamento"));
    // A tool window without border icons: it is left with "Fechar" or "Salvar".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QWidget(this);
    qel::FormBuilder campos(topo);
    edtCodigoCliente = somenteLeitura(campos, "edtCodigoCliente");
    campos.add(QStringLiteral("Código"), edtCodigoCliente);
    edtNomeCliente = somenteLeitura(campos, "edtNomeCliente");
    campos.add(QStringLiteral("Nome"), edtNomeCliente, 3);
    campos.newRow();
    edtNumeroVenda = somenteLeitura(campos, "edtNumeroVenda");
    campos.add(QStringLiteral("Numero"), edtNumeroVenda);
    mskedtData = somenteLeitura(campos, "mskedtData");
    campos.add(QStringLiteral("Data Lançamento"), mskedtData);
    crrncedtValorPedido = campos.currency(QStringLiteral("crrncedtValorPedido"), QStringLiteral(",0.00"));
    crrncedtValorPedido->setReadOnly(true);
    crrncedtValorPedido->setFocusPolicy(Qt::NoFocus);
    campos.add(QStringLiteral("Valor do Pedido"), crrncedtValorPedido);
    btbtnGeraParcelas = new qel::GlyphButton(QStringLiteral("Gerar Parcelas"), QStringLiteral("view-list-details"), topo);
    btbtnGeraParcelas->setObjectName(QStringLiteral("btbtnGeraParcelas"));
    campos.addTall(btbtnGeraParcelas);
    layout->addWidget(topo);

    auto *tipo = new QGroupBox(QStringLiteral("Tipo de Parcelamento"), this);
    tipo->setObjectName(QStringLiteral("grpbxTipoParcelamento"));
    auto *tipoLayout = new QVBoxLayout(tipo);
    dbgrdTipoParcelamento = new qel::DataGrid(tipo);
    dbgrdTipoParcelamento->setObjectName(QStringLiteral("dbgrdTipoParcelamento"));
    m_modeloPrazos = new ds::TableModel(m_prazos.get(), this);
    dbgrdTipoParcelamento->setModel(m_modeloPrazos);
    dbgrdTipoParcelamento->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                                       {kDias, QStringLiteral("Dias"), 60},
                                       {kJuros, QStringLiteral("Juros"), 70}});
    // The deadlines are there to be read and to feed GerarParcelas, so this grid stays out of the
    // Tab order.
    dbgrdTipoParcelamento->setFocusPolicy(Qt::NoFocus);
    dbgrdTipoParcelamento->setMaximumHeight(120);
    tipoLayout->addWidget(dbgrdTipoParcelamento);
    layout->addWidget(tipo);

    auto *conta = new QWidget(this);
    auto *contaLayout = new QHBoxLayout(conta);
    contaLayout->setContentsMargins(0, 0, 0, 0);
    auto *rotuloConta = new QLabel(QStringLiteral("Plano de Contas :"), conta);
    rotuloConta->setObjectName(QStringLiteral("lblPlanoConta"));
    cmbbxPlanoConta = qel::FormBuilder::comboBox(conta, QStringLiteral("cmbbxPlanoConta"), {}, true, 60);
    cmbbxPlanoConta->setToolTip(QStringLiteral("Selecione o plano de contas para lançar no caixa a primeira parcela."));
    rotuloConta->setBuddy(cmbbxPlanoConta);
    contaLayout->addWidget(rotuloConta);
    contaLayout->addWidget(cmbbxPlanoConta, 1);
    layout->addWidget(conta);

    auto *grupoParcelas = new QGroupBox(QStringLiteral("Parcelas"), this);
    grupoParcelas->setObjectName(QStringLiteral("grpbxParcelas"));
    auto *parcelasLayout = new QVBoxLayout(grupoParcelas);
    auto *grade = new GradeParcelas(grupoParcelas);
    dbgrdDados = grade;
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    dbgrdDados->setToolTip(QStringLiteral("Selecione o registro desejado para alterar."));
    m_modeloParcelas = new ModeloParcelas(m_parcelas.get(), this);
    dbgrdDados->setModel(m_modeloParcelas);
    // A view does not take ownership of its delegate; the grid is given as parent so that the
    // delegate is deleted with it.
    dbgrdDados->setItemDelegate(new EditorParcelas(dbgrdDados));
    // AnyKeyPressed lets typing start the edit directly. Enter and Ctrl+Del do not get that far,
    // since GradeParcelas handles them before the base class sees the key.
    dbgrdDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    dbgrdDados->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdDados->verticalHeader()->hide();
    dbgrdDados->verticalHeader()->setDefaultSectionSize(dbgrdDados->fontMetrics().height() + 8);
    parcelasLayout->addWidget(dbgrdDados);
    layout->addWidget(grupoParcelas, 1);

    auto *rodape = new QHBoxLayout;
    auto *rotuloTotal = new QLabel(QStringLiteral("Valor Total :"), this);
    rotuloTotal->setObjectName(QStringLiteral("lblValorTotal"));
    crrncedtValorTotal = qel::FormBuilder::currency(this, QStringLiteral("crrncedtValorTotal"), QStringLiteral(",0.00"));
    crrncedtValorTotal->setReadOnly(true);
    crrncedtValorTotal->setFocusPolicy(Qt::NoFocus);
    rodape->addStretch(1);
    rodape->addWidget(rotuloTotal);
    rodape->addWidget(crrncedtValorTotal);
    layout->addLayout(rodape);

    auto *botoes = new qel::ButtonBar(this);
    btbtnSalvar = botoes->add(QStringLiteral("btbtnSalvar"), QStringLiteral("&Salvar"), QStringLiteral("document-save"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    layout->addLayout(botoes);
    mnuSalvar = new QMenu(this);
    mnuSalvar->setObjectName(QStringLiteral("mnuSalvar"));
    QAction *editar = mnuSalvar->addAction(QStringLiteral("Editar Relatório de Carnê"));
    editar->setObjectName(QStringLiteral("EditarRelatrio1"));
    // Without this policy the button would not emit customContextMenuRequested. The signal gives a
    // point relative to the button, while popup wants screen coordinates, hence mapToGlobal.
    btbtnSalvar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btbtnSalvar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { mnuSalvar->popup(btbtnSalvar->mapToGlobal(ponto)); });
    connect(editar, &QAction::triggered, this, qel::guarded([this] { EditarRelatrio1Click(); }));
    connect(btbtnGeraParcelas, &QPushButton::clicked, this, qel::guarded([this] { GerarParcelas(); }));
    connect(btbtnSalvar, &QPushButton::clicked, this, qel::guarded([this] { btbtnSalvarClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, qel::guarded([this] { btbtnFecharClick(); }));

    // Nothing is ever written to PARCELAMENTO: it only gives the grid its shape.
    m_parcelas->setSql(QStringLiteral("Select NUM_PARCELA, DIAS, DATA, JUROS, VALOR, COD_PAGAMENTO, NUMERO_PEDIDO from "
                                      "PARCELAMENTO where NUMERO_PEDIDO is null order by NUM_PARCELA"));
    // Has to come before the formats and the column setup below, which look the fields up by name.
    // The condition brings no row, but the fields get their types from the table.
    m_parcelas->open();
    m_parcelas->fieldByName(kDias).setDisplayFormat(QStringLiteral("#,0"));
    m_parcelas->fieldByName(kJuros).setDisplayFormat(QStringLiteral("#,0.00"));
    m_parcelas->fieldByName(kValor).setDisplayFormat(QStringLiteral("#,0.00"));
    m_parcelas->fieldByName(kData).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    const QList<std::pair<QString, QString>> titulos{{kNumParcela, QStringLiteral("N.° Parcela")},
                                                     {kDias, QStringLiteral("Dias")},
                                                     {kData, QStringLiteral("Data Pagamento")},
                                                     {kJuros, QStringLiteral("Juros")},
                                                     {kValor, QStringLiteral("Valor da Parcela")}};
    // Hides all the columns first, then shows the listed ones. Of the seven fields selected, five
    // appear; COD_PAGAMENTO and NUMERO_PEDIDO stay hidden but are still filled in the rows. A
    // field added to the SELECT remains hidden until it is given a title above.
    for (int c = 0; c < m_parcelas->fieldCount(); ++c)
        dbgrdDados->setColumnHidden(c, true);
    for (const auto &[campo, titulo] : titulos) {
        ds::Field &f = m_parcelas->fieldByName(campo);
        f.setDisplayLabel(titulo);
        dbgrdDados->setColumnHidden(f.index(), false);
        dbgrdDados->setColumnWidth(f.index(), 110);
    }
    resize(640, 600);
    // Centres the form in the area left free by the system's bars. With a free area of 1920 x 1040
    // at the origin, the centres are (959, 519) and (319, 299) for a 640 x 600 form, which puts it
    // at (640, 220).
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

TfrmControleParcelamento::~TfrmControleParcelamento()
{
    // Hidden while the grids' datasets still exist (members go before the dialog).
    hide();
}

// Prepares the form for one sale and can be called again for another: the fields, the account
// list, the rows and the returned plan of the previous call are all replaced.
void TfrmControleParcelamento::CarregarParcelamento(int codigoCliente, const QString &nomeCliente, Money valor,
                                                    const QDate &dataBase, const QString &numero,
                                                    const QString &codPagamento, const QString &origem)
{
    // Normalised once here, because movimento() and the booklet printing both take the text as it
    // is kept.
    Origem = origem.trimmed().toUpper();
    m_codigoCliente = codigoCliente;
    m_nomeCliente = nomeCliente;
    m_valor = valor;
    m_data = dataBase;
    m_numero = numero.trimmed();
    // A code that is not a number becomes 0, and the deadlines are then looked up for form 0.
    m_codPagamento = codPagamento.trimmed().toInt();
    // A plan returned for an earlier sale must not be taken by the caller as this one's.
    ParcelasDevolvidas.reset();

    // Revenue accounts under a master account, the first one chosen.
    cmbbxPlanoConta->clear();
    {
        fb::Transaction transacao(Dados->Conexao, leitura());
        fb::Statement contas(transacao, QStringLiteral("SELECT DESCRICAO_PLANO FROM PLANO_CONTA WHERE TIPO_CONTA = 'R' "
                                                       "AND COD_CONTA_MASTER IS NOT NULL ORDER BY DESCRICAO_PLANO"));
        fb::ResultSet linhas = contas.open(transacao);
        while (linhas.next())
            cmbbxPlanoConta->addItem(linhas.value(0).toString());
        // The result set is closed before the commit that ends the transaction it reads from.
        linhas.close();
        transacao.commit();
    }
    cmbbxPlanoConta->setCurrentIndex(cmbbxPlanoConta->count() > 0 ? 0 : -1);

    // Drops the pending changes first, then removes whatever rows remain. The dataset stays open,
    // so the column setup made in the constructor still applies.
    m_parcelas->cancelUpdates();
    while (!m_parcelas->isEmpty()) {
        m_parcelas->first();
        m_parcelas->remove();
    }
    edtCodigoCliente->setText(QString::number(codigoCliente));
    edtNomeCliente->setText(nomeCliente);
    edtNumeroVenda->setText(m_numero);
    crrncedtValorPedido->setValue(valor);
    mskedtData->setText(qel::fmt::formatDate(dataBase));

    // Closed before its text and parameter change. The inner join means that a payment form
    // without deadlines, or one whose ATIVO is not 'S', gives no rows. The order by DIAS is also
    // the order in which GerarParcelas receives the deadlines.
    m_prazos->close();
    m_prazos->setSql(QStringLiteral("SELECT F.COD_PAGAMENTO, F.DESCRICAO, P.DIAS, P.JUROS FROM FORMA_PAGAMENTO F "
                                    "JOIN PRAZO_PAGAMENTO P ON P.COD_PAGAMENTO = F.COD_PAGAMENTO WHERE "
                                    "F.COD_PAGAMENTO = :COD_PAGAMENTO AND F.ATIVO = 'S' ORDER BY P.DIAS, P.ID_PRAZO"));
    m_prazos->setParam(QStringLiteral("COD_PAGAMENTO"), m_codPagamento);
    m_prazos->open();
    m_prazos->fieldByName(kJuros).setDisplayFormat(QStringLiteral("#,0.00"));
    // With no deadlines there is nothing to generate from, and saving is disabled as well, even if
    // stored instalments are loaded into the grid below.
    const bool temPrazos = !m_prazos->isEmpty();
    btbtnGeraParcelas->setEnabled(temPrazos);
    btbtnSalvar->setEnabled(temPrazos);

    // A provisional number is not looked up among the stored titles; the grid stays empty and just
    // the total is refreshed.
    if (!NumeroProvisorio)
        CarregarParcelas();
    else
        SomarParcelas();
}

// Identifies the stored movement by origin, number and payment form. It gives nothing when
// origemDe does not know the origin or the number is not an integer: "123" gives 123, while "12A"
// or an empty text gives no movement. Callers have to test the result.
std::optional<MovimentoFinanceiro> TfrmControleParcelamento::movimento() const
{
    const std::optional<MovimentoFinanceiro::Origem> origem = MovimentoFinanceiro::origemDe(Origem);
    bool numero = false;
    const qint64 n = m_numero.toLongLong(&numero);
    if (!origem || !numero)
        return std::nullopt;
    return MovimentoFinanceiro(*origem, n, m_codPagamento);
}

// Appends the stored instalments to the grid, so the grid must be empty beforehand, as
// CarregarParcelamento leaves it; a second call on its own would double the rows. Without a
// movement it shows no rows.
void TfrmControleParcelamento::CarregarParcelas()
{
    std::vector<MovimentoFinanceiro::Parcela> gravadas;
    if (const std::optional<MovimentoFinanceiro> mov = movimento()) {
        fb::Transaction transacao(Dados->Conexao, leitura());
        gravadas = mov->parcelasGravadas(transacao);
        transacao.commit();
    }
    for (const MovimentoFinanceiro::Parcela &p : gravadas) {
        m_parcelas->append();
        mapaParcela().write(p, *m_parcelas);
        // The conversion needs no test here: there are rows to write just when movimento() could
        // read the same number.
        m_parcelas->fieldByName(QStringLiteral("NUMERO_PEDIDO")).setValue(m_numero.toLongLong());
        m_parcelas->post();
    }
    m_parcelas->first();
    SomarParcelas();
}

// Proposes the plan anew from the deadlines, the sale's value and the base date. The present rows
// go first, so any values typed in them are lost.
void TfrmControleParcelamento::GerarParcelas()
{
    while (!m_parcelas->isEmpty()) {
        m_parcelas->first();
        m_parcelas->remove();
    }
    std::vector<MovimentoFinanceiro::Prazo> prazos;
    // Copies the deadlines out by row index into plain values, as gerarParcelas works on a list
    // and not on the dataset.
    for (int row = 0; row < m_prazos->recordCount(); ++row) {
        MovimentoFinanceiro::Prazo p;
        p.codPagamento = m_prazos->valueAt(row, m_prazos->fieldByName(QStringLiteral("COD_PAGAMENTO")).index()).toInt();
        p.dias = m_prazos->valueAt(row, m_prazos->fieldByName(kDias).index()).toInt();
        p.juros = ds::moneyOf(m_prazos->valueAt(row, m_prazos->fieldByName(kJuros).index()));
        prazos.push_back(p);
    }
    for (const MovimentoFinanceiro::Parcela &p : MovimentoFinanceiro::gerarParcelas(prazos, m_valor, m_data)) {
        m_parcelas->append();
        mapaParcela().write(p, *m_parcelas);
        bool numero = false;
        const qint64 n = m_numero.toLongLong(&numero);
        // A sale whose number is not numeric can still have a plan proposed; its rows then carry a
        // null number instead of the 0 that the failed conversion returns.
        m_parcelas->fieldByName(QStringLiteral("NUMERO_PEDIDO")).setValue(numero ? QVariant(n) : QVariant());
        m_parcelas->post();
    }
    m_parcelas->first();
    SomarParcelas();
    // Leaves the cursor in the grid, ready for the proposed values to be corrected.
    dbgrdDados->setFocus();
}

// Adds up the rows as the grid holds them, through the same list that goes into the plan, so the
// total and the save read the same values.
void TfrmControleParcelamento::SomarParcelas()
{
    crrncedtValorTotal->setValue(MovimentoFinanceiro::somarParcelas(parcelasDaGrade()));
}

// Reads the rows back in grid order, including what was typed over the proposal. Fields are found
// by name, and NUMERO_PEDIDO is left out because the movement carries the number itself.
std::vector<MovimentoFinanceiro::Parcela> TfrmControleParcelamento::parcelasDaGrade() const
{
    std::vector<MovimentoFinanceiro::Parcela> lista;
    const ds::ClientDataSet &g = *m_parcelas;
    auto valor = [&](int row, const QString &campo) { return g.valueAt(row, g.fieldByName(campo).index()); };
    for (int row = 0; row < g.recordCount(); ++row) {
        MovimentoFinanceiro::Parcela p;
        p.numero = valor(row, kNumParcela).toInt();
        p.dias = valor(row, kDias).toInt();
        p.data = valor(row, kData).toDate();
        p.juros = ds::moneyOf(valor(row, kJuros));
        p.valor = ds::moneyOf(valor(row, kValor));
        p.codPagamento = valor(row, QStringLiteral("COD_PAGAMENTO")).toInt();
        lista.push_back(p);
    }
    return lista;
}

// Joins the sale's data kept by CarregarParcelamento with the rows now in the grid. It is a copy:
// later edits do not reach a plan already taken.
MovimentoFinanceiro::Plano TfrmControleParcelamento::plano(std::optional<int> conta) const
{
    MovimentoFinanceiro::Plano p;
    p.valor = m_valor;
    p.codigoCliente = m_codigoCliente;
    p.nomeCliente = m_nomeCliente;
    p.dataLancamento = m_data;
    p.parcelas = parcelasDaGrade();
    p.idPlanoConta = conta;
    return p;
}

// Looks for the first cell that celulaAceita refuses, row by row, and puts the cursor on it. It is
// needed besides currentChanged, which judges a cell when it is left and so misses the current one
// and those not visited. JUROS is not in the list because no value of it is refused.
bool TfrmControleParcelamento::celulaInvalida()
{
    for (int row = 0; row < m_modeloParcelas->rowCount(); ++row) {
        for (const QString &campo : {kDias, kData, kValor}) {
            const QModelIndex celula = m_modeloParcelas->index(row, m_parcelas->fieldByName(campo).index());
            if (!GradeParcelas::celulaAceita(celula)) {
                dbgrdDados->setFocus();
                dbgrdDados->setCurrentIndex(celula);
                return true;
            }
        }
    }
    return false;
}

// The checks go from the cheapest to the whole plan, and the first that fails leaves the form
// open. Only after them is the account looked up and the plan returned or stored.
void TfrmControleParcelamento::btbtnSalvarClick()
{
    // What is being typed in a cell counts: the editor losing the focus commits it.
    if (QWidget *editor = QApplication::focusWidget(); editor && dbgrdDados->isAncestorOf(editor))
        dbgrdDados->setFocus();
    // Tested apart because celulaInvalida finds nothing wrong in a grid without rows.
    if (m_parcelas->isEmpty()) {
        qel::msg::information(QString::fromUtf8(kMsgVerifiqueParcelas), this);
        return;
    }
    if (celulaInvalida())
        return;
    // Told here, with the grid still open to correct; the save checks again.
    if (const std::optional<QString> recusa = MovimentoFinanceiro::recusaPlano(plano(std::nullopt))) {
        qel::msg::information(*recusa, this);
        dbgrdDados->setFocus();
        return;
    }
    std::optional<int> conta;
    {
        fb::Transaction transacao(Dados->Conexao, leitura());
        // The combo holds descriptions only, so the chosen text is turned into the account's id
        // here. The result can be empty and goes into the plan as such.
        conta = MovimentoFinanceiro::contaPorDescricao(transacao, cmbbxPlanoConta->currentText());
        transacao.commit();
    }
    // In this mode nothing is written and no booklet is offered: the caller takes the plan from
    // ParcelasDevolvidas after the form is accepted.
    if (DevolverParcelas) {
        ParcelasDevolvidas = plano(conta);
        accept();
        return;
    }
    const std::optional<MovimentoFinanceiro> mov = movimento();
    if (!mov)
        return;
    // Taken before the step is registered. The step holds this plan and the movement by reference,
    // so gravar() has to run while both are still in scope.
    const MovimentoFinanceiro::Plano novo = plano(conta);
    data::GravacaoDocumento gravacao(*Dados);
    // The deletion comes first and shares the transaction with the insertion, so the old titles do
    // not disappear without the new ones taking their place.
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        // Only this payment form's titles and credits are replaced.
        mov->excluir(unidade.transaction());
        mov->gravarParcelas(unidade.transaction(), novo);
        return true;
    });
    if (gravacao.gravar() != data::Gravacao::Gravado)
        return; // the data module said why; the plan stays as typed
    // Asked after the save has succeeded, so the booklet is printed for a plan already stored.
    // With the setting off, the question is not shown at all.
    if (Configuracao::flag(Chave::VendaImprimeCarne)
        && qel::msg::question(QString::fromUtf8(vendas::kPerguntaImprimirCarne), this))
        vendas::ImprimirCarne(this, m_numero, Origem);
    accept();
}

// Leaves without a plan: ParcelasDevolvidas is empty afterwards, so a caller that looks at it
// finds nothing to use.
void TfrmControleParcelamento::btbtnFecharClick()
{
    ParcelasDevolvidas.reset();
    reject();
}

void TfrmControleParcelamento::EditarRelatrio1Click()
{
    vendas::EditarRelatorioCarne(this);
}

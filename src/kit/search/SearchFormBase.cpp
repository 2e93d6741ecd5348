/*
 * Shows the rows of one query in a grid and searches them in memory as the user types. configurar
 * builds the SQL, loads the rows, binds result fields to column slots and restores the saved
 * layout; until it has finished, searching and saving do nothing. Typing then either moves the
 * cursor to a prefix match or filters by any part, in slices run from the event loop. The search
 * column is shared by the order combo and the grid's current cell, and definirColunaPesquisa keeps
 * them in step. Closing writes the layout back.
 */
#include "kit/search/SearchFormBase.h"

#include "data/untDados.h"
#include "kit/search/SearchGridModel.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace search {

namespace {

// Empty items are kept, so an item's position in the list stays its column number: "Código,
// Referência" gives two items, the second without its leading space.
QStringList splitList(const QString &text)
{
    QStringList items = text.split(QLatin1Char(','));
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

// Counted from 0, so this is the sixth column.
constexpr int kStockColumn = 5;

} // namespace

SearchFormBase::SearchFormBase(const QString &arquivoLayout, const QString &chaveModo, QWidget *parent)
    : qel::QelForm(parent)
    , m_arquivoLayout(arquivoLayout)
    , m_chaveModo(chaveModo)
{
    setEscapeAction(EscapeAction::FocusPrevious);

    grpbxPesquisa = new QGroupBox(QStringLiteral("&Pesquisar por"), this);
    grpbxPesquisa->setObjectName(QStringLiteral("grpbxPesquisa"));
    lblPesquisa = new QLabel(QStringLiteral("Pesquisar por..."), grpbxPesquisa);
    lblPesquisa->setObjectName(QStringLiteral("lblPesquisa"));
    edtTextoPesquisa = new qel::MaskEdit(grpbxPesquisa);
    edtTextoPesquisa->setObjectName(QStringLiteral("edtTextoPesquisa"));
    edtTextoPesquisa->setMaxLength(50);
    lblPesquisa->setBuddy(edtTextoPesquisa);
    cmbbxOrdem = new QComboBox(grpbxPesquisa);
    cmbbxOrdem->setObjectName(QStringLiteral("cmbbxOrdem"));
    // Takes the combo out of the Tab order; it gets the focus by a click.
    cmbbxOrdem->setFocusPolicy(Qt::ClickFocus);
    cmbbxOrdem->setMinimumWidth(180);
    chckbxPesquisa = new QCheckBox(QStringLiteral("&Pesquisar qualquer parte?"), grpbxPesquisa);
    chckbxPesquisa->setObjectName(QStringLiteral("chckbxPesquisa"));

    auto *grupo = new QGridLayout(grpbxPesquisa);
    grupo->addWidget(lblPesquisa, 0, 0, 1, 2);
    grupo->addWidget(edtTextoPesquisa, 1, 0);
    grupo->addWidget(cmbbxOrdem, 1, 1);
    grupo->addWidget(chckbxPesquisa, 1, 2);
    grupo->setColumnStretch(0, 1);

    dbgrdDados = new qel::DataGrid(this);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    // The model reads m_grid through this pointer and is not told of changes. Whatever alters the
    // rows must call rowsChanged or rowsAppended afterwards.
    m_model = new SearchGridModel(&m_grid, kGridColumns, this);
    dbgrdDados->setModel(m_model);
    dbgrdDados->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    dbgrdDados->setRowStyler([this](int row) { return estiloLinha(row); });
    dbgrdDados->setSortHook([this](int coluna, Qt::SortOrder) { tituloClicado(coluna); });

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlBotoes"));
    m_botoes = new QHBoxLayout(painel);
    m_botoes->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpbxPesquisa);
    layout->addWidget(dbgrdDados, 1);
    layout->addWidget(painel);

    // With an interval of 0 the timer fires on a later turn of the event loop, so keys and
    // painting get their turn between slices. Being single-shot, it is started again by the slice
    // that leaves work over.
    m_fatia = new QTimer(this);
    m_fatia->setSingleShot(true);
    m_fatia->setInterval(0);
    connect(m_fatia, &QTimer::timeout, this, qel::guarded([this] { continuarFiltro(false); }));

    // Enter in the search edit goes to the grid, not to the next control.
    keepEnter(edtTextoPesquisa);
    connect(edtTextoPesquisa, &QLineEdit::returnPressed, dbgrdDados, [this] { dbgrdDados->setFocus(); });
    // textChanged also fires for text set by code, which is how definirTextoPesquisa searches.
    connect(edtTextoPesquisa, &QLineEdit::textChanged, this, qel::guarded([this] { pesquisar(); }));
    connect(chckbxPesquisa, &QCheckBox::toggled, this, qel::guarded([this] { pesquisar(); }));
    // activated comes from the user's choice alone, so setCurrentIndex in definirColunaPesquisa
    // does not come back here.
    connect(cmbbxOrdem, &QComboBox::activated, this, [this](int index) { definirColunaPesquisa(index); });
    connect(dbgrdDados, &qel::DataGrid::enterPressed, this, qel::guarded([this] { linhaEscolhida(); }));
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { linhaEscolhida(); }));
    connect(dbgrdDados, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            celulaClicada(index.column());
    });
    // The selection model is created by setModel, so this connection has to come after it.
    connect(dbgrdDados->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The comparison ends the round trip: definirColunaPesquisa stores the column
                // before it moves the cell, and the signal from that move finds them equal.
                if (current.isValid() && current.column() != m_colunaPesquisa)
                    definirColunaPesquisa(current.column());
            });
    // Keeps the widths the user drags. Changes made by code run under m_ajustandoLarguras and are
    // left out, or hiding a column would store its width as 0.
    connect(dbgrdDados->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int nova) {
        if (!m_ajustandoLarguras && coluna >= 0 && coluna < kGridColumns && !dbgrdDados->isColumnHidden(coluna))
            m_larguras[size_t(coluna)] = nova;
    });
}

SearchFormBase::~SearchFormBase() = default;

QPushButton *SearchFormBase::novoBotao(const QString &nome, const QString &texto, const QString &icone)
{
    auto *botao = new qel::GlyphButton(texto, icone, this);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    m_botoes->addWidget(botao);
    return botao;
}

// May run more than once on a form: rows, slots, combo, formats and widths are set anew. The rows
// must be loaded before the slots, since field indexes come from the result.
void SearchFormBase::configurar(const SearchArguments &args)
{
    m_args = args;
    // The count is also used to index the fixed set of column slots, so it is kept within 0 and
    // kGridColumns.
    m_args.NumColunas = qBound(0, args.NumColunas, kGridColumns);
    // Made of the caller's texts only: what the user types never gets here.
    m_sql = QStringLiteral("Select ") + args.CamposSelect + QStringLiteral(" from ") + args.Tabela + args.Where
        + args.OrderBy;
    // The view lets go of the earlier rows before the load replaces them.
    m_grid.clear();
    m_model->rowsChanged();
    m_grid.load(Dados->Conexao, m_sql, args.parametros);

    // Columns, titles and the order combo.
    const QStringList campos = splitList(args.CamposGrade);
    const QStringList titulos = splitList(args.Titulos);
    cmbbxOrdem->clear();
    // Slots past the configured count are set too, which wipes what an earlier configuration left
    // there. value(i) gives an empty text past the end of a list, so a short list of titles does
    // no harm.
    for (int i = 0; i < kGridColumns; ++i) {
        GridSlot slot;
        slot.title = titulos.value(i);
        if (i < m_args.NumColunas) {
            slot.field = m_grid.fieldIndex(campos.value(i));
            cmbbxOrdem->addItem(slot.title);
        }
        m_model->setSlot(i, slot);
    }
    m_model->setBoldColumn(-1);

    // Display formats: amounts with three decimals, prices with two.
    for (int f = 0; f < m_grid.fieldCount(); ++f) {
        const ds::FieldType type = m_grid.fieldType(f);
        if (type == ds::FieldType::Float || type == ds::FieldType::Numeric)
            m_grid.setDisplayFormat(f, QStringLiteral("#,0.000"));
    }
    // Has to follow the pass above, whose three decimals it replaces. The title must match
    // exactly, which is why splitList trims: " Pr. Venda" becomes "Pr. Venda" and gets two
    // decimals.
    for (int i = 0; i < m_args.NumColunas; ++i) {
        const GridSlot &slot = m_model->slot(i);
        if (slot.field >= 0 && (slot.title == QLatin1String("Pr. Venda") || slot.title == QLatin1String("Pr. Custo"))) {
            const ds::FieldType type = m_grid.fieldType(slot.field);
            if (type == ds::FieldType::Float || type == ds::FieldType::Numeric)
                m_grid.setDisplayFormat(slot.field, QStringLiteral("#,0.00"));
        }
    }
    // Looked up once here because estiloLinha needs them for each row it styles. An index below 0
    // means that the result has no such field or that the form did not ask for the colouring.
    m_campoTipoConta = m_grid.fieldIndex(QStringLiteral("TIPO_CONTA"));
    m_campoTipo = m_corPorTipo ? m_grid.fieldIndex(QStringLiteral("TIPO")) : -1;
    m_campoContaMestre = m_mestreNegrito ? m_grid.fieldIndex(QStringLiteral("COD_CONTA_MASTER")) : -1;

    // The caller's widths, then what the layout file kept.
    m_larguras = args.larguras;
    const SearchLayout layout =
        readSearchLayout(ArquivoPrograma(m_arquivoLayout), m_chaveModo, args.Tabela, m_larguras);
    {
        // Without the blocker a second configurar would start a search from here, as m_configurado
        // is already true by then.
        const QSignalBlocker block(chckbxPesquisa);
        chckbxPesquisa->setChecked(layout.anywhere);
    }
    aplicarLarguras();
    m_model->rowsChanged();
    // Set only after slots and layout are in place: earlier, pesquisar would search unbound
    // columns and salvarLayout would write a layout not yet read.
    m_configurado = true;

    // A saved order that no longer fits is dropped: 6 with five columns leaves the combo empty and
    // searches column 0.
    const int ordem = layout.ordem.value_or(-1);
    if (ordem >= 0 && ordem < cmbbxOrdem->count()) {
        definirColunaPesquisa(ordem);
    } else {
        cmbbxOrdem->setCurrentIndex(-1);
        m_colunaPesquisa = 0;
    }
    // Comes after the column is settled, because the current cell is placed in m_colunaPesquisa.
    definirLinhaAtual(m_grid.rowCount() > 0 ? 0 : -1);
}

// Hides the unused columns and sizes the others; the flag keeps the resize handler from storing
// these changes as the user's.
void SearchFormBase::aplicarLarguras()
{
    m_ajustandoLarguras = true;
    for (int i = 0; i < kGridColumns; ++i) {
        const bool visivel = i < m_args.NumColunas;
        dbgrdDados->setColumnHidden(i, !visivel);
        if (visivel)
            dbgrdDados->setColumnWidth(i, m_larguras[size_t(i)]);
    }
    m_ajustandoLarguras = false;
}

// Runs the same SQL and parameters again. Slots and cached field indexes still hold because the
// select list is the same; the cursor goes to the first row.
void SearchFormBase::recarregar()
{
    m_grid.load(Dados->Conexao, m_sql, m_args.parametros);
    m_model->rowsChanged();
    definirLinhaAtual(m_grid.rowCount() > 0 ? 0 : -1);
}

// A hidden column reports a width of 0, so for those the last stored width is returned.
ColumnWidths SearchFormBase::larguras() const
{
    ColumnWidths atuais = m_larguras;
    for (int i = 0; i < kGridColumns; ++i)
        if (!dbgrdDados->isColumnHidden(i))
            atuais[size_t(i)] = dbgrdDados->columnWidth(i);
    return atuais;
}

int SearchFormBase::linhaAtual() const
{
    return dbgrdDados->currentRow();
}

// A row outside the model, or -1, leaves no current cell. The check is against the model's count,
// which is what the view knows of.
void SearchFormBase::definirLinhaAtual(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        dbgrdDados->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = dbgrdDados->model()->index(row, m_colunaPesquisa);
    dbgrdDados->setCurrentIndex(index);
    dbgrdDados->scrollTo(index);
}

// Gives the empty text when no row is current, the column is out of range or its slot has no
// field.
QString SearchFormBase::textoColuna(int coluna) const
{
    const int row = linhaAtual();
    if (row < 0 || row >= m_grid.rowCount() || coluna < 0 || coluna >= kGridColumns)
        return {};
    const int field = m_model->fieldOf(coluna);
    return field < 0 ? QString() : m_grid.valueText(row, field);
}

// The one place where the search column changes after configuration. The column is stored first,
// so the signals sent below find it already set.
void SearchFormBase::definirColunaPesquisa(int coluna)
{
    if (coluna < 0 || coluna >= kGridColumns)
        return;
    m_colunaPesquisa = coluna;
    // The combo has an entry for each configured column only, so a column past them leaves it
    // alone.
    if (coluna < cmbbxOrdem->count() && cmbbxOrdem->currentIndex() != coluna)
        cmbbxOrdem->setCurrentIndex(coluna);
    // Moves the cell sideways in its row; with no current cell there is nothing to move.
    const QModelIndex current = dbgrdDados->currentIndex();
    if (current.isValid() && current.column() != coluna)
        dbgrdDados->setCurrentIndex(dbgrdDados->model()->index(current.row(), coluna));
}

void SearchFormBase::definirFormato(const QString &campo, const QString &formato)
{
    const int field = m_grid.fieldIndex(campo);
    if (field < 0)
        return;
    m_grid.setDisplayFormat(field, formato);
    m_model->rowsChanged();
}

void SearchFormBase::definirTextoPesquisa(const QString &texto)
{
    edtTextoPesquisa->setText(texto);
}

// Ticked, the check box filters the rows to those containing the text; otherwise all rows stay and
// the cursor goes to the first match by prefix, or stays where it is when there is none.
void SearchFormBase::pesquisar()
{
    if (!m_configurado)
        return;
    const int field = m_model->fieldOf(m_colunaPesquisa);
    if (field < 0)
        return;
    const QString texto = edtTextoPesquisa->text();
    if (chckbxPesquisa->isChecked()) {
        m_grid.startFilterContains(field, texto);
        continuarFiltro(true);
        return;
    }
    // The filter goes first, so the prefix is looked for among all rows and the row number found
    // is one the view knows.
    if (m_grid.isFiltered()) {
        m_grid.clearFilter();
        m_model->rowsChanged();
    }
    const int row = m_grid.locatePrefix(field, texto);
    if (row >= 0)
        definirLinhaAtual(row);
}

// One slice of the contains search per turn of the event loop; the first
// runs at once, so a short list is complete when the keystroke returns.
void SearchFormBase::continuarFiltro(bool inicio)
{
    // A timer started for a filter since cleared or finished finds nothing pending and stops here.
    if (!inicio && !m_grid.filterPending())
        return;
    const int antes = m_model->rowCount();
    // The first slice is an eighth of the usual size because it runs inside the keystroke itself.
    const bool resta = m_grid.continueFilter(inicio ? kRowsPerSlice / 8 : kRowsPerSlice);
    // The first slice replaces the list; later ones only add rows at its end, so cursor and scroll
    // position can stay.
    if (inicio)
        m_model->rowsChanged();
    else
        m_model->rowsAppended();
    // Later slices set the cursor only when the first match appears. If the first slice finds none
    // and the second finds 3, row 0 becomes current; when the third adds 2, antes is 3 and the
    // user's place is kept.
    if (inicio || (antes == 0 && m_grid.rowCount() > 0))
        definirLinhaAtual(m_grid.rowCount() > 0 ? 0 : -1);
    if (resta)
        m_fatia->start();
}

// Sorts by the clicked title and makes its column the search column. Titles without a field or
// with a field that cannot be sorted do nothing.
void SearchFormBase::tituloClicado(int coluna)
{
    // The grid's own indicator would also show on titles that do not sort.
    dbgrdDados->horizontalHeader()->setSortIndicatorShown(false);
    if (coluna < 0 || coluna >= kGridColumns)
        return;
    const int field = m_model->fieldOf(coluna);
    if (field < 0 || !m_grid.isSortable(field))
        return;
    // The first click sorts ascending, a second on the same title descending, a third ascending
    // again.
    const bool descendente = m_grid.sortField() == field && !m_grid.sortDescending();
    const int row = linhaAtual();
    // Row numbers change with the sort but record numbers do not, so the record is noted here and
    // its new row found below. A record moving from row 0 to row 40 stays current.
    const int record = row >= 0 && row < m_grid.rowCount() ? m_grid.recordOf(row) : -1;
    m_grid.sortBy(field, descendente);
    m_model->rowsChanged();
    m_model->setBoldColumn(coluna);
    grpbxPesquisa->setTitle(QStringLiteral("Pesquisar por (") + m_model->slot(coluna).title + QLatin1Char(')'));
    definirColunaPesquisa(coluna);
    // With no earlier row the first is taken; on an empty grid definirLinhaAtual turns that into
    // no current cell.
    definirLinhaAtual(record >= 0 ? m_grid.rowOfRecord(record) : 0);
    edtTextoPesquisa->setEditMask(QString());
    edtTextoPesquisa->setFocus();
}

// Hides the stock column or shows it again bound to ESTOQUE_FISICO, whatever field the slot held
// before. The flag silences the resize handler, so m_larguras is set by hand in both branches.
void SearchFormBase::alternarColunaEstoque()
{
    m_ajustandoLarguras = true;
    if (!dbgrdDados->isColumnHidden(kStockColumn)) {
        // Read before hiding, since a hidden column measures 0; larguras then reports this width.
        m_larguras[kStockColumn] = dbgrdDados->columnWidth(kStockColumn);
        dbgrdDados->setColumnHidden(kStockColumn, true);
    } else {
        GridSlot slot;
        slot.field = m_grid.fieldIndex(QStringLiteral("ESTOQUE_FISICO"));
        slot.title = QStringLiteral("Estoque Físico");
        m_model->setSlot(kStockColumn, slot);
        m_larguras[kStockColumn] = 100;
        dbgrdDados->setColumnHidden(kStockColumn, false);
        dbgrdDados->setColumnWidth(kStockColumn, 100);
    }
    m_ajustandoLarguras = false;
}

// TIPO_CONTA decides before TIPO: "D" is red and any other value, even an empty one, blue. Without
// that field, TIPO "N" is red and the rest black. A row outside the grid keeps the default style.
qel::RowStyle SearchFormBase::estiloLinha(int row) const
{
    qel::RowStyle style;
    if (row < 0 || row >= m_grid.rowCount())
        return style;
    if (m_campoTipoConta >= 0) {
        style.foreground = m_grid.valueText(row, m_campoTipoConta) == QLatin1String("D") ? QColor(Qt::red)
                                                                                          : QColor(Qt::blue);
        // An account with no master code is a top-level one; trimming makes a field of blanks
        // count as empty.
        if (m_campoContaMestre >= 0 && m_grid.valueText(row, m_campoContaMestre).trimmed().isEmpty())
            style.bold = true;
    } else if (m_campoTipo >= 0) {
        style.foreground = m_grid.valueText(row, m_campoTipo) == QLatin1String("N") ? QColor(Qt::red)
                                                                                     : QColor(Qt::black);
    }
    return style;
}

void SearchFormBase::salvarLayout()
{
    // A form closed before configurar finished has no widths or order worth keeping, and writing
    // them would replace the saved ones.
    if (!m_configurado)
        return;
    QString erro;
    if (!writeSearchLayout(ArquivoPrograma(m_arquivoLayout), m_chaveModo, m_args.Tabela, larguras(),
                           cmbbxOrdem->currentIndex(), chckbxPesquisa->isChecked(), &erro))
        qel::msg::warning(QStringLiteral("Não foi possível gravar a disposição da grade em %1: %2.")
                              .arg(QDir::toNativeSeparators(ArquivoPrograma(m_arquivoLayout)), erro),
                          this);
}

// A layout that cannot be written brings a warning but does not hold the form open.
bool SearchFormBase::canClose()
{
    salvarLayout();
    return true;
}

bool SearchFormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == dbgrdDados) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Shift is not in the list because it only makes a capital; with Ctrl, Alt or Meta the key
        // is a shortcut and passes on.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Arrow keys have no text and Enter or Escape no printable one, so they reach the grid as
        // usual, and so does the space. Digits are swallowed without a search.
        if (plain && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace()) {
            // A letter typed in the grid searches the typed text again, as the
            // old grid did; the grid's own jump-to-letter would lose the place.
            if (!text.at(0).toUpper().isDigit())
                pesquisar();
            return true;
        }
    }
    // Leaving the combo applies its choice once more; an index of -1 leaves the search column as
    // it is. The event still goes on to the base class.
    if (watched == cmbbxOrdem && qel::leavesField(event) && cmbbxOrdem->currentIndex() >= 0)
        definirColunaPesquisa(cmbbxOrdem->currentIndex());
    return qel::QelForm::eventFilter(watched, event);
}

} // namespace search

/*
 * Shows query results in grids, in two ways that share the column descriptions and the formatting
 * of numbers. GradePesquisa drives a grid over one loaded set of rows: it follows the current row
 * and column, sorts on request, and moves to the row that matches a typed text. DetalhePorChave
 * loads the rows of many keys with one query, groups them in memory, and exposes one group at a
 * time, so changing the key needs no further query. In both, carregar comes first, because it ties
 * the columns to the fields of the result.
 */
#include "kit/search/GradePesquisa.h"

#include "kit/search/SearchGridModel.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/QelApplication.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace search {

namespace {

// Keeps the parts of a compound key apart: without it, "1" with "23" and "12" with "3" would both
// read "123" and share a group.
constexpr QChar kSeparadorChave(0x1f);

bool numero(ds::FieldType tipo)
{
    return tipo == ds::FieldType::Integer || tipo == ds::FieldType::LargeInt || tipo == ds::FieldType::Float
        || tipo == ds::FieldType::Numeric;
}

} // namespace

// ---------------------------------------------------------------- GradePesquisa

GradePesquisa::GradePesquisa(qel::DataGrid *grade, const QList<ColunaGrade> &colunas, QObject *parent)
    : QObject(parent)
    , m_grade(grade)
    , m_colunas(colunas)
    , m_modelo(new SearchGridModel(&m_linhas, int(colunas.size()), this))
{
    // Field -1 means not tied to a field yet. The titles can show before any query, while sorting
    // and searching refuse such a column.
    for (int i = 0; i < m_colunas.size(); ++i)
        m_modelo->setSlot(i, {-1, m_colunas.at(i).titulo});
    m_grade->setModel(m_modelo);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths can be set only once the model is in place, since the header has no sections before
    // that.
    for (int i = 0; i < m_colunas.size(); ++i)
        m_grade->setColumnWidth(i, m_colunas.at(i).largura);
    m_grade->setSortHook([this](int coluna, Qt::SortOrder ordem) { ordenar(coluna, ordem == Qt::DescendingOrder); });
    m_grade->installEventFilter(this);
    // Must follow setModel, which gives the grid a new selection model; a connection made earlier
    // would listen to the old one.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // An invalid index leaves the remembered column alone, so the cursor returns to it
                // when rows come back.
                if (atual.isValid())
                    m_coluna = atual.column();
                // Moving sideways within a row is not reported; gaining or losing the current row
                // is.
                if (atual.row() != anterior.row() || atual.isValid() != anterior.isValid())
                    emit linhaMudou(atual.isValid() ? atual.row() : -1);
            });
}

GradePesquisa::~GradePesquisa()
{
    // Letting the grid go moves its cursor: nobody must hear of it now.
    blockSignals(true);
    if (!m_grade)
        return;
    // The grid may live on, so everything that points back here is undone. The hook captures this
    // object, and the model reads m_linhas, which is destroyed before the model, a child object.
    disconnect(m_grade->selectionModel(), nullptr, this, nullptr);
    m_grade->removeEventFilter(this);
    m_grade->setSortHook({});
    m_grade->setModel(nullptr);
}

void GradePesquisa::carregar(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros)
{
    m_linhas.load(conexao, sql, parametros);
    for (int i = 0; i < m_colunas.size(); ++i) {
        const ColunaGrade &coluna = m_colunas.at(i);
        // A field the query did not return gives -1, and its column stays empty instead of failing
        // the load.
        const int campo = m_linhas.fieldIndex(coluna.campo);
        if (campo >= 0 && !coluna.formato.isEmpty() && numero(m_linhas.fieldType(campo)))
            m_linhas.setDisplayFormat(campo, coluna.formato);
        m_modelo->setSlot(i, {campo, coluna.titulo});
    }
    // The model has to announce the new rows before the cursor is set, because the index is taken
    // from it.
    m_modelo->rowsChanged();
    definirLinhaAtual(m_linhas.rowCount() > 0 ? 0 : -1);
    // The same row number with other values is still a new row for those who follow it.
    emit linhaMudou(linhaAtual());
}

void GradePesquisa::limpar()
{
    m_linhas.clear();
    m_modelo->rowsChanged();
    definirLinhaAtual(-1);
    emit linhaMudou(-1);
}

int GradePesquisa::linhaAtual() const
{
    // The grid may still name a row that the data no longer has; that counts as no row.
    const int linha = m_grade->currentRow();
    return linha >= 0 && linha < m_linhas.rowCount() ? linha : -1;
}

void GradePesquisa::definirLinhaAtual(int linha)
{
    if (linha < 0 || linha >= m_linhas.rowCount()) {
        m_grade->setCurrentIndex(QModelIndex());
        return;
    }
    // The cursor keeps its column when it changes rows, held within the existing columns.
    const QModelIndex indice = m_grade->model()->index(linha, qBound(0, m_coluna, int(m_colunas.size()) - 1));
    m_grade->setCurrentIndex(indice);
    m_grade->scrollTo(indice);
}

QVariant GradePesquisa::valor(const QString &campo) const
{
    // The field is sought in the loaded rows, not in the columns, so a selected field that is not
    // displayed can be read too.
    const int linha = linhaAtual();
    const int indice = m_linhas.fieldIndex(campo);
    if (linha < 0 || indice < 0)
        return {};
    return m_linhas.value(linha, indice);
}

void GradePesquisa::selecionarColuna(int coluna)
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    // Remembered even without a current row, so it takes effect when one is next set.
    m_coluna = coluna;
    const QModelIndex atual = m_grade->currentIndex();
    if (atual.isValid() && atual.column() != coluna)
        m_grade->setCurrentIndex(m_grade->model()->index(atual.row(), coluna));
}

bool GradePesquisa::localizar(const QString &texto)
{
    // An empty text finds nothing: clearing the text keeps the row found.
    const int campo = m_coluna >= 0 && m_coluna < m_colunas.size() ? m_modelo->fieldOf(m_coluna) : -1;
    if (texto.isEmpty() || campo < 0)
        return false;
    const int linha = m_linhas.locatePrefix(campo, texto);
    // A miss leaves the cursor where it was.
    if (linha < 0)
        return false;
    definirLinhaAtual(linha);
    return true;
}

void GradePesquisa::ligarPesquisa(QLineEdit *texto)
{
    // Also kept for eventFilter, which repeats the search with this text when a key is typed in
    // the grid.
    m_texto = texto;
    // textChanged fires for changes made by the program as well, so setting the text from code
    // also moves the cursor.
    connect(texto, &QLineEdit::textChanged, this, qel::guarded([this](const QString &atual) { localizar(atual); }));
}

void GradePesquisa::ordenar(int coluna, bool descendente)
{
    // The grid's own indicator would also show on titles that do not sort.
    m_grade->horizontalHeader()->setSortIndicatorShown(false);
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    const int campo = m_modelo->fieldOf(coluna);
    if (campo < 0 || !m_linhas.isSortable(campo))
        return;
    const int linha = linhaAtual();
    // Row numbers change with the order, record numbers do not. If row 0 shows record 7 and
    // sorting moves that record to row 3, the cursor follows it there.
    const int registro = linha >= 0 ? m_linhas.recordOf(linha) : -1;
    m_linhas.sortBy(campo, descendente);
    m_modelo->rowsChanged();
    m_modelo->setBoldColumn(coluna);
    // The sorted column also becomes the one that localizar searches.
    m_coluna = coluna;
    definirLinhaAtual(registro >= 0 ? m_linhas.rowOfRecord(registro) : (m_linhas.rowCount() > 0 ? 0 : -1));
    emit linhaMudou(linhaAtual());
}

bool GradePesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grade && event->type() == QEvent::KeyPress && m_texto) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const QString texto = tecla->text();
        // Shift is left out on purpose: capitals are plain typing, while shortcuts with Ctrl, Alt
        // or Meta go on to the grid.
        const bool simples = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Arrows and function keys carry no printable text, so they and the space bar keep their
        // usual effect in the grid.
        if (simples && texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isSpace()) {
            // The grid is read-only: a typed key only searches the text again,
            // as the old grid did (its own jump-to-letter would lose the place).
            if (!texto.at(0).isDigit())
                localizar(m_texto->text());
            // Digits are swallowed too, though they start no search.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- DetalhePorChave

DetalhePorChave::DetalhePorChave(const QStringList &camposChave, const QList<ColunaGrade> &colunas, QObject *parent)
    : QAbstractTableModel(parent)
    , m_camposChave(camposChave)
    , m_colunas(colunas)
{
}

DetalhePorChave::~DetalhePorChave() = default;

QString DetalhePorChave::chaveDe(const QVariantList &valores) const
{
    QString chave;
    for (int i = 0; i < valores.size(); ++i) {
        if (i > 0)
            chave += kSeparadorChave;
        // Parts are compared as text in the order given, so callers pass them in the order of the
        // key fields.
        chave += ds::valueText(valores.at(i));
    }
    return chave;
}

QString DetalhePorChave::chaveDoRegistro(int registro) const
{
    QVariantList valores;
    valores.reserve(qsizetype(m_camposIndice.size()));
    // A key field absent from the result still takes its place as an empty value, which keeps the
    // later parts in position.
    for (const int campo : m_camposIndice)
        valores.append(campo >= 0 ? m_linhas.value(registro, campo) : QVariant());
    return chaveDe(valores);
}

void DetalhePorChave::carregar(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros)
{
    beginResetModel();
    // Group numbers belong to one load only. Nothing is shown afterwards until mostrar is called
    // again, even for the same key.
    m_grupo = -1;
    m_linhas.load(conexao, sql, parametros);
    m_camposLinha.clear();
    for (const ColunaGrade &coluna : m_colunas) {
        const int campo = m_linhas.fieldIndex(coluna.campo);
        if (campo >= 0 && !coluna.formato.isEmpty() && numero(m_linhas.fieldType(campo)))
            m_linhas.setDisplayFormat(campo, coluna.formato);
        m_camposLinha.push_back(campo);
    }
    m_camposIndice.clear();
    for (const QString &campo : m_camposChave)
        m_camposIndice.push_back(m_linhas.fieldIndex(campo));

    // Grouped in two passes (count, then place), so the records of one key
    // keep the query's order and take one block of memory for all keys.
    const int total = m_linhas.totalRows();
    // Group number of each record, given in order of first appearance. Records with keys A, B, A
    // give {0, 1, 0}, and contagem becomes {2, 1}.
    std::vector<int> grupoDe(static_cast<size_t>(total));
    std::vector<int> contagem;
    m_grupos.clear();
    m_grupos.reserve(total / 2 + 1);
    for (int r = 0; r < total; ++r) {
        const QString chave = chaveDoRegistro(r);
        auto it = m_grupos.constFind(chave);
        if (it == m_grupos.constEnd()) {
            it = m_grupos.insert(chave, int(contagem.size()));
            contagem.push_back(0);
        }
        grupoDe[size_t(r)] = *it;
        ++contagem[size_t(*it)];
    }
    // One entry more than there are groups: group g runs from m_inicio[g] up to, but not
    // including, m_inicio[g + 1], so the last needs no special case. Counts {2, 1} give {0, 2, 3}.
    m_inicio.assign(contagem.size() + 1, 0);
    for (size_t g = 0; g < contagem.size(); ++g)
        m_inicio[g + 1] = m_inicio[g] + contagem[g];
    // A working copy of the starts, moved on as records are placed, so that m_inicio stays intact.
    // Groups {0, 1, 0} place the records as {0, 2, 1}: both of A, then B's. With no records it is
    // empty.
    std::vector<int> proximo(m_inicio.begin(), m_inicio.end() - 1);
    m_registros.assign(size_t(total), 0);
    for (int r = 0; r < total; ++r)
        m_registros[size_t(proximo[size_t(grupoDe[size_t(r)])]++)] = r;
    endResetModel();
}

void DetalhePorChave::limpar()
{
    beginResetModel();
    m_linhas.clear();
    m_grupos.clear();
    m_inicio.clear();
    m_registros.clear();
    m_grupo = -1;
    endResetModel();
}

void DetalhePorChave::mostrar(const QVariantList &chave)
{
    // An empty list or an invalid first part means no master row, and an unknown key has no group;
    // both show an empty table.
    const int grupo = chave.isEmpty() || !chave.first().isValid() ? -1 : m_grupos.value(chaveDe(chave), -1);
    // Staying on the same group skips the reset, which would cost the view its selection.
    if (grupo == m_grupo)
        return;
    beginResetModel();
    m_grupo = grupo;
    endResetModel();
}

int DetalhePorChave::quantidade(const QVariantList &chave) const
{
    // Counts any key's records without changing the group shown.
    const int grupo = m_grupos.value(chaveDe(chave), -1);
    return grupo < 0 ? 0 : m_inicio[size_t(grupo) + 1] - m_inicio[size_t(grupo)];
}

QVariant DetalhePorChave::valor(int linha, const QString &campo) const
{
    const int indice = m_linhas.fieldIndex(campo);
    // rowCount() is 0 while no group is shown, so this test also keeps -1 from being used as an
    // index below.
    if (linha < 0 || linha >= rowCount() || indice < 0)
        return {};
    return m_linhas.value(m_registros[size_t(m_inicio[size_t(m_grupo)] + linha)], indice);
}

void DetalhePorChave::aplicarLarguras(qel::DataGrid *grade) const
{
    // The grid needs this model set already, or it has no columns to size.
    for (int i = 0; i < m_colunas.size(); ++i)
        grade->setColumnWidth(i, m_colunas.at(i).largura);
}

int DetalhePorChave::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid() || m_grupo < 0)
        return 0;
    return m_inicio[size_t(m_grupo) + 1] - m_inicio[size_t(m_grupo)];
}

int DetalhePorChave::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant DetalhePorChave::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int campo = m_camposLinha.at(size_t(index.column()));
    if (campo < 0)
        return {};
    // From the group's start plus the row to the record: with starts {0, 2, 3}, row 1 of group 0
    // is entry 1 of m_registros.
    const int registro = m_registros[size_t(m_inicio[size_t(m_grupo)] + index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // Uses the format that carregar set for the field.
        return m_linhas.displayText(registro, campo);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (numero(m_linhas.fieldType(campo)) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant DetalhePorChave::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_colunas.size())
        return m_colunas.at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace search

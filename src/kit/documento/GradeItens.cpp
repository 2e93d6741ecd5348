/*
 * Shows and edits a form's item list in a table whose rows and cells come from callbacks. The view
 * asks ModeloItens for each cell, and a typed value goes back through setData to the column's
 * gravar, which takes it or has valorRecusado emitted. The model holds no copy of the rows, so
 * whoever changes the list must call atualizar afterwards. GradeItens takes its starting widths
 * from the model, so the columns have to be defined before setModel; it reports Delete and the
 * loss of focus as signals and changes no item itself.
 */
#include "kit/documento/GradeItens.h"

#include "platform/widgets/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace documento {

namespace {

// A line edit that cannot take more characters than the column holds.
class EditorTexto : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            // A limit of 0 must not reach setMaxLength, which would then let no character in.
            const int tamanho = index.data(kTamanhoMaximoRole).toInt();
            if (tamanho > 0)
                linha->setMaxLength(tamanho);
        }
        return editor;
    }
};

} // namespace

ModeloItens::ModeloItens(Linhas linhas, QObject *parent)
    : QAbstractTableModel(parent)
    , m_linhas(std::move(linhas))
{
}

void ModeloItens::definirColunas(const QList<ColunaItem> &colunas)
{
    beginResetModel();
    m_colunas = colunas;
    endResetModel();
}

void ModeloItens::atualizar()
{
    // The empty reset makes the views ask for the row count again. It also drops the current cell,
    // so linhaAtual gives -1 until another becomes current.
    beginResetModel();
    endResetModel();
}

int ModeloItens::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children. Without a row callback the table is
    // empty, as calling an empty std::function would throw.
    return parent.isValid() || !m_linhas ? 0 : m_linhas();
}

int ModeloItens::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloItens::data(const QModelIndex &index, int role) const
{
    // The row count is asked afresh, so an index from before the list shrank is caught: with four
    // items left, row 4 gives an empty value and the callbacks are not called with it.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColunaItem &coluna = m_colunas.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return coluna.texto ? coluna.texto(index.row()) : QString();
    case Qt::TextAlignmentRole:
        return int((coluna.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // An invalid colour falls through to the empty value, which leaves the row in the view's
        // own colour; a form can thus colour some rows only.
        if (m_cor) {
            const QColor cor = m_cor(index.row());
            if (cor.isValid())
                return cor;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_fundo) {
            const QColor cor = m_fundo(index.row());
            if (cor.isValid())
                return cor;
        }
        return {};
    case kTamanhoMaximoRole:
        return coluna.tamanhoMaximo;
    case Qt::CheckStateRole:
        // The view draws a check box wherever this role has a value, so a column without marcado
        // must give an empty one.
        if (coluna.marcado)
            return coluna.marcado(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant ModeloItens::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return m_colunas.at(section).titulo;
        if (role == Qt::BackgroundRole && m_colunas.at(section).fundoTitulo.isValid())
            return m_colunas.at(section).fundoTitulo;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeloItens::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // What can be edited follows from which callbacks are set, the same test setData makes. The
    // two flags are independent, so a column may have both.
    if (index.isValid() && index.column() < columnCount() && m_colunas.at(index.column()).gravar)
        flags |= Qt::ItemIsEditable;
    if (index.isValid() && index.column() < columnCount() && m_colunas.at(index.column()).marcar)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ModeloItens::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Ticks are handled before the edit role because they need no gravar. marcar returns nothing,
    // so a tick cannot be refused, and only its own cell is redrawn.
    if (role == Qt::CheckStateRole && index.isValid() && index.row() < rowCount() && index.column() < columnCount()
        && m_colunas.at(index.column()).marcar) {
        m_colunas.at(index.column()).marcar(index.row(), value.toInt() == Qt::Checked);
        emit dataChanged(index, index);
        return true;
    }
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    const ColunaItem &coluna = m_colunas.at(index.column());
    if (!coluna.gravar)
        return false;
    // A refused value emits no dataChanged, so the cell goes on showing what the list holds.
    if (!coluna.gravar(index.row(), value.toString())) {
        emit valorRecusado(index.row(), index.column());
        return false;
    }
    // The whole row is announced because the texts of other columns may be computed from the value
    // just stored.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

GradeItens::GradeItens(QWidget *parent)
    : QTableView(parent)
    , m_figuras(new qel::FigureFitter(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new EditorTexto(this));
    setWordWrap(false);
    verticalHeader()->hide();
    // The row height follows the font: a font 16 pixels high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Leaving is told by the application's focus change: a cell's editor
    // takes the focus from the grid without leaving it, and a click elsewhere
    // while editing takes it from the editor, not from the grid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
        // Both ends are tested: from the grid to its own editor both are true and nothing is
        // emitted, from the editor to another control only the first is. When the application
        // loses the focus, depois is null, which counts as leaving.
        const bool estava = antes && (antes == this || isAncestorOf(antes));
        const bool esta = depois && (depois == this || isAncestorOf(depois));
        if (estava && !esta)
            emit saiu();
    });
}

void GradeItens::setModel(QAbstractItemModel *model)
{
    // The base class goes first, as a width can only be set on a column the header already has
    // from the new model.
    QTableView::setModel(model);
    if (auto *itens = qobject_cast<ModeloItens *>(model)) {
        for (int c = 0; c < itens->columnCount(); ++c)
            setColumnWidth(c, itens->coluna(c).largura);
    }
    m_figuras->watch(model); // a figure is never cut: its column widens to it
}

int GradeItens::linhaAtual() const
{
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void GradeItens::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Delete belongs to the text and is passed on.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        // Ctrl+Delete is the old grid's own row delete: ignored here.
        if (!(event->modifiers() & Qt::ControlModifier) && model() && model()->rowCount() > 0 && linhaAtual() >= 0)
            emit excluirLinha(linhaAtual());
        // The key ends here even when no row was deleted, so the base class does not act on it.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace documento

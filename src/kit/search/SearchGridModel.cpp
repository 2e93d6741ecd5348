/*
 * Presents the in-memory rows of a SearchGrid to Qt's table views. The model keeps its own row
 * count beside the grid's: the grid changes first, then rowsChanged or rowsAppended compares the
 * two counts and announces the difference, and until then views still work with the old count.
 * Cell text and alignment are not copied here but read from the grid on demand, through the slot
 * bound to each column.
 */
#include "kit/search/SearchGridModel.h"

#include "kit/search/SearchGrid.h"

#include <QFont>

namespace search {

SearchGridModel::SearchGridModel(SearchGrid *grid, int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
    , m_slots(columns)
    , m_rows(grid->rowCount())
{
}

void SearchGridModel::setSlot(int column, const GridSlot &slot)
{
    m_slots[column] = slot;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column));
}

void SearchGridModel::setBoldColumn(int column)
{
    // The whole header is announced because two titles change: the one losing the bold and the one
    // gaining it.
    m_bold = column;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void SearchGridModel::rowsChanged()
{
    const int rows = m_grid->rowCount();
    if (rows < m_rows) {
        // Going from 100 rows to 30 announces the removal of rows 30 to 99. Qt needs the count to
        // change between the begin and end calls.
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    // A row number that survives may now stand for another record, and a sort leaves the count
    // unchanged, so every remaining cell is announced as changed.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

// Rows already on screen are not repainted here, which keeps each slice of a growing search cheap;
// an unchanged count emits nothing. Fewer rows than before means the result was replaced, so the
// full update runs instead.
void SearchGridModel::rowsAppended()
{
    const int rows = m_grid->rowCount();
    if (rows < m_rows) {
        rowsChanged();
        return;
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

int SearchGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent must answer zero.
    return parent.isValid() ? 0 : m_rows;
}

int SearchGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant SearchGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int field = m_slots.at(index.column()).field;
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->displayText(index.row(), field);
    case Qt::TextAlignmentRole: {
        const ds::FieldType type = m_grid->fieldType(field);
        const bool number = type == ds::FieldType::Integer || type == ds::FieldType::LargeInt
            || type == ds::FieldType::Float || type == ds::FieldType::Numeric;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant SearchGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_slots.at(section).title;
    if (role == Qt::FontRole && section == m_bold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags SearchGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace search

#include "platform/dataset/TableModel.h"
#include "platform/dataset/ClientDataSet.h"

#include <QItemSelectionModel>

namespace ds {

TableModel::TableModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    // The dataset tells what changed only after the fact; a reset is the
    // honest signal for rows added or removed.
    connect(dataSet, &ClientDataSet::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataSet, &ClientDataSet::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataSet, &ClientDataSet::currentChanged, this, &TableModel::currentMoved);
    connect(dataSet, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet || !m_dataSet->isActive() ? 0 : m_dataSet->recordCount();
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->fieldCount();
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Field &field = m_dataSet->field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (field.type() == FieldType::Blob)
            return QStringLiteral("(BLOB)");
        return field.displayText(m_dataSet->valueAt(index.row(), index.column()));
    case Qt::EditRole:
        return m_dataSet->valueAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        switch (field.type()) {
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Numeric:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_dataSet->field(section).displayLabel();
    if (role == FieldNameRole)
        return m_dataSet->field(section).name();
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TableModel::sort(int column, Qt::SortOrder order)
{
    if (m_sortHook) {
        m_sortHook(column, order);
        return;
    }
    if (column < 0 || column >= columnCount())
        return;
    m_dataSet->setSort({{m_dataSet->field(column).name(), order == Qt::DescendingOrder}});
}

void TableModel::follow(QItemSelectionModel *selection)
{
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid() || !m_dataSet || !m_dataSet->isActive())
                    return;
                if (current.row() + 1 != m_dataSet->recNo())
                    m_dataSet->setRecNo(current.row() + 1);
            });
    currentMoved(m_dataSet && m_dataSet->isActive() ? m_dataSet->recNo() - 1 : -1);
}

void TableModel::currentMoved(int row)
{
    if (!m_selection || m_syncing)
        return;
    QAbstractItemModel *viewModel = const_cast<QAbstractItemModel *>(m_selection->model());
    if (!viewModel || row < 0 || row >= viewModel->rowCount())
        return;
    const int column = std::max(m_selection->currentIndex().column(), 0);
    m_syncing = true;
    m_selection->setCurrentIndex(viewModel->index(row, column),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

} // namespace ds

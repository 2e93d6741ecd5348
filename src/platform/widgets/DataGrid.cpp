#include "platform/widgets/DataGrid.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>

namespace qel {

class DataGrid::Proxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QHash<int, QString> captions;
    RowStyler styler;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const auto it = captions.constFind(section);
            if (it != captions.constEnd())
                return *it;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (styler && index.isValid()
            && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
            const RowStyle style = styler(index.row());
            if (role == Qt::BackgroundRole && style.background.isValid())
                return style.background;
            if (role == Qt::ForegroundRole && style.foreground.isValid())
                return style.foreground;
            if (role == Qt::FontRole && style.bold) {
                QFont font = QIdentityProxyModel::data(index, role).value<QFont>();
                font.setBold(true);
                return font;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    }

    void touch()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
};

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_proxy(new Proxy(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    QTableView::setModel(m_proxy);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::clickTitle);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *old = m_proxy->sourceModel())
        disconnect(old, nullptr, this, nullptr);
    m_proxy->setSourceModel(model);
    if (model) {
        // A query run again resets the model, or brings its columns and their
        // names back one by one: the form's columns must follow.
        connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
        connect(model, &QAbstractItemModel::columnsInserted, this, &DataGrid::applyColumns);
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
            if (o == Qt::Horizontal)
                applyColumns();
        });
    }
    m_sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    applyColumns();
}

QAbstractItemModel *DataGrid::sourceModel() const
{
    return m_proxy->sourceModel();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    applyColumns();
}

void DataGrid::setColumnCaption(int column, const QString &caption)
{
    m_proxy->captions.insert(column, caption);
    emit m_proxy->headerDataChanged(Qt::Horizontal, column, column);
}

void DataGrid::applyColumns()
{
    QAbstractItemModel *source = m_proxy->sourceModel();
    if (!source || m_columns.isEmpty())
        return;
    QHeaderView *header = horizontalHeader();
    const int count = source->columnCount();

    m_proxy->captions.clear();
    QList<int> shown;
    for (int i = 0; i < m_columns.size(); ++i) {
        const GridColumn &col = m_columns.at(i);
        int column = -1;
        if (col.field.trimmed().isEmpty()) {
            column = i < count ? i : -1;
        } else {
            for (int c = 0; c < count; ++c) {
                const QString name = source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (name.trimmed().compare(col.field.trimmed(), Qt::CaseInsensitive) == 0) {
                    column = c;
                    break;
                }
            }
        }
        if (column < 0 || shown.contains(column))
            continue;
        shown.append(column);
        if (!col.caption.isEmpty())
            m_proxy->captions.insert(column, col.caption);
        // Move the column to its place in the list.
        header->moveSection(header->visualIndex(column), int(shown.size()) - 1);
        setColumnHidden(column, col.width == 0);
        if (col.width > 0)
            setColumnWidth(column, col.width);
    }
    for (int c = 0; c < count; ++c)
        if (!shown.contains(c))
            setColumnHidden(c, true);
    emit m_proxy->headerDataChanged(Qt::Horizontal, 0, qMax(0, count - 1));
}

int DataGrid::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_proxy->rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    int column = 0;
    while (column < m_proxy->columnCount() && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_proxy->index(row, qMin(column, m_proxy->columnCount() - 1)));
}

void DataGrid::setSortHook(SortHook hook)
{
    m_sortHook = std::move(hook);
}

void DataGrid::clickTitle(int column)
{
    if (column < 0 || !m_proxy->sourceModel())
        return;
    m_sortOrder = (column == m_sortColumn && m_sortOrder == Qt::AscendingOrder)
        ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, m_sortOrder);
    if (m_sortHook)
        m_sortHook(column, m_sortOrder);
    else
        m_proxy->sourceModel()->sort(column, m_sortOrder);
    emit sortRequested(column, m_sortOrder);
}

void DataGrid::setRowStyler(RowStyler styler)
{
    m_proxy->styler = std::move(styler);
    m_proxy->touch();
}

void DataGrid::restyle()
{
    m_proxy->touch();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Taken here so a dialog's default button never sees it.
        event->accept();
        emit enterPressed(currentRow());
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace qel

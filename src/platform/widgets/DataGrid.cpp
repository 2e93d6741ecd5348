#include "platform/widgets/DataGrid.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>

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
    , m_fitter(new FigureFitter(this))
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
    m_fitter->watch(m_proxy); // the proxy tells of every source's reset and change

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
    m_fitter->fit(0, m_proxy->rowCount() - 1); // the form's widths again: its figures still whole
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

FigureFitter::FigureFitter(QTableView *view)
    : QObject(view)
    , m_view(view)
{
}

void FigureFitter::watch(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!model)
        return;
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, [this, model] { fit(0, model->rowCount() - 1); })
                  << connect(model, &QAbstractItemModel::rowsInserted, this,
                             [this](const QModelIndex &, int first, int last) { fit(first, last); })
                  << connect(model, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex &from, const QModelIndex &to) { fit(from.row(), to.row()); });
    fit(0, model->rowCount() - 1);
}

void FigureFitter::fit(int first, int last)
{
    if (first < 0 || last < first)
        return;
    m_first = m_first < 0 ? first : qMin(m_first, first);
    m_last = qMax(m_last, last);
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &FigureFitter::measure, Qt::QueuedConnection);
}

void FigureFitter::measure()
{
    // Enough for any screenful; a long list is measured where it changes.
    constexpr int kRowsMeasured = 200;
    static const QRegularExpression figure(QStringLiteral("^[-(]?(R\\$|%)?\\s*-?[0-9][0-9.,]*\\)?\\s*%?$"));
    m_scheduled = false;
    const int first = m_first;
    int last = m_last;
    m_first = m_last = -1;
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    last = qMin(last, qMin(first + kRowsMeasured, model->rowCount()) - 1);
    if (first < 0 || last < first)
        return;
    const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 2;
    QHeaderView *header = m_view->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (m_view->isColumnHidden(column))
            continue;
        int needed = 0;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || !figure.match(text).hasMatch())
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : m_view->font());
            needed = qMax(needed, metrics.horizontalAdvance(text) + margin);
        }
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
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

#pragma once
// Read-only grid over any item model: whole-row selection, column captions and
// widths chosen by the form, a title click that asks for a sort (toggling
// ascending / descending), row colours from a callback, and signals for Enter
// and double-click on a row. A column widens to show its figures (amounts,
// quantities) whole, never cut.

#include <QColor>
#include <QList>
#include <QTableView>

#include <functional>

class QIdentityProxyModel;

namespace qel {

struct GridColumn {
    QString field;    // the model's header text of the column; empty = by position
    QString caption;  // title shown; empty keeps the model's
    int width = -1;   // pixels; 0 hides the column, -1 keeps the default
};

struct RowStyle {
    QColor background; // invalid = the grid's own
    QColor foreground;
    bool bold = false;
};

// Widens the columns of a view whose cells hold figures (amounts,
// quantities) too wide for them; never narrows, texts are left alone. Done
// when the event loop runs again: a model may tell of a change before all of
// it is consistent, and a burst of changes is measured once.
class FigureFitter : public QObject {
public:
    explicit FigureFitter(QTableView *view);
    // Follows the model's resets, inserted rows and changed cells (none: stops).
    void watch(QAbstractItemModel *model);
    // Rows first..last (of the view's model) are measured soon.
    void fit(int first, int last);

private:
    void measure();

    QTableView *m_view;
    QList<QMetaObject::Connection> m_connections;
    int m_first = -1;
    int m_last = -1;
    bool m_scheduled = false;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    using SortHook = std::function<void(int column, Qt::SortOrder order)>;
    using RowStyler = std::function<RowStyle(int row)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // The grid shows `model` through a thin proxy of its own (captions,
    // colours); rows and columns keep their numbers.
    void setModel(QAbstractItemModel *model) override;
    QAbstractItemModel *sourceModel() const;

    // The listed columns in this order; columns not listed are hidden.
    // Applied again whenever the model is reset.
    void setColumns(const QList<GridColumn> &columns);
    void setColumnCaption(int column, const QString &caption);

    int currentRow() const;          // -1 when none
    void setCurrentRow(int row);

    // Called with the model's column and the new order when a title is
    // clicked; without a hook the model sorts itself (QAbstractItemModel::sort).
    void setSortHook(SortHook hook);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void clickTitle(int column);

    void setRowStyler(RowStyler styler);
    // Repaint after the data behind the styler changed.
    void restyle();

signals:
    void enterPressed(int row);
    void rowDoubleClicked(int row);
    void sortRequested(int column, Qt::SortOrder order);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Proxy;
    void applyColumns();

    Proxy *m_proxy = nullptr;
    FigureFitter *m_fitter = nullptr;
    QList<GridColumn> m_columns;
    SortHook m_sortHook;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace qel

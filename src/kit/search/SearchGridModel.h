#pragma once
// The grid of a search window over a SearchGrid: a fixed number of columns
// (eight in the search windows), each bound to one of the result's fields or
// to none (an empty column), with its title. The title of the sorted column
// is bold. Views keep their column widths when rows are filtered or reloaded:
// rows are removed or added at the end instead of resetting the model.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace search {

class SearchGrid;

struct GridSlot {
    int field = -1; // -1: the column shows nothing
    QString title;
};

class SearchGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchGridModel(SearchGrid *grid, int columns, QObject *parent = nullptr);

    SearchGrid *grid() const { return m_grid; }

    void setSlot(int column, const GridSlot &slot);
    const GridSlot &slot(int column) const { return m_slots.at(column); }
    int fieldOf(int column) const { return m_slots.at(column).field; }
    void setBoldColumn(int column); // -1: none

    // To be called after the grid's rows changed (load, filter, sort).
    void rowsChanged();
    // After rows were only added at the end (a search growing its result).
    void rowsAppended();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    SearchGrid *m_grid;
    QList<GridSlot> m_slots;
    int m_rows = 0;
    int m_bold = -1;
};

} // namespace search

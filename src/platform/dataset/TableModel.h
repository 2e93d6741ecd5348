#pragma once
// A client dataset shown in a grid: one row per visible record, one column per
// field, captions from the fields' display labels and texts through their
// display formats. The grid's current row and the dataset's stay in step.

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class QItemSelectionModel;

namespace ds {

class ClientDataSet;

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FieldNameRole = Qt::UserRole + 1; // header: the field's name

    using SortHook = std::function<void(int column, Qt::SortOrder order)>;

    explicit TableModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    // Null once the dataset is gone (the model then shows nothing).
    ClientDataSet *dataSet() const { return m_dataSet.data(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sorts the dataset on the column's field, unless a hook takes over.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSortHook(SortHook hook) { m_sortHook = std::move(hook); }

    // Keeps the view's current row and the dataset's current record together
    // (rows of a proxy in front of this model must keep their numbers).
    void follow(QItemSelectionModel *selection);

private:
    void currentMoved(int row);

    // A form may free its dataset before its widgets: a grid hidden while the
    // form goes still asks the model, which must not reach the freed rows.
    QPointer<ClientDataSet> m_dataSet;
    SortHook m_sortHook;
    QItemSelectionModel *m_selection = nullptr;
    bool m_syncing = false;
};

} // namespace ds

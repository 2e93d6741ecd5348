#pragma once
// The rows a report reads. The engine sees only this interface, so the
// project's client dataset can be offered through a thin adapter.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace qel::report {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(int row, int field) const = 0;

    // Field position by name, case-insensitive; -1 when absent.
    virtual int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;

    // True when several threads may read it at once (reading changes
    // nothing inside, and nothing changes the rows while a report reads
    // them): long PDFs are then laid out by several threads.
    virtual bool concurrentReads() const { return false; }
};

// Rows held in memory (tests, label lists, the benchmark, computed reports).
class RowSet : public DataSource {
public:
    RowSet() = default;
    explicit RowSet(const QStringList &fields);

    void setFields(const QStringList &fields);
    void appendRow(const QVariantList &values); // missing values are null
    void reserve(int rows);
    void clear(); // drops the rows, keeps the fields

    int rowCount() const override { return int(m_rows.size()); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int row, int field) const override;
    int fieldIndex(const QString &name) const override;
    bool concurrentReads() const override { return true; }

private:
    QStringList m_fields;
    QHash<QString, int> m_index; // upper-case name -> position
    QList<QVariantList> m_rows;
};

} // namespace qel::report

#include "platform/report/DataSource.h"

namespace qel::report {

int DataSource::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataSource::value(int row, const QString &field) const
{
    const int index = fieldIndex(field);
    return index < 0 ? QVariant() : value(row, index);
}

RowSet::RowSet(const QStringList &fields)
{
    setFields(fields);
}

void RowSet::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i).toUpper(), i);
}

void RowSet::appendRow(const QVariantList &values)
{
    QVariantList row = values;
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.append(std::move(row));
}

void RowSet::reserve(int rows)
{
    m_rows.reserve(rows);
}

void RowSet::clear()
{
    m_rows.clear();
}

QVariant RowSet::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList &values = m_rows.at(row);
    return field >= 0 && field < values.size() ? values.at(field) : QVariant();
}

int RowSet::fieldIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

} // namespace qel::report

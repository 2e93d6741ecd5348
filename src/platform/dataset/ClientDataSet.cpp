#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace ds {

namespace {

void registerNumericConversions()
{
    static const bool done = [] {
        QMetaType::registerConverter<fb::Numeric, double>(&fb::Numeric::toDouble);
        QMetaType::registerConverter<fb::Numeric, QString>(&fb::Numeric::toString);
        return true;
    }();
    Q_UNUSED(done);
}

[[noreturn]] void closedError()
{
    throw DataSetError(QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
}

bool isTextType(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

int compareValues(const QVariant &a, const QVariant &b, FieldType type)
{
    const bool nullA = isNullValue(a);
    const bool nullB = isNullValue(b);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1); // NULL first
    auto order = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return order(a.toLongLong(), b.toLongLong());
    case FieldType::Float:
        return order(a.toDouble(), b.toDouble());
    case FieldType::Numeric: {
        const fb::Numeric x = a.value<fb::Numeric>();
        const fb::Numeric y = b.value<fb::Numeric>();
        const int scale = std::min(x.scale, y.scale);
        return order(x.rescaled(scale).units, y.rescaled(scale).units);
    }
    case FieldType::Date: return order(a.toDate(), b.toDate());
    case FieldType::Time: return order(a.toTime(), b.toTime());
    case FieldType::Timestamp: return order(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean: return order(a.toBool(), b.toBool());
    case FieldType::Bytes:
    case FieldType::Blob: return order(a.toByteArray(), b.toByteArray());
    case FieldType::Text:
    case FieldType::Memo: return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
    return 0;
}

QCollator portugueseCollator()
{
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

// Order of rows by the sort fields; text by collation keys computed once per
// row when a whole view is sorted, by direct comparison for a single row.
class RowOrder {
public:
    RowOrder(const std::vector<const Field *> &fields, const QList<SortField> &sort,
             std::function<const QVariant &(int, int)> value)
        : m_fields(fields)
        , m_sort(sort)
        , m_value(std::move(value))
        , m_collator(portugueseCollator())
    {
    }

    void computeKeys(int rows)
    {
        m_keys.assign(m_fields.size(), {});
        for (size_t f = 0; f < m_fields.size(); ++f) {
            if (!isTextType(m_fields[f]->type()))
                continue;
            m_keys[f].reserve(static_cast<size_t>(rows));
            for (int r = 0; r < rows; ++r)
                m_keys[f].push_back(m_collator.sortKey(m_value(r, m_fields[f]->index()).toString()));
        }
    }

    bool operator()(int a, int b) const { return compare(a, b) < 0; }

    int compare(int a, int b) const
    {
        for (size_t f = 0; f < m_fields.size(); ++f) {
            const int column = m_fields[f]->index();
            const QVariant &va = m_value(a, column);
            const QVariant &vb = m_value(b, column);
            int c = 0;
            if (isTextType(m_fields[f]->type()) && !isNullValue(va) && !isNullValue(vb)) {
                c = f < m_keys.size() && !m_keys[f].empty()
                    ? m_keys[f][static_cast<size_t>(a)].compare(m_keys[f][static_cast<size_t>(b)])
                    : m_collator.compare(va.toString(), vb.toString());
            } else {
                c = compareValues(va, vb, m_fields[f]->type());
            }
            if (c != 0)
                return m_sort.at(static_cast<qsizetype>(f)).descending ? -c : c;
        }
        return 0;
    }

private:
    std::vector<const Field *> m_fields;
    QList<SortField> m_sort;
    std::function<const QVariant &(int, int)> m_value;
    QCollator m_collator;
    std::vector<std::vector<QCollatorSortKey>> m_keys;
};

// ---------------------------------------------------------------- RecordView

QVariant RecordView::value(int field) const
{
    return m_dataSet.stored(m_row, field);
}

QVariant RecordView::value(const QString &field) const
{
    return value(m_dataSet.fieldByName(field).index());
}

RowState RecordView::rowState() const
{
    return m_dataSet.m_rows[static_cast<size_t>(m_row)].state;
}

// ---------------------------------------------------------------- ClientDataSet

ClientDataSet::ClientDataSet(fb::Connection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    registerNumericConversions();
}

ClientDataSet::~ClientDataSet()
{
    if (m_master)
        m_master->detachDetail(this);
    for (ClientDataSet *detail : m_details)
        detail->m_master = nullptr;
    if (m_work)
        m_work->forget(this);
}

void ClientDataSet::setSql(const QString &sql)
{
    close();
    m_sql = sql;
    // A new text is a new user of the dataset: what the last one left out
    // of the update check is checked again.
    for (auto &f : m_fields)
        f->setInUpdateCheck(true);
    m_params.clear();
    m_paramNames.clear();
    for (const QString &name : fb::parseNamedParameters(sql).positions) {
        if (!name.isEmpty() && !m_paramNames.contains(name))
            m_paramNames << name;
    }
}

void ClientDataSet::setParam(const QString &name, const QVariant &value)
{
    const QString key = name.toUpper();
    if (!m_paramNames.contains(key))
        throw DataSetError(QStringLiteral("Parâmetro \"%1\" inexistente no comando.").arg(name));
    m_params.insert(key, value);
}

QVariant ClientDataSet::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

void ClientDataSet::bindParams(fb::Statement &statement) const
{
    for (const QString &name : statement.paramNames()) {
        const auto it = m_params.constFind(name);
        if (it == m_params.constEnd())
            throw DataSetError(QStringLiteral("Parâmetro \"%1\" sem valor.").arg(name));
        statement.setParam(name, it.value());
    }
}

void ClientDataSet::open()
{
    if (isActive())
        return;
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction transaction(m_connection, options);
    open(transaction);
    transaction.commit();
}

void ClientDataSet::open(fb::Transaction &transaction)
{
    if (isActive())
        return;
    if (m_sql.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Comando SQL não informado."));
    // Kept: a form opens the same text again and again.
    fb::Statement statement(transaction, m_sql, fb::Preparation::Kept);
    bindParams(statement);
    describe(statement, transaction);
    clearRows();
    try {
        fetch(statement, transaction);
    } catch (...) {
        clearRows();
        throw;
    }
    m_state = DataSetState::Browse;
    rebuildView(-1);
    m_bof = true;
}

QString ClientDataSet::fieldsKey() const
{
    return m_connection.params().database + QLatin1Char('\n') + m_sql;
}

void ClientDataSet::describe(fb::Statement &statement, fb::Transaction &transaction)
{
    std::vector<fb::ColumnInfo> columns;
    columns.reserve(static_cast<size_t>(statement.columnCount()));
    for (int i = 0; i < statement.columnCount(); ++i)
        columns.push_back(statement.column(i));
    if (buildFields(columns) || (!m_forcedTable.isEmpty() && m_forcedTable != m_table))
        resolveTable(transaction);
    m_fieldsSql = fieldsKey();
    m_describedBy = statement.preparedId();
}

void ClientDataSet::openEmpty()
{
    if (isActive())
        return;
    if (m_sql.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Comando SQL não informado."));
    if (m_fields.empty() || m_fieldsSql != fieldsKey() || (!m_forcedTable.isEmpty() && m_forcedTable != m_table)) {
        fb::TransactionOptions options;
        options.readOnly = true;
        fb::Transaction transaction(m_connection, options);
        fb::Statement statement(transaction, m_sql, fb::Preparation::Kept);
        describe(statement, transaction);
        transaction.commit();
    }
    clearRows();
    m_state = DataSetState::Browse;
    rebuildView(-1);
    m_bof = true;
}

void ClientDataSet::fetch(fb::Statement &statement, fb::Transaction &transaction)
{
    const int columns = static_cast<int>(m_columns);
    std::vector<bool> exact(m_columns);
    std::vector<int> times; // their sub-millisecond part is kept aside
    for (int c = 0; c < columns; ++c) {
        const FieldType type = m_fields[static_cast<size_t>(c)]->type();
        exact[static_cast<size_t>(c)] = type == FieldType::Numeric;
        if (type == FieldType::Time || type == FieldType::Timestamp)
            times.push_back(c);
    }

    if (statement.kind() != fb::StatementKind::Select) {
        // EXECUTE PROCEDURE and other statements with outputs: one row.
        statement.execute(transaction);
        if (columns == 0)
            return;
        for (int c = 0; c < columns; ++c) {
            const Field &f = *m_fields[static_cast<size_t>(c)];
            m_values.push_back(convertValue(statement.value(c), f.type(), f.scale(), f.name()));
        }
        m_rows.push_back({});
        return;
    }

    fb::ResultSet rows = statement.open(transaction);
    while (rows.next()) {
        for (int c = 0; c < columns; ++c) {
            if (exact[static_cast<size_t>(c)])
                m_values.push_back(rows.isNull(c) ? QVariant() : QVariant::fromValue(rows.numeric(c)));
            else
                m_values.push_back(rows.value(c));
        }
        for (int c : times) {
            if (const int tenths = rows.tenthsOfMillisecond(c))
                m_fineTimes.insert(cell(rowCount(), c), tenths);
        }
        m_rows.push_back({});
    }
}

bool ClientDataSet::buildFields(const std::vector<fb::ColumnInfo> &columns)
{
    // Reopening the same column list keeps the fields (their captions and
    // formats, and references callers hold).
    bool same = columns.size() == m_fields.size();
    for (size_t i = 0; same && i < columns.size(); ++i) {
        const fb::ColumnInfo &a = columns[i];
        const fb::ColumnInfo &b = m_fields[i]->column();
        same = a.name == b.name && a.relation == b.relation && a.field == b.field && a.sqlType == b.sqlType
            && a.scale == b.scale && a.subType == b.subType;
    }
    if (same && !m_fields.empty())
        return false;

    ++m_layout;
    m_fields.clear();
    m_fieldIndex.clear();
    m_table.clear();
    m_keyFields.clear();
    m_columns = columns.size();
    for (size_t i = 0; i < columns.size(); ++i) {
        QString name = columns[i].name;
        if (name.isEmpty())
            name = QStringLiteral("COLUMN%1").arg(i + 1);
        // Duplicate names of a join: NAME, NAME_1, NAME_2.
        QString unique = name;
        for (int n = 1; m_fieldIndex.contains(unique.toUpper()); ++n)
            unique = name + QLatin1Char('_') + QString::number(n);
        m_fields.push_back(std::unique_ptr<Field>(new Field(this, static_cast<int>(i), unique, columns[i])));
        m_fieldIndex.insert(unique.toUpper(), static_cast<int>(i));
    }
    return true;
}

void ClientDataSet::close()
{
    if (!isActive())
        return;
    m_state = DataSetState::Inactive;
    m_buffer.clear();
    m_editRow = -1;
    clearRows();
    m_linked = false;
    m_bof = m_eof = true;
    emit reset();
    emit currentChanged(-1);
    m_notifiedRow = -1;
}

void ClientDataSet::clearRows()
{
    if (m_work) {
        m_work->forget(this);
        m_work = nullptr;
    }
    m_sent.clear();
    m_refused.clear();
    m_kept.reset();
    m_values.clear();
    m_rows.clear();
    m_originals.clear();
    m_fineTimes.clear();
    m_view.clear();
    m_cursor = -1;
}

unsigned ClientDataSet::execute()
{
    fb::Transaction transaction(m_connection);
    const unsigned affected = execute(transaction);
    transaction.commit();
    return affected;
}

unsigned ClientDataSet::execute(fb::Transaction &transaction)
{
    if (m_sql.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Comando SQL não informado."));
    fb::Statement statement(transaction, m_sql);
    bindParams(statement);
    return statement.execute(transaction);
}

// ---- fields

Field &ClientDataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DataSetError(QStringLiteral("Campo %1 inexistente.").arg(index));
    return *m_fields[static_cast<size_t>(index)];
}

Field *ClientDataSet::findField(const QString &name) const
{
    const auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[static_cast<size_t>(it.value())].get();
}

Field &ClientDataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DataSetError(QStringLiteral("Campo \"%1\" inexistente.").arg(name), name);
}

QStringList ClientDataSet::keyFields() const
{
    return m_keyFields;
}

// ---- rows

std::vector<QVariant> ClientDataSet::rowValues(int row) const
{
    const auto begin = m_values.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * m_columns);
    return std::vector<QVariant>(begin, begin + static_cast<std::ptrdiff_t>(m_columns));
}

void ClientDataSet::setRowValues(int row, const std::vector<QVariant> &values)
{
    for (size_t c = 0; c < m_columns; ++c)
        stored(row, static_cast<int>(c)) = values[c];
}

int ClientDataSet::currentRow() const
{
    if (m_state == DataSetState::Insert)
        return -1;
    if (m_state == DataSetState::Edit)
        return m_editRow;
    if (m_cursor < 0 || m_cursor >= static_cast<int>(m_view.size()))
        return -1;
    return m_view[static_cast<size_t>(m_cursor)];
}

QVariant ClientDataSet::currentValue(int column) const
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[static_cast<size_t>(column)];
    const int row = currentRow();
    return row < 0 ? QVariant() : stored(row, column);
}

QVariant ClientDataSet::originalValue(int row, int column) const
{
    const RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.state == RowState::Inserted)
        return {};
    if (info.original >= 0)
        return m_originals[static_cast<size_t>(info.original)][static_cast<size_t>(column)];
    return stored(row, column);
}

QVariant ClientDataSet::valueAt(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    return stored(m_view[static_cast<size_t>(row)], field);
}

void ClientDataSet::requireActive() const
{
    if (m_state == DataSetState::Inactive)
        closedError();
}

bool ClientDataSet::checkBrowseMode()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return post();
    return true;
}

void ClientDataSet::setFieldValue(int column, const QVariant &value)
{
    requireActive();
    if (m_state == DataSetState::Browse)
        edit();
    m_buffer[static_cast<size_t>(column)] = value;
}

RowState ClientDataSet::rowState() const
{
    if (m_state == DataSetState::Insert)
        return RowState::Inserted;
    const int row = currentRow();
    return row < 0 ? RowState::Unchanged : m_rows[static_cast<size_t>(row)].state;
}

int ClientDataSet::changeCount() const
{
    int count = 0;
    for (const RowInfo &info : m_rows)
        count += !info.dead && info.state != RowState::Unchanged;
    return count;
}

// ---- navigation

void ClientDataSet::moveTo(int viewIndex)
{
    m_cursor = m_view.empty() ? -1 : std::clamp(viewIndex, 0, static_cast<int>(m_view.size()) - 1);
    notifyMoved();
}

void ClientDataSet::notifyMoved()
{
    const int now = m_state == DataSetState::Insert ? -1 : m_cursor;
    if (now != m_notifiedRow) {
        m_notifiedRow = now;
        emit currentChanged(now);
    }
    const std::vector<ClientDataSet *> details = m_details;
    for (ClientDataSet *detail : details)
        detail->masterChanged();
}

void ClientDataSet::first()
{
    if (!checkBrowseMode())
        return;
    moveTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void ClientDataSet::last()
{
    if (!checkBrowseMode())
        return;
    moveTo(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void ClientDataSet::next()
{
    if (!checkBrowseMode())
        return;
    if (m_cursor + 1 < static_cast<int>(m_view.size())) {
        moveTo(m_cursor + 1);
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
}

void ClientDataSet::prior()
{
    if (!checkBrowseMode())
        return;
    if (m_cursor > 0) {
        moveTo(m_cursor - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

void ClientDataSet::setRecNo(int recNo)
{
    if (!checkBrowseMode() || m_view.empty())
        return;
    moveTo(recNo - 1);
    m_bof = m_eof = false;
}

// ---- editing

void ClientDataSet::edit()
{
    requireActive();
    if (m_state != DataSetState::Browse)
        return;
    if (m_view.empty()) {
        append();
        return;
    }
    m_editRow = currentRow();
    m_buffer = rowValues(m_editRow);
    m_state = DataSetState::Edit;
}

void ClientDataSet::append()
{
    if (!checkBrowseMode())
        return;
    m_buffer.assign(m_columns, QVariant());
    m_insertAt = -1;
    m_state = DataSetState::Insert;
    notifyMoved();
}

void ClientDataSet::insert()
{
    if (!checkBrowseMode())
        return;
    m_buffer.assign(m_columns, QVariant());
    m_insertAt = std::max(m_cursor, 0);
    m_state = DataSetState::Insert;
    notifyMoved();
}

void ClientDataSet::cancel()
{
    requireActive();
    if (m_state == DataSetState::Browse)
        return;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_editRow = -1;
    notifyMoved();
}

bool ClientDataSet::post()
{
    requireActive();
    if (m_state == DataSetState::Browse)
        return true;
    for (;;) {
        const Field *missing = nullptr;
        for (const auto &f : m_fields) {
            if (f->isRequired() && isNullValue(m_buffer[static_cast<size_t>(f->index())])) {
                missing = f.get();
                break;
            }
        }
        if (!missing)
            break;
        const DataSetError error(QStringLiteral("Field value required: %1").arg(missing->name()), missing->name());
        if (!m_postError)
            throw error;
        // The handler may fill the field and retry, or cancel the edit itself.
        if (m_postError(*this, error) == PostAction::Abort || m_state == DataSetState::Browse)
            return false;
    }

    if (m_state == DataSetState::Insert) {
        const int row = rowCount();
        for (QVariant &v : m_buffer)
            m_values.push_back(std::move(v));
        RowInfo info;
        info.state = RowState::Inserted;
        info.changeSeq = m_nextSeq++;
        m_rows.push_back(info);
        m_state = DataSetState::Browse;
        m_buffer.clear();
        if (visible(row)) {
            const int at = m_insertAt < 0 ? static_cast<int>(m_view.size())
                                          : std::min(m_insertAt, static_cast<int>(m_view.size()));
            m_view.insert(m_view.begin() + at, row);
            m_cursor = at;
            placeInView(at);
        }
        m_bof = m_eof = false;
        emit reset();
        m_notifiedRow = -2;
        notifyMoved();
        return true;
    }

    const int row = m_editRow;
    m_state = DataSetState::Browse;
    m_editRow = -1;
    std::vector<QVariant> values = std::move(m_buffer);
    m_buffer.clear();
    bool changed = false;
    for (size_t c = 0; c < m_columns && !changed; ++c)
        changed = !sameValue(values[c], stored(row, static_cast<int>(c)));
    if (!changed) {
        notifyMoved();
        return true;
    }
    markPending(row);
    setRowValues(row, values);
    RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.state == RowState::Modified && !info.sent) {
        // Edited back to what was read: nothing left to write.
        bool same = true;
        for (size_t c = 0; c < m_columns && same; ++c)
            same = sameValue(values[c], originalValue(row, static_cast<int>(c)));
        if (same) {
            dropOriginal(row);
            info.state = RowState::Unchanged;
        }
    }
    if (!visible(row)) {
        m_view.erase(m_view.begin() + m_cursor);
        m_cursor = std::min(m_cursor, static_cast<int>(m_view.size()) - 1);
        emit reset();
        m_notifiedRow = -2;
    } else {
        const int before = m_cursor;
        placeInView(m_cursor);
        if (before == m_cursor) {
            emit rowChanged(m_cursor);
        } else {
            emit reset();
            m_notifiedRow = -2;
        }
    }
    notifyMoved();
    return true;
}

void ClientDataSet::markPending(int row)
{
    RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.state != RowState::Unchanged)
        return;
    info.original = static_cast<int>(m_originals.size());
    m_originals.push_back(rowValues(row));
    info.state = RowState::Modified;
    info.changeSeq = m_nextSeq++;
}

void ClientDataSet::dropOriginal(int row)
{
    RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.original >= 0)
        m_originals[static_cast<size_t>(info.original)] = {};
    info.original = -1;
}

void ClientDataSet::revertRow(int row)
{
    RowInfo &info = m_rows[static_cast<size_t>(row)];
    switch (info.state) {
    case RowState::Unchanged:
        return;
    case RowState::Inserted:
        info.dead = true;
        break;
    case RowState::Modified:
    case RowState::Deleted:
        if (info.original >= 0)
            setRowValues(row, m_originals[static_cast<size_t>(info.original)]);
        break;
    }
    dropOriginal(row);
    info.state = RowState::Unchanged;
    info.changeSeq = 0;
}

void ClientDataSet::remove()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_view.empty())
        throw DataSetError(QStringLiteral("Operação não permitida: não há registro."));
    const int row = m_view[static_cast<size_t>(m_cursor)];
    RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.state == RowState::Inserted && !info.sent) {
        info.dead = true;
    } else {
        info.state = RowState::Deleted;
        info.changeSeq = m_nextSeq++;
    }
    m_view.erase(m_view.begin() + m_cursor);
    m_cursor = std::min(m_cursor, static_cast<int>(m_view.size()) - 1);
    m_eof = m_view.empty() || m_eof;
    m_bof = m_view.empty() || m_bof;
    emit reset();
    m_notifiedRow = -2;
    notifyMoved();
}

void ClientDataSet::cancelUpdates()
{
    requireActive();
    if (m_state != DataSetState::Browse)
        cancel();
    const int keep = currentRow();
    for (int row = 0; row < rowCount(); ++row) {
        if (!m_rows[static_cast<size_t>(row)].dead)
            revertRow(row);
    }
    rebuildView(keep);
}

// ---- view: sort and filter

bool ClientDataSet::visible(int row) const
{
    const RowInfo &info = m_rows[static_cast<size_t>(row)];
    if (info.dead || info.state == RowState::Deleted)
        return false;
    return !m_filter || m_filter(RecordView(*this, row));
}

void ClientDataSet::rebuildView(int keepRow)
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int row = 0; row < rowCount(); ++row) {
        if (visible(row))
            m_view.push_back(row);
    }
    if (!m_sortColumns.empty() && m_view.size() > 1) {
        std::vector<const Field *> fields;
        for (int c : m_sortColumns)
            fields.push_back(m_fields[static_cast<size_t>(c)].get());
        RowOrder order(fields, m_sort, [this](int r, int c) -> const QVariant & { return stored(r, c); });
        order.computeKeys(rowCount());
        std::stable_sort(m_view.begin(), m_view.end(), order);
    }
    const auto at = std::find(m_view.begin(), m_view.end(), keepRow);
    m_cursor = m_view.empty() ? -1 : (at == m_view.end() ? 0 : static_cast<int>(at - m_view.begin()));
    m_bof = m_cursor <= 0;
    m_eof = m_view.empty();
    emit reset();
    m_notifiedRow = -2;
    notifyMoved();
}

void ClientDataSet::placeInView(int viewIndex)
{
    // One row changed or added: move it to its place in the sorted order.
    if (m_sortColumns.empty())
        return;
    std::vector<const Field *> fields;
    for (int c : m_sortColumns)
        fields.push_back(m_fields[static_cast<size_t>(c)].get());
    RowOrder order(fields, m_sort, [this](int r, int c) -> const QVariant & { return stored(r, c); });
    const int row = m_view[static_cast<size_t>(viewIndex)];
    m_view.erase(m_view.begin() + viewIndex);
    // After the rows that sort equal, and among them by reading order.
    const auto at = std::upper_bound(m_view.begin(), m_view.end(), row, [&](int a, int b) {
        const int c = order.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    m_cursor = static_cast<int>(at - m_view.begin());
    m_view.insert(at, row);
}

void ClientDataSet::setSort(const QList<SortField> &fields)
{
    std::vector<int> columns;
    for (const SortField &f : fields)
        columns.push_back(fieldByName(f.field).index());
    if (isActive() && !checkBrowseMode())
        return;
    m_sort = fields;
    m_sortColumns = std::move(columns);
    if (isActive())
        rebuildView(currentRow());
}

void ClientDataSet::setIndexFieldNames(const QString &names)
{
    QList<SortField> fields;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        fields.append({words.first(), words.size() > 1 && words.at(1).toUpper() == QLatin1String("DESC")});
    }
    setSort(fields);
}

void ClientDataSet::setFilter(Filter filter)
{
    if (isActive() && !checkBrowseMode())
        return;
    m_filter = std::move(filter);
    if (isActive())
        rebuildView(currentRow());
}

bool ClientDataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    if (!checkBrowseMode())
        return false;
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DataSetError(QStringLiteral("Número de valores diferente do número de campos em \"%1\".").arg(fields));
    std::vector<const Field *> targets;
    QVariantList wanted;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Field &f = fieldByName(names.at(i).trimmed());
        targets.push_back(&f);
        if (isTextType(f.type()))
            wanted << (isNullValue(values.at(i)) ? QVariant() : QVariant(valueText(values.at(i))));
        else
            wanted << convertValue(values.at(i), f.type(), f.scale(), f.name());
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](int row) {
        for (size_t i = 0; i < targets.size(); ++i) {
            const QVariant &have = stored(row, targets[i]->index());
            const QVariant &want = wanted.at(static_cast<qsizetype>(i));
            if (isNullValue(want) || want.toString().isEmpty()) {
                if (!isNullValue(have) && !(options.partialKey && isTextType(targets[i]->type())))
                    return false;
                continue;
            }
            if (isNullValue(have))
                return false;
            if (isTextType(targets[i]->type())) {
                const QString text = have.toString();
                const QString key = want.toString();
                if (options.partialKey ? !text.startsWith(key, cs) : QString::compare(text, key, cs) != 0)
                    return false;
            } else if (!sameValue(have, want)) {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (matches(m_view[i])) {
            moveTo(static_cast<int>(i));
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// ---- master and detail

void ClientDataSet::setMaster(ClientDataSet *master, const QList<MasterLink> &links)
{
    if (m_master)
        m_master->detachDetail(this);
    m_master = master;
    m_links = links;
    m_linked = false;
    if (!m_master)
        return;
    for (const MasterLink &link : links) {
        if (!m_paramNames.contains(link.param.toUpper()))
            throw DataSetError(QStringLiteral("Parâmetro \"%1\" inexistente no comando.").arg(link.param));
    }
    m_master->m_details.push_back(this);
    masterChanged();
}

void ClientDataSet::detachDetail(ClientDataSet *detail)
{
    m_details.erase(std::remove(m_details.begin(), m_details.end(), detail), m_details.end());
}

QVariantList ClientDataSet::linkValues() const
{
    QVariantList values;
    for (const MasterLink &link : m_links)
        values << m_master->fieldByName(link.masterField).value();
    return values;
}

void ClientDataSet::masterChanged()
{
    if (!m_master || !m_master->isActive() || m_sql.trimmed().isEmpty())
        return;
    const QVariantList values = linkValues();
    if (m_linked && isActive()) {
        bool same = true;
        for (qsizetype i = 0; i < values.size() && same; ++i)
            same = sameValue(values.at(i), m_linkValues.value(i));
        if (same)
            return;
    }
    if (isActive() && (m_state != DataSetState::Browse || changeCount() > 0))
        return;
    for (qsizetype i = 0; i < m_links.size(); ++i)
        m_params.insert(m_links.at(i).param.toUpper(), values.at(i));
    close();
    open();
    m_linkValues = values;
    m_linked = true;
}

} // namespace ds

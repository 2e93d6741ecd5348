// Writing a client dataset's changes back: one statement per changed row,
// built from the columns of the update table and prepared once per apply.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/format/Latin1.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <ibase.h>

#include <algorithm>
#include <unordered_map>

namespace ds {

namespace {

// What the dataset needs to know of a table: its primary key and which key
// columns a before-insert trigger fills. Read once per database and table.
struct TableInfo {
    QStringList keyFields;
    QStringList filledByTrigger;
    // Columns a before-insert trigger names as NEW.column (upper case): it
    // may change what was written. Every column when a trigger's text is unknown.
    QStringList setByTrigger;
    bool unknownTrigger = false;
};

bool isBeforeInsert(int triggerType)
{
    // Firebird packs up to three actions into the type: bit 0 of type+1 is
    // the phase (0 before), then two bits per action (1 insert, 2 update, 3 delete).
    const int code = triggerType + 1;
    if ((code & 1) != 0)
        return false;
    for (int slot = 1; slot <= 3; ++slot) {
        if (((code >> (slot * 2 - 1)) & 3) == 1)
            return true;
    }
    return false;
}

TableInfo readTableInfo(fb::Transaction &transaction, const QString &table)
{
    TableInfo info;
    fb::Statement keys(transaction,
                       QStringLiteral("SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c "
                                      "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                      "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                      "ORDER BY s.RDB$FIELD_POSITION"));
    keys.setParam(0, table);
    fb::ResultSet keyRows = keys.open(transaction);
    while (keyRows.next())
        info.keyFields << keyRows.value(0).toString().trimmed();

    fb::Statement triggers(transaction,
                           QStringLiteral("SELECT RDB$TRIGGER_TYPE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                                          "WHERE RDB$RELATION_NAME = ? AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    triggers.setParam(0, table);
    fb::ResultSet triggerRows = triggers.open(transaction);
    while (triggerRows.next()) {
        if (!isBeforeInsert(triggerRows.value(0).toInt()))
            continue;
        const QVariant text = triggerRows.value(1);
        if (text.isNull())
            info.unknownTrigger = true;
        const QString source = text.toString();
        static const QRegularExpression named(QStringLiteral("\\bNEW\\s*\\.\\s*(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (auto it = named.globalMatch(source); it.hasNext();) {
            QString column = it.next().captured(1);
            if (column.startsWith(QLatin1Char('"')))
                column = column.mid(1, column.size() - 2);
            column = column.toUpper();
            if (!info.setByTrigger.contains(column))
                info.setByTrigger << column;
        }
        for (const QString &key : std::as_const(info.keyFields)) {
            const QRegularExpression assigned(
                QStringLiteral("\\bNEW\\s*\\.\\s*\"?%1\"?\\s*=").arg(QRegularExpression::escape(key)),
                QRegularExpression::CaseInsensitiveOption);
            if (source.contains(assigned) && !info.filledByTrigger.contains(key))
                info.filledByTrigger << key;
        }
    }
    return info;
}

TableInfo tableInfo(fb::Transaction &transaction, const QString &table)
{
    static QMutex mutex;
    static QHash<QString, TableInfo> cache;
    const QString key = transaction.connection().params().database + QLatin1Char('\n') + table;
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
    }
    TableInfo info = readTableInfo(transaction, table);
    QMutexLocker lock(&mutex);
    cache.insert(key, info);
    return info;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

struct RollBack {};

} // namespace

// ---------------------------------------------------------------- ApplyError

const QString ApplyError::kChangedByAnotherUser = QStringLiteral("Record not found or changed by another user");

ApplyError::ApplyError(ApplyErrorKind kind, fb::Error error)
    : m_kind(kind)
    , m_error(std::move(error))
{
}

ApplyError ApplyError::fromServer(const fb::Error &error)
{
    return ApplyError(ApplyErrorKind::Server, error);
}

ApplyError ApplyError::changedByAnotherUser()
{
    return ApplyError(ApplyErrorKind::ChangedByAnotherUser, fb::Error::local(kChangedByAnotherUser));
}

ApplyError ApplyError::severalRows(unsigned rows)
{
    return ApplyError(ApplyErrorKind::SeveralRows,
                      fb::Error::local(QStringLiteral("Update affected %1 rows instead of one").arg(rows)));
}

// ---------------------------------------------------------------- table and key

void ClientDataSet::resolveTable(fb::Transaction &transaction)
{
    m_table = m_forcedTable;
    for (size_t i = 0; m_table.isEmpty() && i < m_fields.size(); ++i)
        m_table = m_fields[i]->column().relation;
    TableInfo info;
    if (!m_table.isEmpty())
        info = tableInfo(transaction, m_table);
    m_keyFields.clear();
    for (auto &f : m_fields) {
        const fb::ColumnInfo &column = f->column();
        f->m_writable = !m_table.isEmpty() && column.relation == m_table && !column.field.isEmpty();
        f->m_key = f->m_writable && info.keyFields.contains(column.field);
        f->m_required = f->m_writable && !column.nullable
            && !(f->m_key && info.filledByTrigger.contains(column.field));
        f->m_setOnInsert = f->m_writable && (info.unknownTrigger || info.setByTrigger.contains(column.field.toUpper()));
    }
    ++m_layout;
    // The key counts only when every key column was read.
    for (const QString &key : std::as_const(info.keyFields)) {
        const auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto &f) {
            return f->m_writable && f->column().field == key;
        });
        if (it == m_fields.end()) {
            m_keyFields.clear();
            break;
        }
        m_keyFields << (*it)->name();
    }
}

// ---------------------------------------------------------------- writing

struct ClientDataSet::WriteTexts {
    QByteArray check; // each field's update check, '1' or '0'
    QString table, where;
    std::vector<int> writable, checked; // field indexes
    QMutex mutex; // for sql: datasets of other threads may share the texts
    std::unordered_map<std::string, QString> sql; // by the kind of row
};

namespace {

// Texts of the kinds of rows kept per layout, and layouts kept for sharing,
// before they are built again.
constexpr size_t kWriteTextsLimit = 256;
constexpr qsizetype kSharedLayoutsLimit = 256;

// Whether the database reads this value back exactly as it was sent, so an
// insert need not return it: a number or text in its column's own form.
bool readsBackAsWritten(const Field &f, const QVariant &value)
{
    const fb::ColumnInfo &column = f.column();
    switch (f.type()) {
    case FieldType::Integer: return value.metaType().id() == QMetaType::Int;
    case FieldType::LargeInt: return value.metaType().id() == QMetaType::LongLong;
    case FieldType::Numeric: {
        // Scaled numbers come back through a double: exact below 2^53 units.
        if (value.metaType() != QMetaType::fromType<fb::Numeric>())
            return false;
        const fb::Numeric n = value.value<fb::Numeric>();
        return n.scale == column.scale && n.units > -(qint64(1) << 53) && n.units < (qint64(1) << 53);
    }
    case FieldType::Float: return value.metaType().id() == QMetaType::Double && column.sqlType == SQL_DOUBLE;
    case FieldType::Text: {
        if (value.metaType().id() != QMetaType::QString)
            return false;
        const QString &text = *static_cast<const QString *>(value.constData());
        // CHAR comes back without its trailing blanks.
        if (column.sqlType == SQL_TEXT && text.endsWith(QLatin1Char(' ')))
            return false;
        return qel::latin1::storedAsTyped(text);
    }
    case FieldType::Bytes: return value.metaType().id() == QMetaType::QByteArray && column.sqlType == SQL_VARYING;
    case FieldType::Date: return value.metaType().id() == QMetaType::QDate;
    case FieldType::Time: return value.metaType().id() == QMetaType::QTime;
    case FieldType::Timestamp:
        return value.metaType().id() == QMetaType::QDateTime
            && static_cast<const QDateTime *>(value.constData())->timeSpec() == Qt::LocalTime;
    case FieldType::Boolean: return value.metaType().id() == QMetaType::Bool;
    case FieldType::Memo:
    case FieldType::Blob: return false;
    }
    return false;
}

// The tenths of a millisecond a time is written with.
int fineTenths(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<fb::FineTime>()
        ? std::clamp(value.value<fb::FineTime>().tenths, 0, 9)
        : 0;
}

} // namespace

void ClientDataSet::setApplyOptions(const fb::TransactionOptions &options, int attempts)
{
    m_applyOptions = options;
    m_attempts = std::max(attempts, 1);
}

std::vector<int> ClientDataSet::pendingRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        const RowInfo &info = m_rows[static_cast<size_t>(row)];
        if (!info.dead && !info.sent && info.state != RowState::Unchanged)
            rows.push_back(row);
    }
    // In the order the changes were made: a deleted code may be inserted again.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
        return m_rows[static_cast<size_t>(a)].changeSeq < m_rows[static_cast<size_t>(b)].changeSeq;
    });
    return rows;
}

std::vector<int> ClientDataSet::everyLiveRow() const
{
    // In the order the user sees them, then the rows a filter hides, then the
    // deleted ones (which are only marked gone).
    std::vector<int> rows;
    std::vector<bool> taken(m_rows.size(), false);
    for (int row : m_view) {
        if (m_rows[static_cast<size_t>(row)].sent)
            continue;
        rows.push_back(row);
        taken[static_cast<size_t>(row)] = true;
    }
    for (int row = 0; row < rowCount(); ++row) {
        const RowInfo &info = m_rows[static_cast<size_t>(row)];
        if (!taken[static_cast<size_t>(row)] && !info.dead && !info.sent && info.state != RowState::Deleted)
            rows.push_back(row);
    }
    for (int row = 0; row < rowCount(); ++row) {
        const RowInfo &info = m_rows[static_cast<size_t>(row)];
        if (!info.dead && !info.sent && info.state == RowState::Deleted)
            rows.push_back(row);
    }
    return rows;
}

QVariant ClientDataSet::storedOriginal(int row, int column) const
{
    QVariant value = originalValue(row, column);
    const auto fine = m_fineTimes.constFind(cell(row, column));
    if (fine == m_fineTimes.constEnd() || isNullValue(value) || m_rows[static_cast<size_t>(row)].state == RowState::Inserted)
        return value;
    return QVariant::fromValue(fb::FineTime{value, fine.value()});
}

QVariant ClientDataSet::valueToInsert(int row, int column) const
{
    const QVariant &value = stored(row, column);
    if (m_fineTimes.isEmpty() || !sameValue(value, originalValue(row, column)))
        return value;
    return storedOriginal(row, column);
}

std::shared_ptr<ClientDataSet::WriteTexts> ClientDataSet::writeTexts(const QByteArray &check) const
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<WriteTexts>> shared;
    const QString key = m_describedBy == 0
        ? QString()
        : QString::number(m_describedBy) + QLatin1Char('\n') + m_table + QLatin1Char('\n') + QLatin1String(check);
    if (!key.isEmpty()) {
        QMutexLocker lock(&mutex);
        if (const auto found = shared.constFind(key); found != shared.constEnd())
            return found.value();
    }
    auto built = std::make_shared<WriteTexts>();
    built->check = check;
    built->table = quoted(m_table);
    const bool keyed = !m_keyFields.isEmpty();
    for (const auto &f : m_fields) {
        if (f->isWritable())
            built->writable.push_back(f->index());
    }
    // Key first, then the other columns read. Blobs too: two workstations
    // editing one text would otherwise lose the first change without a
    // word. Firebird compares blob contents.
    for (const int index : built->writable) {
        if (m_fields[static_cast<size_t>(index)]->isKey() && keyed)
            built->checked.push_back(index);
    }
    for (const int index : built->writable) {
        const Field &f = *m_fields[static_cast<size_t>(index)];
        if (!(f.isKey() && keyed) && f.isInUpdateCheck())
            built->checked.push_back(index);
    }
    for (const int index : built->checked) {
        const Field &f = *m_fields[static_cast<size_t>(index)];
        built->where += built->where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        built->where += quoted(f.column().field)
            + (f.isKey() && keyed ? QStringLiteral(" = ?") : QStringLiteral(" IS NOT DISTINCT FROM ?"));
    }
    if (!key.isEmpty()) {
        QMutexLocker lock(&mutex);
        if (shared.size() >= kSharedLayoutsLimit)
            shared.clear();
        shared.insert(key, built);
    }
    return built;
}

std::vector<ClientDataSet::Failure> ClientDataSet::writeRows(fb::Transaction &transaction, bool conflictsEscape,
                                                             WriteMode mode)
{
    std::vector<Failure> failures;
    const bool asNew = mode == WriteMode::AllRowsAsNew;
    const std::vector<int> rows = asNew ? everyLiveRow() : pendingRows();
    if (rows.empty())
        return failures;
    if (m_table.isEmpty())
        throw DataSetError(QStringLiteral("Não há tabela para gravar as alterações."));

    // The texts (the check's WHERE, the columns of each kind of row) are
    // built once while the layout and the update check stay the same.
    QByteArray check;
    check.reserve(static_cast<qsizetype>(m_fields.size()));
    for (const auto &f : m_fields)
        check += f->isInUpdateCheck() ? '1' : '0';
    if (!m_writeTexts || m_writeTextsLayout != m_layout || m_writeTexts->check != check)
        m_writeTexts = writeTexts(check);
    m_writeTextsLayout = m_layout;
    WriteTexts &texts = *m_writeTexts;
    std::vector<const Field *> writable;
    writable.reserve(texts.writable.size());
    for (const int index : texts.writable)
        writable.push_back(m_fields[static_cast<size_t>(index)].get());
    std::vector<const Field *> checked;
    checked.reserve(texts.checked.size());
    for (const int index : texts.checked)
        checked.push_back(m_fields[static_cast<size_t>(index)].get());

    struct Prepared {
        std::unique_ptr<fb::Statement> statement;
        std::vector<const Field *> returned; // an insert's RETURNING, in order
    };
    std::unordered_map<std::string, Prepared> statements;
    auto prepared = [&](const std::string &signature, const auto &buildSql) -> Prepared & {
        Prepared &slot = statements[signature];
        if (!slot.statement) {
            QString sql;
            {
                QMutexLocker lock(&texts.mutex);
                const auto found = texts.sql.find(signature);
                if (found != texts.sql.end())
                    sql = found->second;
            }
            if (sql.isEmpty()) {
                sql = buildSql();
                QMutexLocker lock(&texts.mutex);
                if (texts.sql.size() >= kWriteTextsLimit)
                    texts.sql.clear();
                texts.sql.emplace(signature, sql);
            }
            slot.statement = std::make_unique<fb::Statement>(transaction, sql, fb::Preparation::Kept);
        }
        return slot;
    };
    auto bindChecks = [&](fb::Statement &statement, int row, int first) {
        for (const Field *f : checked)
            statement.setParam(first++, storedOriginal(row, f->index()));
    };
    auto isTime = [](const Field *f) {
        return f->type() == FieldType::Time || f->type() == FieldType::Timestamp;
    };
    for (const int row : rows) {
        RowInfo &info = m_rows[static_cast<size_t>(row)];
        UpdateKind kind = info.state == RowState::Inserted ? UpdateKind::Insert
            : info.state == RowState::Deleted             ? UpdateKind::Delete
                                                           : UpdateKind::Modify;
        if (asNew && kind == UpdateKind::Delete) {
            // The caller's delete of the stored rows took it away already.
            m_sent.push_back(SentRow{row, kind, {}, false, {}, false, {}});
            info.sent = true;
            continue;
        }
        if (asNew)
            kind = UpdateKind::Insert;
        try {
            SentRow sent{row, kind, {}, false, {}, info.state == RowState::Inserted, {}};
            if (kind == UpdateKind::Insert) {
                // Columns left empty are not sent, so defaults and triggers fill them.
                // They come back, and so does a sent one the database may
                // hold otherwise (a trigger's, or a value stored in another form).
                std::vector<const Field *> columns;
                std::string signature(writable.size() + 1, '0');
                signature[0] = 'I';
                for (size_t i = 0; i < writable.size(); ++i) {
                    const Field *f = writable[i];
                    const QVariant &value = stored(row, f->index());
                    if (isNullValue(value))
                        continue;
                    columns.push_back(f);
                    signature[i + 1] = f->m_setOnInsert || !readsBackAsWritten(*f, value) ? '2' : '1';
                }
                Prepared &slot = prepared(signature, [&] {
                    QString names, marks, returning;
                    for (const Field *f : columns) {
                        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(f->column().field);
                        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                    }
                    for (size_t i = 0; i < writable.size(); ++i) {
                        if (signature[i + 1] != '1' && !writable[i]->isBlob())
                            returning += (returning.isEmpty() ? QStringLiteral(" RETURNING ") : QStringLiteral(", "))
                                + quoted(writable[i]->column().field);
                    }
                    return columns.empty()
                        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES%2").arg(texts.table, returning)
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4").arg(texts.table, names, marks, returning);
                });
                if (slot.returned.empty()) {
                    for (size_t i = 0; i < writable.size(); ++i) {
                        if (signature[i + 1] != '1' && !writable[i]->isBlob())
                            slot.returned.push_back(writable[i]);
                    }
                }
                fb::Statement &statement = *slot.statement;
                int p = 0;
                for (size_t i = 0; i < writable.size(); ++i) {
                    if (signature[i + 1] == '0')
                        continue;
                    const Field *f = writable[i];
                    const QVariant value = valueToInsert(row, f->index());
                    // Not read back: the server holds what was sent, to the tenth of a millisecond.
                    if (isTime(f) && signature[i + 1] == '1')
                        sent.fineTimes.emplace_back(f->index(), fineTenths(value));
                    statement.setParam(p++, value);
                }
                statement.execute(transaction);
                // Keys from generators, defaults and what triggers set come back into the row.
                const std::vector<const Field *> &returned = slot.returned;
                for (size_t i = 0; i < returned.size(); ++i) {
                    const Field *f = returned[i];
                    if (isTime(f))
                        sent.fineTimes.emplace_back(f->index(), statement.tenthsOfMillisecond(static_cast<int>(i)));
                    const QVariant value = convertValue(statement.value(static_cast<int>(i)), f->type(),
                                                        f->scale(), f->name());
                    if (!sameValue(value, stored(row, f->index()))) {
                        if (!sent.refilled)
                            sent.before = rowValues(row);
                        sent.refilled = true;
                        stored(row, f->index()) = value;
                    }
                }
            } else {
                unsigned affected = 0;
                if (kind == UpdateKind::Modify) {
                    std::vector<const Field *> changed;
                    std::string signature = "U";
                    for (const Field *f : writable) {
                        if (!sameValue(stored(row, f->index()), originalValue(row, f->index()))) {
                            changed.push_back(f);
                            signature += std::to_string(f->index()) + ',';
                        }
                    }
                    if (changed.empty()) {
                        // Only columns of other tables changed: nothing to write.
                        m_sent.push_back(std::move(sent));
                        info.sent = true;
                        continue;
                    }
                    fb::Statement &statement = *prepared(signature, [&] {
                        QString set;
                        for (const Field *f : changed)
                            set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + quoted(f->column().field)
                                + QStringLiteral(" = ?");
                        return QStringLiteral("UPDATE %1 SET %2%3").arg(texts.table, set, texts.where);
                    }).statement;
                    int p = 0;
                    for (const Field *f : changed) {
                        statement.setParam(p++, stored(row, f->index()));
                        if (isTime(f))
                            sent.fineTimes.emplace_back(f->index(), 0);
                    }
                    bindChecks(statement, row, p);
                    affected = statement.execute(transaction);
                } else {
                    fb::Statement &statement =
                        *prepared("D", [&] { return QStringLiteral("DELETE FROM %1%2").arg(texts.table, texts.where); })
                             .statement;
                    bindChecks(statement, row, 0);
                    affected = statement.execute(transaction);
                }
                if (affected == 0) {
                    failures.push_back({row, kind, ApplyError::changedByAnotherUser()});
                    continue;
                }
                if (affected > 1) {
                    failures.push_back({row, kind, ApplyError::severalRows(affected)});
                    continue;
                }
            }
            if (m_work)
                sent.after = rowValues(row);
            m_sent.push_back(std::move(sent));
            info.sent = true;
        } catch (const fb::Error &error) {
            if (conflictsEscape && error.kind() == fb::ErrorKind::UpdateConflict)
                throw;
            failures.push_back({row, kind, ApplyError::fromServer(error)});
        }
    }
    return failures;
}

void ClientDataSet::finishSent(bool committed)
{
    if (m_sent.empty())
        return;
    std::vector<int> refreshed;
    for (SentRow &sent : m_sent) {
        RowInfo &info = m_rows[static_cast<size_t>(sent.row)];
        info.sent = false;
        if (info.dead)
            continue;
        // Within a unit of work the row may have been edited after it was written.
        bool untouched = true;
        for (size_t c = 0; c < sent.after.size() && untouched; ++c)
            untouched = sameValue(sent.after[c], stored(sent.row, static_cast<int>(c)));
        if (!committed) {
            if (sent.kind == UpdateKind::Insert && sent.newRow && info.state == RowState::Deleted) {
                dropOriginal(sent.row);
                info.dead = true;
            } else if (sent.refilled && untouched) {
                setRowValues(sent.row, sent.before);
                refreshed.push_back(sent.row);
            }
            continue;
        }
        if (sent.kind == UpdateKind::Delete) {
            dropOriginal(sent.row);
            info.dead = true;
            continue;
        }
        for (const auto &[column, tenths] : sent.fineTimes) {
            if (tenths != 0)
                m_fineTimes.insert(cell(sent.row, column), tenths);
            else
                m_fineTimes.remove(cell(sent.row, column));
        }
        if (info.state == RowState::Deleted || !untouched) {
            // Changed in memory after it was written: that change is still to
            // do, against what was written.
            dropOriginal(sent.row);
            info.original = static_cast<int>(m_originals.size());
            m_originals.push_back(sent.after.empty() ? rowValues(sent.row) : sent.after);
            if (info.state != RowState::Deleted)
                info.state = RowState::Modified;
            info.changeSeq = m_nextSeq++;
            continue;
        }
        dropOriginal(sent.row);
        info.state = RowState::Unchanged;
        info.changeSeq = 0;
    }
    m_sent.clear();
    for (int row : refreshed) {
        const auto at = std::find(m_view.begin(), m_view.end(), row);
        if (at != m_view.end())
            emit rowChanged(static_cast<int>(at - m_view.begin()));
    }
    notifyMoved();
}

int ClientDataSet::reconcile(const std::vector<Failure> &failures)
{
    if (failures.empty())
        return 0;
    bool reverted = false;
    for (const Failure &failure : failures) {
        if (!m_reconcile)
            break;
        const ReconcileAction action = m_reconcile(*this, failure.error, failure.kind);
        if (action == ReconcileAction::Cancel && failure.row < rowCount()) {
            revertRow(failure.row);
            reverted = true;
        } else if (action == ReconcileAction::Abort) {
            break;
        }
    }
    if (reverted)
        rebuildView(currentRow());
    return static_cast<int>(failures.size());
}

int ClientDataSet::applyUpdates()
{
    if (!checkBrowseMode())
        return 1; // the pending edit could not be posted; nothing was written
    if (changeCount() == 0)
        return 0;
    std::vector<Failure> failures;
    int attempt = 0;
    try {
        fb::runInTransaction(
            m_connection,
            [&](fb::Transaction &transaction) {
                finishSent(false); // what an attempt that hit a conflict had sent
                ++attempt;
                failures = writeRows(transaction, attempt < m_attempts, WriteMode::Changes);
                if (!failures.empty())
                    throw RollBack{};
            },
            m_applyOptions, m_attempts);
    } catch (const RollBack &) {
        finishSent(false);
        // Handlers run after the rollback, so a message box holds no locks.
        return reconcile(failures);
    } catch (...) {
        finishSent(false);
        throw;
    }
    finishSent(true);
    return 0;
}

int ClientDataSet::applyUpdates(UnitOfWork &work, WriteMode mode)
{
    if (&work.connection() != &m_connection)
        throw DataSetError(QStringLiteral("A unidade de gravação é de outra conexão."));
    if (m_work && m_work != &work)
        throw DataSetError(QStringLiteral("O conjunto de dados já está em outra unidade de gravação."));
    if (!checkBrowseMode())
        return 1;
    work.enlist(this);
    m_work = &work;
    std::vector<Failure> failures = writeRows(work.transaction(), work.m_conflictsEscape, mode);
    for (const SentRow &sent : m_sent) {
        if (sent.refilled) {
            const auto at = std::find(m_view.begin(), m_view.end(), sent.row);
            if (at != m_view.end())
                emit rowChanged(static_cast<int>(at - m_view.begin()));
        }
    }
    notifyMoved();
    const int refused = static_cast<int>(failures.size());
    m_refused.insert(m_refused.end(), std::make_move_iterator(failures.begin()),
                     std::make_move_iterator(failures.end()));
    return refused;
}

void ClientDataSet::setInEveryRow(const QString &name, const QVariant &value)
{
    const Field &f = fieldByName(name);
    if (!checkBrowseMode())
        throw DataSetError(QStringLiteral("O registro em edição não pôde ser confirmado."));
    const QVariant converted = convertValue(value, f.type(), f.scale(), f.name());
    bool changed = false;
    for (int row = 0; row < rowCount(); ++row) {
        const RowInfo &info = m_rows[static_cast<size_t>(row)];
        if (info.dead || info.state == RowState::Deleted || sameValue(stored(row, f.index()), converted))
            continue;
        markPending(row);
        stored(row, f.index()) = converted;
        changed = true;
    }
    if (changed)
        rebuildView(currentRow());
}

QVariantList ClientDataSet::valuesToWrite(const QString &name, bool everyRow) const
{
    const int column = fieldByName(name).index();
    QVariantList values;
    auto add = [&](const QVariant &value) {
        if (!isNullValue(value))
            values << value;
    };
    for (int row = 0; row < rowCount(); ++row) {
        const RowInfo &info = m_rows[static_cast<size_t>(row)];
        if (info.dead || (!everyRow && info.state == RowState::Unchanged))
            continue;
        if (info.state != RowState::Deleted)
            add(stored(row, column));
        if (info.state == RowState::Modified || info.state == RowState::Deleted)
            add(originalValue(row, column));
    }
    return values;
}

void ClientDataSet::keepState()
{
    auto state = std::make_unique<SavedState>();
    state->values = m_values;
    state->rows = m_rows;
    state->originals = m_originals;
    state->fineTimes = m_fineTimes;
    state->nextSeq = m_nextSeq;
    state->currentRow = currentRow();
    m_kept = std::move(state);
}

void ClientDataSet::restoreKeptState()
{
    if (!m_kept)
        return;
    std::unique_ptr<SavedState> state = std::move(m_kept);
    m_values = std::move(state->values);
    m_rows = std::move(state->rows);
    m_originals = std::move(state->originals);
    m_fineTimes = std::move(state->fineTimes);
    m_nextSeq = state->nextSeq;
    m_sent.clear();
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_editRow = -1;
    rebuildView(state->currentRow);
}

// ---------------------------------------------------------------- UnitOfWork

UnitOfWork::UnitOfWork(fb::Connection &connection, const fb::TransactionOptions &options)
    : m_transaction(connection, options)
{
}

UnitOfWork::~UnitOfWork()
{
    if (m_transaction.isActive()) {
        try {
            m_transaction.rollback();
        } catch (const fb::Error &) {
            // The transaction is gone either way; the rows stay pending.
        }
    }
    try {
        finish(false, std::uncaught_exceptions() <= m_uncaught);
    } catch (...) {
        // A handler that throws while the unit goes out of scope: the rows
        // are back as they were; nothing else can be done here.
    }
}

int UnitOfWork::apply(ClientDataSet &dataSet)
{
    return dataSet.applyUpdates(*this);
}

int UnitOfWork::apply(ClientDataSet &dataSet, WriteMode mode)
{
    return dataSet.applyUpdates(*this, mode);
}

void UnitOfWork::keep(ClientDataSet &dataSet)
{
    if (&dataSet.connection() != &connection())
        throw DataSetError(QStringLiteral("A unidade de gravação é de outra conexão."));
    if (dataSet.m_work && dataSet.m_work != this)
        throw DataSetError(QStringLiteral("O conjunto de dados já está em outra unidade de gravação."));
    if (!dataSet.isActive())
        return;
    if (!dataSet.checkBrowseMode())
        throw DataSetError(QStringLiteral("O registro em edição não pôde ser confirmado."));
    enlist(&dataSet);
    dataSet.m_work = this;
    if (!dataSet.m_kept) // the first state kept is the one before the save
        dataSet.keepState();
}

void UnitOfWork::commit()
{
    m_transaction.commit();
    finish(true, true);
}

void UnitOfWork::rollback()
{
    try {
        m_transaction.rollback();
    } catch (...) {
        finish(false, false);
        throw;
    }
    finish(false, true);
}

void UnitOfWork::retryPause(int attempt)
{
    QThread::msleep(static_cast<unsigned long>(20 * attempt));
}

void UnitOfWork::enlist(ClientDataSet *dataSet)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void UnitOfWork::forget(ClientDataSet *dataSet)
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}

void UnitOfWork::finish(bool committed, bool report)
{
    const std::vector<ClientDataSet *> dataSets = std::move(m_dataSets);
    m_dataSets.clear();
    std::vector<std::pair<ClientDataSet *, std::vector<ClientDataSet::Failure>>> refused;
    for (ClientDataSet *dataSet : dataSets) {
        dataSet->m_work = nullptr;
        dataSet->finishSent(committed);
        if (!committed)
            dataSet->restoreKeptState();
        dataSet->m_kept.reset();
        if (!dataSet->m_refused.empty())
            refused.emplace_back(dataSet, std::move(dataSet->m_refused));
        dataSet->m_refused.clear();
    }
    // Only now, with the transaction over and every dataset as it was.
    if (report) {
        for (auto &[dataSet, failures] : refused)
            dataSet->reconcile(failures);
    }
}

} // namespace ds

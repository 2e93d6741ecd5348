#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/StatementCache.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/Latin1.h"

#include <QDateTime>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <cstring>

namespace fb {

namespace {

constexpr unsigned kSqlNull = 32766; // type of a "? IS NULL" parameter
constexpr int kCharsetOctets = 1;
constexpr int kCharsetUtf8 = 4;
constexpr unsigned kBlobChunk = 32 * 1024;

qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString decodeText(const char *data, unsigned length, int charSet)
{
    if (charSet == kCharsetUtf8)
        return QString::fromUtf8(data, static_cast<int>(length));
    return QString::fromLatin1(data, static_cast<int>(length));
}

QByteArray encodeText(const QVariant &value, int charSet)
{
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.metaType().id() == QMetaType::QString && charSet != kCharsetUtf8 && charSet != kCharsetOctets)
        return qel::latin1::encode(*static_cast<const QString *>(value.constData())); // the common case, no copy
    QString text;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        break;
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'g', 17);
        break;
    default:
        if (value.metaType() == QMetaType::fromType<Numeric>())
            text = value.value<Numeric>().toString();
        else
            text = value.toString();
    }
    if (charSet == kCharsetUtf8)
        return text.toUtf8();
    if (charSet == kCharsetOctets)
        return text.toLatin1();
    return qel::latin1::encode(text);
}

[[noreturn]] void conversionError(const QVariant &value, const char *target)
{
    throw Error::local(QStringLiteral("Valor \"%1\" não pode ser convertido para %2.")
                           .arg(value.toString(), QLatin1String(target)));
}

Numeric toNumeric(const QVariant &value, int scale)
{
    if (value.metaType() == QMetaType::fromType<Numeric>())
        return value.value<Numeric>().rescaled(scale);
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return Numeric{value.toLongLong(), 0}.rescaled(scale);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double scaled = value.toDouble() * static_cast<double>(power10(-scale));
        if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
            conversionError(value, "número");
        return Numeric{static_cast<qint64>(std::nearbyint(scaled)), scale};
    }
    default: {
        // Exact decimal text such as "1234.56".
        static const QRegularExpression decimal(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
        const auto match = decimal.match(value.toString());
        if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
            conversionError(value, "número");
        const QString digits = match.captured(2) + match.captured(3);
        bool ok = false;
        const qint64 units = digits.toLongLong(&ok);
        if (!ok)
            conversionError(value, "número");
        Numeric n{match.captured(1) == QLatin1String("-") ? -units : units,
                  -static_cast<int>(match.captured(3).size())};
        return n.rescaled(scale);
    }
    }
}

QDate toDate(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    default: break;
    }
    const QString text = value.toString().trimmed();
    for (const char *format : {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    conversionError(value, "data");
}

// A FineTime's tenths of a millisecond, added to the encoded time.
unsigned fineTenths(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<FineTime>()
        ? static_cast<unsigned>(std::clamp(value.value<FineTime>().tenths, 0, 9))
        : 0;
}

QTime toTime(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<FineTime>())
        return toTime(value.value<FineTime>().value);
    switch (value.metaType().id()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().time();
    default: break;
    }
    const QString text = value.toString().trimmed();
    for (const char *format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    conversionError(value, "hora");
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<FineTime>())
        return toDateTime(value.value<FineTime>().value);
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    default: break;
    }
    const QString text = value.toString().trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                               "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    conversionError(value, "data e hora");
}

ISC_DATE encodeDate(const QDate &date)
{
    return util()->encodeDate(static_cast<unsigned>(date.year()), static_cast<unsigned>(date.month()),
                              static_cast<unsigned>(date.day()));
}

ISC_TIME encodeTime(const QTime &time)
{
    return util()->encodeTime(static_cast<unsigned>(time.hour()), static_cast<unsigned>(time.minute()),
                              static_cast<unsigned>(time.second()),
                              static_cast<unsigned>(time.msec()) * 10);
}

QDate decodeDate(ISC_DATE value)
{
    unsigned y = 0, m = 0, d = 0;
    util()->decodeDate(value, &y, &m, &d);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

QTime decodeTime(ISC_TIME value)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    util()->decodeTime(value, &h, &m, &s, &f);
    return QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s), static_cast<int>(f / 10));
}

ISC_QUAD writeBlob(Transaction &transaction, const QByteArray &bytes)
{
    Status status;
    ISC_QUAD id{};
    // Cancelled (the half-written blob discarded) if anything below fails.
    Handle<Firebird::IBlob> blob(transaction.connection().handle()->createBlob(
        &status, transaction.handle(), &id, 0, nullptr));
    status.check();
    for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobChunk) {
        const auto len = static_cast<unsigned>(std::min<qsizetype>(kBlobChunk, bytes.size() - pos));
        blob->putSegment(&status, len, bytes.constData() + pos);
        status.check();
    }
    blob->close(&status);
    status.check();
    blob.forget();
    return id;
}

QByteArray readBlob(Transaction &transaction, ISC_QUAD id)
{
    Status status;
    Handle<Firebird::IBlob> blob(transaction.connection().handle()->openBlob(
        &status, transaction.handle(), &id, 0, nullptr));
    status.check();
    QByteArray bytes;
    char chunk[kBlobChunk];
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&status, sizeof chunk, chunk, &got);
        if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT) {
            bytes.append(chunk, static_cast<qsizetype>(got));
            continue;
        }
        break;
    }
    status.check();
    blob->close(&status);
    status.check();
    blob.forget();
    return bytes;
}

QString leadingKeywords(const QString &sql)
{
    // The first two words, skipping comments, upper-cased.
    QString text = sql;
    static const QRegularExpression comments(QStringLiteral("(--[^\\n]*\\n)|(/\\*.*?\\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.remove(comments);
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    QString lead = words.value(0).toUpper();
    if (words.size() > 1)
        lead += QLatin1Char(' ') + words.at(1).toUpper();
    return lead;
}

bool acceptsNamedParameters(const QString &sql)
{
    const QString lead = leadingKeywords(sql);
    for (const char *word : {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH"}) {
        if (lead == QLatin1String(word) || lead.startsWith(QLatin1String(word) + QLatin1Char(' ')))
            return true;
    }
    return lead == QLatin1String("EXECUTE PROCEDURE");
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

NamedSql parseNamedParameters(const QString &sql)
{
    NamedSql result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Literal or quoted identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            result.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            result.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            result.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentifierChar(sql.at(i + 1))
                   && !sql.at(i + 1).isDigit()) {
            qsizetype j = i + 1;
            while (j < n && isIdentifierChar(sql.at(j)))
                ++j;
            result.positions << sql.mid(i + 1, j - i - 1).toUpper();
            result.sql += QLatin1Char('?');
            i = j;
        } else if (c == QLatin1Char('?')) {
            result.positions << QString();
            result.sql += c;
            ++i;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

// ---------------------------------------------------------------- RowReader

void RowReader::setup(Handle<Firebird::IMessageMetadata> owned)
{
    clear();
    m_metadata = std::move(owned);
    Firebird::IMessageMetadata *metadata = m_metadata.get();
    if (!metadata)
        return;
    Status status;
    const unsigned count = metadata->getCount(&status);
    status.check();
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ColumnInfo info;
        info.name = QString::fromLatin1(metadata->getAlias(&status, i));
        info.field = QString::fromLatin1(metadata->getField(&status, i));
        info.relation = QString::fromLatin1(metadata->getRelation(&status, i));
        info.sqlType = metadata->getType(&status, i);
        info.subType = metadata->getSubType(&status, i);
        info.length = metadata->getLength(&status, i);
        info.scale = metadata->getScale(&status, i);
        info.charSet = static_cast<int>(metadata->getCharSet(&status, i));
        info.nullable = metadata->isNullable(&status, i);
        m_offsets.push_back(metadata->getOffset(&status, i));
        m_nullOffsets.push_back(metadata->getNullOffset(&status, i));
        status.check();
        if (info.name.isEmpty())
            info.name = info.field;
        const QString key = info.name.toUpper();
        if (!m_byName.contains(key))
            m_byName.insert(key, static_cast<int>(i));
        m_columns.push_back(std::move(info));
    }
    m_buffer.assign(metadata->getMessageLength(&status), 0);
    status.check();
}

void RowReader::clear()
{
    m_metadata.reset();
    m_columns.clear();
    m_offsets.clear();
    m_nullOffsets.clear();
    m_buffer.clear();
    m_byName.clear();
}

int RowReader::indexOf(const QString &name) const
{
    return m_byName.value(name.toUpper(), -1);
}

bool RowReader::isNull(int index) const
{
    short indicator = 0;
    std::memcpy(&indicator, m_buffer.data() + m_nullOffsets.at(index), sizeof indicator);
    return indicator != 0;
}

Numeric RowReader::numeric(int index) const
{
    const ColumnInfo &info = m_columns.at(index);
    const unsigned char *p = m_buffer.data() + m_offsets.at(index);
    if (isNull(index))
        return {};
    switch (info.sqlType) {
    case SQL_SHORT: { short v; std::memcpy(&v, p, sizeof v); return {v, info.scale}; }
    case SQL_LONG: { ISC_LONG v; std::memcpy(&v, p, sizeof v); return {v, info.scale}; }
    case SQL_INT64: { ISC_INT64 v; std::memcpy(&v, p, sizeof v); return {v, info.scale}; }
    case SQL_DOUBLE: { double v; std::memcpy(&v, p, sizeof v); return toNumeric(v, -4); }
    case SQL_FLOAT: { float v; std::memcpy(&v, p, sizeof v); return toNumeric(double(v), -4); }
    default:
        throw Error::local(QStringLiteral("A coluna \"%1\" não é numérica.").arg(info.name));
    }
}

QVariant RowReader::value(int index, Transaction &transaction) const
{
    if (isNull(index))
        return {};
    const ColumnInfo &info = m_columns.at(index);
    const unsigned char *p = m_buffer.data() + m_offsets.at(index);
    switch (info.sqlType) {
    case SQL_VARYING: {
        unsigned short len = 0;
        std::memcpy(&len, p, sizeof len);
        if (info.charSet == kCharsetOctets)
            return QByteArray(reinterpret_cast<const char *>(p + 2), len);
        return decodeText(reinterpret_cast<const char *>(p + 2), len, info.charSet);
    }
    case SQL_TEXT: {
        if (info.charSet == kCharsetOctets)
            return QByteArray(reinterpret_cast<const char *>(p), static_cast<qsizetype>(info.length));
        unsigned len = info.length;
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return decodeText(reinterpret_cast<const char *>(p), len, info.charSet);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const Numeric n = numeric(index);
        if (info.scale == 0) {
            if (info.sqlType == SQL_INT64)
                return QVariant::fromValue<qint64>(n.units);
            return QVariant::fromValue<int>(static_cast<int>(n.units));
        }
        return n.toDouble();
    }
    case SQL_DOUBLE: { double v; std::memcpy(&v, p, sizeof v); return v; }
    case SQL_FLOAT: { float v; std::memcpy(&v, p, sizeof v); return static_cast<double>(v); }
    case SQL_TYPE_DATE: { ISC_DATE v; std::memcpy(&v, p, sizeof v); return decodeDate(v); }
    case SQL_TYPE_TIME: { ISC_TIME v; std::memcpy(&v, p, sizeof v); return decodeTime(v); }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, p, sizeof v);
        return QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time));
    }
    case SQL_BOOLEAN: return *p != 0;
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        const QByteArray bytes = readBlob(transaction, id);
        if (info.subType == 1)
            return decodeText(bytes.constData(), static_cast<unsigned>(bytes.size()), info.charSet);
        return bytes;
    }
    default:
        throw Error::local(QStringLiteral("Tipo de coluna não suportado: %1").arg(info.sqlType));
    }
}

std::pair<QDate, QTime> RowReader::dayAndTime(int index) const
{
    if (isNull(index) || m_columns.at(index).sqlType != SQL_TIMESTAMP)
        return {QDate(), QTime()};
    ISC_TIMESTAMP v;
    std::memcpy(&v, m_buffer.data() + m_offsets.at(index), sizeof v);
    return {decodeDate(v.timestamp_date), decodeTime(v.timestamp_time)};
}

int RowReader::tenthsOfMillisecond(int index) const
{
    if (isNull(index))
        return 0;
    const unsigned char *p = m_buffer.data() + m_offsets.at(index);
    ISC_TIME time = 0;
    switch (m_columns.at(index).sqlType) {
    case SQL_TYPE_TIME: std::memcpy(&time, p, sizeof time); break;
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP moment;
        std::memcpy(&moment, p, sizeof moment);
        time = moment.timestamp_time;
        break;
    }
    default: return 0;
    }
    return static_cast<int>(time % 10);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Transaction &transaction, const QString &sql, Preparation preparation)
    : m_status(std::make_unique<Status>())
{
    if (preparation == Preparation::Kept) {
        m_keptBy = transaction.connection().keptStatements();
        if (const std::shared_ptr<StatementCache> kept = m_keptBy.lock())
            m_p = kept->take(sql);
    }
    if (m_p) {
        m_params.assign(m_p->paramNames.isEmpty() ? m_p->inSlots.size() : static_cast<size_t>(m_p->paramNames.size()),
                        QVariant());
        return;
    }
    m_p = std::make_unique<Prepared>();
    prepare(transaction, sql);
}

Statement::~Statement()
{
    // Kept while the connection stays attached; a cursor still open is
    // closed with its result set, before this.
    if (const std::shared_ptr<StatementCache> kept = m_keptBy.lock())
        kept->give(std::move(m_p));
}

void Statement::prepare(Transaction &transaction, const QString &sql)
{
    static std::atomic<quint64> preparations{0};
    m_p->id = ++preparations;
    m_p->sql = sql;
    QString text = sql;
    if (acceptsNamedParameters(sql)) {
        NamedSql named = parseNamedParameters(sql);
        text = named.sql;
        bool anyNamed = false;
        for (const QString &name : std::as_const(named.positions))
            anyNamed = anyNamed || !name.isEmpty();
        if (anyNamed) {
            for (const QString &name : std::as_const(named.positions)) {
                if (name.isEmpty())
                    throw Error::local(QStringLiteral("Parâmetros \"?\" e \":nome\" misturados no comando."));
                qsizetype at = m_p->paramNames.indexOf(name);
                if (at < 0) {
                    m_p->paramNames << name;
                    at = m_p->paramNames.size() - 1;
                }
                m_p->paramOfPosition.push_back(static_cast<int>(at));
            }
        }
    }

    Status status;
    const QByteArray bytes = qel::latin1::encode(text);
    Firebird::IStatement *prepared = transaction.connection().handle()->prepare(
        &status, transaction.handle(), 0, bytes.constData(),
        static_cast<unsigned>(transaction.connection().params().dialect),
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    // From here every way out, an exception included, frees the statement.
    m_p->statement.reset(prepared);

    switch (m_p->statement->getType(&status)) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd: m_p->kind = StatementKind::Select; break;
    case isc_info_sql_stmt_insert: m_p->kind = StatementKind::Insert; break;
    case isc_info_sql_stmt_update: m_p->kind = StatementKind::Update; break;
    case isc_info_sql_stmt_delete: m_p->kind = StatementKind::Delete; break;
    case isc_info_sql_stmt_exec_procedure: m_p->kind = StatementKind::ExecProcedure; break;
    case isc_info_sql_stmt_ddl: m_p->kind = StatementKind::Ddl; break;
    default: m_p->kind = StatementKind::Other; break;
    }
    status.check();

    static const QRegularExpression values(QStringLiteral("\\bVALUES\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    m_p->singleRowInsert = leadingKeywords(sql).startsWith(QLatin1String("INSERT"))
                        && values.match(text).hasMatch() && !select.match(text).hasMatch();
    // Such a SELECT waits on locked rows as it fetches (its type does not say so).
    static const QRegularExpression withLock(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    m_p->locksRows = m_p->kind == StatementKind::Select && withLock.match(text).hasMatch();

    prepareInput();
    Handle<Firebird::IMessageMetadata> out(m_p->statement->getOutputMetadata(&status));
    status.check();
    const unsigned outputs = out->getCount(&status);
    status.check();
    if (outputs > 0)
        m_p->output.setup(std::move(out));
}

void Statement::prepareInput()
{
    Status status;
    const Handle<Firebird::IMessageMetadata> in(m_p->statement->getInputMetadata(&status));
    status.check();
    const unsigned count = in->getCount(&status);
    status.check();
    m_params.assign(m_p->paramNames.isEmpty() ? count : static_cast<size_t>(m_p->paramNames.size()), QVariant());

    // CHAR parameters travel as VARCHAR so no padding is needed on our side.
    const Handle<Firebird::IMetadataBuilder> builder(in->getBuilder(&status));
    status.check();
    for (unsigned i = 0; i < count; ++i) {
        if (in->getType(&status, i) == SQL_TEXT)
            builder->setType(&status, i, SQL_VARYING);
    }
    status.check();
    m_p->inMeta.reset(builder->getMetadata(&status));
    status.check();
    describeInput();
    m_p->preparedLengths.clear();
    for (const InputSlot &slot : m_p->inSlots)
        m_p->preparedLengths.push_back(slot.length);
}

void Statement::describeInput()
{
    Status status;
    const unsigned count = m_p->inMeta->getCount(&status);
    status.check();
    m_p->inSlots.assign(count, {});
    for (unsigned i = 0; i < count; ++i) {
        InputSlot &slot = m_p->inSlots[i];
        slot.type = m_p->inMeta->getType(&status, i);
        slot.length = m_p->inMeta->getLength(&status, i);
        slot.offset = m_p->inMeta->getOffset(&status, i);
        slot.nullOffset = m_p->inMeta->getNullOffset(&status, i);
        slot.scale = m_p->inMeta->getScale(&status, i);
        slot.subType = m_p->inMeta->getSubType(&status, i);
        slot.charSet = static_cast<int>(m_p->inMeta->getCharSet(&status, i));
        status.check();
    }
    m_p->texts.assign(count, QByteArray());
    m_p->inBuffer.assign(m_p->inMeta->getMessageLength(&status), 0);
    status.check();
}

void Statement::setParam(int index, const QVariant &value)
{
    if (index < 0 || index >= paramCount())
        throw Error::local(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(index));
    m_params[static_cast<size_t>(index)] = value;
}

bool Statement::hasParam(const QString &name) const
{
    return m_p->paramNames.contains(name.toUpper());
}

void Statement::setParam(const QString &name, const QVariant &value)
{
    const qsizetype at = m_p->paramNames.indexOf(name.toUpper());
    if (at < 0)
        throw Error::local(QStringLiteral("Parâmetro \"%1\" inexistente no comando.").arg(name));
    m_params[static_cast<size_t>(at)] = value;
}

void Statement::clearParams()
{
    for (QVariant &value : m_params)
        value = QVariant();
}

void Statement::bindInput(Transaction &transaction)
{
    const auto count = static_cast<unsigned>(m_p->inSlots.size());
    auto valueAt = [&](unsigned position) -> const QVariant & {
        const size_t slot = m_p->paramOfPosition.empty() ? position
                                                      : static_cast<size_t>(m_p->paramOfPosition[position]);
        return m_params.at(slot);
    };

    // Text longer than the prepared length: widen the message so the server
    // itself reports truncation against the column, instead of a silent cut.
    // Each execute measures from the prepared lengths again: a message left
    // wide by an earlier long text (a kept statement) would make the server
    // report that text's length for every later one.
    std::vector<QByteArray> &texts = m_p->texts;
    std::vector<unsigned> lengths = m_p->preparedLengths;
    bool reshape = false;
    for (unsigned i = 0; i < count; ++i) {
        if (m_p->inSlots[i].type != SQL_VARYING)
            continue;
        const QVariant &v = valueAt(i);
        if (!v.isNull()) {
            texts[i] = encodeText(v, m_p->inSlots[i].charSet);
            lengths[i] = std::max(lengths[i], std::min(static_cast<unsigned>(texts[i].size()), 32765u));
        }
        reshape = reshape || lengths[i] != m_p->inSlots[i].length;
    }
    std::optional<Status> status; // only to reshape the message
    Handle<Firebird::IMetadataBuilder> builder;
    if (reshape) {
        status.emplace();
        builder.reset(m_p->inMeta->getBuilder(&*status));
        status->check();
        for (unsigned i = 0; i < count; ++i) {
            if (m_p->inSlots[i].type == SQL_VARYING)
                builder->setLength(&*status, i, lengths[i]);
        }
        status->check();
    }
    if (builder) {
        Handle<Firebird::IMessageMetadata> wider(builder->getMetadata(&*status));
        status->check();
        m_p->inMeta = std::move(wider);
        std::vector<QByteArray> encoded = std::move(m_p->texts);
        describeInput();
        m_p->texts = std::move(encoded);
    }

    unsigned char *buffer = m_p->inBuffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const InputSlot &slot = m_p->inSlots[i];
        const unsigned type = slot.type;
        const int scale = slot.scale;
        unsigned char *p = buffer + slot.offset;
        auto *indicator = reinterpret_cast<short *>(buffer + slot.nullOffset);
        const QVariant &v = valueAt(i);
        if (v.isNull()) {
            *indicator = -1;
            continue;
        }
        *indicator = 0;
        switch (type) {
        case kSqlNull:
            break;
        case SQL_VARYING: {
            const QByteArray &bytes = texts[i];
            const auto len = static_cast<unsigned short>(std::min<qsizetype>(bytes.size(), 32765));
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, bytes.constData(), len);
            break;
        }
        case SQL_SHORT: {
            const auto n = static_cast<short>(toNumeric(v, scale).units);
            std::memcpy(p, &n, sizeof n);
            break;
        }
        case SQL_LONG: {
            const auto n = static_cast<ISC_LONG>(toNumeric(v, scale).units);
            std::memcpy(p, &n, sizeof n);
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 n = toNumeric(v, scale).units;
            std::memcpy(p, &n, sizeof n);
            break;
        }
        case SQL_DOUBLE: {
            bool ok = true;
            const double d = v.metaType() == QMetaType::fromType<Numeric>() ? v.value<Numeric>().toDouble()
                                                                            : v.toDouble(&ok);
            if (!ok)
                conversionError(v, "número");
            std::memcpy(p, &d, sizeof d);
            break;
        }
        case SQL_FLOAT: {
            bool ok = true;
            const auto f = static_cast<float>(v.toDouble(&ok));
            if (!ok)
                conversionError(v, "número");
            std::memcpy(p, &f, sizeof f);
            break;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE d = encodeDate(toDate(v));
            std::memcpy(p, &d, sizeof d);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME t = encodeTime(toTime(v)) + fineTenths(v);
            std::memcpy(p, &t, sizeof t);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime moment = toDateTime(v);
            ISC_TIMESTAMP ts{encodeDate(moment.date()), encodeTime(moment.time()) + fineTenths(v)};
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_BLOB: {
            const int subType = slot.subType;
            const QByteArray bytes = subType == 1 || v.metaType().id() != QMetaType::QByteArray
                ? encodeText(v, slot.charSet)
                : v.toByteArray();
            const ISC_QUAD id = writeBlob(transaction, bytes);
            std::memcpy(p, &id, sizeof id);
            break;
        }
        default:
            throw Error::local(QStringLiteral("Tipo de parâmetro não suportado: %1").arg(type));
        }
    }
}

unsigned Statement::execute(Transaction &transaction)
{
    if (m_p->kind == StatementKind::Ddl)
        transaction.connection().dropKeptStatements(); // they would keep its table in use
    bindInput(transaction);
    Status &status = *m_status;
    m_lastTransaction = &transaction;
    const LockWait wait(transaction);
    m_p->statement->execute(&status, transaction.handle(), m_p->inMeta.get(), m_p->inBuffer.data(),
                         m_p->output.metadata(), m_p->output.columnCount() ? m_p->output.buffer() : nullptr);
    wait.check(status);
    if (m_p->kind == StatementKind::Ddl || m_p->kind == StatementKind::Other)
        return 0;
    // Asking for the count costs a round trip to a server; an INSERT ... VALUES
    // that did not fail stored exactly one row.
    if (m_p->singleRowInsert)
        return 1;
    const ISC_UINT64 affected = m_p->statement->getAffectedRecords(&status);
    status.check();
    return static_cast<unsigned>(affected);
}

ResultSet Statement::open(Transaction &transaction)
{
    bindInput(transaction);
    Status status;
    const LockWait wait(transaction);
    Handle<Firebird::IResultSet> cursor(m_p->statement->openCursor(&status, transaction.handle(), m_p->inMeta.get(),
                                                                m_p->inBuffer.data(), m_p->output.metadata(), 0));
    wait.check(status);
    return ResultSet(*this, transaction, std::move(cursor));
}

QVariant Statement::value(int index) const
{
    if (!m_lastTransaction)
        throw Error::local(QStringLiteral("O comando ainda não foi executado."));
    return m_p->output.value(index, *m_lastTransaction);
}

QVariant Statement::value(const QString &name) const
{
    const int index = m_p->output.indexOf(name);
    if (index < 0)
        throw Error::local(QStringLiteral("Campo \"%1\" inexistente.").arg(name));
    return value(index);
}

// ---------------------------------------------------------------- ResultSet

ResultSet::ResultSet(Statement &statement, Transaction &transaction, Handle<Firebird::IResultSet> cursor)
    : m_statement(&statement)
    , m_transaction(&transaction)
    , m_cursor(std::move(cursor))
{
}

bool ResultSet::next()
{
    if (!m_cursor)
        return false;
    Status &status = *m_statement->m_status;
    const LockWait wait = m_statement->m_p->locksRows ? LockWait(*m_transaction) : LockWait();
    const int result = m_cursor->fetchNext(&status, m_statement->m_p->output.buffer());
    wait.check(status);
    if (result == Firebird::IStatus::RESULT_OK)
        return true;
    close();
    return false;
}

void ResultSet::close()
{
    m_cursor.reset();
}

QVariant ResultSet::value(int index) const
{
    return output().value(index, *m_transaction);
}

QVariant ResultSet::value(const QString &name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Error::local(QStringLiteral("Campo \"%1\" inexistente.").arg(name));
    return value(index);
}

} // namespace fb

#include "platform/dataset/Field.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/Latin1.h"

#include <QLocale>
#include <QRegularExpression>

#include <ibase.h>

#include <cmath>
#include <limits>

namespace ds {

namespace {

constexpr int kCharsetOctets = 1;

qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

const QLocale &brazil()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

[[noreturn]] void invalid(const QVariant &value, const QString &fieldName, const char *what)
{
    QString message = QStringLiteral("\"%1\" não é %2 válido").arg(value.toString(), QLatin1String(what));
    if (!fieldName.isEmpty())
        message += QStringLiteral(" para o campo %1").arg(fieldName);
    throw DataSetError(message + QLatin1Char('.'), fieldName);
}

bool isNumericVariant(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<fb::Numeric>();
}

// Exact decimal text ("1234.56" or, failing that, the Brazilian "1.234,56").
std::optional<fb::Numeric> parseDecimal(const QString &typed, int scale)
{
    static const QRegularExpression plain(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QString text = typed.trimmed();
    const auto match = plain.match(text);
    if (match.hasMatch() && !(match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
        bool ok = false;
        const qint64 units = (match.captured(2) + match.captured(3)).toLongLong(&ok);
        if (ok) {
            const fb::Numeric n{match.captured(1) == QLatin1String("-") ? -units : units,
                                -static_cast<int>(match.captured(3).size())};
            return n.rescaled(-scale);
        }
    }
    if (const auto money = qel::fmt::parseMoney(text))
        return fb::Numeric{money->units(), -4}.rescaled(-scale);
    return std::nullopt;
}

std::optional<double> parseFloat(const QString &typed)
{
    bool ok = false;
    const double d = typed.trimmed().toDouble(&ok);
    if (ok)
        return d;
    return qel::fmt::parseNumber(typed);
}

qint64 integerOf(const QVariant &value, const QString &fieldName)
{
    if (isNumericVariant(value))
        return value.value<fb::Numeric>().rescaled(0).units;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::nearbyint(value.toDouble());
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            invalid(value, fieldName, "um número inteiro");
        return static_cast<qint64>(d);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            invalid(value, fieldName, "um número inteiro");
        return n;
    }
    default: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (!ok)
            invalid(value, fieldName, "um número inteiro");
        return n;
    }
    }
}

QDate dateOf(const QVariant &value, const QString &fieldName)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    default: break;
    }
    const QString text = value.toString().trimmed();
    if (qel::fmt::isBlankDate(text))
        return {};
    if (const auto date = qel::fmt::parseDate(text))
        return *date;
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    if (!iso.isValid())
        invalid(value, fieldName, "uma data");
    return iso;
}

QTime timeOf(const QVariant &value, const QString &fieldName)
{
    switch (value.metaType().id()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().time();
    default: break;
    }
    const QString text = value.toString().trimmed();
    if (qel::fmt::isBlankTime(text))
        return {};
    if (const auto time = qel::fmt::parseTime(text))
        return *time;
    const QTime iso = QTime::fromString(text, Qt::ISODateWithMs);
    if (!iso.isValid())
        invalid(value, fieldName, "uma hora");
    return iso;
}

QDateTime dateTimeOf(const QVariant &value, const QString &fieldName)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    default: break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                               "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy-MM-dd"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    invalid(value, fieldName, "uma data e hora");
}

QString numericText(const fb::Numeric &n)
{
    QString text = n.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// "dd/mm/yyyy hh:nn:ss" (the old screens' letters) to Qt's pattern.
QString qtDatePattern(const QString &pattern)
{
    QString out;
    for (QChar c : pattern) {
        switch (c.toLower().unicode()) {
        case 'm': out += QLatin1Char('M'); break;
        case 'n': out += QLatin1Char('m'); break;
        case 'h': out += QLatin1Char('H'); break;
        case 'y': out += QLatin1Char('y'); break;
        case 'd': out += QLatin1Char('d'); break;
        case 's': out += QLatin1Char('s'); break;
        case 'z': out += QLatin1Char('z'); break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

DataSetError::DataSetError(const QString &message, const QString &fieldName)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_fieldName(fieldName)
{
}

FieldType fieldTypeOf(const fb::ColumnInfo &column)
{
    switch (column.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
        return column.scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return column.scale < 0 ? FieldType::Numeric : FieldType::LargeInt;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT:
    case SQL_VARYING:
        return column.charSet == kCharsetOctets ? FieldType::Bytes : FieldType::Text;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::Timestamp;
    case SQL_BLOB: return column.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Boolean;
    default: return FieldType::Text;
    }
}

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool nullA = isNullValue(a);
    const bool nullB = isNullValue(b);
    if (nullA || nullB)
        return nullA == nullB;
    return a == b;
}

QVariant convertValue(const QVariant &value, FieldType type, int scale, const QString &fieldName)
{
    if (isNullValue(value))
        return {};
    switch (type) {
    case FieldType::Integer: {
        if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        const qint64 n = integerOf(value, fieldName);
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            invalid(value, fieldName, "um número inteiro");
        return static_cast<int>(n);
    }
    case FieldType::LargeInt:
        if (value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        return QVariant::fromValue<qint64>(integerOf(value, fieldName));
    case FieldType::Float: {
        if (isNumericVariant(value))
            return value.value<fb::Numeric>().toDouble();
        if (value.metaType().id() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            if (const auto d = parseFloat(value.toString()))
                return *d;
            invalid(value, fieldName, "um número");
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            invalid(value, fieldName, "um número");
        return d;
    }
    case FieldType::Numeric: {
        if (isNumericVariant(value))
            return QVariant::fromValue(value.value<fb::Numeric>().rescaled(-scale));
        switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double scaled = value.toDouble() * static_cast<double>(power10(scale));
            if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
                invalid(value, fieldName, "um número");
            return QVariant::fromValue(fb::Numeric{static_cast<qint64>(std::nearbyint(scaled)), -scale});
        }
        case QMetaType::QString: {
            if (value.toString().trimmed().isEmpty())
                return {};
            if (const auto n = parseDecimal(value.toString(), scale))
                return QVariant::fromValue(*n);
            invalid(value, fieldName, "um número");
        }
        default:
            return QVariant::fromValue(fb::Numeric{integerOf(value, fieldName), 0}.rescaled(-scale));
        }
    }
    case FieldType::Text:
    case FieldType::Memo: {
        QString text;
        if (value.metaType().id() == QMetaType::QByteArray)
            text = QString::fromLatin1(value.toByteArray());
        else if (isNumericVariant(value))
            text = value.value<fb::Numeric>().toString();
        else
            text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::Bytes:
    case FieldType::Blob: {
        const QByteArray bytes = value.metaType().id() == QMetaType::QString ? qel::latin1::encode(value.toString())
                                                                            : value.toByteArray();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    case FieldType::Date: {
        const QDate date = dateOf(value, fieldName);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::Time: {
        const QTime time = timeOf(value, fieldName);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldType::Timestamp: {
        const QDateTime moment = dateTimeOf(value, fieldName);
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case FieldType::Boolean: {
        if (value.metaType().id() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toUpper();
            if (text.isEmpty())
                return {};
            return text == QLatin1String("S") || text == QLatin1String("TRUE") || text == QLatin1String("1")
                || text == QLatin1String("SIM");
        }
        return value.toBool();
    }
    }
    return value;
}

QString valueText(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    if (isNumericVariant(value))
        return numericText(value.value<fb::Numeric>());
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return brazil().toString(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return qel::fmt::formatDate(value.toDate());
    case QMetaType::QTime:
        return qel::fmt::formatTime(value.toTime(), true);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return qel::fmt::formatDate(moment.date());
        return qel::fmt::formatDate(moment.date()) + QLatin1Char(' ') + qel::fmt::formatTime(moment.time(), true);
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// ---------------------------------------------------------------- Field

Field::Field(ClientDataSet *dataSet, int index, const QString &name, const fb::ColumnInfo &column)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_name(name)
    , m_column(column)
    , m_type(fieldTypeOf(column))
{
}

QString Field::origin() const
{
    if (m_column.relation.isEmpty() || m_column.field.isEmpty())
        return {};
    return m_column.relation + QLatin1Char('.') + m_column.field;
}

QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

QVariant Field::oldValue() const
{
    const int row = m_dataSet->currentRow();
    if (m_dataSet->m_state == DataSetState::Insert || row < 0)
        return {};
    return m_dataSet->originalValue(row, m_index);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->setFieldValue(m_index, convertValue(value, m_type, scale(), m_name));
}

void Field::setValue(qel::Money value)
{
    setValue(QVariant::fromValue(fb::Numeric{value.units(), -4}));
}

int Field::asInteger() const
{
    const QVariant v = value();
    return isNullValue(v) ? 0 : convertValue(v, FieldType::Integer, 0, m_name).toInt();
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    return isNullValue(v) ? 0 : convertValue(v, FieldType::LargeInt, 0, m_name).toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    return isNullValue(v) ? 0.0 : convertValue(v, FieldType::Float, 0, m_name).toDouble();
}

fb::Numeric Field::asNumeric() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return fb::Numeric{0, m_type == FieldType::Numeric ? m_column.scale : -4};
    if (isNumericVariant(v))
        return v.value<fb::Numeric>();
    return convertValue(v, FieldType::Numeric, 4, m_name).value<fb::Numeric>();
}

qel::Money Field::asMoney() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    if (isNumericVariant(v))
        return qel::Money::fromUnits(v.value<fb::Numeric>().rescaled(-4).units);
    return qel::Money::fromDouble(asFloat());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return isNullValue(v) ? QDate() : convertValue(v, FieldType::Date, 0, m_name).toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    return isNullValue(v) ? QTime() : convertValue(v, FieldType::Time, 0, m_name).toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return isNullValue(v) ? QDateTime() : convertValue(v, FieldType::Timestamp, 0, m_name).toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    return !isNullValue(v) && convertValue(v, FieldType::Boolean, 0, m_name).toBool();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return isNullValue(v) ? QByteArray() : convertValue(v, FieldType::Blob, 0, m_name).toByteArray();
}

QString Field::displayText(const QVariant &value) const
{
    if (isNullValue(value))
        return {};
    if (m_format.isEmpty())
        return valueText(value);
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Numeric:
        return qel::fmt::formatFloat(m_format, convertValue(value, FieldType::Float).toDouble());
    case FieldType::Date:
        return value.toDate().toString(qtDatePattern(m_format));
    case FieldType::Time:
        return value.toTime().toString(qtDatePattern(m_format));
    case FieldType::Timestamp:
        return value.toDateTime().toString(qtDatePattern(m_format));
    default:
        return valueText(value);
    }
}

} // namespace ds

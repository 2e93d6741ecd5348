/*
 * Turns QVariant values into the plain members of a mapped struct, and amounts into QVariants and
 * back. The header's value-based loaders call these overloads, picked by member type. Each
 * numeric, date or time overload tests for NULL before converting, so NULL gives that type's empty
 * value.
 */
#include "platform/dataset/ColumnMap.h"

#include "platform/firebird/Numeric.h"

#include <cmath>

namespace ds {

QVariant moneyValue(qel::Money value)
{
    // Scale -4 means units are ten-thousandths: 12.5 travels as 125000.
    return QVariant::fromValue(fb::Numeric{value.units(), -4});
}

qel::Money moneyOf(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    // Rescaling integer units avoids a double: 1250 at scale -2 becomes 125000.
    if (value.metaType() == QMetaType::fromType<fb::Numeric>())
        return qel::Money::fromUnits(value.value<fb::Numeric>().rescaled(-4).units);
    const double d = convertValue(value, FieldType::Float).toDouble();
    // What the program wrote is an exact ten-thousandth and comes back as it
    // is, without the decimal rounding (both agree: below 10^11 two amounts a
    // ten-thousandth apart are different doubles).
    if (std::fabs(d) < 1e11) {
        // Below the limit the product stays under 10^15, which a double holds exactly as an
        // integer. For 0.1, units is 1000 and 1000 / 10000 gives the same double back, so 1000 is
        // taken.
        const qint64 units = std::llround(d * double(qel::Money::kScale));
        if (double(units) / double(qel::Money::kScale) == d)
            return qel::Money::fromUnits(units);
    }
    return qel::Money::fromDouble(d);
}

namespace columnmap {

// As Field's accessors read their value.
void load(const QVariant &v, QString &m)
{
    m = valueText(v);
}

void load(const QVariant &v, qel::Money &m)
{
    if (isNullValue(v))
        m = {};
    else if (v.metaType() == QMetaType::fromType<fb::Numeric>())
        m = qel::Money::fromUnits(v.value<fb::Numeric>().rescaled(-4).units);
    else
        m = qel::Money::fromDouble(convertValue(v, FieldType::Float).toDouble());
}

void load(const QVariant &v, int &m)
{
    // NULL becomes 0 and would be written back as 0; a std::optional member keeps the difference.
    m = isNullValue(v) ? 0 : convertValue(v, FieldType::Integer).toInt();
}

void load(const QVariant &v, qint64 &m)
{
    m = isNullValue(v) ? 0 : convertValue(v, FieldType::LargeInt).toLongLong();
}

void load(const QVariant &v, bool &m)
{
    m = !isNullValue(v) && convertValue(v, FieldType::Boolean).toBool();
}

void load(const QVariant &v, QDate &m)
{
    // An invalid date is written back as NULL, so NULL survives a load and a write.
    m = isNullValue(v) ? QDate() : convertValue(v, FieldType::Date).toDate();
}

void load(const QVariant &v, QTime &m)
{
    m = isNullValue(v) ? QTime() : convertValue(v, FieldType::Time).toTime();
}

void load(const QVariant &v, QDateTime &m)
{
    m = isNullValue(v) ? QDateTime() : convertValue(v, FieldType::Timestamp).toDateTime();
}

} // namespace columnmap

} // namespace ds

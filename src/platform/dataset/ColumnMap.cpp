#include "platform/dataset/ColumnMap.h"

#include "platform/firebird/Numeric.h"

#include <cmath>

namespace ds {

QVariant moneyValue(qel::Money value)
{
    return QVariant::fromValue(fb::Numeric{value.units(), -4});
}

qel::Money moneyOf(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    if (value.metaType() == QMetaType::fromType<fb::Numeric>())
        return qel::Money::fromUnits(value.value<fb::Numeric>().rescaled(-4).units);
    const double d = convertValue(value, FieldType::Float).toDouble();
    // What the program wrote is an exact ten-thousandth and comes back as it
    // is, without the decimal rounding (both agree: below 10^11 two amounts a
    // ten-thousandth apart are different doubles).
    if (std::fabs(d) < 1e11) {
        const qint64 units = std::llround(d * double(qel::Money::kScale));
        if (double(units) / double(qel::Money::kScale) == d)
            return qel::Money::fromUnits(units);
    }
    return qel::Money::fromDouble(d);
}

} // namespace ds

#include "platform/format/Money.h"

#include "platform/format/Decimal.h"

#include <limits>

namespace qel {

namespace {

qint64 saturate(__int128 value)
{
    constexpr __int128 lo = std::numeric_limits<qint64>::min();
    constexpr __int128 hi = std::numeric_limits<qint64>::max();
    return qint64(value < lo ? lo : (value > hi ? hi : value));
}

} // namespace

Money Money::fromDouble(double value)
{
    if (const auto units = decimal::roundDoubleScaled(value, 4))
        return fromUnits(*units);
    const decimal::Digits digits = decimal::roundDouble(value, 4);
    if (const auto units = decimal::toScaledInteger(digits))
        return fromUnits(*units);
    return fromUnits(digits.negative ? std::numeric_limits<qint64>::min()
                                     : std::numeric_limits<qint64>::max());
}

Money Money::fromWhole(qint64 whole)
{
    return fromUnits(saturate(__int128(whole) * kScale));
}

double Money::toDouble() const noexcept
{
    // Division is correctly rounded, so this is the double nearest the amount.
    return double(m_units) / double(kScale);
}

Money Money::roundedTo(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return fromUnits(saturate(__int128(decimal::divideTiesToEven(m_units, step)) * step));
}

bool Money::isZero() const noexcept
{
    return m_units == 0;
}

Money Money::operator-() const
{
    return fromUnits(saturate(-__int128(m_units)));
}

Money Money::operator+(Money other) const
{
    return fromUnits(saturate(__int128(m_units) + other.m_units));
}

Money Money::operator-(Money other) const
{
    return fromUnits(saturate(__int128(m_units) - other.m_units));
}

Money &Money::operator+=(Money other)
{
    *this = *this + other;
    return *this;
}

Money &Money::operator-=(Money other)
{
    *this = *this - other;
    return *this;
}

Money Money::operator*(double factor) const
{
    // The factor is taken as the decimal it prints as (0.1 is one tenth), so
    // the product is exact before the single rounding to ten-thousandths.
    const QByteArray text = decimal::shortestText(factor);
    const int point = text.indexOf('.');
    const int places = point < 0 ? 0 : int(text.size()) - point - 1;
    QByteArray mantissaText = text;
    if (point >= 0)
        mantissaText.remove(point, 1);
    bool ok = false;
    const qint64 mantissa = mantissaText.toLongLong(&ok);
    if (ok && places <= 30 && mantissa <= Q_INT64_C(100000000000000000)
        && mantissa >= -Q_INT64_C(100000000000000000)) {
        __int128 denominator = 1;
        for (int i = 0; i < places; ++i)
            denominator *= 10;
        return fromUnits(decimal::divideTiesToEven(__int128(m_units) * mantissa, denominator));
    }
    const decimal::Digits digits = decimal::roundDouble(double(m_units) * factor, 0);
    if (const auto units = decimal::toScaledInteger(digits))
        return fromUnits(*units);
    return fromUnits(digits.negative ? std::numeric_limits<qint64>::min()
                                     : std::numeric_limits<qint64>::max());
}

Money Money::product(Money a, Money b)
{
    return fromUnits(decimal::divideTiesToEven(__int128(a.m_units) * b.m_units, kScale));
}

Money Money::quotient(Money a, Money b)
{
    if (b.m_units == 0)
        return Money();
    return fromUnits(decimal::divideTiesToEven(__int128(a.m_units) * kScale, b.m_units));
}

namespace {

std::optional<Money> withinRange(Money a, Money b, Money result)
{
    if (!a.inRange() || !b.inRange() || !result.inRange())
        return std::nullopt;
    return result;
}

} // namespace

std::optional<Money> Money::checkedSum(Money a, Money b)
{
    return withinRange(a, b, a + b);
}

std::optional<Money> Money::checkedDifference(Money a, Money b)
{
    return withinRange(a, b, a - b);
}

std::optional<Money> Money::checkedProduct(Money a, Money b)
{
    return withinRange(a, b, product(a, b));
}

} // namespace qel

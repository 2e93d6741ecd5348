#include "platform/format/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qel::decimal {

bool Digits::isZero() const
{
    for (char c : integer)
        if (c != '0')
            return false;
    for (char c : fraction)
        if (c != '0')
            return false;
    return true;
}

QByteArray shortestText(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("0");
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QByteArrayLiteral("0");
    return QByteArray(buffer, int(result.ptr - buffer));
}

Digits roundText(const QByteArray &text, int decimals)
{
    decimals = qMax(0, decimals);
    Digits out;
    int pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    QByteArray integer, fraction;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        integer += text[pos++];
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            fraction += text[pos++];
    }

    QByteArray kept = integer + fraction.left(decimals);
    if (fraction.size() < decimals)
        kept += QByteArray(decimals - fraction.size(), '0');
    const QByteArray rest = fraction.mid(decimals);

    bool up = false;
    if (!rest.isEmpty()) {
        if (rest[0] > '5') {
            up = true;
        } else if (rest[0] == '5') {
            bool beyond = false;
            for (int i = 1; i < rest.size(); ++i)
                beyond = beyond || rest[i] != '0';
            const bool lastOdd = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
            up = beyond || lastOdd;
        }
    }
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0)
            kept[i] = char(kept[i] + 1);
        else
            kept.prepend('1');
    }

    out.fraction = kept.right(decimals);
    out.integer = kept.left(kept.size() - decimals);
    int lead = 0;
    while (lead < out.integer.size() && out.integer[lead] == '0')
        ++lead;
    out.integer = out.integer.mid(lead);
    out.negative = negative && !out.isZero();
    return out;
}

std::optional<qint64> roundDoubleScaled(double value, int decimals)
{
    static constexpr double kPowers[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals < 0 || decimals > 15 || !std::isfinite(value))
        return std::nullopt;
    const double magnitude = std::fabs(value);
    const double scale = kPowers[decimals]; // exact
    const double scaled = magnitude * scale;
    if (!(scaled < 4503599627370496.0)) // 2^52: below it the units and their halves are exact
        return std::nullopt;
    // The text rounds the shortest decimal D of the value, which lies within
    // half an ulp of it; the product carries half an ulp of error of its own.
    // When the nearest half unit is farther than both errors together, D
    // scaled and the product fall on the same side of it and round alike.
    const double ulpValue = std::nextafter(magnitude, INFINITY) - magnitude;
    const double ulpScaled = std::nextafter(scaled, INFINITY) - scaled;
    const double tolerance = ulpScaled + scale * ulpValue;
    const double floorPart = std::floor(scaled);
    const double distance = std::fabs(scaled - (floorPart + 0.5));
    if (tolerance >= 0.25 || distance <= tolerance)
        return std::nullopt;
    const qint64 units = qint64(scaled - floorPart > 0.5 ? floorPart + 1 : floorPart);
    return value < 0 ? -units : units;
}

Digits roundDouble(double value, int decimals)
{
    if (const auto units = roundDoubleScaled(value, decimals)) {
        Digits out;
        const qint64 magnitude = *units < 0 ? -*units : *units;
        qint64 step = 1;
        for (int i = 0; i < decimals; ++i)
            step *= 10;
        const qint64 whole = magnitude / step;
        out.integer = whole ? QByteArray::number(whole) : QByteArray();
        out.fraction = decimals ? QByteArray::number(magnitude % step).rightJustified(decimals, '0') : QByteArray();
        out.negative = *units < 0;
        return out;
    }
    return roundText(shortestText(value), decimals);
}

double toDouble(const Digits &digits)
{
    QByteArray text = digits.negative ? QByteArrayLiteral("-") : QByteArray();
    text += digits.integer.isEmpty() ? QByteArrayLiteral("0") : digits.integer;
    if (!digits.fraction.isEmpty())
        text += '.' + digits.fraction;
    double value = 0.0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

std::optional<qint64> toScaledInteger(const Digits &digits)
{
    const QByteArray all = digits.integer + digits.fraction;
    qint64 value = 0;
    for (char c : all) {
        if (value > (std::numeric_limits<qint64>::max() - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return digits.negative ? -value : value;
}

qint64 divideTiesToEven(__int128 numerator, __int128 denominator)
{
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    if (remainder != 0) {
        const __int128 twice = remainder < 0 ? -2 * remainder : 2 * remainder;
        const __int128 absDen = denominator < 0 ? -denominator : denominator;
        const int sign = ((numerator < 0) != (denominator < 0)) ? -1 : 1;
        if (twice > absDen || (twice == absDen && quotient % 2 != 0))
            quotient += sign;
    }
    constexpr __int128 lo = std::numeric_limits<qint64>::min();
    constexpr __int128 hi = std::numeric_limits<qint64>::max();
    return qint64(quotient < lo ? lo : (quotient > hi ? hi : quotient));
}

} // namespace qel::decimal

#include "platform/firebird/Numeric.h"

#include <cmath>
#include <cstdlib>

namespace fb {

namespace {
qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

double Numeric::toDouble() const
{
    return static_cast<double>(units) / static_cast<double>(power10(-scale));
}

QString Numeric::toString() const
{
    if (scale >= 0)
        return QString::number(units * power10(scale));
    const qint64 p = power10(-scale);
    const qint64 whole = units / p;
    const qint64 frac = std::llabs(units % p);
    QString text = QString::number(std::llabs(whole));
    if (units < 0)
        text.prepend(QLatin1Char('-'));
    return text + QLatin1Char('.') + QString::number(frac).rightJustified(-scale, QLatin1Char('0'));
}

Numeric Numeric::rescaled(int newScale) const
{
    if (newScale == scale)
        return *this;
    if (newScale < scale)
        return {units * power10(scale - newScale), newScale};
    const qint64 p = power10(newScale - scale);
    qint64 q = units / p;
    const qint64 r = units % p;
    const qint64 twice = std::llabs(r) * 2;
    if (twice > p || (twice == p && (q % 2 != 0)))
        q += units < 0 ? -1 : 1;
    return {q, newScale};
}

} // namespace fb

#pragma once
// Exact value of a NUMERIC/DECIMAL column: units scaled by 10^scale (scale <= 0).

#include <QMetaType>
#include <QString>

namespace fb {

struct Numeric {
    qint64 units = 0;
    int scale = 0;

    double toDouble() const;
    QString toString() const; // "1234567890123.45"
    Numeric rescaled(int newScale) const; // ties to even when digits are dropped
    friend bool operator==(const Numeric &a, const Numeric &b)
    {
        return a.units == b.units && a.scale == b.scale;
    }
};

} // namespace fb

Q_DECLARE_METATYPE(fb::Numeric)

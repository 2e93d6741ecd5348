#pragma once
// Decimal rounding of doubles as the user means them: a double is first read
// as its shortest round-trip decimal text (2.345 is "2.345", not
// 2.34499999...), then rounded on that text, ties to even. This is what makes
// rounding agree with what the user typed and what is printed.

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace qel::decimal {

// Digits of a rounded decimal: integer digits without leading zeros ("" for
// zero) and exactly `decimals` fraction digits. `negative` is false when the
// rounded value is zero.
struct Digits {
    bool negative = false;
    QByteArray integer;
    QByteArray fraction;
    bool isZero() const;
};

// Shortest decimal text of a finite double in fixed notation ("-2.345", "1000").
QByteArray shortestText(double value);

// Rounds a plain decimal text ("[-]ddd[.ddd]") to `decimals` places, ties to even.
Digits roundText(const QByteArray &text, int decimals);

// roundText(shortestText(value), decimals); non-finite values give zero.
Digits roundDouble(double value, int decimals);

// The same rounding as an integer count of 10^-decimals, worked out on the
// double itself (no text) whenever that cannot differ from the text's
// rounding; nullopt when only the text can tell (a value at or next to a tie,
// beyond 2^52 units, or more than 15 decimals): use roundDouble then.
std::optional<qint64> roundDoubleScaled(double value, int decimals);

// The rounded value back as a double (the nearest double to the decimal).
double toDouble(const Digits &digits);

// The rounded value as an integer count of 10^-decimals; nullopt on overflow.
std::optional<qint64> toScaledInteger(const Digits &digits);

// Integer division rounded to nearest, ties to even (denominator != 0).
qint64 divideTiesToEven(__int128 numerator, __int128 denominator);

} // namespace qel::decimal

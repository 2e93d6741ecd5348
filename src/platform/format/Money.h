#pragma once
// Money held as an integer count of ten-thousandths, so that amounts which
// print alike also compare alike (no 0.1 + 0.2 != 0.3 surprises).

#include <QtGlobal>
#include <compare>
#include <optional>

namespace qel {

// Fixed point of ten-thousandths: amounts that print alike compare equal.
class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() noexcept = default;
    static constexpr Money fromUnits(qint64 tenThousandths) noexcept
    {
        Money m;
        m.m_units = tenThousandths;
        return m;
    }
    static Money fromDouble(double value); // nearest 1/10000, ties to even
    static Money fromWhole(qint64 whole);

    // The largest amount the program keeps: up to 2^53 ten-thousandths (about
    // 900 billion) an amount is exact as a double, so a DOUBLE PRECISION
    // column stores it as it is. Beyond it, an amount is refused, never stored.
    static constexpr qint64 kMaxUnits = qint64(1) << 53;
    static constexpr Money max() noexcept { return fromUnits(kMaxUnits); }
    constexpr bool inRange() const noexcept { return m_units >= -kMaxUnits && m_units <= kMaxUnits; }

    constexpr qint64 units() const noexcept { return m_units; }
    double toDouble() const noexcept;
    Money roundedTo(int decimals) const; // 0..4 decimals, ties to even
    bool isZero() const noexcept;

    Money operator-() const;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    Money operator*(double factor) const; // result to 1/10000, ties to even
    static Money product(Money a, Money b); // a*b exact then to 1/10000, ties to even
    static Money quotient(Money a, Money b); // a/b to 1/10000, ties to even; b == 0 gives 0

    // The same operations, empty when an operand or the result is out of range
    // (on operands in range the plain ones give a result out of range then).
    static std::optional<Money> checkedSum(Money a, Money b);
    static std::optional<Money> checkedDifference(Money a, Money b);
    static std::optional<Money> checkedProduct(Money a, Money b);

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    qint64 m_units = 0;
};

} // namespace qel

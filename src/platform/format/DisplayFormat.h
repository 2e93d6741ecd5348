#pragma once
// Display and entry formats of the shop (Brazilian: decimal comma, thousands
// point, dates "dd/mm/yyyy", currency "R$").

#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>

namespace qel::fmt {

// Numeric display patterns as the old screens and reports wrote them:
// "0" and "#" digit places, "." the decimal point, any "," turns on thousands
// grouping, quoted text is literal, sections "positive;negative;zero".
// Printed with pt_BR separators; rounded ties to even.
QString formatFloat(const QString &pattern, double value);

// A numeric display pattern read once, for printing many values with it (a
// report column). Formats exactly as formatFloat with the same pattern.
class NumberPattern {
public:
    NumberPattern(); // the empty pattern: plain digits, as many as needed
    explicit NumberPattern(const QString &pattern);
    QString format(double value) const;
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    struct Sections;

private:
    friend QString formatMoney(Money value, const QString &pattern);
    QString formatDecimal(const QByteArray &text) const; // an exact "[-]ddd.ddd"

    QString m_text;
    std::shared_ptr<const Sections> m_sections; // null for the empty pattern
};
QString formatMoney(Money value, const QString &pattern = QStringLiteral("#,0.00"));
QString formatCurrency(Money value); // "R$1.234,50"; negative "(R$ 1.234,50)"

// Typed amounts: "1.234,5", "R$ 1.234,50", "-1,5", "(1,00)", "12". nullopt when
// the text is not a number (never silently 0); more than four decimals round
// ties to even.
std::optional<Money> parseMoney(const QString &typed);
// A typed number beyond what Money keeps (Money::max()): refused, never cut down.
bool isTooLargeMoney(const QString &typed);
// Same rules, exact decimal as a double (quantities, percentages).
std::optional<double> parseNumber(const QString &typed);

QString formatQuantity(double quantity); // up to three decimals: "2", "1,5", "0,125"

QString formatDate(const QDate &date); // "dd/mm/yyyy"; null date gives ""
bool isBlankDate(const QString &text); // "", "  /  /    ", "/  /" once trimmed
// "dd/mm/yyyy" or "dd/mm/yy"; a two-digit year falls within 50 years before and
// 49 after today's year. nullopt when blank or not a real date.
std::optional<QDate> parseDate(const QString &text, const QDate &today = QDate::currentDate());

QString formatTime(const QTime &time, bool seconds = false); // "HH:mm" / "HH:mm:ss"
bool isBlankTime(const QString &text); // "", "  :  ", ":  :" once trimmed
std::optional<QTime> parseTime(const QString &text); // "HH:mm" or "HH:mm:ss"; nullopt when blank or invalid

} // namespace qel::fmt

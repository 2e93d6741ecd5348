#include "platform/format/DisplayFormat.h"

#include "platform/format/Decimal.h"

#include <QList>
#include <QStringList>
#include <charconv>
#include <cmath>

namespace qel::fmt {

namespace {

const QChar kDecimalSeparator = u',';
const QChar kThousandsSeparator = u'.';

struct Token {
    bool digit = false; // a "0" or "#" place
    QChar place;
    QString literal;
};

struct Section {
    QList<Token> integerPart;
    QList<Token> fractionPart;
    bool thousands = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int fractionPlaces = 0;
    int minFractionDigits = 0;
};

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

void appendLiteral(QList<Token> &tokens, const QString &text)
{
    if (!tokens.isEmpty() && !tokens.last().digit)
        tokens.last().literal += text;
    else
        tokens.append(Token{false, QChar(), text});
}

Section parseSection(const QString &text)
{
    Section s;
    bool inFraction = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QList<Token> &tokens = inFraction ? s.fractionPart : s.integerPart;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            appendLiteral(tokens, text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            tokens.append(Token{true, c, QString()});
        } else if (c == u'.') {
            inFraction = true; // later points are ignored
        } else if (c == u',') {
            s.thousands = true;
        } else {
            appendLiteral(tokens, QString(c));
        }
    }
    int index = 0;
    int firstZero = -1;
    for (const Token &t : s.integerPart) {
        if (!t.digit)
            continue;
        if (t.place == u'0' && firstZero < 0)
            firstZero = index;
        ++index;
    }
    s.integerPlaces = index;
    s.minIntegerDigits = firstZero < 0 ? 0 : index - firstZero;
    index = 0;
    for (const Token &t : s.fractionPart) {
        if (!t.digit)
            continue;
        ++index;
        if (t.place == u'0')
            s.minFractionDigits = index;
    }
    s.fractionPlaces = index;
    return s;
}

QString groupedInteger(const QByteArray &digits, int from, int to, bool thousands)
{
    QString out;
    const int total = int(digits.size());
    for (int i = from; i < to; ++i) {
        out += QLatin1Char(digits[i]);
        const int after = total - 1 - i;
        if (thousands && after > 0 && after % 3 == 0)
            out += kThousandsSeparator;
    }
    return out;
}

QString render(const Section &s, const decimal::Digits &d)
{
    QByteArray integer = d.integer;
    if (integer.size() < s.minIntegerDigits)
        integer.prepend(QByteArray(s.minIntegerDigits - integer.size(), '0'));
    const int total = int(integer.size());

    QByteArray fraction = d.fraction.left(s.fractionPlaces);
    while (fraction.size() > s.minFractionDigits && fraction.endsWith('0'))
        fraction.chop(1);

    QString out;
    if (s.integerPlaces == 0) {
        for (const Token &t : s.integerPart)
            out += t.literal;
        out += groupedInteger(integer, 0, total, s.thousands);
    } else {
        const int offset = total - s.integerPlaces;
        int place = 0;
        for (const Token &t : s.integerPart) {
            if (!t.digit) {
                out += t.literal;
                continue;
            }
            // The first place takes every digit the pattern has no room for.
            const int from = place == 0 ? 0 : place + offset;
            const int to = place + offset + 1;
            if (to > 0)
                out += groupedInteger(integer, qMax(0, from), qMin(to, total), s.thousands);
            ++place;
        }
    }

    if (!fraction.isEmpty())
        out += kDecimalSeparator;
    int place = 0;
    for (const Token &t : s.fractionPart) {
        if (!t.digit) {
            out += t.literal;
            continue;
        }
        if (place < fraction.size())
            out += QLatin1Char(fraction[place]);
        ++place;
    }
    return out;
}

// No pattern: the digits the value needs, up to 15 decimals.
QString plainDigits(const decimal::Digits &d)
{
    QByteArray fraction = d.fraction;
    while (fraction.endsWith('0'))
        fraction.chop(1);
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += d.integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(d.integer);
    if (!fraction.isEmpty())
        out += kDecimalSeparator + QString::fromLatin1(fraction);
    return out;
}

constexpr int kPlainDecimals = 15;

} // namespace

struct NumberPattern::Sections {
    Section positive;
    std::optional<Section> negative; // its own negative section
    std::optional<Section> zero;     // its own zero section

    // Rounds with roundTo(places) and prints through the section that applies.
    template<typename RoundTo>
    QString print(bool negativeValue, RoundTo roundTo) const
    {
        const bool ownNegative = negativeValue && negative;
        const Section &chosen = ownNegative ? *negative : positive;
        const decimal::Digits d = roundTo(chosen.fractionPlaces);
        if (d.isZero()) {
            if (zero)
                return render(*zero, decimal::roundText(QByteArrayLiteral("0"), zero->fractionPlaces));
            return render(positive, decimal::roundText(QByteArrayLiteral("0"), positive.fractionPlaces));
        }
        if (!negativeValue || ownNegative)
            return render(chosen, d);
        return QStringLiteral("-") + render(positive, d);
    }
};

NumberPattern::NumberPattern() = default;

NumberPattern::NumberPattern(const QString &pattern) : m_text(pattern)
{
    if (pattern.isEmpty())
        return;
    const QStringList sections = splitSections(pattern);
    auto s = std::make_shared<Sections>();
    s->positive = parseSection(sections[0]);
    if (sections.size() > 1 && !sections[1].isEmpty())
        s->negative = parseSection(sections[1]);
    if (sections.size() > 2 && !sections[2].isEmpty())
        s->zero = parseSection(sections[2]);
    m_sections = std::move(s);
}

QString NumberPattern::format(double value) const
{
    if (!std::isfinite(value))
        return QString();
    if (!m_sections)
        return plainDigits(decimal::roundDouble(value, kPlainDecimals));
    const double magnitude = std::fabs(value);
    return m_sections->print(std::signbit(value),
                             [magnitude](int places) { return decimal::roundDouble(magnitude, places); });
}

QString NumberPattern::formatDecimal(const QByteArray &text) const
{
    if (!m_sections)
        return plainDigits(decimal::roundText(text, kPlainDecimals));
    const bool negative = text.startsWith('-');
    const QByteArray magnitude = negative ? text.mid(1) : text;
    return m_sections->print(negative, [&magnitude](int places) { return decimal::roundText(magnitude, places); });
}

namespace {

QByteArray moneyText(Money value)
{
    __int128 units = value.units();
    const bool negative = units < 0;
    if (negative)
        units = -units;
    const qint64 whole = qint64(units / Money::kScale);
    const int part = int(units % Money::kScale);
    QByteArray text = negative ? QByteArrayLiteral("-") : QByteArray();
    text += QByteArray::number(whole) + '.' + QByteArray::number(part).rightJustified(4, '0');
    return text;
}

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Normalises a typed amount to "[-]ddd.ddd", or an empty text when it is not a number.
QByteArray typedToDecimalText(const QString &typed)
{
    QString s = typed.trimmed();
    bool negative = false;
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    auto takeSign = [&]() -> bool {
        if (s.startsWith(u'-') || s.startsWith(u'+')) {
            if (negative && s.startsWith(u'-'))
                return false;
            negative = negative || s.startsWith(u'-');
            s = s.mid(1).trimmed();
        }
        return true;
    };
    if (!takeSign())
        return {};
    if (s.startsWith(QLatin1String("R$"), Qt::CaseInsensitive)) {
        s = s.mid(2).trimmed();
        if (!takeSign())
            return {};
    }
    if (s.isEmpty() || s.count(kDecimalSeparator) > 1)
        return {};

    const qsizetype comma = s.indexOf(kDecimalSeparator);
    QString integer = comma < 0 ? s : s.left(comma);
    QString fraction = comma < 0 ? QString() : s.mid(comma + 1);

    if (integer.contains(kThousandsSeparator)) {
        const QStringList groups = integer.split(kThousandsSeparator);
        if (comma < 0 && groups.size() == 2 && groups[1].size() != 3) {
            // "1.5" typed on the numeric keypad: a point that cannot be a
            // thousands separator is the decimal point.
            integer = groups[0];
            fraction = groups[1];
        } else {
            for (qsizetype i = 0; i < groups.size(); ++i) {
                const qsizetype n = groups[i].size();
                if (i == 0 ? (n < 1 || n > 3) : n != 3)
                    return {};
            }
            integer = groups.join(QString());
        }
    }
    if (!allDigits(integer) || !allDigits(fraction) || (integer.isEmpty() && fraction.isEmpty()))
        return {};

    QByteArray text = negative ? QByteArrayLiteral("-") : QByteArray();
    text += integer.isEmpty() ? QByteArrayLiteral("0") : integer.toLatin1();
    if (!fraction.isEmpty())
        text += '.' + fraction.toLatin1();
    return text;
}

} // namespace

QString formatFloat(const QString &pattern, double value)
{
    return NumberPattern(pattern).format(value);
}

QString formatMoney(Money value, const QString &pattern)
{
    return NumberPattern(pattern).formatDecimal(moneyText(value));
}

QString formatCurrency(Money value)
{
    return formatMoney(value, QStringLiteral("\"R$\"#,0.00;\"(R$ \"#,0.00\")\""));
}

std::optional<Money> parseMoney(const QString &typed)
{
    const QByteArray text = typedToDecimalText(typed);
    if (text.isEmpty())
        return std::nullopt;
    const auto units = decimal::toScaledInteger(decimal::roundText(text, 4));
    if (!units)
        return std::nullopt;
    return Money::fromUnits(*units);
}

bool isTooLargeMoney(const QString &typed)
{
    if (const std::optional<Money> money = parseMoney(typed))
        return !money->inRange();
    return parseNumber(typed).has_value(); // a number that overflows the units
}

std::optional<double> parseNumber(const QString &typed)
{
    const QByteArray text = typedToDecimalText(typed);
    if (text.isEmpty())
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

QString formatQuantity(double quantity)
{
    return formatFloat(QStringLiteral("0.###"), quantity);
}

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isBlankDate(const QString &text)
{
    QString compact = text;
    compact.remove(u' ');
    return compact.isEmpty() || compact == QLatin1String("//");
}

std::optional<QDate> parseDate(const QString &text, const QDate &today)
{
    if (isBlankDate(text))
        return std::nullopt;
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString &p : parts)
        if (p.isEmpty() || !allDigits(p))
            return std::nullopt;
    if (parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    int year = parts[2].toInt();
    if (parts[2].size() == 2) {
        const int threshold = today.year() - 50;
        year += threshold / 100 * 100;
        if (year < threshold)
            year += 100;
    }
    const QDate date(year, parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatTime(const QTime &time, bool seconds)
{
    if (!time.isValid())
        return QString();
    return time.toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

bool isBlankTime(const QString &text)
{
    QString compact = text;
    compact.remove(u' ');
    return compact.isEmpty() || compact == QLatin1String(":") || compact == QLatin1String("::");
}

std::optional<QTime> parseTime(const QString &text)
{
    if (isBlankTime(text))
        return std::nullopt;
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString &p : parts)
        if (p.isEmpty() || p.size() > 2 || !allDigits(p))
            return std::nullopt;
    const QTime time(parts[0].toInt(), parts[1].toInt(), parts.size() == 3 ? parts[2].toInt() : 0);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace qel::fmt

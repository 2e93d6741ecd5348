#include "platform/format/Decimal.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/FormatSpec.h"
#include "platform/format/Latin1.h"
#include "platform/format/Money.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using qel::Money;
namespace fmt = qel::fmt;

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void moneyComparesWhatPrintsAlike();
    void moneyArithmetic_data();
    void moneyArithmetic();
    void roundingWithoutTextAgreesWithText();
    void moneyRange_data();
    void moneyRange();
    void tooLargeTyped_data();
    void tooLargeTyped();
    void formatFloat_data();
    void formatFloat();
    void formatCurrency_data();
    void formatCurrency();
    void parseMoney_data();
    void parseMoney();
    void formatQuantity_data();
    void formatQuantity();
    void parseDate_data();
    void parseDate();
    void parseTime_data();
    void parseTime();
    void latin1Nearest_data();
    void latin1Nearest();
    void formatSpec_data();
    void formatSpec();
    void formatSpecText();
};

void TestFormat::moneyComparesWhatPrintsAlike()
{
    QVERIFY(0.1 + 0.2 != 0.3);
    QCOMPARE(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    QCOMPARE(Money::fromDouble(0.1 + 0.2), Money::fromDouble(0.3));
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    QCOMPARE(sum, Money::fromWhole(1));
    QVERIFY(Money::fromDouble(1.0001) > Money::fromWhole(1));
}

// Doubles are rounded on the double itself where that cannot differ from
// rounding their shortest decimal text; next to a tie the text decides. Both
// must agree on every value: amounts a shop types, ties and their neighbours,
// and random values of every size.
void TestFormat::roundingWithoutTextAgreesWithText()
{
    QList<double> values = {0.0, -0.0, 0.1, 0.2, 0.3, 0.1 + 0.2, 1.005, 2.345, 2.355, 0.00005, 0.00015, -2.34565,
                            1.999, 1234.5, 12.34 + 99 * 1.01, 1e12, 123456789.12345, 4.5e15, 9e18, 1e-9};
    QRandomGenerator random(20240315);
    for (int i = 0; i < 20000; ++i) {
        const qint64 cents = qint64(random.bounded(100000000)) - 50000000;
        const double tie = (double(cents) + 0.5) / 10000.0; // a tie at four places, as typed
        values << tie << std::nextafter(tie, 0.0) << std::nextafter(tie, 1e300) << double(cents) / 100.0
               << double(cents) / 1000.0 + 0.0005;
        values << (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-6, 16));
    }
    for (double v : values) {
        for (int decimals : {0, 2, 3, 4, 10, 15}) {
            const qel::decimal::Digits text = qel::decimal::roundText(qel::decimal::shortestText(v), decimals);
            const qel::decimal::Digits fast = qel::decimal::roundDouble(v, decimals);
            if (fast.integer != text.integer || fast.fraction != text.fraction || fast.negative != text.negative)
                QFAIL(qPrintable(QStringLiteral("%1 to %2 places: %3.%4, the text gives %5.%6")
                                     .arg(v, 0, 'g', 17).arg(decimals)
                                     .arg(QString::fromLatin1(fast.integer), QString::fromLatin1(fast.fraction),
                                          QString::fromLatin1(text.integer), QString::fromLatin1(text.fraction))));
        }
        const auto units = qel::decimal::toScaledInteger(qel::decimal::roundText(qel::decimal::shortestText(v), 4));
        if (units && std::fabs(v) < 1e14)
            QCOMPARE(Money::fromDouble(v).units(), *units);
    }
}

void TestFormat::moneyArithmetic_data()
{
    QTest::addColumn<Money>("result");
    QTest::addColumn<qint64>("units");

    QTest::newRow("fromDouble tie to even down") << Money::fromDouble(0.00005) << qint64(0);
    QTest::newRow("fromDouble tie to even up") << Money::fromDouble(0.00015) << qint64(2);
    QTest::newRow("fromDouble negative tie") << Money::fromDouble(-2.34565) << qint64(-23456);
    QTest::newRow("fromDouble 1.999") << Money::fromDouble(1.999) << qint64(19990);
    QTest::newRow("roundedTo 2.345 to 2") << Money::fromDouble(2.345).roundedTo(2) << qint64(23400);
    QTest::newRow("roundedTo 2.355 to 2") << Money::fromDouble(2.355).roundedTo(2) << qint64(23600);
    QTest::newRow("roundedTo -2.345 to 2") << Money::fromDouble(-2.345).roundedTo(2) << qint64(-23400);
    QTest::newRow("roundedTo 2.3451 to 2") << Money::fromDouble(2.3451).roundedTo(2) << qint64(23500);
    QTest::newRow("roundedTo 0") << Money::fromDouble(2.5).roundedTo(0) << qint64(20000);
    QTest::newRow("times tenth") << Money::fromDouble(19.99) * 0.1 << qint64(19990);
    QTest::newRow("times half tie") << Money::fromUnits(10001) * 0.5 << qint64(5000);
    QTest::newRow("times three") << Money::fromDouble(19.99) * 3 << qint64(599700);
    QTest::newRow("product") << Money::product(Money::fromDouble(1.5), Money::fromDouble(2.25)) << qint64(33750);
    QTest::newRow("product rounds") << Money::product(Money::fromDouble(0.0001), Money::fromDouble(0.5)) << qint64(0);
    QTest::newRow("quotient third") << Money::quotient(Money::fromWhole(10), Money::fromWhole(3)) << qint64(33333);
    QTest::newRow("quotient two thirds") << Money::quotient(Money::fromWhole(2), Money::fromWhole(3)) << qint64(6667);
    QTest::newRow("quotient by zero") << Money::quotient(Money::fromWhole(2), Money()) << qint64(0);
    QTest::newRow("negate") << -Money::fromDouble(1.5) << qint64(-15000);
    QTest::newRow("difference") << Money::fromDouble(0.3) - Money::fromDouble(0.1) << qint64(2000);
}

void TestFormat::moneyArithmetic()
{
    QFETCH(Money, result);
    QFETCH(qint64, units);
    QCOMPARE(result.units(), units);
}

// Beyond 2^53 ten-thousandths an amount is no longer exact in a DOUBLE
// PRECISION column: the checked operations refuse it, however far beyond.
void TestFormat::moneyRange_data()
{
    QTest::addColumn<int>("operation"); // 0 sum, 1 difference, 2 product
    QTest::addColumn<Money>("a");
    QTest::addColumn<Money>("b");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<Money>("result");

    const Money max = Money::max();
    const Money unit = Money::fromUnits(1);
    QTest::newRow("sum up to the limit") << 0 << max - unit << unit << true << max;
    QTest::newRow("sum one beyond") << 0 << max << unit << false << Money();
    QTest::newRow("difference to minus the limit") << 1 << -max + unit << unit << true << -max;
    QTest::newRow("difference one beyond") << 1 << -max << unit << false << Money();
    QTest::newRow("operand beyond") << 0 << max + unit << -max << false << Money();
    QTest::newRow("quantity x price at the limit") << 2 << Money::fromWhole(90071992547) << Money::fromDouble(0.5)
                                                   << true << Money::fromDouble(45035996273.5);
    QTest::newRow("quantity x price beyond")
        << 2 << Money::fromWhole(30000000000000) << Money::fromDouble(33.33) << false << Money();
    QTest::newRow("product that saturated the units")
        << 2 << Money::fromWhole(900000000000) << Money::fromWhole(900000000000) << false << Money();
    QTest::newRow("negative product beyond")
        << 2 << Money::fromWhole(-900000000000) << Money::fromWhole(2) << false << Money();
}

void TestFormat::moneyRange()
{
    QFETCH(int, operation);
    QFETCH(Money, a);
    QFETCH(Money, b);
    QFETCH(bool, inRange);
    QFETCH(Money, result);
    const std::optional<Money> checked = operation == 0 ? Money::checkedSum(a, b)
        : operation == 1                                ? Money::checkedDifference(a, b)
                                                        : Money::checkedProduct(a, b);
    QCOMPARE(checked.has_value(), inRange);
    if (inRange) {
        QCOMPARE(*checked, result);
        QVERIFY(result.inRange());
        QCOMPARE(Money::fromDouble(result.toDouble()), result); // exact as a double
    } else if (a.inRange() && b.inRange()) {
        const Money plain = operation == 0 ? a + b : operation == 1 ? a - b : Money::product(a, b);
        QVERIFY(!plain.inRange()); // saturated or not, the plain result tells it too
    }
}

void TestFormat::tooLargeTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("the limit") << "900.719.925.474,0992" << false;
    QTest::newRow("one ten-thousandth beyond") << "900.719.925.474,0993" << true;
    QTest::newRow("fixed-point limit") << "922.337.203.685.477,58" << true;
    QTest::newRow("seventeen digits") << "99999999999999999" << true;
    QTest::newRow("negative beyond") << "-30.000.000.000.000" << true;
    QTest::newRow("ordinary") << "1.234,50" << false;
    QTest::newRow("no number") << "1,2,3" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFormat::tooLargeTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, tooLarge);
    QCOMPARE(fmt::isTooLargeMoney(typed), tooLarge);
}

void TestFormat::formatFloat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const struct {
        const char *pattern;
        const char *positive;
        const char *negative;
    } both[] = {
        {"#,0.00", "1.234,50", "-1.234,50"},
        {",0.00", "1.234,50", "-1.234,50"},
        {"R$ #,0.00", "R$ 1.234,50", "-R$ 1.234,50"},
        {"% ,0.00", "% 1.234,50", "-% 1.234,50"},
        {",0", "1.234", "-1.234"},
        {"#,0.000", "1.234,500", "-1.234,500"},
        {"0000", "1234", "-1234"},
        {"#,0.00;(#,0.00);Zero", "1.234,50", "(1.234,50)"},
    };
    for (const auto &row : both) {
        QTest::addRow("%s +", row.pattern) << QString::fromUtf8(row.pattern) << 1234.5 << QString::fromUtf8(row.positive);
        QTest::addRow("%s -", row.pattern) << QString::fromUtf8(row.pattern) << -1234.5 << QString::fromUtf8(row.negative);
    }
    QTest::newRow("0000 pads") << "0000" << 5.0 << "0005";
    QTest::newRow("0000 never cuts") << "0000" << 123456.0 << "123456";
    QTest::newRow(",0 tie up to even") << ",0" << 1235.5 << "1.236";
    QTest::newRow("two decimals tie") << "#,0.00" << 2.345 << "2,34";
    QTest::newRow("two decimals above tie") << "#,0.00" << 2.3451 << "2,35";
    QTest::newRow("millions") << "#,0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("below one") << "#,0.00" << 0.5 << "0,50";
    QTest::newRow("hash drops zero") << "#.##" << 0.5 << ",5";
    QTest::newRow("optional decimals") << "0.##" << 5.0 << "5";
    QTest::newRow("optional decimals used") << "0.##" << 1.5 << "1,5";
    QTest::newRow("zero section") << "#,0.00;(#,0.00);Zero" << 0.0 << "Zero";
    QTest::newRow("rounds to zero section") << "#,0.00;(#,0.00);Zero" << -0.001 << "Zero";
    QTest::newRow("no negative zero") << "#,0.00" << -0.001 << "0,00";
    QTest::newRow("quoted literal") << "\"Total: \"#,0.00" << 10.0 << "Total: 10,00";
    QTest::newRow("empty negative section") << "#,0.00;;-" << -3.0 << "-3,00";
}

void TestFormat::formatFloat()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatFloat(pattern, value), expected);
    QCOMPARE(fmt::formatMoney(Money::fromDouble(value), pattern), expected);
}

void TestFormat::formatCurrency_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Currency before the amount without a blank; negatives in parentheses
    // with a blank after the currency.
    QTest::newRow("positive") << 1234.5 << "R$1.234,50";
    QTest::newRow("negative") << -1234.5 << "(R$ 1.234,50)";
    QTest::newRow("zero") << 0.0 << "R$0,00";
    QTest::newRow("negative rounds to zero") << -0.004 << "R$0,00";
    QTest::newRow("cents") << 0.07 << "R$0,07";
    QTest::newRow("millions") << 1234567.891 << "R$1.234.567,89";
}

void TestFormat::formatCurrency()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatCurrency(Money::fromDouble(value)), expected);
}

void TestFormat::parseMoney_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");

    QTest::newRow("thousands and one decimal") << "1.234,5" << true << qint64(12345000);
    QTest::newRow("currency") << "R$ 1.234,50" << true << qint64(12345000);
    QTest::newRow("minus") << "-1,5" << true << qint64(-15000);
    QTest::newRow("parentheses") << "(1,00)" << true << qint64(-10000);
    QTest::newRow("parentheses with currency") << "(R$ 1.234,50)" << true << qint64(-12345000);
    QTest::newRow("currency then minus") << "R$ -2,00" << true << qint64(-20000);
    QTest::newRow("whole") << "12" << true << qint64(120000);
    QTest::newRow("padded") << "  7,25 " << true << qint64(72500);
    QTest::newRow("only decimals") << ",5" << true << qint64(5000);
    QTest::newRow("keypad point") << "1.5" << true << qint64(15000);
    QTest::newRow("point as thousands") << "1.234" << true << qint64(12340000);
    QTest::newRow("many decimals round") << "1,23456" << true << qint64(12346);
    QTest::newRow("tie rounds to even") << "0,00005" << true << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("digits and letters") << "12a" << false << qint64(0);
    QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
    QTest::newRow("bad grouping") << "12.34,5" << false << qint64(0);
    QTest::newRow("only sign") << "-" << false << qint64(0);
    QTest::newRow("only currency") << "R$" << false << qint64(0);
    QTest::newRow("double minus") << "(-1,00)" << false << qint64(0);
}

void TestFormat::parseMoney()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    const std::optional<Money> parsed = fmt::parseMoney(typed);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(parsed->units(), units);
    QCOMPARE(fmt::parseNumber(typed).has_value(), valid);
}

void TestFormat::formatQuantity_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 1.5 << "1,5";
    QTest::newRow("three decimals") << 0.125 << "0,125";
    QTest::newRow("tie to even") << 0.1235 << "0,124";
    QTest::newRow("negative") << -3.25 << "-3,25";
    QTest::newRow("large") << 1500.0 << "1500";
}

void TestFormat::formatQuantity()
{
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatQuantity(quantity), expected);
}

void TestFormat::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    const QDate none;

    QTest::newRow("full year") << "15/06/2024" << QDate(2024, 6, 15);
    QTest::newRow("49 is after") << "01/01/49" << QDate(2049, 1, 1);
    QTest::newRow("50 is before") << "01/01/50" << QDate(1950, 1, 1);
    QTest::newRow("51 is before") << "01/01/51" << QDate(1951, 1, 1);
    QTest::newRow("00") << "29/02/00" << QDate(2000, 2, 29);
    QTest::newRow("padded") << " 01/02/2003 " << QDate(2003, 2, 1);
    QTest::newRow("31 February") << "31/02/2024" << none;
    QTest::newRow("blank mask") << "  /  /    " << none;
    QTest::newRow("trimmed mask") << "/  /" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("half typed") << "12/05/  " << none;
    QTest::newRow("letters") << "ab/cd/efgh" << none;
    QTest::newRow("three digit year") << "01/01/123" << none;
}

void TestFormat::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const QDate today(2000, 6, 15);
    const std::optional<QDate> parsed = fmt::parseDate(text, today);
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed) {
        QCOMPARE(*parsed, expected);
        QCOMPARE(fmt::parseDate(fmt::formatDate(*parsed), today), parsed);
    }
    QCOMPARE(fmt::isBlankDate(text), text.trimmed().isEmpty() || text.trimmed() == QLatin1String("/  /"));
}

void TestFormat::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    const QTime none;
    QTest::newRow("hours and minutes") << "08:30" << QTime(8, 30);
    QTest::newRow("with seconds") << "23:59:59" << QTime(23, 59, 59);
    QTest::newRow("hour 25") << "25:00" << none;
    QTest::newRow("minute 60") << "10:60" << none;
    QTest::newRow("blank mask") << "  :  " << none;
    QTest::newRow("blank with seconds") << "  :  :  " << none;
    QTest::newRow("letters") << "ab:cd" << none;
}

void TestFormat::parseTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    const std::optional<QTime> parsed = fmt::parseTime(text);
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

void TestFormat::latin1Nearest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("accents kept") << QStringLiteral("AÇÃO é") << QByteArray("A\xC7\xC3O \xE9");
    QTest::newRow("quotes") << QStringLiteral("\u201CSim\u201D d\u2019\u00E1gua") << QByteArray("\"Sim\" d'\xE1gua");
    QTest::newRow("dashes") << QStringLiteral("1\u20132\u20143") << QByteArray("1-2-3");
    QTest::newRow("ellipsis") << QStringLiteral("fim\u2026") << QByteArray("fim...");
    QTest::newRow("euro") << QStringLiteral("10 \u20AC") << QByteArray("10 EUR");
    QTest::newRow("other") << QStringLiteral("\u4E2D\U0001F600x") << QByteArray("??x");
}

void TestFormat::latin1Nearest()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(qel::latin1::encode(text), bytes);
    QCOMPARE(qel::latin1::decode(bytes), qel::latin1::nearest(text));
    // Kept as typed exactly when the bytes give the text back.
    QCOMPARE(qel::latin1::storedAsTyped(text), qel::latin1::decode(bytes) == text);
}

void TestFormat::formatSpec_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("%7.2m padded") << "%7.2m" << 1.5 << " R$1,50";
    QTest::newRow("%7.2m thousands, longer than the width") << "%7.2m" << 1234.5 << "R$1.234,50";
    QTest::newRow("%7.2m negative") << "%7.2m" << -1.0 << "(R$ 1,00)";
    QTest::newRow("%12.2m negative") << "%12.2m" << -1234.567 << "(R$ 1.234,57)";
    QTest::newRow("%12.2m") << "%12.2m" << 89.9 << "     R$89,90";
    QTest::newRow("%6.2m tiny negative is zero") << "%6.2m" << -0.001 << "R$0,00";
    QTest::newRow("%8.2n") << "%8.2n" << 1234.5 << "1.234,50";
    QTest::newRow("%8.2n padded") << "%8.2n" << 0.0 << "    0,00";
    QTest::newRow("%8.2n negative") << "%8.2n" << -12.5 << "  -12,50";
    QTest::newRow("%8.2n too wide, never cut") << "%8.2n" << 1234567.891 << "1.234.567,89";
    QTest::newRow("%4.3n one") << "%4.3n" << 1.0 << "1,000";
    QTest::newRow("%4.3n fraction") << "%4.3n" << 2.5 << "2,500";
    QTest::newRow("%4.2n ties to even") << "%4.2n" << 0.125 << "0,12";
    QTest::newRow("%7.2n ties to even up") << "%7.2n" << 0.375 << "   0,38";
    QTest::newRow("no decimals given") << "%n" << 3.14159 << "3,14";
    QTest::newRow("text around") << "Valor : %6.2m" << 5.0 << "Valor : R$5,00";
}

void TestFormat::formatSpec()
{
    QFETCH(QString, spec);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatSpec(spec, value), expected);
}

void TestFormat::formatSpecText()
{
    QCOMPARE(fmt::formatSpec(QStringLiteral("%5s"), QStringLiteral("12")), QStringLiteral("   12"));
    QCOMPARE(fmt::formatSpec(QStringLiteral("%5s"), QStringLiteral("1234567")), QStringLiteral("1234567"));
    QCOMPARE(fmt::formatSpec(QStringLiteral("%5s"), QStringLiteral("JOSÉ")), QStringLiteral(" JOSÉ"));
    QCOMPARE(fmt::formatSpec(QStringLiteral("%5s"), QString()), QStringLiteral("     "));
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"

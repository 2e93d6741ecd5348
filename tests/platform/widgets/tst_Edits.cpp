#include "WidgetTestMain.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/MonthCalendar.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QVBoxLayout>

using qel::Money;

Q_DECLARE_METATYPE(qel::Money)

namespace qel {
char *toString(const Money &m)
{
    return QTest::toString(fmt::formatMoney(m, QStringLiteral("0.0000")));
}
} // namespace qel

namespace {

Money money(double value) { return Money::fromDouble(value); }

// A window with the edit under test and a second edit to move the focus to.
struct FocusPair {
    QWidget window;
    QLineEdit other;
    explicit FocusPair(QWidget *edit)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(&other);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class EditsTest : public QObject {
    Q_OBJECT
private slots:
    void currency_data();
    void currency();
    void currencyKeypadDecimalIsComma();
    void currencyTextSetFromOutsideIsTheValue();
    void currencyRefusesTooLarge_data();
    void currencyRefusesTooLarge();
    void currencySetters();
    void currencyClearedAfterTypingIsZero_data();
    void currencyClearedAfterTypingIsZero();
    void decimalsOfFormat_data();
    void decimalsOfFormat();
    void upperCase();
    void dateEditBlankAndInvalid();
    void dateEditCalendar();
    void searchButtonSignals();
    void spinEditUsesComma();
};

void EditsTest::currency_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("shown");

    // The edit starts at 7,00: text that is no number must not replace it.
    QTest::newRow("thousands and one decimal") << "#,0.00" << "1.234,5" << true << money(1234.5) << "1.234,50";
    QTest::newRow("currency format") << "R$ #,0.00" << "1234,56" << true << money(1234.56) << "R$ 1.234,56";
    QTest::newRow("typed with the symbol") << "R$ #,0.00" << "R$ 10,00" << true << money(10) << "R$ 10,00";
    QTest::newRow("negative") << "#,0.00" << "-1,5" << true << money(-1.5) << "-1,50";
    QTest::newRow("whole number") << "#,0.00" << "12" << true << money(12) << "12,00";
    QTest::newRow("three decimals") << ",0.000" << "1,5" << true << money(1.5) << "1,500";
    QTest::newRow("rounded to the format, ties to even") << "#,0.00" << "2,345" << true << money(2.34) << "2,34";
    QTest::newRow("emptied is zero") << "#,0.00" << "" << true << money(0) << "0,00";
    QTest::newRow("two commas is no number") << "#,0.00" << "1,2,3" << false << money(7) << "1,2,3";
    QTest::newRow("sign alone is no number") << "#,0.00" << "-" << false << money(7) << "-";
}

void EditsTest::currency()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(Money, value);
    QFETCH(QString, shown);

    auto *edit = new qel::CurrencyEdit;
    edit->setDisplayFormat(format);
    edit->setValue(money(7));
    FocusPair pair(edit);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("7,") + QString(edit->decimals(), QLatin1Char('0')));

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    pair.other.setFocus();
    QVERIFY(!edit->hasFocus());

    QCOMPARE(edit->hasValidText(), valid);
    QCOMPARE(edit->value(), value);
    QCOMPARE(edit->QLineEdit::text(), shown);
}

void EditsTest::currencyKeypadDecimalIsComma()
{
    qel::CurrencyEdit edit;
    edit.QLineEdit::setText(QString());
    QTest::keyClick(&edit, Qt::Key_1);
    QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_5);
    QCOMPARE(edit.QLineEdit::text(), QStringLiteral("1,5"));
    QCOMPARE(edit.value(), money(1.5));
}

void EditsTest::currencyTextSetFromOutsideIsTheValue()
{
    qel::CurrencyEdit edit;
    edit.setValue(money(5));
    edit.setText(QString()); // as the forms' "clear every edit" does
    QCOMPARE(edit.value(), Money());
    QVERIFY(edit.hasValidText());
    edit.setText(QStringLiteral("1.234,5"));
    QCOMPARE(edit.value(), money(1234.5));
    edit.setText(QStringLiteral("1,2,3"));
    QVERIFY(!edit.hasValidText());
    QCOMPARE(edit.value(), money(1234.5));
}

void EditsTest::currencyRefusesTooLarge_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refused");
    QTest::addColumn<Money>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("quantity of seventeen nines")
        << ",0.000" << "99999999999999999" << 6 << Money::fromWhole(99999999999) << "99.999.999.999,000";
    QTest::newRow("amount one digit beyond")
        << "R$ ,0.00" << "1000000000000" << 1 << Money::fromWhole(100000000000) << "R$ 100.000.000.000,00";
    QTest::newRow("the limit is kept") << "#,0.0000" << "900719925474,0992" << 0 << Money::max()
                                       << "900.719.925.474,0992";
}

// Each keystroke that makes the amount too large is refused with the message;
// the text and the value stay what they were before it.
void EditsTest::currencyRefusesTooLarge()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(int, refused);
    QFETCH(Money, value);
    QFETCH(QString, shown);
    qel::msg::ScriptedAnswers answers;
    auto *edit = new qel::CurrencyEdit;
    edit->setDisplayFormat(format);
    edit->setValue(Money::fromWhole(1));
    FocusPair pair(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QCOMPARE(answers.texts().size(), refused);
    QCOMPARE(answers.texts().filter(QStringLiteral("Valor muito grande! Informe corretamente.")).size(), refused);
    QCOMPARE(edit->value(), value);
    pair.other.setFocus();
    QVERIFY(edit->hasValidText());
    QCOMPARE(edit->value(), value);
    QCOMPARE(edit->QLineEdit::text(), shown);
}

void EditsTest::currencySetters()
{
    qel::CurrencyEdit edit;
    edit.setDisplayFormat(QStringLiteral("% ,0.00"));
    edit.setValue(0.125); // 1250 ten-thousandths, shown to two decimals with ties to even
    QCOMPARE(edit.value(), Money::fromUnits(1200));
    QCOMPARE(edit.QLineEdit::text(), QStringLiteral("% 0,12"));
    edit.setValue(Money::fromUnits(1234567));
    QCOMPARE(edit.QLineEdit::text(), QStringLiteral("% 123,46"));
    QVERIFY(edit.hasValidText());
}

void EditsTest::currencyClearedAfterTypingIsZero_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    for (const char *how : {"clear", "setText", "selectAllDelete"}) {
        QTest::addRow("amount, %s", how) << "#,0.00" << how << "0,00";
        QTest::addRow("quantity, %s", how) << ",0.000" << how << "0,000";
    }
}

// A form empties its edits after a line is added; what was typed before
// must not stay behind the empty text, nor come back when the focus leaves.
void EditsTest::currencyClearedAfterTypingIsZero()
{
    QFETCH(QString, format);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    auto *edit = new qel::CurrencyEdit;
    edit->setDisplayFormat(format);
    FocusPair pair(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("40"));
    QCOMPARE(edit->value(), money(40));
    QVERIFY(edit->isModified());

    // Emptied while the focus is still in it (Enter or a function key adds the line).
    if (how == QLatin1String("clear")) {
        edit->clear();
    } else if (how == QLatin1String("setText")) {
        edit->setText(QString());
    } else {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    QCOMPARE(edit->value(), Money());

    pair.other.setFocus();
    QCOMPARE(edit->value(), Money());
    QCOMPARE(edit->QLineEdit::text(), shown);
    edit->setFocus();
    pair.other.setFocus();
    QCOMPARE(edit->value(), Money());
    QCOMPARE(edit->QLineEdit::text(), shown);
    QVERIFY(edit->hasValidText());
}

void EditsTest::decimalsOfFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("decimals");
    QTest::newRow("money") << "#,0.00" << 2;
    QTest::newRow("currency") << "R$ ,0.00" << 2;
    QTest::newRow("percentage") << "% ,0.00" << 2;
    QTest::newRow("quantity") << ",0.000" << 3;
    QTest::newRow("count") << ",0" << 0;
    QTest::newRow("quoted point") << "\"a.b\" 0" << 0;
    QTest::newRow("sections") << "#,0.0;(#,0.00)" << 1;
}

void EditsTest::decimalsOfFormat()
{
    QFETCH(QString, format);
    QFETCH(int, decimals);
    QCOMPARE(qel::CurrencyEdit::decimalsOf(format), decimals);
}

void EditsTest::upperCase()
{
    qel::UpperCaseEdit edit;
    typeText(&edit, QStringLiteral("joão da conceição"));
    QCOMPARE(edit.text(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
    QCOMPARE(edit.cursorPosition(), int(edit.text().size()));
    edit.setText(QStringLiteral("rua três"));
    QCOMPARE(edit.text(), QStringLiteral("RUA TRÊS"));
}

void EditsTest::dateEditBlankAndInvalid()
{
    qel::DateEdit edit;
    QVERIFY(edit.isBlank());
    QCOMPARE(edit.text().trimmed(), QStringLiteral("/  /"));
    QVERIFY(edit.date().isNull());

    edit.setDate(QDate(2024, 2, 29));
    QCOMPARE(edit.text(), QStringLiteral("29/02/2024"));
    QCOMPARE(edit.date(), QDate(2024, 2, 29));

    edit.setDate(QDate());
    QVERIFY(edit.isBlank());

    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("31022023"));
    QVERIFY(!edit.isBlank());
    QVERIFY(!edit.hasValidDate());
    QVERIFY(edit.date().isNull());
}

void EditsTest::dateEditCalendar()
{
    auto *edit = new qel::DateEdit;
    FocusPair pair(edit);
    edit->setDate(QDate(2024, 3, 15));
    edit->showCalendar();
    QCalendarWidget *calendar = edit->calendar();
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 15));
    QCOMPARE(calendar->locale().monthName(3), QStringLiteral("março"));
    // The calendar's own Portuguese abbreviations, whatever the locale data says.
    auto *month = qobject_cast<qel::MonthCalendar *>(calendar);
    QVERIFY(month);
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QStringList header;
    for (int column = 0; column < 7; ++column)
        header << month->dayHeader(column);
    QCOMPARE(header.join(u' '), QStringLiteral("seg ter qua qui sex sáb dom"));
    QCOMPARE(month->monthButtonText(), QStringLiteral("mar"));
    QCOMPARE(month->monthMenuTexts().join(u' '), QStringLiteral("jan fev mar abr mai jun jul ago set out nov dez"));
    calendar->setCurrentPage(2024, 12);
    QCOMPARE(month->monthButtonText(), QStringLiteral("dez"));
    calendar->setCurrentPage(2024, 3);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        QCOMPARE(calendar->weekdayTextFormat(day).foreground().color(), QColor(Qt::red));
    QCOMPARE(calendar->weekdayTextFormat(Qt::Friday).foreground().color() == QColor(Qt::red), false);
    if (qEnvironmentVariableIsSet("QEL_FOCUS_SHOTS"))
        calendar->grab().save(qEnvironmentVariable("QEL_FOCUS_SHOTS") + QStringLiteral("/calendario.png"));

    QSignalSpy chosen(edit, &qel::DateEdit::dateChosen);
    emit calendar->clicked(QDate(2024, 3, 20));
    QCOMPARE(edit->date(), QDate(2024, 3, 20));
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!calendar->isVisible());
}

void EditsTest::searchButtonSignals()
{
    qel::SearchEdit edit;
    QSignalSpy spy(&edit, &qel::SearchEdit::searchClicked);
    edit.searchAction()->trigger();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!edit.searchAction()->icon().isNull());
}

void EditsTest::spinEditUsesComma()
{
    qel::SpinEdit edit;
    edit.setDecimals(2);
    edit.setValue(1234.5);
    QCOMPARE(edit.text(), QStringLiteral("1234,50"));
    QCOMPARE(edit.valueFromText(QStringLiteral("2,25")), 2.25);
}

QEL_WIDGET_TEST_MAIN(EditsTest)
#include "tst_Edits.moc"

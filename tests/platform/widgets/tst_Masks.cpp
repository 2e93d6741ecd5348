#include "WidgetTestMain.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/EditMask.h"
#include "platform/widgets/MaskEdit.h"

using qel::EditMask;
using qel::MaskEdit;

class MasksTest : public QObject {
    Q_OBJECT
private slots:
    void translation_data();
    void translation();
    void typing_data();
    void typing();
    void setText_data();
    void setText();
    void blankDateReadsBlank();
};

void MasksTest::translation_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qtMask");
    QTest::addColumn<bool>("keepsLiterals");

    QTest::newRow("date") << "!99/99/9999;1; " << "00/00/0000; " << true;
    QTest::newRow("time") << "!90:00;1;_" << "09:99;_" << true;
    QTest::newRow("telephone") << "(99)9999-9999" << "(00)0000-0000;_" << true;
    QTest::newRow("CEP") << "99999-999" << "00000-000;_" << true;
    QTest::newRow("CPF") << "999.999.999-99" << "000.000.000-00;_" << true;
    QTest::newRow("CNPJ") << "99.999.999/9999-99" << "00.000.000/0000-00;_" << true;
    QTest::newRow("CEP without literals") << "99999-999;0;_" << "00000-000;_" << false;
    QTest::newRow("letters upper case") << ">LLl" << ">AAa;_" << true;
    QTest::newRow("case off, alphanumeric") << "<>Aa" << "!Nn;_" << true;
    QTest::newRow("any char, sign") << "Cc#" << "Xx#;_" << true;
    QTest::newRow("escaped mask char") << "\\A9" << "\\A0;_" << true;
    QTest::newRow("Qt-only mask char is literal") << "D-99" << "\\D-00;_" << true;
    QTest::newRow("underscore is a blank literal") << "99_99" << "00 00;_" << true;
    QTest::newRow("empty blank field keeps default") << "99;1;" << "00;_" << true;
}

void MasksTest::translation()
{
    QFETCH(QString, mask);
    QFETCH(QString, qtMask);
    QFETCH(bool, keepsLiterals);
    const EditMask m = EditMask::parse(mask);
    QCOMPARE(m.qtInputMask(), qtMask);
    QCOMPARE(m.keepsLiterals(), keepsLiterals);
}

void MasksTest::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("blankText");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("date") << "!99/99/9999;1; " << "01022024" << "  /  /    " << "01/02/2024" << "01/02/2024";
    QTest::newRow("date, day and month") << "!99/99/9999;1; " << "0102" << "  /  /    " << "01/02/    " << "01/02/";
    QTest::newRow("time") << "!90:00;1;_" << "0930" << "  :  " << "09:30" << "09:30";
    QTest::newRow("time, hour only") << "!90:00;1;_" << "14" << "  :  " << "14:  " << "14:";
    QTest::newRow("telephone") << "(99)9999-9999" << "1133334444" << "(  )    -    " << "(11)3333-4444" << "(11)3333-4444";
    QTest::newRow("CEP") << "99999-999" << "01310100" << "     -   " << "01310-100" << "01310-100";
    QTest::newRow("CPF") << "999.999.999-99" << "12345678909" << "   .   .   -  " << "123.456.789-09" << "123.456.789-09";
    QTest::newRow("CNPJ") << "99.999.999/9999-99" << "11222333000181" << "  .   .   /    -  " << "11.222.333/0001-81" << "11.222.333/0001-81";
    QTest::newRow("CEP without literals") << "99999-999;0;_" << "01310100" << "" << "01310100" << "01310100";
    QTest::newRow("CEP without literals, part") << "99999-999;0;_" << "013" << "" << "013" << "013";
    QTest::newRow("letters to upper case") << ">LL" << "sp" << "  " << "SP" << "SP";
}

void MasksTest::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, blankText);
    QFETCH(QString, typedText);
    QFETCH(QString, trimmed);

    MaskEdit edit(mask);
    QCOMPARE(edit.text(), blankText);
    QVERIFY(edit.isBlank());
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), typedText);
    QCOMPARE(edit.text().trimmed(), trimmed);
    QVERIFY(!edit.isBlank());
}

void MasksTest::setText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("date") << "!99/99/9999;1; " << "29/02/2024" << "29/02/2024" << "29/02/2024";
    QTest::newRow("blank date") << "!99/99/9999;1; " << "" << "  /  /    " << "  /  /    ";
    QTest::newRow("time with blank char") << "!90:00;1;_" << "08:  " << "08:__" << "08:  ";
    QTest::newRow("CEP digits only") << "99999-999" << "01310100" << "01310-100" << "01310-100";
    QTest::newRow("CEP without literals") << "99999-999;0;_" << "01310100" << "01310-100" << "01310100";
    QTest::newRow("CNPJ") << "99.999.999/9999-99" << "11.222.333/0001-81" << "11.222.333/0001-81" << "11.222.333/0001-81";
}

void MasksTest::setText()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, editText);
    QFETCH(QString, readBack);

    MaskEdit edit(mask);
    edit.setText(text);
    QCOMPARE(edit.editText(), editText);
    QCOMPARE(edit.text(), readBack);
}

void MasksTest::blankDateReadsBlank()
{
    MaskEdit edit(QStringLiteral("!99/99/9999;1; "));
    QCOMPARE(edit.text().trimmed(), QStringLiteral("/  /"));
    QVERIFY(edit.isBlank());
    QVERIFY(qel::fmt::isBlankDate(edit.text()));

    edit.setText(QStringLiteral("05/06/2024"));
    QVERIFY(!edit.isBlank());
    QVERIFY(!qel::fmt::isBlankDate(edit.text()));
    edit.clear();
    QVERIFY(edit.isBlank());
    QCOMPARE(edit.text().trimmed(), QStringLiteral("/  /"));
}

QEL_WIDGET_TEST_MAIN(MasksTest)
#include "tst_Masks.moc"

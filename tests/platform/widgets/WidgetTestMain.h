#pragma once
// Widget tests run under the program's own application object, so that its
// exception guard and Portuguese texts are those under test.

#include "platform/widgets/QelApplication.h"

#include <QTest>

// Types text that may hold accented letters (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        const Qt::Key key = u < 0x80 ? Qt::Key(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

#define QEL_WIDGET_TEST_MAIN(TestClass)                \
    int main(int argc, char **argv)                    \
    {                                                  \
        qel::QelApplication app(argc, argv);           \
        TestClass test;                                \
        return QTest::qExec(&test, argc, argv);        \
    }

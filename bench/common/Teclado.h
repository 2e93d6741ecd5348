#pragma once
// A key typed into a field as the user types it: press and release sent,
// and what they set going (completion, repaint) handled before the clock
// stops. The figure is that keystroke's milliseconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

namespace bench {

inline double teclar(QWidget *campo, QChar c)
{
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &press);
    QApplication::sendEvent(campo, &release);
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace bench

#include "platform/widgets/WheelAsArrowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qel {

WheelAsArrowKeys *WheelAsArrowKeys::install(QCoreApplication *app)
{
    auto *filter = new WheelAsArrowKeys(app);
    app->installEventFilter(filter);
    return filter;
}

bool WheelAsArrowKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The window gets the wheel first and hands it to the widget: act once, at
    // the widget.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint delta = wheel->angleDelta();
    // A sideways-only turn is not the wheel the old program turned into keys.
    if (delta.y() == 0 && delta.x() != 0)
        return false;
    // Touchpad scrolls open and close with empty events that are no turn at all.
    if (delta.isNull() && (wheel->phase() == Qt::ScrollBegin || wheel->phase() == Qt::ScrollEnd))
        return true;

    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = static_cast<QWidget *>(watched);
    const int key = delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down;
    QKeyEvent press(QEvent::KeyPress, key, wheel->modifiers());
    QCoreApplication::sendEvent(target, &press);
    return true;
}

} // namespace qel

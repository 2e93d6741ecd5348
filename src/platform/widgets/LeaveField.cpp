/*
 * Decides from the reason of a focus-out whether a field was really left, and runs callbacks on
 * that rule. onLeave watches one field and reacts during the focus-out itself. LeaveWatch works in
 * two steps: its application-wide filter notes the reason, then focusChanged picks the note up
 * once the destination is known.
 */
#include "platform/widgets/LeaveField.h"

#include "platform/widgets/QelApplication.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace qel {

bool isLeavingReason(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason:
        break;
    }
    return false;
}

bool leavesField(const QEvent *event)
{
    // The type is tested first, because only then is the cast to QFocusEvent valid.
    return event->type() == QEvent::FocusOut && isLeavingReason(static_cast<const QFocusEvent *>(event)->reason());
}

namespace {

class FieldLeave : public QObject {
public:
    FieldLeave(QWidget *field, std::function<void()> left)
        : QObject(field)
        , m_left(std::move(left))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && leavesField(event))
            guarded(m_left)();
        // The event is never consumed, so the field still handles its own focus-out.
        return false;
    }

private:
    std::function<void()> m_left;
};

} // namespace

QObject *onLeave(QWidget *field, std::function<void()> left)
{
    return new FieldLeave(field, std::move(left));
}

LeaveWatch::LeaveWatch(QWidget *form, Left left)
    : QObject(form)
    , m_form(form)
    , m_left(std::move(left))
{
    // The focus-out tells why the focus went; the application's focus change
    // tells where, once the new control has it.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &LeaveWatch::focusChanged);
}

bool LeaveWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched->isWidgetType()) {
        const auto *widget = static_cast<const QWidget *>(watched);
        // A reason that is no leaving is stored too, as false, which overwrites an earlier answer
        // for the same control.
        if (widget->window() == m_form)
            m_out.insert(widget, leavesField(event));
    }
    return false;
}

void LeaveWatch::focusChanged(QWidget *old, QWidget *now)
{
    if (!old)
        return;
    // Taken before the checks below, so that the note is used up even when the move is ignored. A
    // control without a note reads as false.
    const bool leaving = m_out.take(old);
    if (m_running || !leaving || !now || old->window() != m_form || now->window() != m_form)
        return;
    // Focus moves made by the callback re-enter this method, and the flag turns them away. The
    // rollback clears it on every way out, an exception included.
    const QScopedValueRollback<bool> running(m_running, true);
    guarded(m_left)(old);
}

} // namespace qel

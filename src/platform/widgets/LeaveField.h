#pragma once
// "Leaving a field", one rule for the whole program. A field is left when the
// focus goes from it to another control by
// - Tab or Backtab (Enter in a form moves on as Tab does),
// - a mouse click elsewhere,
// - an Alt+letter shortcut,
// - or the program moving the focus (a check that puts it back).
// A popup or a menu taking the focus for a moment, or another window (a
// message box) being activated, is no leaving: the user comes back to the
// field as it was.

#include <QHash>
#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace qel {

bool isLeavingReason(Qt::FocusReason reason);
// `event` is a focus-out by a leaving reason.
bool leavesField(const QEvent *event);

// Calls `left` each time `field` is left, before the focus arrives where it
// goes; an exception from `left` is shown inside the call. The watch is the
// field's child, returned so that a form may drop it before its controls go.
QObject *onLeave(QWidget *field, std::function<void()> left);

// Calls `left` with the control left each time the focus goes by a leaving
// reason from one control of `form` to another control of the same form,
// once the focus has arrived. While `left` runs, the focus moves it makes
// (back to the field, on to another) call it no further. An exception from
// `left` is shown inside the call, as qel::guarded does.
class LeaveWatch : public QObject {
public:
    using Left = std::function<void(QWidget *left)>;

    LeaveWatch(QWidget *form, Left left);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);

    QWidget *m_form;
    Left m_left;
    // Whether each of the form's controls that lost the focus left it by a
    // leaving reason, until the application tells where the focus went.
    QHash<const QWidget *, bool> m_out;
    bool m_running = false;
};

} // namespace qel

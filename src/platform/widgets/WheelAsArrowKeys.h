#pragma once
// Turns every mouse-wheel turn in the program into one arrow-key press for the
// control with the focus (the widget under the mouse when none has it): away
// from the user is Up, towards the user Down, whatever the size of the turn.
// Grids and lists then move one row per notch, as the old program did.

#include <QObject>

class QCoreApplication;

namespace qel {

class WheelAsArrowKeys : public QObject {
    Q_OBJECT
public:
    // Installs a filter on the application, owned by it.
    static WheelAsArrowKeys *install(QCoreApplication *app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace qel

#pragma once
// Base of the program's modal forms, with the keyboard of the old forms:
// - Enter in a single-line edit (line, masked, currency, date, spin edits and
//   combo boxes) moves the focus to the next control and never presses the
//   default button; in an edit that completes as one types, the same press
//   first takes the completion;
// - Enter on a focused button presses it, whatever its default settings;
// - F1..F12 press the shown, enabled button whose caption names the key
//   ("F5 - Incluir Novo"), even while the focus is in a control that would
//   take the key itself;
// - Esc does what the form says: nothing (the default), close, or go back one
//   control;
// - canClose() may keep the form open however the closing was asked for.
// A form connects its slots that may throw through qel::guarded (given here).

#include "platform/widgets/QelApplication.h"

#include <QDialog>

#include <memory>
#include <utility>

namespace qel {

class QelForm : public QDialog {
    Q_OBJECT
public:
    enum class EscapeAction { Ignore, Close, FocusPrevious };

    explicit QelForm(QWidget *parent = nullptr);
    ~QelForm() override;

    void setEscapeAction(EscapeAction action) { m_escape = action; }
    EscapeAction escapeAction() const { return m_escape; }

    // Enter in `edit` is left to the edit itself (for edits that act on Enter).
    void keepEnter(QWidget *edit, bool keep = true);

    void done(int result) override;

    // Where Enter in an edit goes: the next control, past the page tabs.
    void focusNextControl();

    // The controls in which Enter moves the focus on (edits, combos, check boxes, options).
    static bool isSingleLineEdit(const QWidget *widget);

protected:
    // Asked before the form closes by any way (buttons, Esc, close box);
    // false keeps it open.
    virtual bool canClose() { return true; }
    // A function key that no button claims, seen before the focused control;
    // true when the form took it.
    virtual bool functionKeyPressed(int key) { Q_UNUSED(key); return false; }

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterPressed(QWidget *widget, QKeyEvent *key);

    EscapeAction m_escape = EscapeAction::Ignore;
};

// Creates the form, lets the opener prepare it, shows it modally, lets the
// opener read it back, and frees it; returns exec()'s result.
template <class Form, class Prepare, class Collect>
int runModal(QWidget *parent, Prepare &&prepare, Collect &&collect)
{
    auto form = std::make_unique<Form>(parent);
    std::forward<Prepare>(prepare)(*form);
    const int result = form->exec();
    std::forward<Collect>(collect)(*form, result);
    return result;
}

template <class Form, class Prepare>
int runModal(QWidget *parent, Prepare &&prepare)
{
    return runModal<Form>(parent, std::forward<Prepare>(prepare), [](Form &, int) {});
}

template <class Form>
int runModal(QWidget *parent)
{
    return runModal<Form>(parent, [](Form &) {}, [](Form &, int) {});
}

} // namespace qel

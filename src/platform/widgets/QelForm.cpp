#include "platform/widgets/QelForm.h"

#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Look.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

namespace qel {

namespace {
constexpr const char *kKeepEnter = "qelKeepEnter";

bool isEnter(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// The completer of an edit that completes as one types (an editable combo's
// own, or one set on a line edit).
QCompleter *completerOf(QWidget *widget)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->completer() : nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->completer();
    return nullptr;
}
} // namespace

QelForm::QelForm(QWidget *parent)
    : QDialog(parent)
{
    // Watching the whole application lets the form see function keys before
    // its controls do, as the old forms' key preview did.
    qApp->installEventFilter(this);
    applyProgramStyle();
}

QelForm::~QelForm()
{
    qApp->removeEventFilter(this);
}

void QelForm::keepEnter(QWidget *edit, bool keep)
{
    if (edit)
        edit->setProperty(kKeepEnter, keep);
}

bool QelForm::isSingleLineEdit(const QWidget *widget)
{
    // Check boxes and option buttons go on with Enter too; only push buttons
    // take it (and they are never reached through here).
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QRadioButton *>(widget);
}

void QelForm::focusNextControl()
{
    // The page tabs (and their scroll arrows) come between a form's header
    // and its pages: Enter goes on to the first control of the page shown,
    // where typing expects to be.
    auto onTabs = [](const QWidget *w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<const QTabBar *>(w))
                return true;
        return false;
    };
    QWidget *start = focusWidget();
    focusNextChild();
    for (int step = 0; step < 4 && onTabs(focusWidget()) && focusWidget() != start; ++step)
        focusNextChild();
}

void QelForm::done(int result)
{
    if (!canClose())
        return;
    QDialog::done(result);
}

void QelForm::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        QWidget *focus = focusWidget();
        if (focus && isSingleLineEdit(focus)) {
            if (!focus->property(kKeepEnter).toBool())
                focusNextControl();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        event->accept();
        switch (m_escape) {
        case EscapeAction::Close: reject(); break;
        case EscapeAction::FocusPrevious: focusPreviousChild(); break;
        case EscapeAction::Ignore: break;
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool QelForm::enterPressed(QWidget *widget, QKeyEvent *key)
{
    // A completion list open under an edit of this form has the keyboard: it
    // takes the entry chosen, then the focus goes on as from the edit.
    if (auto *list = qobject_cast<QAbstractItemView *>(widget); list && list->isWindow()) {
        QWidget *focus = focusWidget();
        QCompleter *completer = focus ? completerOf(focus) : nullptr;
        if (!completer || completer->popup() != list || focus->property(kKeepEnter).toBool())
            return false;
        static_cast<QObject *>(completer)->eventFilter(list, key);
        if (list->isVisible())
            return true;
        if (focusWidget() == focus)
            focusNextControl();
        return true;
    }
    if (widget->window() != this || widget != focusWidget() || !widget->isEnabled())
        return false;
    // Buttons made with autoDefault off ignore Enter in Qt; here every
    // focused button answers it, as Space does.
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        button->click();
        return true;
    }
    // An edit that completes inline takes the completion on Enter and keeps
    // the key: it is handed the key first, then the focus moves on.
    if (completerOf(widget) && !widget->property(kKeepEnter).toBool()) {
        key->setAccepted(true);
        static_cast<QObject *>(widget)->event(key);
        if (focusWidget() == widget)
            focusNextControl();
        return true;
    }
    return false;
}

bool QelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (isEnter(key))
        return enterPressed(static_cast<QWidget *>(watched), key);
    if (key->key() < Qt::Key_F1 || key->key() > Qt::Key_F12)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::AltModifier)
        return false;
    return pressFunctionKey(this, key->key()) || functionKeyPressed(key->key());
}

} // namespace qel

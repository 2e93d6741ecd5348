#include "platform/widgets/QelForm.h"

#include "platform/widgets/GlyphButton.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace qel {

namespace {
constexpr const char *kKeepEnter = "qelKeepEnter";
}

QelForm::QelForm(QWidget *parent)
    : QDialog(parent)
{
    // Watching the whole application lets the form see function keys before
    // its controls do, as the old forms' key preview did.
    qApp->installEventFilter(this);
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
                focusNextChild();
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

bool QelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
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

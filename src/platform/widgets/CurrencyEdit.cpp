#include "platform/widgets/CurrencyEdit.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/Messages.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace qel {

CurrencyEdit::CurrencyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only what an amount can be written with; a wrong order of these is
    // still caught by the parser.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.,+\\-() R$%]*")), this));
    connect(this, &QLineEdit::textEdited, this, &CurrencyEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::onTextSet);
    showValue(false);
}

int CurrencyEdit::decimalsOf(const QString &pattern)
{
    bool quoted = false;
    QChar quote;
    int decimals = -1;
    for (const QChar c : pattern) {
        if (quoted) {
            if (c == quote)
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quoted = true;
            quote = c;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('.') && decimals < 0) {
            decimals = 0;
        } else if (decimals >= 0 && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            ++decimals;
        } else if (decimals >= 0) {
            break;
        }
    }
    return qBound(0, decimals, 4);
}

void CurrencyEdit::setDisplayFormat(const QString &pattern)
{
    m_format = pattern;
    m_decimals = decimalsOf(pattern);
    m_committed = m_committed.roundedTo(m_decimals);
    setCurrent(m_value.roundedTo(m_decimals));
    if (m_valid)
        showValue(hasFocus() && !isReadOnly());
}

void CurrencyEdit::setValue(Money value)
{
    m_committed = value.roundedTo(m_decimals);
    markInvalid(false);
    setCurrent(m_committed);
    showValue(hasFocus() && !isReadOnly());
}

void CurrencyEdit::setCurrent(Money value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

void CurrencyEdit::onTextEdited(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        markInvalid(false);
        setCurrent(Money());
        return;
    }
    if (fmt::isTooLargeMoney(text)) {
        refuseTooLarge();
        return;
    }
    m_typed = text;
    const std::optional<Money> typed = fmt::parseMoney(text);
    markInvalid(!typed);
    setCurrent(typed ? typed->roundedTo(m_decimals) : m_committed);
}

// More than the program keeps is refused as it is typed, never cut down: the
// text and the amount stay what they were before that keystroke.
void CurrencyEdit::refuseTooLarge()
{
    {
        const QScopedValueRollback<bool> showing(m_showing, true);
        QLineEdit::setText(m_typed);
    }
    setModified(true); // still the user's entry, as the text he had typed
    msg::warning(QString::fromUtf8(kMsgTooLarge), this);
}

// Text put in from outside (setText, a form's "clear every edit") is the
// value, as if typed: the amount never stays behind its text. The text is
// left as given until the edit next shows its value.
void CurrencyEdit::onTextSet(const QString &text)
{
    if (m_showing)
        return;
    const bool empty = text.trimmed().isEmpty();
    if (isModified()) {
        // Typing is read by onTextEdited. But clear() keeps the flag of the
        // typing before it: an empty text is zero however it came.
        if (empty) {
            m_typed = text;
            markInvalid(false);
            setCurrent(Money());
        }
        return;
    }
    m_typed = text;
    const std::optional<Money> typed = empty ? std::optional<Money>(Money()) : fmt::parseMoney(text);
    markInvalid(!typed);
    if (typed) {
        m_committed = typed->roundedTo(m_decimals);
        setCurrent(m_committed);
    }
}

void CurrencyEdit::showValue(bool editing)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (editing) {
        QString bare = QStringLiteral("0");
        if (m_decimals > 0)
            bare += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
        QLineEdit::setText(fmt::formatMoney(m_value, bare));
    } else {
        QLineEdit::setText(fmt::formatMoney(m_value, m_format));
    }
    m_typed = QLineEdit::text();
}

void CurrencyEdit::fitLargestAmount()
{
    // The frame, and the 2 pixels QLineEdit keeps each side inside it.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QMargins margins = textMargins();
    const int text = fontMetrics().horizontalAdvance(fmt::formatMoney(Money::max(), m_format));
    setMinimumWidth(qMax(minimumWidth(), text + 2 * frame + margins.left() + margins.right() + 4 + 2));
}

void CurrencyEdit::markInvalid(bool invalid)
{
    if (m_valid == !invalid)
        return;
    m_valid = !invalid;
    setStyleSheet(invalid ? QStringLiteral("QLineEdit { color: #c00000; }") : QString());
}

void CurrencyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_valid && !isReadOnly()) {
        showValue(true);
        // After the mouse press that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
}

void CurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_valid) {
        m_committed = m_value;
        showValue(false);
    }
}

void CurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    // The keypad's decimal key types the decimal comma: a '.' would be read as
    // a thousands point and 1.5 would become 15.
    if ((event->modifiers() & Qt::KeypadModifier)
        && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace qel

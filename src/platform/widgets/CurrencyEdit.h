#pragma once
// Amount edit: shows its value in a display format ("#,0.00", "R$ #,0.00",
// ",0.000") while it does not have the focus, and the bare number while the user
// types. Text that is not a number never becomes zero: the edit keeps the text,
// marks it and reports !hasValidText(). A keystroke that makes the number
// larger than Money::max() is refused with a message.

#include "platform/format/Money.h"

#include <QLineEdit>

namespace qel {

// Shown when a typed amount is beyond Money::max(); forms that compute a
// total beyond it say the same.
inline constexpr char kMsgTooLarge[] = "Valor muito grande! Informe corretamente.";

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);

    void setDisplayFormat(const QString &pattern);
    QString displayFormat() const { return m_format; }
    // Decimal places of the display format; typed values are rounded to them.
    int decimals() const { return m_decimals; }

    // The amount of the text as typed so far; while the text is not a number,
    // the amount the edit had before this entry began (see hasValidText()).
    Money value() const { return m_value; }
    void setValue(Money value);
    // A column's floating-point amount, to the nearest ten-thousandth first.
    void setValue(double amount) { setValue(Money::fromDouble(amount)); }
    bool hasValidText() const { return m_valid; }

    static int decimalsOf(const QString &pattern);

    // At least as wide as the largest amount (Money::max()) in the display
    // format and the current font: a total box never shows a figure cut.
    void fitLargestAmount();

signals:
    void valueChanged(qel::Money value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void onTextSet(const QString &text);
    void showValue(bool editing);
    void markInvalid(bool invalid);
    void refuseTooLarge();

    QString m_format = QStringLiteral("#,0.00");
    int m_decimals = 2;
    void setCurrent(Money value);

    Money m_value;
    Money m_committed; // the amount before the current entry
    bool m_valid = true;
    bool m_showing = false;
    QString m_typed; // the text before the keystroke being handled
};

} // namespace qel

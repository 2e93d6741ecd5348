#include "platform/widgets/UpperCaseEdit.h"

namespace qel {

UpperCaseEdit::UpperCaseEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &UpperCaseEdit::toUpper);
}

void UpperCaseEdit::toUpper(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    // Same length for every letter the shop types, so the cursor stays put.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(qMin(cursor, int(upper.size())));
}

} // namespace qel

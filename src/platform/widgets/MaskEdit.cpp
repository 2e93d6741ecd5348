#include "platform/widgets/MaskEdit.h"

namespace qel {

MaskEdit::MaskEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

MaskEdit::MaskEdit(const QString &editMask, QWidget *parent)
    : QLineEdit(parent)
{
    setEditMask(editMask);
}

void MaskEdit::setEditMask(const QString &editMask)
{
    m_mask = EditMask::parse(editMask);
    setInputMask(m_mask.qtInputMask());
}

QString MaskEdit::text() const
{
    if (m_mask.isEmpty())
        return QLineEdit::text();
    return m_mask.textFromEditText(displayText());
}

void MaskEdit::setText(const QString &text)
{
    if (m_mask.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    QLineEdit::setText(m_mask.editTextFromText(text));
}

bool MaskEdit::isBlank() const
{
    return m_mask.isEmpty() ? QLineEdit::text().trimmed().isEmpty() : m_mask.isBlank(displayText());
}

bool MaskEdit::isComplete() const
{
    return m_mask.isEmpty() || m_mask.isComplete(displayText());
}

} // namespace qel

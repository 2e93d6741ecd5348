#pragma once
// Line edit with an old-style edit mask (see EditMask). text() reads as the old
// forms expect: a blank date "!99/99/9999;1; " reads "  /  /    ", which is
// "/  /" once trimmed.

#include "platform/widgets/EditMask.h"

#include <QLineEdit>

namespace qel {

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr);
    explicit MaskEdit(const QString &editMask, QWidget *parent = nullptr);

    // Dates "!99/99/9999;1; ", times "!90:00;1;_", telephones "(99)9999-9999",
    // CEP "99999-999", CPF "999.999.999-99", CNPJ "99.999.999/9999-99".
    void setEditMask(const QString &editMask);
    QString editMask() const { return m_mask.source(); }
    const EditMask &mask() const { return m_mask; }

    // Deliberately hide QLineEdit's text()/setText(): these follow the mask.
    QString text() const;
    void setText(const QString &text);
    // What the user sees, empty places in the blank char.
    QString editText() const { return displayText(); }

    bool isBlank() const;      // nothing typed in any place
    bool isComplete() const;   // every required place typed

private:
    EditMask m_mask;
};

} // namespace qel

#pragma once
// Line edit whose text is always upper case, typed or set ("ç" -> "Ç").

#include <QLineEdit>

namespace qel {

class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);

private:
    void toUpper(const QString &text);
};

} // namespace qel

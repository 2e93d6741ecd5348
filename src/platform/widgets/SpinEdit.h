#pragma once
// Numeric spin edit with Brazilian separators; whole numbers unless the form
// asks for decimals.

#include <QDoubleSpinBox>

namespace qel {

class SpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);
};

} // namespace qel

#include "platform/widgets/SpinEdit.h"

#include "platform/widgets/Look.h"

namespace qel {

SpinEdit::SpinEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    QLocale locale = brazilianLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(locale);
    setDecimals(0);
    setRange(0, 999999999);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace qel

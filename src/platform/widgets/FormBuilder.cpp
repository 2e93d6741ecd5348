#include "platform/widgets/FormBuilder.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel {

namespace {

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

FormBuilder::FormBuilder(QWidget *container)
    : m_container(container)
    , m_grid(new QGridLayout(container))
{
}

QLineEdit *FormBuilder::lineEdit(const QString &name, int maxLength) const
{
    auto *edit = named(new QLineEdit(m_container), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

UpperCaseEdit *FormBuilder::upperCase(const QString &name, int maxLength) const
{
    auto *edit = named(new UpperCaseEdit(m_container), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

MaskEdit *FormBuilder::maskEdit(const QString &name, const QString &mask) const
{
    return named(new MaskEdit(mask, m_container), name);
}

CurrencyEdit *FormBuilder::currency(const QString &name, const QString &format) const
{
    auto *edit = named(new CurrencyEdit(m_container), name);
    edit->setDisplayFormat(format);
    return edit;
}

DateEdit *FormBuilder::date(const QString &name) const
{
    return named(new DateEdit(m_container), name);
}

QCheckBox *FormBuilder::checkBox(const QString &name, const QString &text) const
{
    return named(new QCheckBox(text, m_container), name);
}

QComboBox *FormBuilder::comboBox(const QString &name, const QStringList &items, bool editable, int maxLength) const
{
    auto *combo = named(new QComboBox(m_container), name);
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0)
            combo->lineEdit()->setMaxLength(maxLength);
    }
    combo->addItems(items);
    return combo;
}

QPlainTextEdit *FormBuilder::memo(const QString &name) const
{
    auto *memo = named(new QPlainTextEdit(m_container), name);
    memo->setTabChangesFocus(true);
    return memo;
}

QButtonGroup *FormBuilder::radioGroup(QGroupBox *box, const QString &name, const QStringList &options)
{
    auto *group = named(new QButtonGroup(box), name);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < options.size(); ++i) {
        auto *option = named(new QRadioButton(options.at(i), box), name + QString::number(i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addStretch();
    return group;
}

QLabel *FormBuilder::add(const QString &label, QWidget *control, int span)
{
    auto *caption = new QLabel(label, m_container);
    caption->setBuddy(control);
    m_grid->addWidget(caption, m_row, m_column, 1, span);
    m_grid->addWidget(control, m_row + 1, m_column, 1, span);
    m_column += span;
    return caption;
}

void FormBuilder::addControl(QWidget *control, int span)
{
    m_grid->addWidget(control, m_row + 1, m_column, 1, span);
    m_column += span;
}

void FormBuilder::addTall(QWidget *control, int span)
{
    m_grid->addWidget(control, m_row, m_column, 2, span);
    m_column += span;
}

void FormBuilder::newRow()
{
    m_row += 2;
    m_column = 0;
}

FormBuilder FormBuilder::group(const QString &title, int span, const QString &name)
{
    auto *box = new QGroupBox(title, m_container);
    if (!name.isEmpty())
        box->setObjectName(name);
    addTall(box, span);
    return FormBuilder(box);
}

ButtonBar::ButtonBar(QWidget *owner)
    : m_owner(owner)
{
    addStretch(1);
}

GlyphButton *ButtonBar::add(const QString &name, const QString &caption, const QString &icon)
{
    auto *button = named(new GlyphButton(caption, icon, m_owner), name);
    addWidget(button);
    return button;
}

} // namespace qel

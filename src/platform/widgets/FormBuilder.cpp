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

QLineEdit *FormBuilder::lineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

UpperCaseEdit *FormBuilder::upperCase(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = named(new UpperCaseEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

MaskEdit *FormBuilder::maskEdit(QWidget *parent, const QString &name, const QString &mask)
{
    return named(new MaskEdit(mask, parent), name);
}

CurrencyEdit *FormBuilder::currency(QWidget *parent, const QString &name, const QString &format)
{
    auto *edit = named(new CurrencyEdit(parent), name);
    edit->setDisplayFormat(format);
    return edit;
}

DateEdit *FormBuilder::date(QWidget *parent, const QString &name)
{
    return named(new DateEdit(parent), name);
}

QCheckBox *FormBuilder::checkBox(QWidget *parent, const QString &name, const QString &text)
{
    return named(new QCheckBox(text, parent), name);
}

QComboBox *FormBuilder::comboBox(QWidget *parent, const QString &name, const QStringList &items, bool editable,
                                  int maxLength)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0)
            combo->lineEdit()->setMaxLength(maxLength);
    }
    combo->addItems(items);
    return combo;
}

QPlainTextEdit *FormBuilder::memo(QWidget *parent, const QString &name)
{
    auto *memo = named(new QPlainTextEdit(parent), name);
    memo->setTabChangesFocus(true);
    return memo;
}

QButtonGroup *FormBuilder::radioGroup(QGroupBox *box, const QString &name, const QStringList &options,
                                      Qt::Orientation orientation)
{
    auto *group = named(new QButtonGroup(box), name);
    QBoxLayout *layout = orientation == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(box))
                                                     : new QHBoxLayout(box);
    for (int i = 0; i < options.size(); ++i) {
        auto *option = named(new QRadioButton(options.at(i), box), name + QString::number(i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    if (orientation == Qt::Vertical)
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

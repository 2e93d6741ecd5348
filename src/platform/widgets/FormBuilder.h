#pragma once
// Building a form's controls: each control made with its object name (and
// max length, mask or format) in one call, placed on a grid with its label
// above it, left to right and row by row, and the row of buttons at the foot.
//
//   qel::FormBuilder campos(quadro);
//   edtNome = campos.upperCase("edtNome", 60);
//   campos.add(QStringLiteral("&Nome"), edtNome, 2);      // spans two columns
//   campos.newRow();
//   qel::FormBuilder horario = campos.group(QStringLiteral("Horário"), 2);
//   ...
//   auto *botoes = new qel::ButtonBar(this);
//   btnSalvar = botoes->add("btnSalvar", QStringLiteral("&Salvar"), "document-save");

#include <QHBoxLayout>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace qel {

class CurrencyEdit;
class DateEdit;
class GlyphButton;
class MaskEdit;
class UpperCaseEdit;

class FormBuilder {
public:
    // Gives `container` a grid layout of its own.
    explicit FormBuilder(QWidget *container);

    QWidget *container() const { return m_container; }
    QGridLayout *grid() const { return m_grid; }

    // ---- controls, children of the container; maxLength 0: no limit
    QLineEdit *lineEdit(const QString &name, int maxLength = 0) const { return lineEdit(m_container, name, maxLength); }
    UpperCaseEdit *upperCase(const QString &name, int maxLength = 0) const
    {
        return upperCase(m_container, name, maxLength);
    }
    MaskEdit *maskEdit(const QString &name, const QString &mask) const { return maskEdit(m_container, name, mask); }
    CurrencyEdit *currency(const QString &name, const QString &format) const
    {
        return currency(m_container, name, format);
    }
    DateEdit *date(const QString &name) const { return date(m_container, name); }
    QCheckBox *checkBox(const QString &name, const QString &text) const { return checkBox(m_container, name, text); }
    // An editable combo keeps a typed text that is not in the list.
    QComboBox *comboBox(const QString &name, const QStringList &items, bool editable, int maxLength = 0) const
    {
        return comboBox(m_container, name, items, editable, maxLength);
    }
    // Tab leaves the memo instead of typing a tab.
    QPlainTextEdit *memo(const QString &name) const { return memo(m_container, name); }

    // The same controls for a parent laid out some other way.
    static QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0);
    static UpperCaseEdit *upperCase(QWidget *parent, const QString &name, int maxLength = 0);
    static MaskEdit *maskEdit(QWidget *parent, const QString &name, const QString &mask);
    static CurrencyEdit *currency(QWidget *parent, const QString &name, const QString &format);
    static DateEdit *date(QWidget *parent, const QString &name);
    static QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text);
    static QComboBox *comboBox(QWidget *parent, const QString &name, const QStringList &items, bool editable,
                               int maxLength = 0);
    static QPlainTextEdit *memo(QWidget *parent, const QString &name);
    // Options named name + index, one under the other in the group box
    // (Qt::Horizontal: one beside the other).
    static QButtonGroup *radioGroup(QGroupBox *box, const QString &name, const QStringList &options,
                                    Qt::Orientation orientation = Qt::Vertical);

    // ---- placing
    // The label above the control; a mnemonic in the label focuses the control.
    QLabel *add(const QString &label, QWidget *control, int span = 1);
    // A control without a label of its own, in the control row.
    void addControl(QWidget *control, int span = 1);
    // A control over both the label and the control rows (a group box, a check box list).
    void addTall(QWidget *control, int span = 1);
    // Leaves `columns` empty in the current row.
    void skip(int columns = 1) { m_column += columns; }
    void newRow();
    // A group box placed like a control over both rows; its builder places
    // the controls inside it.
    FormBuilder group(const QString &title, int span = 1, const QString &name = {});

private:
    QWidget *m_container;
    QGridLayout *m_grid;
    int m_row = 0;
    int m_column = 0;
};

// The row of buttons at the foot of a form, on the right.
class ButtonBar : public QHBoxLayout {
public:
    // `owner` is the buttons' parent widget.
    explicit ButtonBar(QWidget *owner);

    // A large button with a theme glyph ("document-save", "window-close").
    GlyphButton *add(const QString &name, const QString &caption, const QString &icon = {});

private:
    QWidget *m_owner;
};

} // namespace qel

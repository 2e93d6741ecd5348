#pragma once
// Edit masks as the old forms wrote them ("!99/99/9999;1; "): the mask body,
// whether the literals belong to the text, and the character shown in an empty
// place. Translated to a QLineEdit input mask; the text read back follows the
// old rules (empty places read as spaces, literals kept or dropped).

#include <QChar>
#include <QList>
#include <QString>

namespace qel {

class EditMask {
public:
    EditMask() = default; // no mask: the edit takes any text

    // Mask chars: 0 digit, 9 optional digit, # optional digit or sign, L/l
    // letter, A/a letter or digit, C/c any char (upper case = required);
    // > upper case, < lower case, <> no case change, \ next char literal,
    // _ a blank literal, ! leading blanks; the rest are literals.
    // Fields: ";0" drops the literals from the text, ";c" sets the blank char
    // (default "_").
    static EditMask parse(const QString &mask);

    bool isEmpty() const { return m_places.isEmpty(); }
    const QString &source() const { return m_source; }
    bool keepsLiterals() const { return m_keepLiterals; }
    QChar blank() const { return m_blank; }
    int length() const { return int(m_places.size()); }
    bool isLiteral(int position) const { return m_places.at(position).literal; }

    QString qtInputMask() const;

    // The text of an edit showing `editText` (one char per place, empty places
    // in the blank char): empty places read as spaces; without literals the
    // trailing (with "!", leading) empty places are left out.
    QString textFromEditText(const QString &editText) const;
    // The edit text that shows `text`, which may hold the literals or not.
    QString editTextFromText(const QString &text) const;
    // Every place the user fills is still empty.
    bool isBlank(const QString &editText) const;
    // Every required place is filled.
    bool isComplete(const QString &editText) const;

private:
    struct Place {
        bool literal = false;
        QChar ch;       // the literal, or the input mask char of the place
        bool required = false;
    };

    QString m_source;
    QString m_qtBody;
    QList<Place> m_places;
    bool m_keepLiterals = true;
    bool m_leadingBlanks = false;
    QChar m_blank = QLatin1Char('_');
};

} // namespace qel

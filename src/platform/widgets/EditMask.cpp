#include "platform/widgets/EditMask.h"

namespace qel {

namespace {

// Chars that mean something in a Qt input mask and must be escaped when the
// old mask uses them as literals.
bool isQtMaskMeta(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;").contains(c);
}

struct Translation {
    QChar qt;
    bool required;
};

// Old mask char -> Qt input mask char; a null qt char means "not a mask char".
Translation translate(QChar c)
{
    switch (c.unicode()) {
    case '0': return {QLatin1Char('9'), true};
    case '9': return {QLatin1Char('0'), false};
    case '#': return {QLatin1Char('#'), false};
    case 'L': return {QLatin1Char('A'), true};
    case 'l': return {QLatin1Char('a'), false};
    case 'A': return {QLatin1Char('N'), true};
    case 'a': return {QLatin1Char('n'), false};
    case 'C': return {QLatin1Char('X'), true};
    case 'c': return {QLatin1Char('x'), false};
    default: return {QChar(), false};
    }
}

} // namespace

EditMask EditMask::parse(const QString &mask)
{
    EditMask m;
    m.m_source = mask;

    // The body ends at the first ';' that is not escaped.
    qsizetype bodyEnd = mask.size();
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (mask.at(i) == QLatin1Char(';')) {
            bodyEnd = i;
            break;
        }
    }
    if (bodyEnd < mask.size()) {
        const QString rest = mask.mid(bodyEnd + 1);
        const qsizetype sep = rest.indexOf(QLatin1Char(';'));
        const QString save = sep < 0 ? rest : rest.left(sep);
        m.m_keepLiterals = !save.startsWith(QLatin1Char('0'));
        if (sep >= 0 && sep + 1 < rest.size())
            m.m_blank = rest.at(sep + 1);
    }

    const QString body = mask.left(bodyEnd);
    auto addLiteral = [&m](QChar c) {
        m.m_places.append({true, c, false});
        if (isQtMaskMeta(c))
            m.m_qtBody += QLatin1Char('\\');
        m.m_qtBody += c;
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('!')) {
            m.m_leadingBlanks = true;
        } else if (c == QLatin1Char('<')) {
            if (i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
                m.m_qtBody += QLatin1Char('!');
                ++i;
            } else {
                m.m_qtBody += QLatin1Char('<');
            }
        } else if (c == QLatin1Char('>')) {
            m.m_qtBody += QLatin1Char('>');
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < body.size())
                addLiteral(body.at(++i));
        } else if (c == QLatin1Char('_')) {
            addLiteral(QLatin1Char(' '));
        } else if (const Translation t = translate(c); !t.qt.isNull()) {
            m.m_places.append({false, t.qt, t.required});
            m.m_qtBody += t.qt;
        } else {
            addLiteral(c);
        }
    }
    return m;
}

QString EditMask::qtInputMask() const
{
    if (isEmpty())
        return {};
    return m_qtBody + QLatin1Char(';') + m_blank;
}

QString EditMask::textFromEditText(const QString &editText) const
{
    if (isEmpty())
        return editText;
    auto valueAt = [&](int i) -> QChar {
        const QChar c = i < editText.size() ? editText.at(i) : m_blank;
        return c == m_blank ? QLatin1Char(' ') : c;
    };
    auto emptyAt = [&](int i) { return i >= editText.size() || editText.at(i) == m_blank; };

    QString text;
    if (m_keepLiterals) {
        for (int i = 0; i < length(); ++i)
            text += m_places.at(i).literal ? m_places.at(i).ch : valueAt(i);
        return text;
    }
    QList<int> inputs;
    for (int i = 0; i < length(); ++i)
        if (!m_places.at(i).literal)
            inputs.append(i);
    qsizetype first = 0;
    qsizetype last = inputs.size();
    if (m_leadingBlanks) {
        while (first < last && emptyAt(inputs.at(first)))
            ++first;
    } else {
        while (last > first && emptyAt(inputs.at(last - 1)))
            --last;
    }
    for (qsizetype k = first; k < last; ++k)
        text += valueAt(inputs.at(k));
    return text;
}

QString EditMask::editTextFromText(const QString &text) const
{
    if (isEmpty())
        return text;
    QString source = text;
    int inputCount = 0;
    for (const Place &p : m_places)
        inputCount += p.literal ? 0 : 1;
    // Without literals a short text of a "!" mask fills the places from the right.
    if (!m_keepLiterals && m_leadingBlanks && source.size() < inputCount)
        source = QString(inputCount - source.size(), QLatin1Char(' ')) + source;

    QString edit;
    qsizetype j = 0;
    for (const Place &p : m_places) {
        if (p.literal) {
            if (j < source.size() && source.at(j) == p.ch)
                ++j;
            edit += p.ch;
        } else if (j < source.size()) {
            const QChar c = source.at(j++);
            edit += c == QLatin1Char(' ') ? m_blank : c;
        } else {
            edit += m_blank;
        }
    }
    return edit;
}

bool EditMask::isBlank(const QString &editText) const
{
    for (int i = 0; i < length(); ++i) {
        if (m_places.at(i).literal || i >= editText.size())
            continue;
        const QChar c = editText.at(i);
        if (c != m_blank && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool EditMask::isComplete(const QString &editText) const
{
    for (int i = 0; i < length(); ++i) {
        const Place &p = m_places.at(i);
        if (p.literal || !p.required)
            continue;
        if (i >= editText.size() || editText.at(i) == m_blank || editText.at(i) == QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace qel

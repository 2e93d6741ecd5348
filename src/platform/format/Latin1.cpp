#include "platform/format/Latin1.h"

#include <algorithm>

namespace qel::latin1 {

QString nearest(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0xFF) {
            out += QChar(c);
            continue;
        }
        switch (c) {
        case u'\u2018': case u'\u2019': case u'\u201A': case u'\u201B': case u'\u2032':
            out += u'\'';
            break;
        case u'\u201C': case u'\u201D': case u'\u201E': case u'\u201F': case u'\u2033':
            out += u'"';
            break;
        case u'\u2010': case u'\u2011': case u'\u2012': case u'\u2013': case u'\u2014':
        case u'\u2015': case u'\u2212':
            out += u'-';
            break;
        case u'\u2026':
            out += QLatin1String("...");
            break;
        case u'\u20AC':
            out += QLatin1String("EUR");
            break;
        case u'\u2039':
            out += u'<';
            break;
        case u'\u203A':
            out += u'>';
            break;
        case u'\u2022':
            out += u'*';
            break;
        case u'\u2122':
            out += QLatin1String("TM");
            break;
        case u'\u2002': case u'\u2003': case u'\u2009': case u'\u202F':
            out += u' ';
            break;
        default:
            // A surrogate pair is one character: one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out += u'?';
            break;
        }
    }
    return out;
}

bool storedAsTyped(const QString &text)
{
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    return std::all_of(chars, chars + text.size(), [](char16_t c) { return c <= 0xFF; });
}

QByteArray encode(const QString &text)
{
    // Nearly every text is Latin-1 already: convert it without the copy.
    if (storedAsTyped(text))
        return text.toLatin1();
    return nearest(text).toLatin1();
}

QString decode(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace qel::latin1

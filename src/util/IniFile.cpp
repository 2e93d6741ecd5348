/*
 * Holds an ini file as a list of raw byte lines, each with its own ending, and parses a line only
 * when a lookup needs it. The constructor fills the list, findSection and findKey turn names into
 * line indexes, and setValue edits or inserts single lines. Nothing reaches the disk until save
 * joins the lines again, so untouched lines come out with the bytes they had. The free functions
 * at the end handle files without sections and share only the text conversion and error helpers.
 */
#include "util/IniFile.h"

#include "platform/files/WholeFile.h"
#include "platform/format/Latin1.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString decoded(const QByteArray &bytes)
{
    return qel::latin1::decode(bytes);
}

QByteArray encoded(const QString &text)
{
    // A line break inside a value would split it into two lines.
    QString flat = text;
    // "\r\n" goes first so that it becomes one space; the single-character replacements would make
    // two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return qel::latin1::encode(flat);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; anything else gives a null string.
QString sectionName(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return QString();
    // The first "]" closes the name and whatever follows it on the line is ignored.
    const int close = trimmed.indexOf(']');
    if (close < 0)
        return QString();
    QString name = decoded(trimmed.mid(1, close - 1)).trimmed();
    // "[]" is a header with an empty name. Callers test isNull to tell headers from other lines,
    // so the name must not be null here.
    if (name.isNull())
        name = QLatin1String("");
    return name;
}

bool isComment(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// Key and value of a "key=value" line; false for comments and other lines.
bool splitEntry(const QByteArray &line, QString *key, QString *value)
{
    // The header test keeps a line such as "[a=b]" from being read as an entry.
    if (isComment(line) || !sectionName(line).isNull())
        return false;
    // The first "=" separates, so a value may itself contain "=".
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    if (key)
        *key = decoded(line.left(eq)).trimmed();
    if (value) {
        QString v = decoded(line.mid(eq + 1)).trimmed();
        // The length test keeps a lone quote from counting as both ends. One matching pair is
        // removed after trimming, so spaces inside the quotes survive.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

// Returns false in every case, so a caller can report and leave in one statement; a null error
// pointer drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    // When opening fails the object stays usable: no lines, exists() false, and setValue can still
    // build a document.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        Line line{bytes.mid(start, end - start), QByteArray()};
        // A last line without a line break keeps an empty ending, so joining text and endings
        // gives back the same bytes.
        if (end < bytes.size()) {
            const qsizetype endingSize = (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
            line.ending = bytes.mid(end, endingSize);
            end += endingSize;
        }
        m_lines.append(line);
        start = end;
    }
}

// Index of the first header with this name, or -1; a later section of the same name is not
// reached.
int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i].text);
        if (!name.isNull() && sameName(name, section.trimmed()))
            return i;
    }
    return -1;
}

// One past the section's last line: the index of the next header, or the number of lines.
int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < m_lines.size() && sectionName(m_lines[i].text).isNull())
        ++i;
    return i;
}

// Needs a valid header index, so callers rule out -1 first. Commented-out entries do not match,
// because splitEntry rejects them.
int IniFile::findKey(int sectionLine, const QString &key) const
{
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        QString name;
        if (splitEntry(m_lines[i].text, &name, nullptr) && sameName(name, key.trimmed()))
            return i;
    }
    return -1;
}

// A key with nothing after "=" also reads empty; contains() tells it from a missing one.
QString IniFile::value(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return QString();
    const int k = findKey(s, key);
    if (k < 0)
        return QString();
    QString v;
    splitEntry(m_lines[k].text, nullptr, &v);
    return v;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        const QString name = sectionName(line.text);
        if (!name.isNull())
            names << name;
    }
    return names;
}

// Names keep the file's spelling and order, and a repeated key is listed each time.
QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const int s = findSection(section);
    if (s < 0)
        return names;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        QString name;
        if (splitEntry(m_lines[i].text, &name, nullptr))
            names << name;
    }
    return names;
}

// The first ending found decides for added lines, even in a file that mixes several.
QByteArray IniFile::newLineEnding() const
{
    for (const Line &line : m_lines)
        if (!line.ending.isEmpty())
            return line.ending;
    return QByteArrayLiteral("\r\n"); // the files come from and go to Windows machines too
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray eol = newLineEnding();
    const int s = findSection(section);
    if (s < 0) {
        // Without an ending on the old last line, the new header would be glued to it.
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = eol;
        m_lines.append(Line{'[' + encoded(section.trimmed()) + ']', eol});
        m_lines.append(Line{encoded(key.trimmed()) + '=' + encoded(value), eol});
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // Keep the key as it was spelled in the file; only the value changes.
        Line &line = m_lines[k];
        // Everything up to and including "=" stays; spacing and quotes after it go with the old
        // value. "Porta = 80" set to 90 becomes "Porta =90".
        line.text = line.text.left(line.text.indexOf('=') + 1) + encoded(value);
        return;
    }
    // After the last non-blank line of the section, so blank lines before the
    // next section stay where they were.
    int insertAt = sectionEnd(s);
    // With a header at 0, an entry at 1, a blank at 2 and the next header at 3, insertAt goes from
    // 3 to 2. The bound on s stops at the header when the section has only blank lines.
    while (insertAt - 1 > s && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    if (m_lines[insertAt - 1].ending.isEmpty())
        m_lines[insertAt - 1].ending = eol;
    m_lines.insert(insertAt, Line{encoded(key.trimmed()) + '=' + encoded(value), eol});
}

bool IniFile::save(QString *error) const
{
    QByteArray text;
    for (const Line &line : m_lines)
        text += line.text + line.ending;
    // A new file may come to hold the password key: owner-only, like DATA.INI.
    return qel::files::writeWhole(m_path, text, error);
}

QString IniFile::read(const QString &path, const QString &section, const QString &key)
{
    return IniFile(path).value(section, key);
}

// Loads the file afresh, so the change is applied to what is on disk at the time of the call.
bool IniFile::write(const QString &path, const QString &section, const QString &key,
                    const QString &value, QString *error)
{
    IniFile ini(path);
    ini.setValue(section, key, value);
    return ini.save(error);
}

// Unlike IniFile, comment marks and quotes have no meaning here: ";a=1" gives the name ";a". The
// output list is replaced only on success.
bool readPlainIni(const QString &path, IniLines *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    IniLines read;
    const QList<QByteArray> rows = file.readAll().replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (const QByteArray &row : rows) {
        if (row.trimmed().isEmpty())
            continue;
        const int eq = row.indexOf('=');
        if (eq < 0)
            read.append({decoded(row).trimmed(), QString()});
        else
            read.append({decoded(row.left(eq)).trimmed(), decoded(row.mid(eq + 1)).trimmed()});
    }
    if (lines)
        *lines = read;
    return true;
}

bool writePlainIni(const QString &path, const IniLines &lines, QString *error)
{
    QByteArray text;
    for (const auto &[name, value] : lines)
        text += encoded(name) + '=' + encoded(value) + "\r\n";
    // Permissions are set only after a successful write, so a failure in that later step returns
    // false with the new contents already in place.
    if (!qel::files::writeWhole(path, text, error))
        return false;
    // Also a file that existed with wider permissions: it holds a password.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(error, QStringLiteral("não foi possível proteger o arquivo"));
    return true;
}

QString caminhoLocal(const QString &path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

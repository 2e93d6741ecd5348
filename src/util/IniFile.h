#pragma once
// The shop's settings files (Config.ini, GridPesquisa.ini, GridPesquisaRapida.ini,
// DataExterna.ini) are Windows ini files, often edited by hand on the shop's
// machines: section and key names match without regard to case, values are
// text, a missing key reads empty, the bytes are Latin-1 and a write changes
// only the line it must, so comments, CRLF endings and every other section
// stay byte for byte as they were.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile {
public:
    // Reads the file now; a missing or unreadable file is an empty document.
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const { return m_exists; }

    // The value of the first matching key of the first matching section,
    // trimmed, without enclosing quotes; empty when missing.
    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Changes the document in memory: the key's line is rewritten in place, a
    // new key goes after the last entry of its section, a new section at the end.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the document back (creating the file when missing, owner-only);
    // the file is replaced only when the whole text was written and read back,
    // so a full disk keeps the old file. `error` gets the reason.
    bool save(QString *error = nullptr) const;

    // One read or one write per call, nothing kept in between.
    static QString read(const QString &path, const QString &section, const QString &key);
    static bool write(const QString &path, const QString &section, const QString &key,
                      const QString &value, QString *error = nullptr);

private:
    struct Line {
        QByteArray text; // without its line ending
        QByteArray ending; // "\r\n", "\n", "\r" or "" for a last line without one
    };
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    int sectionEnd(int sectionLine) const;
    QByteArray newLineEnding() const;

    QString m_path;
    bool m_exists = false;
    QList<Line> m_lines;
};

// Files of plain "name=value" lines without sections (DATA.INI), in file order.
using IniLines = QList<QPair<QString, QString>>;

// Returns false when the file does not exist or cannot be read. Blank lines
// are skipped; a line without "=" is a name with an empty value.
bool readPlainIni(const QString &path, IniLines *lines);
// CRLF lines in Latin-1, readable and writable by the owner only (the file may
// hold a password). The old file stays as it was when writing fails.
bool writePlainIni(const QString &path, const IniLines &lines, QString *error = nullptr);

// A folder or file path read from a setting: Windows "\" separators become "/".
QString caminhoLocal(const QString &path);

#include "data/ConnectionSettings.h"

#include "platform/format/Latin1.h"
#include "util/IniFile.h"

#include <QDir>

namespace data {

IniLines standardDataIni(const QString &databaseFolder, const QString &password)
{
    // The original joined folder and file with "\"; here the separator is "/".
    return {
        {QStringLiteral("BlobSize"), QStringLiteral("-1")},
        {QStringLiteral("CommitRetain"), QStringLiteral("False")},
        {QStringLiteral("Database"), databaseFolder + QLatin1Char('/') + QLatin1String(kDatabaseFileName)},
        {QStringLiteral("DriverName"), QStringLiteral("Interbase")},
        {QStringLiteral("ErrorResourceFile"), QString()},
        {QStringLiteral("LocaleCode"), QStringLiteral("0000")},
        {QStringLiteral("Password"), password},
        {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
        {QStringLiteral("ServerCharSet"), QStringLiteral("ISO8859_1")},
        {QStringLiteral("SQLDialect"), QStringLiteral("3")},
        {QStringLiteral("Interbase TransIsolation"), QStringLiteral("ReadCommited")},
        {QStringLiteral("User_Name"), QStringLiteral("SYSDBA")},
        {QStringLiteral("WaitOnLocks"), QStringLiteral("True")},
    };
}

bool dataIniCanHold(const QString &databaseFolder)
{
    const QString line = standardDataIni(databaseFolder, QString()).at(2).second;
    return qel::latin1::nearest(line) == line && !line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r'))
           && normalisedPath(line) == line && line.trimmed() == line;
}

namespace {

bool isTimeoutKey(const QString &name)
{
    return name.compare(QLatin1String("ConnectTimeout"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("LockTimeout"), Qt::CaseInsensitive) == 0;
}

int seconds(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

} // namespace

IniLines standardDataIni(const QString &databaseFolder, const QString &password, const IniLines &old)
{
    IniLines lines = standardDataIni(databaseFolder, password);
    for (const auto &line : old)
        if (isTimeoutKey(line.first))
            lines.append(line);
    return lines;
}

bool readDataIni(const QString &path, IniLines *lines)
{
    return readPlainIni(path, lines);
}

bool writeDataIni(const QString &path, const IniLines &lines, QString *error)
{
    return writePlainIni(path, lines, error);
}

QString normalisedPath(const QString &path)
{
    return caminhoLocal(path);
}

fb::ConnectionParams connectionParams(const IniLines &lines)
{
    fb::ConnectionParams params;
    params.user.clear();
    params.charset.clear();
    for (const auto &[name, value] : lines) {
        const QString key = name.toLower();
        if (key == QLatin1String("database"))
            params.database = normalisedPath(value);
        else if (key == QLatin1String("user_name"))
            params.user = value;
        else if (key == QLatin1String("password"))
            params.password = value;
        else if (key == QLatin1String("servercharset"))
            params.charset = value;
        else if (key == QLatin1String("sqldialect"))
            params.dialect = value.toInt() > 0 ? value.toInt() : 3;
        else if (key == QLatin1String("rolename") && value.compare(QLatin1String("RoleName"), Qt::CaseInsensitive) != 0)
            params.role = value;
        else if (key == QLatin1String("connecttimeout"))
            params.connectTimeout = seconds(value, params.connectTimeout);
        else if (key == QLatin1String("locktimeout"))
            params.lockTimeout = seconds(value, params.lockTimeout);
    }
    // Transactions are always read committed and wait on locks (for at most
    // the lock timeout); the two driver lines ("Interbase TransIsolation",
    // "WaitOnLocks") ask exactly that.
    return params;
}

} // namespace data

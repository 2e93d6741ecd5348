#pragma once
// DATA.INI: the connection parameters of a workstation, one "name=value" per
// line, in the shop folder.

#include "platform/firebird/Connection.h"

#include <QList>
#include <QPair>
#include <QString>

namespace data {

inline constexpr const char *kDataIniName = "DATA.INI";
inline constexpr const char *kDatabaseFileName = "BDDADOS.FDB";
// Password of the database user written into DATA.INI unless the shop sets its own.
inline constexpr const char *kDefaultDatabasePassword = "quillbark";

using IniLines = QList<QPair<QString, QString>>;

// The 13 lines the program writes for a database folder, in their order.
IniLines standardDataIni(const QString &databaseFolder, const QString &password);
// The same for a new folder, keeping the optional lines the shop added to the
// old file (ConnectTimeout, LockTimeout).
IniLines standardDataIni(const QString &databaseFolder, const QString &password, const IniLines &old);

// True when the Database= line of a folder reads back as that folder: every
// character is one Latin-1 holds (the file's encoding), no line break, no "\"
// (read as "/") and no blank at either end (trimmed when read).
bool dataIniCanHold(const QString &databaseFolder);

// Reads DATA.INI; returns false when the file does not exist or cannot be read.
bool readDataIni(const QString &path, IniLines *lines);
// Writes the lines with owner-only permissions (the file holds a password).
// Nothing is changed when writing fails.
bool writeDataIni(const QString &path, const IniLines &lines, QString *error = nullptr);

// Maps DATA.INI's driver parameters onto a Firebird connection. Two optional
// lines, in seconds, bound the waits (defaults when absent or unreadable):
//   ConnectTimeout=15  how long a server may take to answer the attach
//   LockTimeout=10     how long a save waits on a row another workstation
//                      holds before it says the record is in use (0: no limit)
fb::ConnectionParams connectionParams(const IniLines &lines);

// "C:\LOJA\BDDADOS.FDB" read from a Windows-made file becomes "C:/LOJA/BDDADOS.FDB".
QString normalisedPath(const QString &path);

} // namespace data

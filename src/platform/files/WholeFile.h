#pragma once
// Rewriting a file whole or not at all. The text goes to a new file beside
// the old one, is flushed to the disk and read back, and only then takes the
// old file's name: a full disk, a failed write or a crash at any moment
// leaves the old file exactly as it was.
//
// QSaveFile is not used: on the Qt of this system its commit() reports
// success after a flush that failed on a full disk, leaving an empty file.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace qel::files {

// Writes `bytes` as the file `path`. An existing file keeps its permissions
// (a link is followed to its file); a new one gets `newFilePermissions`.
// Returns false, with the reason in Portuguese in `error`, when anything
// failed; the old file (if any) is then untouched and no other file is left.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                QFileDevice::Permissions newFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

// Gives the file `from` the name `to` unless that name is taken (then false
// and `from` stays); atomic where the file system has hard links, else a
// check and a rename. `error` gets the reason.
bool renameNoReplace(const QString &from, const QString &to, QString *error = nullptr);

// The Portuguese reason for a system error number ("não há espaço livre no disco").
QString errorText(int code);

} // namespace qel::files

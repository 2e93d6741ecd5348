#pragma once
// Backup and restore through Firebird's services manager. For an embedded
// database the service runs inside this process, so it works while the
// program itself holds the database open (no other process could open the
// file then); for "host:path" or "host/port:path" it runs on that server, and
// every file name is a path on the server's machine.

#include "platform/firebird/Connection.h"

#include <QString>

#include <functional>

namespace fb {

// Receives each verbose line of the service as it comes, for progress.
using ServiceLine = std::function<void(const QString &line)>;

// Writes a backup of `database` into `backupFile`. Throws fb::Error when the
// service fails (a folder that cannot be written, a database that cannot be
// read); the failure comes as the service reports it, possibly after lines.
// A service that ends without its closing line counts as failed too.
void backupDatabase(const ConnectionParams &database, const QString &backupFile,
                    const ServiceLine &onLine = {});

// Creates `database` (which must not exist yet) from `backupFile`. Throws
// fb::Error when the service fails or stops before the end of the file (a
// truncated backup). Run in this process, the engine then asks for the next
// volume on standard input: the program's input must not be a terminal
// somebody has to answer.
void restoreDatabase(const QString &backupFile, const ConnectionParams &database,
                     const ServiceLine &onLine = {});

// "host/port:service_mgr" for a server database, "service_mgr" for an embedded one.
QString serviceManagerName(const ConnectionParams &database);
// The database path the service sees: the path after the server prefix.
QString servicePath(const ConnectionParams &database);

} // namespace fb

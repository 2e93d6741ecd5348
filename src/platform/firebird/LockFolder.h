#pragma once
// The embedded engine's lock folder. Its default one is writable only by the
// firebird group, so a process that is not root gets a folder of its own in
// FIREBIRD_LOCK: under the user's runtime folder, else his cache folder, else
// the system temporary folder; created 0700 and used only when it belongs to
// the user (a folder someone else made there could watch or block his locks).

#include <QString>

#include <sys/types.h>

namespace fb {

// Sets FIREBIRD_LOCK for this process unless it runs as root or the variable
// is set already. Call it before any thread starts (it changes the
// environment) and before the first attach. Returns the message for the user
// when no safe folder could be had; empty otherwise.
QString prepareLockFolder();

// `<base>/<name>` made 0700 for `owner`, or checked when it exists: a real
// folder (not a link), of that owner, closed to others. Returns the folder,
// or an empty string with the reason in `error`.
QString ownLockFolder(const QString &base, const QString &name, uid_t owner, QString *error);

} // namespace fb

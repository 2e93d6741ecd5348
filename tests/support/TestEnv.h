#pragma once
#include <QString>

namespace testenv {

// A folder that lives as long as the test process; removed at exit.
QString processTempDir();

// Path of a file shipped under tests/ (fixtures), resolved from the source tree.
QString sourcePath(const QString &relative);

} // namespace testenv

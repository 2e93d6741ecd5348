#pragma once
#include <QString>

namespace testenv {

// A folder that lives as long as the test process; removed at exit.
QString processTempDir();

// Path of a file shipped under tests/ (fixtures), resolved from the source tree.
QString sourcePath(const QString &relative);

// The text of such a file, or "(missing <path>)" so a comparison names it.
QString sourceText(const QString &relative);

// Compares two texts line by line, so that a failure names the first
// differing line. Inside a test function; check QTest::currentTestFailed().
void compareLines(const QString &actual, const QString &wanted);

} // namespace testenv

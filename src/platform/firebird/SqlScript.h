#pragma once
// Splits an isql-style script into statements: ";" ends a statement unless
// "SET TERM" chose another terminator (for PSQL bodies). Comments and string
// literals are respected; SET TERM lines themselves are not returned.

#include <QString>
#include <QStringList>

namespace fb {

QStringList splitSqlScript(const QString &script);

} // namespace fb

#pragma once
// The database connection is ISO8859_1: text goes in and out as Latin-1 bytes.

#include <QByteArray>
#include <QString>

namespace qel::latin1 {

// Typographic quotes become ' and ", dashes -, the ellipsis "...", the euro
// "EUR"; any other character Latin-1 cannot hold becomes '?'.
QString nearest(const QString &text);
// Whether the database keeps the text as typed: every character is Latin-1
// (anything else would be stored in its nearest form or as '?').
bool storedAsTyped(const QString &text); // nearest(text) == text
QByteArray encode(const QString &text); // nearest(text).toLatin1()
QString decode(const QByteArray &bytes); // QString::fromLatin1

} // namespace qel::latin1

#pragma once
// The code pages dBase tables keep their text in, by the language-driver
// byte of the table's header. Qt has no table for CP850 (the DOS code page
// of Brazilian systems), so the three met here are the program's own.

#include <QByteArray>
#include <QString>

namespace qel::dbase {

enum class CodePage { Cp850 = 0, Cp437 = 1, Cp1252 = 2 };

// 0x01 -> CP437, 0x03 and 0x57 -> CP1252; any other byte (0x02, none) -> CP850.
CodePage codePageOfLanguageDriver(quint8 driver);
quint8 languageDriverOf(CodePage pagina);

QString decode(const QByteArray &bytes, CodePage pagina);
// Characters the page cannot hold become '?', counted in naoRepresentados.
QByteArray encode(const QString &texto, CodePage pagina, int *naoRepresentados = nullptr);

} // namespace qel::dbase

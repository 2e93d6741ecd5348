#pragma once
// Texts compared whole with an expected file under tests/ (dumps of forms,
// printouts, reports), line by line so a failure names the first differing
// line. The text as it is now is also written into the test's temporary
// folder, to compare by eye; with QEL_GRAVAR_ESPERADOS=1 it is written over
// the expected file instead (review the diff before committing).
//
//   golden::comparar(dump, "sales/expected/cupom.txt", {{"HOJE", hoje}});

#include <QHash>
#include <QString>

namespace golden {

// Placeholders of an expected file: "{HOJE}" stands for trocas["HOJE"].
using Trocas = QHash<QString, QString>;

// The expected file's text, its placeholders replaced.
QString esperado(const QString &caminho, const Trocas &trocas = {});

// Inside a test function; check QTest::currentTestFailed() after it. A file
// with placeholders is never written over (they would be lost).
void comparar(const QString &texto, const QString &caminho, const Trocas &trocas = {});

// Writes the text as it is now into the test's temporary folder under `nome`.
void gravarAtual(const QString &nome, const QString &texto);

} // namespace golden

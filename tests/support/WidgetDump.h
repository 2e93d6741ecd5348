#pragma once
// A form's controls as text, one line each, compared with a small file kept
// in the tests: a changed caption, a lost control or a wrong enabled state
// shows up as one differing line.
//
//   edtNome QLineEdit "" tab=1
//   btbtnIncluir QPushButton "&Confirmar" tab=7
//   lblSaldo QLabel "Saldo Devedor" hidden
//
// Only named controls are listed (Qt's own "qt_" children are not), in tree
// order. Flags appear only when they differ from the usual: "disabled",
// "hidden" (not visible when the form is shown), "ro" (read-only).
// tab=N is the place in the form's tab order.

#include <QString>

class QWidget;

namespace testkit {

QString dumpWidgets(const QWidget &form);

// Compares dumpWidgets(form) with the file tests/<arquivo>. With the
// environment variable QEL_GRAVAR_ESPERADOS=1 the file is written instead
// (to make or refresh it; review the diff before committing).
// Inside a test function; check QTest::currentTestFailed().
void compararComEsperado(const QWidget &form, const QString &arquivo);

} // namespace testkit

#pragma once
// Pictures a test makes of what it built. They are written only into the
// test's own temporary folder (kept after the run with QEL_KEEP_TEST_FILES=1,
// to look at them) and checked, so a blank, hidden or cut-off control fails
// the test instead of lying unseen in a file.
//
//   testkit::capturar(form, "TfrmAcesso", {form.cmbUsuario, form.edtSenha});
//   QVERIFY(testkit::textoPdf(pdf).contains("Total de Itens : 120"));
//   QVERIFY(!testkit::paginaPdf(pdf).isNull());       // first page, not blank

#include <QImage>
#include <QRect>
#include <QString>

#include <initializer_list>

class QWidget;

namespace testkit {

// A path in the test's temporary folder for a file the test writes.
QString arquivoTemporario(const QString &nome);

// Whether the picture, or one area of it, shows more than one colour.
bool temDesenho(const QImage &imagem, const QRect &area = QRect());

// Draws `janela` as it is on screen into <temporary folder>/<nome>.png and
// checks it: not one flat colour, and each control of `visiveis` shown, wholly
// inside the window and drawn (its area is not one flat colour). Returns the
// picture. Inside a test function; check QTest::currentTestFailed().
QImage capturar(QWidget &janela, const QString &nome, std::initializer_list<QWidget *> visiveis = {});

// The text of a PDF with its layout (pdftotext -layout), to assert on.
QString textoPdf(const QString &pdf);

// Renders page `pagina` (from 1) of a PDF into the temporary folder with
// pdftoppm and checks that it is not blank. Returns the picture, null when
// it could not be made (the test has then failed).
QImage paginaPdf(const QString &pdf, int pagina = 1);

} // namespace testkit

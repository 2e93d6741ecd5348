// The preview window as the user sees it (offscreen).

#include "Fixtures.h"
#include "platform/widgets/Messages.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qel::report;

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void captionsAndNavigation();
    void zoomFitsTheWidth();
    void exportedPdfIsOpened_data();
    void exportedPdfIsOpened();
    void editingIsOffered();
};

namespace {

// Answers the save dialog of an export with `path`.
void answerSaveDialog(const QString &path)
{
    QTimer::singleShot(20, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerSaveDialog(path);
            return;
        }
        // Typed into the name box, as a user would.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept"); // as its Salvar button does
    });
}

} // namespace

// The written PDF is opened with the desktop's viewer; the other formats
// and a failed export are not. A failure is a box titled like every other.
void TestReportPreview::exportedPdfIsOpened_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opened");
    QTest::newRow("PDF") << int(ExportFormat::Pdf) << "lista.pdf" << true;
    QTest::newRow("spreadsheet") << int(ExportFormat::Xlsx) << "lista.xlsx" << false;
    QTest::newRow("PDF into a missing folder") << int(ExportFormat::Pdf) << "nao-existe/lista.pdf" << false;
}

void TestReportPreview::exportedPdfIsOpened()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(bool, opened);
    fixtures::PriceList f;
    ReportPreview preview(renderPages(f.report, f.data));
    QStringList openedFiles;
    const ReportPreview::FileOpener previous =
        ReportPreview::setFileOpener([&](const QString &path) { openedFiles << path; });
    const QString path = QDir(testenv::processTempDir()).filePath(file);
    QFile::remove(path);
    qel::msg::ScriptedAnswers boxes;
    answerSaveDialog(path);
    preview.exportTo(ExportFormat(format));
    ReportPreview::setFileOpener(previous);
    QCOMPARE(openedFiles, opened ? QStringList{path} : QStringList{});
    if (file.contains(u'/')) {
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().kind, qel::msg::Kind::Warning);
    } else {
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(QFileInfo(path).size() > 0);
    }
}

void TestReportPreview::editingIsOffered()
{
    fixtures::Labels f;
    ReportPreview preview(renderPages(f.report, f.data));
    int edits = 0;
    preview.offerEditing([&] { ++edits; });
    QStringList buttons;
    for (const QPushButton *button : preview.findChildren<QPushButton *>())
        buttons << button->text();
    QCOMPARE(buttons, (QStringList{"Imprimir", "Exportar", "Fechar", "Editar"}));
    preview.findChild<QPushButton *>("btnEditar")->click();
    QCOMPARE(edits, 1);
}

void TestReportPreview::captionsAndNavigation()
{
    fixtures::PriceList f;
    // A label page with a bar code, so that the picture shows every kind of element.
    Band &detail = f.report.bands[3];
    detail.height = 5;
    f.report.bands[0].add(Element::barcodeAt(45, 0, 25, 9.5, BarcodeType::Ean13, "7891000315507"));
    ReportPreview preview(renderPages(f.report, f.data));
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    QStringList buttons;
    for (const QPushButton *button : preview.findChildren<QPushButton *>())
        buttons << button->text();
    QCOMPARE(buttons, (QStringList{"Imprimir", "Exportar", "Fechar"}));
    const auto *caption = preview.findChild<QLabel *>("lblPagina");
    QCOMPARE(caption->text(), QStringLiteral("Página 1 de 3"));
    preview.grab().save(testenv::processTempDir() + "/preview-1.png");

    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(caption->text(), QStringLiteral("Página 2 de 3"));
    preview.setPage(9);
    QCOMPARE(caption->text(), QStringLiteral("Página 3 de 3"));
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 2);
    if (!qEnvironmentVariableIsEmpty("QEL_PREVIEW_SHOT"))
        preview.grab().save(qEnvironmentVariable("QEL_PREVIEW_SHOT"));
}

void TestReportPreview::zoomFitsTheWidth()
{
    fixtures::Labels f;
    ReportPreview preview(renderPages(f.report, f.data));
    preview.resize(800, 600);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const double fitted = preview.zoom();
    QVERIFY(fitted > 1.5); // a 100 mm page fills a window of 800 pixels
    preview.setZoom(1.0);
    QCOMPARE(preview.zoom(), 1.0);
    preview.resize(1000, 600);
    QCOMPARE(preview.zoom(), 1.0); // a chosen zoom stays when the window changes
    preview.fitToWidth();
    QVERIFY(preview.zoom() > fitted);
    QCOMPARE(preview.findChild<QComboBox *>("cmbZoom")->currentText(), QStringLiteral("Largura da página"));
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"

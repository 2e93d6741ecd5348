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
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <malloc.h>

using namespace qel::report;

namespace {

QString shownText(const ReportPreview &preview)
{
    TextDumpSink dump;
    if (const RenderedPage *page = preview.shownPage())
        dump.addPage(*page);
    return dump.text();
}

bool anyPreviewLeft()
{
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<ReportPreview *>(w) || qobject_cast<QProgressDialog *>(w))
            return true;
    return false;
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void captionsAndNavigation();
    void zoomFitsTheWidth();
    void exportedPdfIsOpened_data();
    void exportedPdfIsOpened();
    void editingIsOffered();
    void pageOneFirstFewPagesHeld_data();
    void pageOneFirstFewPagesHeld();
    void closingWhileCountingIsSafe();
    void cancelledCountFreesItsMemory();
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
    ReportPreview preview(f.report, f.data);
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
    ReportPreview preview(f.report, f.data);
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
    ReportPreview preview(f.report, f.data);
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
    QVERIFY(shownText(preview).contains("Página 2 de 3"));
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
    ReportPreview preview(f.report, f.data);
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

// A long report opens on page 1 with only that page laid out (the last one is
// laid out when it is asked for), and however far the user goes, the window
// holds no more than a few pages. With "n de m" on the pages the total is
// counted first; without, the count goes on after page 1 is painted.
void TestReportPreview::pageOneFirstFewPagesHeld_data()
{
    QTest::addColumn<bool>("pageCount");
    QTest::newRow("n de m") << true;
    QTest::newRow("sem total") << false;
}

void TestReportPreview::pageOneFirstFewPagesHeld()
{
    QFETCH(bool, pageCount);
    fixtures::LongList f(20000, pageCount);
    ReportPreview preview(f.report, f.data);
    int firstPainted = 0, laidOutAtFirstPaint = -1;
    bool countKnownAtFirstPaint = true;
    preview.setPaintedHandler([&](int page) {
        if (firstPainted == 0) {
            firstPainted = page;
            laidOutAtFirstPaint = preview.pagesLaidOut();
            countKnownAtFirstPaint = preview.pageCountKnown();
        }
    });
    preview.resize(900, 700);
    preview.show();
    QTRY_COMPARE(firstPainted, 1);
    QCOMPARE(laidOutAtFirstPaint, 1);
    QCOMPARE(countKnownAtFirstPaint, pageCount);

    preview.lastPage();
    QTRY_VERIFY(preview.pageCountKnown());
    QTRY_COMPARE(preview.currentPage(), preview.pageCount());
    const int total = preview.pageCount();
    QCOMPARE(total, 347);
    QVERIFY(shownText(preview).contains("Total de Itens : 20000"));
    QVERIFY(preview.heldPages() <= ReportPreview::kHeldPages);

    for (int page : {2, 3, 4, 5, 6, 100, 346, 345, 1, 2}) {
        preview.setPage(page);
        QCOMPARE(preview.currentPage(), page);
        QVERIFY(preview.heldPages() <= ReportPreview::kHeldPages);
        const QString pageText = pageCount ? QStringLiteral("Pagina : %1 de %2").arg(page).arg(total)
                                           : QStringLiteral("Pagina : %1").arg(page);
        QVERIFY2(shownText(preview).contains(pageText), qPrintable(pageText));
        QCOMPARE(preview.pageCaption(), QStringLiteral("Página %1 de %2").arg(page).arg(total));
    }
    // Each page was laid out when shown (page 2 again: it had left the few held).
    QCOMPARE(preview.pagesLaidOut(), 12);
}

void TestReportPreview::closingWhileCountingIsSafe()
{
    fixtures::LongList f(50000, false);
    {
        auto *preview = new ReportPreview(f.report, f.data);
        bool painted = false;
        preview->setPaintedHandler([&](int) { painted = true; });
        preview->show();
        QTRY_VERIFY(painted);
        preview->lastPage(); // waits for the count, which goes on in the event loop
        QVERIFY(!preview->pageCountKnown());
        QTest::qWait(1);
        delete preview;
    }
    {
        ReportPreview preview(f.report, f.data);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.lastPage();
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    }
    QTest::qWait(20);
    QVERIFY(!anyPreviewLeft());
}

// Cancelar in the progress bar of the page count: no window, nothing left
// behind, and the memory the count took is given back.
void TestReportPreview::cancelledCountFreesItsMemory()
{
    fixtures::LongList f(50000, true);
    QWidget parent;
    const size_t before = mallinfo2().uordblks;
    QTimer::singleShot(0, &parent, [&parent] {
        if (auto *progress = parent.findChild<QProgressDialog *>())
            progress->cancel();
    });
    QVERIFY(!ReportPreview::preview(f.report, f.data, &parent));
    QVERIFY(!anyPreviewLeft());
    const size_t after = mallinfo2().uordblks;
    QVERIFY2(after < before + 256 * 1024, qPrintable(QStringLiteral("%1 bytes more").arg(qint64(after - before))));
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"

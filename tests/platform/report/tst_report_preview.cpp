// The preview window as the user sees it (offscreen).

#include "Fixtures.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace qel::report;

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void captionsAndNavigation();
    void zoomFitsTheWidth();
};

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

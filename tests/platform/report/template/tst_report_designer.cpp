// A designer session driven headless, as a user would: add a band, bind it to
// a dataset, add a field, move it with the mouse, save.

#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using namespace qel::report;

namespace {

DesignOffer clientes()
{
    DesignOffer offer;
    offer.datasets.append({QStringLiteral("frxDBClientes"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}});
    offer.variables << QStringLiteral("PERIODO");
    offer.saveAsFolder = testenv::processTempDir();
    offer.expectedName = QStringLiteral("Clientes.fr3");
    return offer;
}

QGraphicsItem *elementItem(ReportDesigner &d)
{
    for (QGraphicsItem *item : d.canvas()->scene()->items())
        if (item->flags() & QGraphicsItem::ItemIsSelectable)
            return item;
    return nullptr;
}

} // namespace

class TestReportDesigner : public QObject {
    Q_OBJECT
private slots:
    void sessionProducesTheExpectedFile();
    void undoAndRedo();
    void emptyReportHasTheDesignerDefaults();
    void pickerOffersFieldsAndVariables();
};

void TestReportDesigner::sessionProducesTheExpectedFile()
{
    qel::msg::ScriptedAnswers answers;
    const QString path = QDir(testenv::processTempDir()).filePath(QStringLiteral("Clientes.fr3"));
    ReportDesigner designer(Template::empty(), path, clientes());
    designer.resize(1100, 750);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));

    const int band = designer.addBand(BandKind::Detail, 8);
    designer.bindBand(band, QStringLiteral("frxDBClientes"));
    designer.select(band);
    const int element = designer.addField(band, QStringLiteral("NOME"));
    QCOMPARE(element, 0);

    // Drag the field 20 mm right and 2 mm down on the canvas.
    QGraphicsItem *item = elementItem(designer);
    QVERIFY(item);
    QGraphicsView *view = designer.canvas();
    const QPoint from = view->mapFromScene(item->mapToScene(item->boundingRect().center() - QPointF(20, 0)));
    const double scale = view->transform().m11() * ReportDesigner::kPixelsPerMm;
    const QPoint to = from + QPoint(qRound(20.2 * scale), qRound(2.1 * scale));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    QTRY_COMPARE(designer.model().report.bands.at(band).elements.at(0).rect.topLeft(), QPointF(20, 2));

    testkit::capturar(designer, QStringLiteral("designer"), {designer.canvas()});
    QVERIFY(designer.save());
    QVERIFY(designer.saved());

    TemplateReport saved;
    QCOMPARE(saved.load(path), QString());
    Template wanted = Template::empty();
    Band &b = wanted.report.addBand(BandKind::Detail, 8, QStringLiteral("Dados1"));
    b.dataSource = QStringLiteral("frxDBClientes");
    Element field = Element::textAt(20, 2, 30, 5, QStringLiteral("[NOME]"));
    field.font = Template::defaultFont();
    b.add(field);
    QVERIFY(saved.model() == wanted);
    QVERIFY(answers.texts().isEmpty());
}

void TestReportDesigner::undoAndRedo()
{
    ReportDesigner designer(Template::empty(), QString(), clientes());
    const int band = designer.addBand(BandKind::Title, 10);
    const int element = designer.addElement(band, ElementKind::Text, QPointF(1, 1));
    designer.moveElement(band, element, QPointF(33.4, 2.6));
    QCOMPARE(designer.model().report.bands.at(band).elements.at(element).rect.topLeft(), QPointF(33, 3));
    designer.undoStack()->undo();
    QCOMPARE(designer.model().report.bands.at(band).elements.at(element).rect.topLeft(), QPointF(1, 1));
    designer.undoStack()->undo();
    QVERIFY(designer.model().report.bands.at(band).elements.isEmpty());
    designer.undoStack()->undo();
    QVERIFY(designer.model().report.bands.isEmpty());
    designer.undoStack()->redo();
    designer.undoStack()->redo();
    QCOMPARE(designer.model().report.bands.at(0).elements.size(), 1);
    QCOMPARE(designer.tree()->topLevelItemCount(), 1);
    QCOMPARE(designer.tree()->topLevelItem(0)->childCount(), 1);
}

void TestReportDesigner::emptyReportHasTheDesignerDefaults()
{
    ReportDesigner designer(Template::empty(), QString(), clientes());
    const Page &page = designer.model().report.page;
    QCOMPARE(page.paper, PaperSize::A4);
    QVERIFY(!page.landscape);
    QCOMPARE(page.marginLeft, 10.0);
    QCOMPARE(page.marginTop, 10.0);
    QCOMPARE(page.marginRight, 10.0);
    QCOMPARE(page.marginBottom, 10.0);
    const int band = designer.addBand(BandKind::Summary);
    const int index = designer.addElement(band, ElementKind::Text);
    const Element e = designer.model().report.bands.at(band).elements.at(index);
    QCOMPARE(e.font.family, QStringLiteral("Arial"));
    QCOMPARE(e.font.pointSize, 10.0);
}

void TestReportDesigner::pickerOffersFieldsAndVariables()
{
    ReportDesigner designer(Template::empty(), QString(), clientes());
    const int band = designer.addBand(BandKind::Detail);
    designer.bindBand(band, QStringLiteral("frxDBClientes"));
    const int summary = designer.addBand(BandKind::Summary);
    QCOMPARE(designer.fieldsOf(band), QStringList({"CODIGO", "NOME"}));
    QCOMPARE(designer.fieldsOf(summary), QStringList({"CODIGO", "NOME"})); // the master's rows
    QVERIFY(designer.pickerNames(band).contains(QStringLiteral("PERIODO")));
    // The preview runs over made-up rows of the bound dataset.
    designer.addField(band, QStringLiteral("NOME"));
    const QString dump = textDump(designer.previewPages());
    QVERIFY2(dump.contains(QStringLiteral("NOME 1")) && dump.contains(QStringLiteral("NOME 3")), qPrintable(dump));
}

QTEST_MAIN(TestReportDesigner)
#include "tst_report_designer.moc"

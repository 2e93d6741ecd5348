// A designer session driven headless, as a user would: add a band, bind it to
// a dataset, add a field, move it with the mouse, save.

#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QScreen>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QTreeWidget>
#include <QUndoStack>
#include <QComboBox>
#include <QtTest>

#include <unistd.h>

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
    void rotationChosenInThePanel();
    void emptyReportHasTheDesignerDefaults();
    void pickerOffersFieldsAndVariables();
    void closingWithYesWhenTheSaveFailsKeepsTheWork_data();
    void closingWithYesWhenTheSaveFailsKeepsTheWork();
    void saveCreatesAMissingReportFolder();
    void fitsA1366By768Screen();
};

void TestReportDesigner::closingWithYesWhenTheSaveFailsKeepsTheWork_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("folder that cannot be created") << "under a file";
}

void TestReportDesigner::closingWithYesWhenTheSaveFailsKeepsTheWork()
{
    QFETCH(QString, kind);
    const QString base = QDir(testenv::processTempDir()).filePath(kind);
    QString path;
    if (kind == u"read-only") {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder; the other row makes the save fail");
        QVERIFY(QDir().mkpath(base));
        QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner));
        path = QDir(base).filePath(QStringLiteral("Clientes.fr3"));
    } else {
        QFile file(base);
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = base + QStringLiteral("/relatorios/Clientes.fr3");
    }
    ReportDesigner designer(Template::empty(), path, clientes());
    designer.show();
    const int band = designer.addBand(BandKind::Summary, 12);
    designer.addField(band, QStringLiteral("PERIODO"));
    {
        qel::msg::ScriptedAnswers answers;
        answers.answerYes();
        QVERIFY(!designer.close());
        QCOMPARE(answers.texts().size(), 2);
        QCOMPARE(answers.texts().first(), QStringLiteral("Deseja salvar as alterações do modelo?"));
        QCOMPARE(answers.shown().last().kind, qel::msg::Kind::Error);
    }
    QVERIFY(designer.isVisible());
    QVERIFY(!designer.saved());
    QCOMPARE(designer.model().report.bands.size(), 1);
    QCOMPARE(designer.model().report.bands.first().elements.size(), 1);
    QVERIFY(!QFileInfo::exists(path));
    {
        qel::msg::ScriptedAnswers answers; // "Não": leave without saving
        QVERIFY(designer.close());
    }
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestReportDesigner::saveCreatesAMissingReportFolder()
{
    const QString path = QDir(testenv::processTempDir()).filePath(QStringLiteral("nova/relatorios/Clientes.fr3"));
    ReportDesigner designer(Template::empty(), path, clientes());
    designer.addBand(BandKind::Summary, 12);
    qel::msg::ScriptedAnswers answers;
    QVERIFY(designer.save());
    QVERIFY(answers.texts().isEmpty());
    TemplateReport saved;
    QCOMPARE(saved.load(path), QString());
    QVERIFY(!saved.usingBuiltIn());
}

// A shop's 1366 x 768 laptop shows the whole designer.
void TestReportDesigner::fitsA1366By768Screen()
{
    ReportDesigner designer(Template::empty(), QString(), clientes());
    const QSize least = designer.minimumSizeHint().expandedTo(designer.minimumSize());
    QVERIFY2(least.width() <= 1366 && least.height() <= 768 - 60,
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    const QRect screen = designer.screen()->availableGeometry();
    QVERIFY2(designer.width() <= screen.width() && designer.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                            .arg(designer.width()).arg(designer.height()).arg(screen.width()).arg(screen.height())));
}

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

void TestReportDesigner::rotationChosenInThePanel()
{
    ReportDesigner designer(Template::empty(), QString(), clientes());
    const int band = designer.addBand(BandKind::Title, 40);
    const int element = designer.addElement(band, ElementKind::Text, QPointF(1, 1));
    designer.select(band, element);
    auto *rotation = designer.findChild<QComboBox *>(QStringLiteral("cmbRotacao"));
    QVERIFY(rotation);
    QCOMPARE(rotation->currentIndex(), 0);
    rotation->setCurrentIndex(1);
    QCOMPARE(designer.model().report.bands.at(band).elements.at(element).rotation, 90);
    rotation->setCurrentIndex(2);
    QCOMPARE(designer.model().report.bands.at(band).elements.at(element).rotation, 270);
    designer.select(band);
    designer.select(band, element);
    QCOMPARE(rotation->currentIndex(), 2);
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

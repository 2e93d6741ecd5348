#include "WidgetTestMain.h"

#include "platform/widgets/DataGrid.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/WheelAsArrowKeys.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWheelEvent>

using qel::DataGrid;

namespace {

// ID, NOME, VALOR, TIPO: four products.
std::unique_ptr<QStandardItemModel> products()
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    model->setHorizontalHeaderLabels({"ID", "NOME", "VALOR", "TIPO"});
    const QList<QStringList> rows{{"1", "Pão", "2.5", "P"}, {"2", "Açúcar", "4.9", "P"},
                                  {"3", "Óleo", "7.2", "S"}, {"4", "Café", "12", "P"}};
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &v : row)
            items << new QStandardItem(v);
        model->appendRow(items);
    }
    return model;
}

QString caption(const DataGrid &grid, int column)
{
    return grid.model()->headerData(column, Qt::Horizontal).toString();
}

void sendWheel(QWidget *target, int deltaY)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void columnsCaptionsWidths();
    void titleClickToggles();
    void titleClickSortsModelWithoutHook();
    void rowColours();
    void enterAndDoubleClick();
    void wheelMovesOneRow_data();
    void wheelMovesOneRow();
};

void GridTest::initTestCase()
{
    qel::WheelAsArrowKeys::install(qApp);
}

void GridTest::defaults()
{
    DataGrid grid;
    QVERIFY(!grid.alternatingRowColors());
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    auto model = products();
    grid.setModel(model.get());
    QCOMPARE(grid.sourceModel(), model.get());
    QVERIFY(!(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(grid.currentRow(), -1);
}

void GridTest::columnsCaptionsWidths()
{
    DataGrid grid;
    auto model = products();
    grid.setModel(model.get());
    grid.setColumns({{"NOME", "Descrição", 200}, {"id", "Código", 50}, {"TIPO", "Tipo", 0}});

    QCOMPARE(caption(grid, 1), QStringLiteral("Descrição"));
    QCOMPARE(caption(grid, 0), QStringLiteral("Código"));
    QCOMPARE(grid.horizontalHeader()->visualIndex(1), 0);
    QCOMPARE(grid.horizontalHeader()->visualIndex(0), 1);
    QCOMPARE(grid.columnWidth(1), 200);
    QCOMPARE(grid.columnWidth(0), 50);
    QVERIFY(grid.isColumnHidden(2)); // not listed
    QVERIFY(grid.isColumnHidden(3)); // width 0
    QVERIFY(!grid.isColumnHidden(0));

    // By position, as the search forms give them.
    DataGrid positional;
    positional.setModel(model.get());
    positional.setColumns({{{}, "Código", 60}, {{}, "Nome", 300}});
    QCOMPARE(caption(positional, 1), QStringLiteral("Nome"));
    QCOMPARE(positional.columnWidth(1), 300);
    QVERIFY(positional.isColumnHidden(2));

    // Emptied and filled again (a query run again): the form's columns stay.
    model->clear();
    model->setHorizontalHeaderLabels({"ID", "NOME", "VALOR", "TIPO"});
    model->setRowCount(2);
    QCOMPARE(caption(grid, 1), QStringLiteral("Descrição"));
    QCOMPARE(grid.columnWidth(1), 200);
    QVERIFY(grid.isColumnHidden(2));
    QVERIFY(grid.isColumnHidden(3));
    QCOMPARE(grid.horizontalHeader()->visualIndex(1), 0);
}

void GridTest::titleClickToggles()
{
    DataGrid grid;
    auto model = products();
    grid.setModel(model.get());
    QList<QPair<int, Qt::SortOrder>> asked;
    grid.setSortHook([&](int column, Qt::SortOrder order) { asked.append({column, order}); });

    grid.clickTitle(1);
    grid.clickTitle(1);
    grid.clickTitle(1);
    grid.clickTitle(3);
    const QList<QPair<int, Qt::SortOrder>> expected{
        {1, Qt::AscendingOrder}, {1, Qt::DescendingOrder}, {1, Qt::AscendingOrder}, {3, Qt::AscendingOrder}};
    QCOMPARE(asked, expected);
    QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 3);
    // The hook owns the order: the model itself was not sorted.
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("Pão"));
}

void GridTest::titleClickSortsModelWithoutHook()
{
    DataGrid grid;
    auto model = products();
    grid.setModel(model.get());
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    const int x = grid.columnViewportPosition(1) + grid.columnWidth(1) / 2;
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("Açúcar"));
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(model->item(0, 1)->text(), QStringLiteral("Óleo"));
    QCOMPARE(grid.sortOrder(), Qt::DescendingOrder);
}

void GridTest::rowColours()
{
    DataGrid grid;
    auto model = products();
    grid.setModel(model.get());
    grid.setRowStyler([&](int row) {
        qel::RowStyle style;
        if (model->item(row, 3)->text() == QLatin1String("S")) {
            style.background = Qt::red;
            style.foreground = Qt::white;
            style.bold = true;
        }
        return style;
    });
    const QAbstractItemModel *shown = grid.model();
    QCOMPARE(shown->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(shown->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    QVERIFY(shown->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!shown->index(1, 1).data(Qt::BackgroundRole).isValid());
}

void GridTest::enterAndDoubleClick()
{
    qel::QelForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *grid = new DataGrid(&form);
    layout->addWidget(grid);
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setDefault(true);
    layout->addWidget(ok);
    auto model = products();
    grid->setModel(model.get());
    form.show();
    (void)QTest::qWaitForWindowActive(&form);
    grid->setFocus();
    grid->setCurrentRow(2);

    QSignalSpy enter(grid, &DataGrid::enterPressed);
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(enter.at(0).at(0).toInt(), 2);
    QCOMPARE(okClicked.count(), 0);

    QSignalSpy doubleClicked(grid, &DataGrid::rowDoubleClicked);
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    // A double click is a press and release followed by the double-click event.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toInt(), 1);
}

void GridTest::wheelMovesOneRow_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("row");
    QTest::newRow("one notch towards the user") << -120 << 2;
    QTest::newRow("a big turn is still one row") << -720 << 2;
    QTest::newRow("one notch away") << 120 << 0;
}

void GridTest::wheelMovesOneRow()
{
    QFETCH(int, delta);
    QFETCH(int, row);
    DataGrid grid;
    auto model = products();
    grid.setModel(model.get());
    grid.show();
    (void)QTest::qWaitForWindowActive(&grid);
    grid.setFocus();
    grid.setCurrentRow(1);
    QVERIFY(grid.selectionModel()->isRowSelected(1, {}));

    sendWheel(grid.viewport(), delta);
    QCOMPARE(grid.currentRow(), row);
    QVERIFY(grid.selectionModel()->isRowSelected(row, {}));
}

QEL_WIDGET_TEST_MAIN(GridTest)
#include "tst_Grid.moc"

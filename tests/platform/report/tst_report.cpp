// The layout engine, read back through the text dump of its placed texts.

#include "Fixtures.h"
#include "support/Golden.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <map>

using namespace qel::report;

namespace {

using testenv::compareLines;

QList<const Primitive *> primitivesOf(const PageList &pages, PrimitiveKind kind)
{
    QList<const Primitive *> found;
    for (const RenderedPage &page : pages.pages)
        for (const PlacedBand &band : page.bands)
            for (const Primitive &item : band.items)
                if (item.kind == kind)
                    found << &item;
    return found;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void priceListDump();
    void eachPageAloneAsInTheWholeReport_data();
    void eachPageAloneAsInTheWholeReport();
    void everyPageReadsItsNumberOfTheTotal();
    void pageHeaderAndFooterOnFirstAndLastPages();
    void labelsInTwoColumns();
    void subDetailWithChild();
    void copiesSideBySide();
    void summaryAtBottom();
    void references_data();
    void references();
    void formatValue_data();
    void formatValue();
    void barcodes_data();
    void barcodes();
    void pictureFromBlobAndFile();
    void emptyMasterStillPrintsTitleAndSummary();
};

void TestReport::priceListDump()
{
    fixtures::PriceList f;
    golden::comparar(textDump(f.report, f.data), QStringLiteral("platform/report/expected/pricelist.txt"));
}

// A page laid out on its own, from where the counting pass saw it begin,
// must be the page the whole report prints: groups and their sums, columns,
// sub-details that run over a page break, page totals.
void TestReport::eachPageAloneAsInTheWholeReport_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("price list") << "tabela";
    QTest::newRow("labels in columns") << "etiquetas";
    QTest::newRow("orders over page breaks") << "ordens";
    QTest::newRow("long list") << "longa";
}

void TestReport::eachPageAloneAsInTheWholeReport()
{
    QFETCH(QString, name);
    fixtures::PriceList price;
    fixtures::Labels labels;
    fixtures::Orders orders;
    orders.report.page = Page::custom(150, 40);
    orders.report.page.marginTop = orders.report.page.marginBottom = 5;
    orders.report.bands[1].keepTogether = false; // let an order's items run onto the next page
    orders.report.addBand(BandKind::PageFooter, 5).add(Element::textAt(0, 0, 100, 5, "Na página: [NaPagina|#,0.00]"));
    Aggregate &perPage = orders.report.addAggregate("NaPagina", AggregateFunction::Sum, "VALOR", AggregateReset::Page);
    perPage.band = QStringLiteral("itens");
    fixtures::LongList longList(3000);
    const std::map<QString, std::pair<Report *, ReportData *>> cases = {
        {"tabela", {&price.report, &price.data}},
        {"etiquetas", {&labels.report, &labels.data}},
        {"ordens", {&orders.report, &orders.data}},
        {"longa", {&longList.report, &longList.data}}};
    const auto [report, data] = cases.at(name);

    const QStringList whole = textDump(*report, *data).split(QRegularExpression("(?=--- Página \\d+ ---\n)"),
                                                             Qt::SkipEmptyParts);
    QVERIFY(whole.size() > 1);
    PageLayout layout(*report, *data);
    QList<int> order;
    for (int n = int(whole.size()); n >= 1; --n)
        order << n;
    order << 1 << 2 << 1;
    for (int n : order) {
        const std::optional<RenderedPage> page = layout.page(n);
        QVERIFY2(page, qPrintable(QString::number(n)));
        TextDumpSink dump;
        dump.addPage(*page);
        compareLines(dump.text(), whole.at(n - 1));
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!layout.page(int(whole.size()) + 1));
    QCOMPARE(layout.pageCount(), int(whole.size()));
}

void TestReport::everyPageReadsItsNumberOfTheTotal()
{
    fixtures::LongList f(5000);
    const QString dump = textDump(f.report, f.data);
    const int pages = int(dump.count(QStringLiteral("--- Página ")));
    QCOMPARE(pages, 87);
    for (int n = 1; n <= pages; ++n)
        QVERIFY2(dump.contains(QStringLiteral("Pagina : %1 de 87\n").arg(n)), qPrintable(QString::number(n)));
}

void TestReport::pageHeaderAndFooterOnFirstAndLastPages()
{
    fixtures::PriceList f;
    Band *header = nullptr, *footer = nullptr;
    for (Band &band : f.report.bands) {
        if (band.kind == BandKind::PageHeader) header = &band;
        if (band.kind == BandKind::PageFooter) footer = &band;
    }
    header->printOnFirstPage = false;
    footer->printOnLastPage = false;
    const QString dump = textDump(f.report, f.data);
    const QStringList pages = dump.split(QStringLiteral("--- Página "), Qt::SkipEmptyParts);
    // Without the first header the first page holds more rows: two pages.
    QCOMPARE(pages.size(), 2);
    QVERIFY(!pages.at(0).contains(QStringLiteral("CASA DAS FERRAMENTAS")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Emitido às 10:30:00")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Página 2 de 2")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Emitido às")));
}

void TestReport::labelsInTwoColumns()
{
    fixtures::Labels f;
    golden::comparar(textDump(f.report, f.data), QStringLiteral("platform/report/expected/labels.txt"));
    // The cells sit side by side: the second column starts after the first plus the gap.
    const PageList pages = renderPages(f.report, f.data);
    QSet<double> lefts;
    for (const PlacedBand &band : pages.pages.at(0).bands)
        lefts.insert(band.rect.left());
    QCOMPARE(lefts, (QSet<double>{3.0, 3.0 + 45.0 + 4.0}));
}

void TestReport::subDetailWithChild()
{
    fixtures::Orders f;
    golden::comparar(textDump(f.report, f.data), QStringLiteral("platform/report/expected/orders.txt"));
}

void TestReport::copiesSideBySide()
{
    fixtures::PriceList f;
    f.report.page.width = 240; // two copies of the 120 mm layout
    f.report.page.copiesAcross = 2;
    const PageList pages = renderPages(f.report, f.data);
    QCOMPARE(pages.pages.size(), 3);
    const RenderedPage &first = pages.pages.at(0);
    QCOMPARE(first.size, QSizeF(240, 90));
    QStringList left, right;
    for (const PlacedBand &band : first.bands)
        for (const Primitive &item : band.items)
            if (item.kind == PrimitiveKind::Text)
                (item.rect.left() < 120 ? left : right) << item.text;
    QVERIFY(!left.isEmpty());
    QCOMPARE(right, left);
}

void TestReport::summaryAtBottom()
{
    fixtures::Orders f;
    for (Band &band : f.report.bands)
        if (band.kind == BandKind::Summary)
            band.atBottom = true;
    const PageList pages = renderPages(f.report, f.data);
    const PlacedBand &last = pages.pages.last().bands.last();
    QCOMPARE(last.kind, BandKind::Summary);
    QCOMPARE(last.rect.bottom(), 297.0 - 10.0);
}

void TestReport::references_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("field any case") << "[nome_cli]" << "ANA";
    QTest::newRow("inline format") << "[VALOR|#,0.00]" << "1.234,50";
    QTest::newRow("text with two fields") << "[NOME_CLI] deve [VALOR|R$ #,0.00]" << "ANA deve R$ 1.234,50";
    QTest::newRow("variable") << "Período : [Periodo]" << "Período : 01/03/2024 até 31/03/2024";
    QTest::newRow("value request") << "[IMAGEM]" << "fotos/logo.jpg";
    QTest::newRow("unknown stays visible") << "[NAO_EXISTE]" << "[NAO_EXISTE]";
    QTest::newRow("qualified source") << "[Extra.CIDADE]" << "ITAJUBÁ";
    QTest::newRow("escaped bracket") << "[[nota] [NOME_CLI]" << "[nota] ANA";
    QTest::newRow("date and time") << "[Date] [Time]" << "15/03/2024 10:30:00";
    QTest::newRow("null field prints nothing") << "<[OBS]>" << "<>";
}

void TestReport::references()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    RowSet rows({"NOME_CLI", "VALOR", "OBS"});
    rows.appendRow({"ANA", 1234.5, QVariant()});
    RowSet extra({"CIDADE"});
    extra.appendRow({"ITAJUBÁ"});
    Report report;
    report.variables.insert("PERIODO", "01/03/2024 até 31/03/2024");
    report.addBand(BandKind::Detail, 5).add(Element::textAt(0, 0, 150, 5, text));
    ReportData data;
    data.master = &rows;
    data.sources.insert("extra", &extra);
    data.printedAt = fixtures::printedAt();
    data.valueRequest = [](const QString &name) -> std::optional<QVariant> {
        if (name.compare("imagem", Qt::CaseInsensitive) == 0)
            return QVariant("fotos/logo.jpg");
        return std::nullopt;
    };
    const PageList pages = renderPages(report, data);
    QCOMPARE(pages.pages.size(), 1);
    QCOMPARE(pages.pages.at(0).bands.at(0).items.at(0).text, printed);
}

void TestReport::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    QTest::newRow("money") << QVariant(1234.5) << "R$ #,0.00" << "R$ 1.234,50";
    QTest::newRow("ties to even") << QVariant(0.125) << "#,0.00" << "0,12";
    QTest::newRow("plain double") << QVariant(2.5) << "" << "2,5";
    QTest::newRow("integer with zeros") << QVariant(42) << "0000000000" << "0000000042";
    QTest::newRow("numeric text with format") << QVariant("15") << "#,0.000" << "15,000";
    QTest::newRow("text kept") << QVariant("ABC") << "#,0.00" << "ABC";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "" << "29/02/2024";
    QTest::newRow("midnight date time") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0))) << "" << "02/01/2024";
    QTest::newRow("null") << QVariant() << "#,0.00" << "";
    QTest::newRow("division by zero") << QVariant(qInf()) << "#,0.00" << "INF";
}

void TestReport::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    QCOMPARE(qel::report::formatValue(value, format), printed);
}

void TestReport::barcodes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("valid");
    QTest::newRow("EAN-13 with check digit") << int(BarcodeType::Ean13) << "7891000315507" << true;
    QTest::newRow("EAN-13 without check digit") << int(BarcodeType::Ean13) << "789100031550" << true;
    QTest::newRow("EAN-13 wrong check digit") << int(BarcodeType::Ean13) << "7891000315508" << false;
    QTest::newRow("Code 128 text") << int(BarcodeType::Code128) << "PROD-0042" << true;
    QTest::newRow("Interleaved 2 of 5") << int(BarcodeType::Interleaved2of5) << "000123" << true;
    QTest::newRow("Interleaved 2 of 5 letters") << int(BarcodeType::Interleaved2of5) << "12AB" << false;
    QTest::newRow("empty") << int(BarcodeType::Code128) << "" << false;
}

void TestReport::barcodes()
{
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(bool, valid);
    QString error;
    const auto shape = encodeBarcode(BarcodeType(type), data, true, &error);
    QCOMPARE(bool(shape), valid);
    if (shape) {
        QVERIFY(shape->bars.size() > 10);
        QVERIFY(!shape->labels.isEmpty());
    } else {
        QVERIFY(!error.isEmpty());
    }
}

void TestReport::pictureFromBlobAndFile()
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    const QString path = testenv::processTempDir() + "/logo.png";
    QVERIFY(logo.save(path));

    RowSet rows({"FOTO", "ARQUIVO"});
    rows.appendRow({png, path});
    rows.appendRow({QByteArray("not a picture"), "/nao/existe.jpg"});
    Report report;
    report.addBand(BandKind::Detail, 20)
        .add(Element::picture(0, 0, 40, 20, "[FOTO]"))
        .add(Element::picture(50, 0, 40, 20, "[ARQUIVO]"));
    ReportData data;
    data.master = &rows;
    const PageList pages = renderPages(report, data);
    const auto images = primitivesOf(pages, PrimitiveKind::Image);
    QCOMPARE(images.size(), 2); // the unreadable ones are left out
    QCOMPARE(images.at(0)->image.size(), QSize(40, 20));
    QCOMPARE(images.at(1)->image.pixelColor(0, 0), QColor(Qt::red));
}

void TestReport::emptyMasterStillPrintsTitleAndSummary()
{
    fixtures::PriceList f;
    f.rows.clear();
    const QString dump = textDump(f.report, f.data);
    QVERIFY(dump.contains(QStringLiteral("Página 1 de 1")));
    QVERIFY(dump.contains(QStringLiteral("Total de Itens : 0 | R$ 0,00")));
    QVERIFY(!dump.contains(QStringLiteral("Itens do grupo")));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"

// Exports written to real files and read back with the usual tools
// (pdftotext, unzip), and the dot-matrix text written through a port name.

#include "Fixtures.h"
#include "platform/report/Painting.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QImageReader>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

using namespace qel::report;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString tempPath(const QString &name)
{
    return QDir(testenv::processTempDir()).filePath(name);
}

// The sheet as rows of cell texts; numbers as written ("1234.5"); an empty
// row stays as an empty list.
QList<QStringList> readSheet(const QString &xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(run("unzip", {"-p", xlsx, "xl/sharedStrings.xml"}));
    QString current;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == u"si")
            current.clear();
        else if (strings.isStartElement() && strings.name() == u"t")
            current += strings.readElementText();
        else if (strings.isEndElement() && strings.name() == u"si")
            shared << current;
    }
    QList<QStringList> rows;
    QXmlStreamReader sheet(run("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"}));
    QString type;
    int column = 0;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"row") {
            const int number = sheet.attributes().value("r").toInt();
            while (rows.size() < number)
                rows.append(QStringList());
        } else if (sheet.isStartElement() && sheet.name() == u"c") {
            type = sheet.attributes().value("t").toString();
            const QString ref = sheet.attributes().value("r").toString();
            column = ref.at(0).unicode() - 'A';
        } else if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t")) {
            // Shared strings by index, or inline strings (written in constant memory mode).
            const QString v = sheet.readElementText();
            QStringList &row = rows.last();
            while (row.size() <= column)
                row << QString();
            row[column] = type == u"s" ? shared.value(v.toInt()) : v;
        }
    }
    return rows;
}

// The words of a PDF with their boxes (pdftotext -bbox), in order.
struct WordBox {
    QString text;
    double box[4] = {};
};

QList<WordBox> wordBoxes(const QString &pdf)
{
    QList<WordBox> words;
    const QString boxes = run("pdftotext", {"-bbox", pdf, "-"});
    auto it = QRegularExpression(QStringLiteral(
                                     R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"))
                  .globalMatch(boxes);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        WordBox word;
        word.text = m.captured(5);
        for (int i = 0; i < 4; ++i)
            word.box[i] = m.captured(i + 1).toDouble();
        words << word;
    }
    return words;
}

// How much of a page rendered from a PDF differs from its reference picture:
// the share of pixels whose grey differs by more than a quarter of the scale.
// Small shifts of anti-aliased edges stay far below the tolerance; a moved,
// lost or changed text does not.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y);
        const uchar *q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(int(p[x]) - int(q[x])) > 64;
    }
    return double(differing) / (double(a.width()) * a.height());
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}

} // namespace

class TestReportExports : public QObject {
    Q_OBJECT
private slots:
    void pdfShowsTheDumpedLines();
    void pdfPagesLookAsBefore_data();
    void pdfPagesLookAsBefore();
    void pdfInRunsMatchesOneThreadPageByPage_data();
    void pdfInRunsMatchesOneThreadPageByPage();
    void pdfTextsLandWhereTheTextEnginePutsThem_data();
    void pdfTextsLandWhereTheTextEnginePutsThem();
    void xlsxHasRowsAndSums();
    void xlsxOfLongReportStreams();
    void rtfHoldsTextsAndPageBreaks();
    void jpegOnePerPage();
    void rotatedTextInPdfPictureAndDump_data();
    void rotatedTextInPdfPictureAndDump();
    void cancelledExportLeavesNoFile_data();
    void cancelledExportLeavesNoFile();
    void draftTextToFile();
    void draftTextToMissingDevice();
};

void TestReportExports::pdfShowsTheDumpedLines()
{
    fixtures::PriceList f;
    const QString pdf = tempPath("tabela.pdf");
    QCOMPARE(exportReport(f.report, f.data, ExportFormat::Pdf, pdf), QString());
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    const QStringList pdfPages = text.split(u'\f', Qt::SkipEmptyParts);
    QStringList dumpPages = textDump(f.report, f.data).split(QRegularExpression("--- Página \\d+ ---\n"), Qt::SkipEmptyParts);
    QCOMPARE(dumpPages.size(), 3);
    for (int p = 0; p < dumpPages.size(); ++p) {
        const QStringList wanted = nonEmptyLines(QString(dumpPages.at(p)).replace(" | ", " "));
        QCOMPARE(nonEmptyLines(pdfPages.value(p)), wanted);
    }
    // Page one as a picture, for a person to look at when the layout changes.
    run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, tempPath("tabela")});
    QVERIFY(QFile::exists(tempPath("tabela-1.png")));
}

// The pictures under expected/paginas were rendered from the PDFs of the
// engine before its drawing was made faster; the output must still look the
// same. QEL_GRAVAR_ESPERADOS=1 writes them anew (look at them before committing).
void TestReportExports::pdfPagesLookAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows"); // 0: the price list
    QTest::addColumn<QList<int>>("pages"); // -1: the last one
    QTest::addColumn<bool>("oneReader"); // data only one thread may read: laid out by one, painted by several
    QTest::newRow("tabela de preço") << "tabela" << 0 << QList<int>{1, 2, 3} << false;
    QTest::newRow("5.000 linhas") << "longa" << 5000 << QList<int>{1, 2, 40, -1} << false;
    QTest::newRow("5.000 linhas, um leitor") << "longa" << 5000 << QList<int>{1, 2, 40, -1} << true;
}

void TestReportExports::pdfPagesLookAsBefore()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QList<int>, pages);
    QFETCH(bool, oneReader);
    const QString pdf = tempPath(name + (oneReader ? "-1.pdf" : ".pdf"));
    if (rows == 0) {
        fixtures::PriceList f;
        QCOMPARE(exportReport(f.report, f.data, ExportFormat::Pdf, pdf), QString());
    } else {
        fixtures::LongList f(rows);
        if (oneReader)
            f.data.valueRequest = [](const QString &) { return std::optional<QVariant>(); };
        QCOMPARE(exportReport(f.report, f.data, ExportFormat::Pdf, pdf), QString());
    }
    const QString info = run("pdfinfo", {pdf});
    const int count = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    QVERIFY2(count > 0, qPrintable(info));
    const bool writing = qEnvironmentVariable("QEL_GRAVAR_ESPERADOS") == QLatin1String("1");
    for (int page : pages) {
        const int n = page < 0 ? count : page;
        const QString rendered = tempPath(QStringLiteral("%1-%2").arg(name).arg(n));
        run("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", "-f", QString::number(n), "-l",
                         QString::number(n), pdf, rendered});
        const QImage actual = QImage(rendered + ".png").convertToFormat(QImage::Format_Grayscale8);
        QVERIFY2(!actual.isNull(), qPrintable(rendered));
        const QString reference = QStringLiteral("platform/report/expected/paginas/%1-%2.png")
                                      .arg(name, page < 0 ? QStringLiteral("ultima") : QString::number(n));
        if (writing) {
            QVERIFY(actual.save(testenv::sourcePath(reference)));
            continue;
        }
        const QImage wanted = QImage(testenv::sourcePath(reference)).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY2(!wanted.isNull(), qPrintable(reference));
        const double share = differingShare(actual, wanted);
        QVERIFY2(share < 0.002, qPrintable(QStringLiteral("%1: %2% of the pixels differ").arg(reference).arg(share * 100)));
    }
}

// A long PDF painted in runs by several threads and joined holds, page by
// page, the same texts in the same fonts as the one a single thread writes.
void TestReportExports::pdfInRunsMatchesOneThreadPageByPage_data()
{
    QTest::addColumn<bool>("oneReader");
    QTest::newRow("each run lays its pages out") << false;
    QTest::newRow("laid out by one, painted by several") << true;
}

void TestReportExports::pdfInRunsMatchesOneThreadPageByPage()
{
    QFETCH(bool, oneReader);
    fixtures::LongList f(5000);
    if (oneReader)
        f.data.valueRequest = [](const QString &) { return std::optional<QVariant>(); };
    const QString joined = tempPath(QStringLiteral("em-partes-%1.pdf").arg(oneReader));
    QCOMPARE(exportReport(f.report, f.data, ExportFormat::Pdf, joined), QString());
    const QString single = tempPath(QStringLiteral("inteiro-%1.pdf").arg(oneReader));
    {
        auto sink = makeExportSink(ExportFormat::Pdf, single);
        QVERIFY(render(f.report, f.data, *sink));
        QCOMPARE(sink->errorString(), QString());
    }
    auto pageCount = [](const QString &pdf) {
        return QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf})).captured(1).toInt();
    };
    const int pages = pageCount(single);
    QVERIFY(pages > 48); // long enough to be painted in several runs
    QCOMPARE(pageCount(joined), pages);

    const QStringList joinedText = run("pdftotext", {"-layout", joined, "-"}).split(u'\f');
    const QStringList singleText = run("pdftotext", {"-layout", single, "-"}).split(u'\f');
    QCOMPARE(joinedText.size(), singleText.size());
    for (int p = 0; p < pages; ++p) {
        QVERIFY2(!nonEmptyLines(singleText.at(p)).isEmpty(), qPrintable(QString::number(p + 1)));
        QCOMPARE(joinedText.at(p), singleText.at(p));
    }

    // The fonts of each page: name without the subset tag, type, encoding,
    // embedded, subset, unicode map (the object numbers differ).
    auto fonts = [](const QString &pdf, int page) {
        QStringList list;
        const QStringList lines = run("pdffonts", {"-f", QString::number(page), "-l", QString::number(page), pdf})
                                      .split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines.mid(2)) {
            QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
            columns = columns.mid(0, columns.size() - 2);
            if (!columns.isEmpty())
                columns[0] = columns[0].section(u'+', -1);
            list << columns.join(u' ');
        }
        list.sort();
        return list;
    };
    for (int p = 1; p <= pages; p += p < 4 || p > pages - 4 ? 1 : 7) {
        const QStringList wanted = fonts(single, p);
        QVERIFY2(!wanted.isEmpty(), qPrintable(QString::number(p)));
        QCOMPARE(fonts(joined, p), wanted);
    }
}

void TestReportExports::xlsxHasRowsAndSums()
{
    fixtures::PriceList f;
    const QString xlsx = tempPath("tabela.xlsx");
    QCOMPARE(exportReport(f.report, f.data, ExportFormat::Xlsx, xlsx), QString());
    const QList<QStringList> rows = readSheet(xlsx);
    // Title, blank, heads once, then groups with their rows and sums.
    QCOMPARE(rows.value(0), QStringList{"TABELA DE PREÇO"});
    QCOMPARE(rows.value(1), QStringList());
    QCOMPARE(rows.value(2), (QStringList{"Código", "Descrição do Produto", "Preço Unitário"}));
    QCOMPARE(rows.value(3), QStringList{"1 - FERRAGENS"});
    QCOMPARE(rows.value(4), (QStringList{"001", "PARAFUSO 3/8", "1.5"}));
    QCOMPARE(rows.value(8), (QStringList{"", "Itens do grupo : 4", "14.775"}));
    QCOMPARE(rows.value(10), (QStringList{"010", "TINTA ACRILICA 18L", "1234.5"}));
    QCOMPARE(rows.last(), (QStringList{"", "Total de Itens : 17", "1635.715"}));
    int heads = 0;
    for (const QStringList &row : rows)
        heads += row.value(0) == u"Código";
    QCOMPARE(heads, 1); // the column heads of later pages are not repeated
    QCOMPARE(rows.size(), 2 + 1 + 3 + 17 + 3 + 1); // title and a blank, heads, groups, items, sums, summary
}

void TestReportExports::xlsxOfLongReportStreams()
{
    RowSet rows({"N", "VALOR"});
    for (int i = 0; i < 3000; ++i)
        rows.appendRow({i + 1, 0.5});
    Report report;
    report.addBand(BandKind::Detail, 4)
        .add(Element::textAt(0, 0, 20, 4, "[N]"))
        .add(Element::textAt(20, 0, 30, 4, "[VALOR]").format("#,0.00"));
    report.addBand(BandKind::Summary, 5).add(Element::textAt(20, 0, 30, 4, "[Total]"));
    report.addAggregate("Total", AggregateFunction::Sum, "VALOR");
    ReportData data;
    data.master = &rows;
    const QString xlsx = tempPath("longo.xlsx");
    QCOMPARE(exportReport(report, data, ExportFormat::Xlsx, xlsx), QString());
    const QList<QStringList> sheet = readSheet(xlsx);
    QCOMPARE(sheet.size(), 3001);
    QCOMPARE(sheet.at(2999), (QStringList{"3000", "0.5"}));
    QCOMPARE(sheet.last(), (QStringList{"", "1500"}));
}

void TestReportExports::rtfHoldsTextsAndPageBreaks()
{
    fixtures::PriceList f;
    const QString rtf = tempPath("tabela.rtf");
    QCOMPARE(exportReport(f.report, f.data, ExportFormat::Rtf, rtf), QString());
    QFile file(rtf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.startsWith("{\\rtf1"));
    QVERIFY(content.trimmed().endsWith('}'));
    QCOMPARE(content.count("\\page\\par"), 2);
    QVERIFY(content.contains(" TINTA ACRILICA 18L\\par}"));
    QVERIFY(content.contains(" R$ 1.234,50\\par}"));
    QVERIFY(content.contains("P\\u225?gina 3 de 3")); // accents as Unicode escapes
    QVERIFY(content.contains("\\paperw6803\\paperh5102"));
}

void TestReportExports::jpegOnePerPage()
{
    fixtures::PriceList f;
    const QString jpeg = tempPath("tabela.jpg");
    QCOMPARE(exportReport(f.report, f.data, ExportFormat::Jpeg, jpeg), QString());
    QVERIFY(!QFile::exists(jpeg));
    for (int page = 1; page <= 3; ++page) {
        QImageReader reader(tempPath(QStringLiteral("tabela-%1.jpg").arg(page)));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(709, 531)); // 120 x 90 mm at 150 dpi
    }
    QVERIFY(!QFile::exists(tempPath("tabela-4.jpg")));

    fixtures::Orders single;
    const QString one = tempPath("os.jpg");
    QCOMPARE(exportReport(single.report, single.data, ExportFormat::Jpeg, one), QString());
    QVERIFY(QFile::exists(one));
    QVERIFY(!QFile::exists(tempPath("os-1.jpg")));
}

// The dark pixels' bounds, in millimetres of a page drawn at `dotsPerMm`.
QRectF inkMm(const QImage &page, double dotsPerMm)
{
    QRect ink;
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (line[x] < 128)
                ink |= QRect(x, y, 1, 1);
    }
    return QRectF(ink.x() / dotsPerMm, ink.y() / dotsPerMm, ink.width() / dotsPerMm, ink.height() / dotsPerMm);
}

void TestReportExports::rotatedTextInPdfPictureAndDump_data()
{
    QTest::addColumn<int>("rotation");
    QTest::newRow("90°, reading upwards") << 90;
    QTest::newRow("270°, reading downwards") << 270;
}

// A left-aligned text turned in a tall narrow box: it runs down the box's
// height, from its bottom at 90° and from its top at 270°.
void TestReportExports::rotatedTextInPdfPictureAndDump()
{
    QFETCH(int, rotation);
    Report report;
    report.page = Page::custom(60, 100);
    report.page.marginLeft = report.page.marginTop = report.page.marginRight = report.page.marginBottom = 5;
    Element text = Element::textAt(10, 5, 8, 80, QStringLiteral("EMPRESA")).rotated(rotation).size(14).middle();
    report.addBand(BandKind::Title, 90).add(text);
    const ReportData data;
    QCOMPARE(textDump(report, data), QStringLiteral("--- Página 1 ---\nEMPRESA (%1°)\n").arg(rotation));

    const auto check = [&](const QRectF &ink, const char *where) {
        const QRectF box(15, 10, 8, 80);
        QVERIFY2(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink), where);
        QVERIFY2(ink.height() > 3 * ink.width(), where); // along the height
        QVERIFY2(rotation == 90 ? ink.center().y() > box.center().y() : ink.center().y() < box.center().y(), where);
    };
    const QString jpeg = tempPath(QStringLiteral("girado-%1.jpg").arg(rotation));
    QCOMPARE(exportReport(report, data, ExportFormat::Jpeg, jpeg), QString());
    check(inkMm(QImage(jpeg), 150 / 25.4), "picture");

    const QString pdf = tempPath(QStringLiteral("girado-%1.pdf").arg(rotation));
    QCOMPARE(exportReport(report, data, ExportFormat::Pdf, pdf), QString());
    QVERIFY(run("pdftotext", {pdf, "-"}).contains(QStringLiteral("EMPRESA")));
    const QString png = tempPath(QStringLiteral("girado-pdf-%1").arg(rotation));
    run("pdftoppm", {"-png", "-r", "150", "-singlefile", pdf, png});
    check(inkMm(QImage(png + QStringLiteral(".png")), 150 / 25.4), "PDF");
}

// A long PDF is painted in runs by several threads and joined at the end;
// a short one in one go. Either way a cancel or a failure leaves no file.
void TestReportExports::cancelledExportLeavesNoFile_data()
{
    QTest::addColumn<int>("rows"); // 0: the price list
    QTest::addColumn<int>("stopAt");
    QTest::newRow("short") << 0 << 2;
    QTest::newRow("long, in runs") << 5000 << 30;
}

void TestReportExports::cancelledExportLeavesNoFile()
{
    QFETCH(int, rows);
    QFETCH(int, stopAt);
    fixtures::PriceList price;
    fixtures::LongList longList(std::max(rows, 1));
    const Report &report = rows ? longList.report : price.report;
    const ReportData &data = rows ? longList.data : price.data;
    const QString pdf = tempPath(QStringLiteral("cancelado-%1.pdf").arg(rows));
    int calls = 0;
    const QString message = exportReport(report, data, ExportFormat::Pdf, pdf, [&](int done, int total) {
        ++calls;
        return total == 0 || done < stopAt;
    });
    QCOMPARE(message, exportCancelledMessage());
    QVERIFY(calls > 0);
    QVERIFY(!QFile::exists(pdf));

    const QString nowhere = tempPath(QStringLiteral("sem-pasta/%1.pdf").arg(rows));
    QVERIFY(exportReport(report, data, ExportFormat::Pdf, nowhere).startsWith(QStringLiteral("Não foi possível gravar")));
    QVERIFY(!QFile::exists(nowhere));
}

void TestReportExports::draftTextToFile()
{
    RowSet rows({"DESCRICAO", "QUANTIDADE", "VALOR"});
    rows.appendRow({"PARAFUSO", 2, 1.5});
    rows.appendRow({"TINTA ACRILICA 18 LITROS BRANCA", 1, 1234.5});
    Report report;
    report.page = Page::custom(101.6, 50.8); // 40 columns x 12 lines at 10 cpi, 6 lpi
    report.page.marginLeft = report.page.marginRight = report.page.marginTop = report.page.marginBottom = 0;
    report.addBand(BandKind::Title, 4.233)
        .add(Element::textAt(0, 0, 101.6, 4.233, "PEDIDO").alignCenter());
    report.addBand(BandKind::ColumnHeader, 8.466)
        .add(Element::textAt(0, 0, 50.8, 4.233, "Produto"))
        .add(Element::textAt(50.8, 0, 50.8, 4.233, "Total").alignRight())
        .add(Element::line(0, 4.233, 101.6, 4.233));
    report.addBand(BandKind::Detail, 4.233)
        .add(Element::textAt(0, 0, 50.8, 4.233, "[DESCRICAO]"))
        .add(Element::textAt(50.8, 0, 20.32, 4.233, "[QUANTIDADE|#,0.000]").alignRight())
        .add(Element::textAt(71.12, 0, 30.48, 4.233, "[VALOR|R$ #,0.00]").alignRight());
    report.addBand(BandKind::Summary, 4.233)
        .add(Element::textAt(0, 0, 101.6, 4.233, "Itens: [Itens]   Emitido em [Date]"));
    report.addAggregate("Itens", AggregateFunction::Count, {});
    ReportData data;
    data.master = &rows;
    data.printedAt = fixtures::printedAt();
    DraftOptions options;
    options.prefix = QByteArray("\x0f", 1);

    const QString file = tempPath("cupom.txt");
    QCOMPARE(printDraft(report, data, file, {}, options), QString());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray("\x0f", 1)
        + "                 PEDIDO\r\n"
          "Produto                            Total\r\n"
          "----------------------------------------\r\n"
          "PARAFUSO               2,000     R$ 1,50\r\n"
          "TINTA ACRILICA 18 LI   1,000 R$ 1.234,50\r\n"
          "Itens: 2   Emitido em 15/03/2024\r\n"
          "\f";
    QCOMPARE(written.readAll(), expected);
}

void TestReportExports::draftTextToMissingDevice()
{
    fixtures::Orders f;
    const QString missing = QStringLiteral("/dev/qel-sem-impressora");
    QString message = printDraft(f.report, f.data, missing);
    QVERIFY(message.contains(missing));
    QVERIFY(!QFile::exists(missing)); // a device path is never created as a file

    qel::textprint::PortMap ports;
    ports.setDevice("LPT2", missing);
    message = printDraft(f.report, f.data, "LPT2", ports);
    QVERIFY(message.startsWith(QStringLiteral("Não foi possível abrir a impressora \"LPT2\" (/dev/qel-sem-impressora)")));
}

void TestReportExports::pdfTextsLandWhereTheTextEnginePutsThem_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    const QStringList kerned{QStringLiteral("AVATAR Tomé"), QStringLiteral("Wave To Yo LT"), QStringLiteral("\"Vá\" ao Pátio")};
    const QStringList ligatures{QStringLiteral("ffi fl office"), QStringLiteral("fluxo affine"), QStringLiteral("final")};
    const QStringList latin1{QStringLiteral("Ação ÇÃO ñ ü ß"), QStringLiteral("R$ 1.234,56"), QStringLiteral("-5% (a/b) #7")};
    QTest::newRow("pares com kerning") << kerned << false << false << false;
    QTest::newRow("ligaduras") << ligatures << false << false << false;
    QTest::newRow("acentos e números") << latin1 << false << false << false;
    QTest::newRow("negrito") << kerned + latin1 << true << false << false;
    QTest::newRow("itálico") << kerned << false << true << false;
    QTest::newRow("sublinhado") << latin1 << false << false << true;
}

// One-line texts painted on a PDF (as glyph runs, put together from their
// characters, several texts in one run) put every word in the box
// QPainter::drawText gives it.
void TestReportExports::pdfTextsLandWhereTheTextEnginePutsThem()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    RenderedPage page;
    page.size = QSizeF(130, 8.0 * texts.size() + 4);
    PlacedBand band;
    const Align aligns[] = {Align::Left, Align::Center, Align::Right};
    for (int i = 0; i < texts.size(); ++i) {
        for (int round = 0; round < 2; ++round) { // a text seen once, then again
            Primitive item;
            item.text = texts[i];
            item.font.bold = bold;
            item.font.italic = italic;
            item.font.underline = underline;
            item.align = aligns[(i + round) % 3];
            item.valign = VAlign::Top;
            item.rect = QRectF(2 + round * 63, 2 + i * 8.0, 60, 6);
            band.items << item;
        }
    }
    page.bands << band;
    const auto write = [&](const QString &path, bool textEngine) {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, {}));
        QPainter painter(&writer);
        const double dotsPerMm = writer.resolution() / 25.4;
        if (!textEngine) {
            paintPage(painter, page, dotsPerMm);
            return;
        }
        for (const Primitive &item : band.items) {
            const QRectF r(item.rect.left() * dotsPerMm, item.rect.top() * dotsPerMm, item.rect.width() * dotsPerMm,
                           item.rect.height() * dotsPerMm);
            const int halign = item.align == Align::Left ? Qt::AlignLeft
                               : item.align == Align::Center ? Qt::AlignHCenter
                                                             : Qt::AlignRight;
            painter.setFont(QFont(toQFont(item.font), &writer));
            painter.setPen(item.color);
            painter.drawText(r, Qt::TextSingleLine | Qt::AlignTop | halign, item.text);
        }
    };
    const QString painted = tempPath(QStringLiteral("runs-%1.pdf").arg(QTest::currentDataTag()));
    const QString drawn = tempPath(QStringLiteral("drawText-%1.pdf").arg(QTest::currentDataTag()));
    write(painted, false);
    write(drawn, true);
    const QList<WordBox> wanted = wordBoxes(drawn);
    const QList<WordBox> got = wordBoxes(painted);
    QVERIFY(wanted.size() >= 2 * texts.size());
    QCOMPARE(got.size(), wanted.size());
    // A PDF places glyphs by moves written with a few decimals: the same
    // place within a thousandth of a point.
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        QCOMPARE(got[i].text, wanted[i].text);
        for (int k = 0; k < 4; ++k)
            QVERIFY2(std::abs(got[i].box[k] - wanted[i].box[k]) < 0.001,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(wanted[i].text).arg(got[i].box[k]).arg(wanted[i].box[k])));
    }
}

QTEST_MAIN(TestReportExports)
#include "tst_report_exports.moc"

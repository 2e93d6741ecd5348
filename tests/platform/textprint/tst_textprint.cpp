// Raw text to ports, devices and files.

#include "platform/textprint/LinePrinter.h"
#include "platform/textprint/Printers.h"
#include "platform/textprint/TextPrint.h"
#include "support/Captura.h"
#include "support/TestEnv.h"

#include <QPrinter>

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace qel::textprint;

class TestTextPrint : public QObject {
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void writesBytesToFile();
    void replacesAnOldFile();
    void missingDeviceIsAnError();
    void portMappedToANewFile();
    void unwritableFolderIsAnError();
    void lineDocument();
    void lineCapture();
    void linesPaintedOnPrinter();
    void unknownPrinterPrintsNothing();
};

void TestTextPrint::targets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("mustExist");
    QTest::newRow("LPT1 default") << "LPT1" << "/dev/lp0" << true;
    QTest::newRow("LPT2 default") << "LPT2" << "/dev/lp1" << true;
    QTest::newRow("trimmed") << "  LPT1 " << "/dev/lp0" << true;
    QTest::newRow("configured port") << "LPT3" << "/dev/usb/lp0" << true;
    QTest::newRow("port mapped to a file") << "LPT4" << "/var/spool/cupom.prn" << false;
    QTest::newRow("LPT without number") << "LPT" << "/dev/lp0" << true;
    QTest::newRow("device path") << "/dev/ttyS0" << "/dev/ttyS0" << true;
    QTest::newRow("plain file") << "FICHA.TXT" << "FICHA.TXT" << false;
    QTest::newRow("lower case is a file name") << "lpt1" << "lpt1" << false;
}

void TestTextPrint::targets()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, mustExist);
    PortMap ports;
    ports.setDevice("lpt3", "/dev/usb/lp0");
    ports.setDevice("LPT4", "/var/spool/cupom.prn");
    const Target target = resolveTarget(name, ports);
    QCOMPARE(target.path, path);
    QCOMPARE(target.mustExist, mustExist);
}

void TestTextPrint::writesBytesToFile()
{
    const QString path = QDir(testenv::processTempDir()).filePath("saida.txt");
    const QByteArray bytes("\x0f" "PEDIDO\r\nA\xe7\xfa" "car\r\n\f", 19);
    QCOMPARE(writeRaw(path, bytes), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestTextPrint::replacesAnOldFile()
{
    const QString path = QDir(testenv::processTempDir()).filePath("ficha.txt");
    QCOMPARE(writeRaw(path, "uma linha bem mais comprida\r\n"), QString());
    QCOMPARE(writeRaw(path, "curta\r\n"), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("curta\r\n"));
}

void TestTextPrint::missingDeviceIsAnError()
{
    PortMap ports;
    ports.setDevice("LPT1", "/dev/qel-porta-inexistente");
    const QString message = writeRaw("LPT1", "x\r\n", ports);
    QVERIFY(message.startsWith(QStringLiteral("Não foi possível abrir a impressora \"LPT1\" (/dev/qel-porta-inexistente)")));
    QVERIFY(!QFile::exists("/dev/qel-porta-inexistente"));
}

void TestTextPrint::portMappedToANewFile()
{
    const QString path = QDir(testenv::processTempDir()).filePath("porta-lpt1.prn");
    QFile::remove(path);
    PortMap ports;
    ports.setDevice("LPT1", path);
    QCOMPARE(writeRaw("LPT1", "primeiro cupom mais longo\r\n", ports), QString());
    QCOMPARE(writeRaw("LPT1", "segundo\r\n", ports), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("segundo\r\n"));
}

void TestTextPrint::unwritableFolderIsAnError()
{
    const QString path = QDir(testenv::processTempDir()).filePath("nao-existe/cupom.txt");
    QVERIFY(!writeRaw(path, "x").isEmpty());
    QVERIFY(writeRaw("   ", "x").contains(QStringLiteral("Nenhuma impressora")));
}

void TestTextPrint::lineDocument()
{
    LineDocument doc(20);
    doc.print(0, "PEDIDO");
    doc.print(10, "X", true);
    doc.newLine();
    doc.printRun(0, '-', 5, true);
    doc.newLine(2);
    doc.printCentred("MEIO", true);
    doc.print(9, "e");     // over a bold character: normal again
    doc.newLine(3);
    doc.eject();
    doc.print(2, "novo");
    QCOMPARE(doc.dump(), QStringLiteral("PEDIDO    **X**\n"
                                        "**-----**\n"
                                        "\n"
                                        "        **M**e**IO**\n"
                                        "\n"
                                        "\n"
                                        "\n"
                                        "<FF>\n"
                                        "  novo\n"));
    const QList<PrintedLine> lines = doc.lines();
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(3).boldSpans(), (QList<BoldSpan>{{8, 1}, {10, 2}}));
    QVERIFY(lines.at(6).ejectAfter);

    // Advancing alone prints nothing yet.
    LineDocument blank;
    blank.newLine(4);
    QCOMPARE(blank.lines().size(), 4);
    QCOMPARE(LineDocument().lines().size(), 0);
}

void TestTextPrint::lineCapture()
{
    LineDocument doc;
    doc.print(0, "Cliente : JOSÉ");
    LineCapture capture;
    QCOMPARE(printLines(doc, "Epson LX-300"), QString());
    QCOMPARE(capture.jobs().size(), 1);
    QCOMPARE(capture.jobs().at(0).printer, QStringLiteral("Epson LX-300"));
    QCOMPARE(capture.jobs().at(0).document.dump(), QStringLiteral("Cliente : JOSÉ\n"));
    capture.failWith = "A impressora \"X\" não está instalada.";
    QCOMPARE(printLines(doc, "X"), capture.failWith);
    QCOMPARE(capture.jobs().size(), 1);
}

// The lines reach the printer in character cells: a PDF printer stands for it.
void TestTextPrint::linesPaintedOnPrinter()
{
    const QString pdf = testkit::arquivoTemporario("linhas.pdf");
    QStringList asked;
    const PrinterRedirect previous = setPrinterRedirect([&](QPrinter &printer, const QString &name, UnknownPrinter) {
        asked << name;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return QString();
    });
    LineDocument doc;
    doc.print(0, "PEDIDO");
    doc.newLine();
    doc.printRun(0, '-', 42, true);
    doc.newLine(2);
    doc.print(0, "    R$1.234,50    1,00");
    doc.newLine();
    doc.print(0, "    R$    9,90    2,00");
    doc.newLine(10);
    doc.eject();
    QCOMPARE(printLines(doc, "Matricial"), QString());
    setPrinterRedirect(previous);
    QCOMPARE(asked, QStringList{"Matricial"});
    const QString text = testkit::textoPdf(pdf);
    QVERIFY2(text.contains("PEDIDO"), qPrintable(text));
    QVERIFY2(text.contains("R$1.234,50"), qPrintable(text));
    QVERIFY(!testkit::paginaPdf(pdf).isNull());
}

void TestTextPrint::unknownPrinterPrintsNothing()
{
    const PrinterRedirect previous = setPrinterRedirect([](QPrinter &, const QString &name, UnknownPrinter unknown) {
        return unknown == UnknownPrinter::Refuse ? QStringLiteral("A impressora \"%1\" não está instalada.").arg(name)
                                                 : QString();
    });
    LineDocument doc;
    doc.print(0, "x");
    QCOMPARE(printLines(doc, "Nenhuma"), QStringLiteral("A impressora \"Nenhuma\" não está instalada."));
    setPrinterRedirect(previous);
}

QTEST_MAIN(TestTextPrint)
#include "tst_textprint.moc"

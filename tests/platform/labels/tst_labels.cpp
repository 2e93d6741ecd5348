// The label printer driver: the values each language refuses, the port a
// name leads to, and a run written through a serial line.

#include "platform/labels/LabelPort.h"
#include "platform/labels/LabelPrinter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace qel::labels;

Q_DECLARE_METATYPE(qel::labels::PortKind)
Q_DECLARE_METATYPE(qel::labels::Language)

class TestLabels : public QObject {
    Q_OBJECT
private slots:
    void ports_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PortKind>("kind");
        QTest::addColumn<QString>("path");
        const QDir pasta(testenv::processTempDir());
        QTest::newRow("LPT1 mapped") << "LPT1" << PortKind::Device << pasta.filePath(QStringLiteral("mapeada-lpt1"));
        QTest::newRow("LPT3 default") << "LPT3" << PortKind::Device << "/dev/lp2";
        QTest::newRow("COM1") << "COM1" << PortKind::Serial << "/dev/ttyS0";
        QTest::newRow("usb serial") << "/dev/ttyUSB0" << PortKind::Serial << "/dev/ttyUSB0";
        QTest::newRow("device") << "/dev/usb/lp0" << PortKind::Device << "/dev/usb/lp0";
        QTest::newRow("plain path") << pasta.filePath(QStringLiteral("etq.txt")) << PortKind::File
                                    << pasta.filePath(QStringLiteral("etq.txt"));
        QTest::newRow("windows share") << "\\\\srv\\zebra" << PortKind::Refused << "\\\\srv\\zebra";
    }
    void ports()
    {
        QFETCH(QString, name);
        QFETCH(PortKind, kind);
        QFETCH(QString, path);
        qel::textprint::PortMap map;
        map.setDevice(QStringLiteral("LPT1"), QDir(testenv::processTempDir()).filePath(QStringLiteral("mapeada-lpt1")));
        const PortTarget target = resolvePort(name, map);
        QCOMPARE(target.kind, kind);
        QCOMPARE(target.path, path);
    }

    void shareIsRefusedWithWhatWorks()
    {
        const QString message = send(QStringLiteral("\\\\srv\\zebra"), "N\n");
        QVERIFY2(message.contains(QStringLiteral("porta serial")) && message.contains(QStringLiteral("LPT1"))
                     && message.contains(QStringLiteral("arquivo")),
                 qPrintable(message));
    }

    void fileAndMappedPortGetTheBytes()
    {
        const QString file = QDir(testenv::processTempDir()).filePath(QStringLiteral("porta-lpt.txt"));
        qel::textprint::PortMap map;
        map.setDevice(QStringLiteral("LPT2"), file);
        QCOMPARE(send(QStringLiteral("LPT2"), QByteArray("^XA\n^XZ\n"), map), QString());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("^XA\n^XZ\n"));
    }

    // One run through a pseudo-terminal pair, as through a serial cable.
    void serialWrite()
    {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QCOMPARE(grantpt(master), 0);
        QCOMPARE(unlockpt(master), 0);
        const QString slave = QString::fromLocal8Bit(ptsname(master));
        QCOMPARE(resolvePort(slave).kind, PortKind::Serial);
        QByteArray run;
        for (int i = 0; i < 40; ++i)
            run += "A10," + QByteArray::number(i) + ",0,1,1,1,N,\"ETIQUETA\"\n";
        QCOMPARE(send(slave, run), QString());
        QByteArray received;
        char buffer[512];
        while (received.size() < run.size()) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            QVERIFY(n > 0);
            received.append(buffer, int(n));
        }
        ::close(master);
        QCOMPARE(received, run);
    }

    void missingSerialPortIsAMessage()
    {
        const QString message = send(QStringLiteral("/dev/ttyUSB97"), "N\n");
        QVERIFY2(message.startsWith(QStringLiteral("Não foi possível abrir a porta serial \"/dev/ttyUSB97\"")),
                 qPrintable(message));
    }

    void fontCharacters_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<char>("expected");
        QTest::newRow("0") << 0 << '0';
        QTest::newRow("9") << 9 << '9';
        QTest::newRow("10") << 10 << 'A';
        QTest::newRow("11") << 11 << 'B';
        QTest::newRow("35") << 35 << 'Z';
    }
    void fontCharacters()
    {
        QFETCH(int, value);
        QFETCH(char, expected);
        QCOMPARE(digitChar(value), expected);
    }

    // Widths each language cannot carry are refused before any byte.
    void barWidthsOutOfRange_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("wide");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ZPL 2:1") << Language::ZplII << 2 << 1 << true;
        QTest::newRow("ZPL ratio 4") << Language::ZplII << 4 << 1 << false;
        QTest::newRow("ZPL narrow 11") << Language::ZplII << 22 << 11 << false;
        QTest::newRow("EPL2 wide 30") << Language::Epl2 << 30 << 2 << true;
        QTest::newRow("EPL2 wide 60") << Language::Epl2 << 60 << 2 << false;
        QTest::newRow("PPLB wide 60") << Language::Pplb << 60 << 2 << false;
        QTest::newRow("PPLA 24") << Language::Ppla << 24 << 2 << true;
        QTest::newRow("PPLA 60") << Language::Ppla << 60 << 2 << false;
    }
    void barWidthsOutOfRange()
    {
        QFETCH(Language, language);
        QFETCH(int, wide);
        QFETCH(int, narrow);
        QFETCH(bool, accepted);
        LabelPrinter printer(language, Resolution::Dpi203, false);
        bool refused = false;
        try {
            printer.barcode(QStringLiteral("1"), wide, narrow, 10, 10, QStringLiteral("123"), 40, true);
        } catch (const LabelError &e) {
            refused = true;
            QVERIFY(e.message.contains(QStringLiteral("fora do intervalo")));
        }
        QCOMPARE(refused, !accepted);
    }

    void typeCodesPerLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("ZPL 1") << Language::ZplII << "1" << QByteArray("^BCN,40,Y");
        QTest::newRow("ZPL 2") << Language::ZplII << "2" << QByteArray("^B2N,40,Y");
        QTest::newRow("ZPL 3") << Language::ZplII << "3" << QByteArray("^B3N,N,40,Y");
        QTest::newRow("ZPL E80") << Language::ZplII << "E80" << QByteArray("^B8N,40,Y");
        QTest::newRow("ZPL E30") << Language::ZplII << "E30" << QByteArray("^BEN,40,Y");
        QTest::newRow("EPL2 E30") << Language::Epl2 << "E30" << QByteArray("B10,10,0,E30,1,2,40,B,");
        QTest::newRow("PPLB 2") << Language::Pplb << "2" << QByteArray("B10,10,0,2,1,2,40,B,");
        QTest::newRow("PPLA 1") << Language::Ppla << "1" << QByteArray("1E21040");
        QTest::newRow("PPLA 2") << Language::Ppla << "2" << QByteArray("1D21040");
        QTest::newRow("PPLA 3") << Language::Ppla << "3" << QByteArray("1A21040");
        QTest::newRow("PPLA E80") << Language::Ppla << "e80" << QByteArray("1G21040");
        QTest::newRow("PPLA E30") << Language::Ppla << "E30" << QByteArray("1F21040");
    }
    void typeCodesPerLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, type);
        QFETCH(QByteArray, command);
        LabelPrinter printer(language, Resolution::Dpi203, false);
        printer.barcode(type, 2, 1, 10, 10, QStringLiteral("1234567"), 40, true);
        printer.print(1, 0);
        QVERIFY2(printer.bytes().contains(command), printer.bytes().constData());
    }

    void unknownTypeIsRefused()
    {
        LabelPrinter printer(Language::Epl2, Resolution::Dpi203, false);
        QVERIFY_THROWS_EXCEPTION(LabelError, printer.barcode(QStringLiteral("X"), 2, 1, 0, 0, QStringLiteral("1"), 40, true));
        QVERIFY(printer.bytes().isEmpty());
    }
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"

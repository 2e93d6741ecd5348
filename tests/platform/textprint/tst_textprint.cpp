// Raw text to ports, devices and files.

#include "platform/textprint/TextPrint.h"
#include "support/TestEnv.h"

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
    void unwritableFolderIsAnError();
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

void TestTextPrint::unwritableFolderIsAnError()
{
    const QString path = QDir(testenv::processTempDir()).filePath("nao-existe/cupom.txt");
    QVERIFY(!writeRaw(path, "x").isEmpty());
    QVERIFY(writeRaw("   ", "x").contains(QStringLiteral("Nenhuma impressora")));
}

QTEST_GUILESS_MAIN(TestTextPrint)
#include "tst_textprint.moc"

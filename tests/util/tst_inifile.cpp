/*
 * Exercises the INI reading and writing functions on real files in a temporary folder, comparing
 * most written files byte for byte. Before each test function and each data row, init() makes a
 * new folder and writes the same sample into it, so a row may change the file freely. Sectioned
 * files go through LerIni, GravarIni and IniFile; files of bare key=value lines go through
 * writePlainIni and readPlainIni. The last test saves into a small folder that has been filled up,
 * expects the folder to be left as it was, then frees the space and saves again.
 */
#include "support/PastaPequena.h"
#include "support/TestEnv.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so only a comparison
// with non-empty bytes proves that the file exists. Without the Text flag, "\r\n" reaches the
// comparisons unchanged.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper only: the failure is recorded, but the calling test
// goes on with its next line. The file is closed when the helper ends, so callers can read it at
// once.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Its irregularities are what the rows test: mixed case, blanks around a key and its value, a
// comment inside a section, a quoted value and a last line without an ending. Changing a byte here
// changes the expected results of write_data() too.
const QByteArray kConfig =
    "; configuracao da loja\r\n"
    "[IMAGENS]\r\n"
    "splash=C:\\Loja\\logo.jpg\r\n"
    "\r\n"
    "[Venda]\r\n"
    "Abre_Orcamento=N\r\n"
    "  acrescimo = S  \r\n"
    "; desconto desligado a pedido do dono\r\n"
    "desconto=N\r\n"
    "\r\n"
    "[ZEBRA]\r\n"
    "modelo=\"TLP 2844\"\r\n"
    "dpi=203";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void read_data();
    void read();
    void write_data();
    void write();
    void writeCreatesMissingFile();
    void valuesAreLatin1();
    void plainLines();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();

private:
    // Owns the folder and removes it with its contents when replaced. In init() the new folder is
    // made before the old one is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_config = m_dir->filePath(QStringLiteral("Config.ini"));
    writeAll(m_config, kConfig);
}

void TestIniFile::read_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("as written") << "Venda" << "Abre_Orcamento" << "N";
    QTest::newRow("section in capitals") << "VENDA" << "abre_orcamento" << "N";
    QTest::newRow("key in capitals") << "venda" << "ABRE_ORCAMENTO" << "N";
    QTest::newRow("blanks around") << "VENDA" << "acrescimo" << "S";
    QTest::newRow("windows path") << "IMAGENS" << "splash" << "C:\\Loja\\logo.jpg";
    QTest::newRow("quoted") << "ZEBRA" << "modelo" << "TLP 2844";
    QTest::newRow("last line without ending") << "ZEBRA" << "dpi" << "203";
    // QCOMPARE takes a null and an empty QString as equal, so these rows don't tell which of the
    // two LerIni returns.
    QTest::newRow("missing key") << "VENDA" << "edita_preco" << "";
    QTest::newRow("missing section") << "ETIQUETA" << "altura" << "";
    QTest::newRow("comment is no key") << "VENDA" << "; desconto desligado a pedido do dono" << "";
}

void TestIniFile::read()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(LerIni(m_config, section, key), value);
    // Each row is also looked up in a file that doesn't exist, which must give an empty value too.
    QCOMPARE(LerIni(m_dir->filePath(QStringLiteral("Nenhum.ini")), section, key), QString());
}

void TestIniFile::write_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // The replacement works on a copy, and kConfig stays as it was. The file's own spelling
    // "Abre_Orcamento" must survive although the row writes to "ABRE_ORCAMENTO".
    QByteArray changed = kConfig;
    changed.replace("Abre_Orcamento=N", "Abre_Orcamento=S");
    QTest::newRow("existing key, other case") << "VENDA" << "ABRE_ORCAMENTO" << "S" << changed;

    QByteArray added = kConfig;
    // The new key goes directly below "desconto=N", ahead of the blank line that separates [Venda]
    // from [ZEBRA].
    added.replace("desconto=N\r\n", "desconto=N\r\nedita_preco=S\r\n");
    QTest::newRow("new key after the section's last entry") << "venda" << "edita_preco" << "S" << added;

    // The sample ends in "dpi=203" with no line ending, so the save must add "\r\n" first;
    // otherwise the file would hold "dpi=203memoria=4".
    QTest::newRow("new key in the last section") << "ZEBRA" << "memoria" << "4"
                                                 << kConfig + "\r\nmemoria=4\r\n";
    QTest::newRow("new section at the end") << "ETIQUETA" << "altura" << "25"
                                            << kConfig + "\r\n[ETIQUETA]\r\naltura=25\r\n";
    QByteArray flattened = kConfig;
    // The line break inside the value becomes one space, giving "desconto=S N". Written as it is,
    // the "N" would become a line of its own.
    flattened.replace("desconto=N", "desconto=S N");
    QTest::newRow("line break in a value") << "Venda" << "desconto" << "S\r\nN" << flattened;
}

void TestIniFile::write()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    QString error;
    QVERIFY2(GravarIni(m_config, section, key, value, &error), qPrintable(error));
    QCOMPARE(readAll(m_config), expected);
    // The value read back is worked out from the input: "S\r\nN" must come back as "S N". In the
    // other rows the replacement finds nothing to change.
    QCOMPARE(LerIni(m_config, section, key), AllTrim(QString(value).replace(QLatin1String("\r\n"), QLatin1String(" "))));
}

void TestIniFile::writeCreatesMissingFile()
{
    const QString path = m_dir->filePath(QStringLiteral("GridPesquisa.ini"));
    QVERIFY(GravarIni(path, QStringLiteral("PRODUTO"), QStringLiteral("Largura1"), QStringLiteral("50")));
    // The second key must join the [PRODUTO] section made by the first call, not open another
    // header of the same name.
    QVERIFY(GravarIni(path, QStringLiteral("PRODUTO"), QStringLiteral("Largura2"), QStringLiteral("140")));
    QCOMPARE(readAll(path), QByteArray("[PRODUTO]\r\nLargura1=50\r\nLargura2=140\r\n"));

    // The parent folders aren't created on demand: the call returns false and fills the error
    // text.
    const QString noFolder = m_dir->filePath(QStringLiteral("nao/existe/Config.ini"));
    QString error;
    QVERIFY(!GravarIni(noFolder, QStringLiteral("VENDA"), QStringLiteral("x"), QStringLiteral("S"), &error));
    QVERIFY(!error.isEmpty());
}

void TestIniFile::valuesAreLatin1()
{
    QVERIFY(GravarIni(m_config, QStringLiteral("Orçamento"), QStringLiteral("descrição"), QStringLiteral("Ação “já”")));
    // The curly quotes have no Latin-1 code and are written as plain ones. The literal is split
    // after \xE7 because the "a" that follows would be read as one more hex digit.
    QVERIFY(readAll(m_config).endsWith("[Or\xE7" "amento]\r\ndescri\xE7\xE3o=A\xE7\xE3o \"j\xE1\"\r\n"));
    // Case is ignored for accented letters too. The quotes stay, since they don't enclose the
    // whole value as those of "TLP 2844" do.
    QCOMPARE(LerIni(m_config, QStringLiteral("ORÇAMENTO"), QStringLiteral("DESCRIÇÃO")), QStringLiteral("Ação \"já\""));
}

void TestIniFile::plainLines()
{
    const QString path = m_dir->filePath(QStringLiteral("DATA.INI"));
    const IniLines lines = {
        {QStringLiteral("Database"), QStringLiteral("/loja/dados/BDDADOS.FDB")},
        {QStringLiteral("Password"), QStringLiteral("segredo")},
        {QStringLiteral("Interbase TransIsolation"), QStringLiteral("ReadCommited")},
        {QStringLiteral("ErrorResourceFile"), QString()},
    };
    QString error;
    QVERIFY2(writePlainIni(path, lines, &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("Database=/loja/dados/BDDADOS.FDB\r\nPassword=segredo\r\n"
                                       "Interbase TransIsolation=ReadCommited\r\nErrorResourceFile=\r\n"));
    // The User bits tell what the current user may do, so they are masked out. What remains must
    // be read and write for the owner alone, as the file holds a password.
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    IniLines read;
    QVERIFY(readPlainIni(path, &read));
    QCOMPARE(read, lines);

    // Mixes both line endings, a blank line to skip and a line without "=", which becomes a key
    // with an empty value. The list still holds the four earlier entries, which must be replaced,
    // not added to.
    writeAll(path, "BlobSize=-1\n\nDatabase=C:\\LOJA\\BDDADOS.FDB\r\nSemValor\r\n");
    QVERIFY(readPlainIni(path, &read));
    const IniLines expected = {
        {QStringLiteral("BlobSize"), QStringLiteral("-1")},
        {QStringLiteral("Database"), QStringLiteral("C:\\LOJA\\BDDADOS.FDB")},
        {QStringLiteral("SemValor"), QString()},
    };
    QCOMPARE(read, expected);
    QCOMPARE(caminhoLocal(read[1].second), QStringLiteral("C:/LOJA/BDDADOS.FDB"));
    QVERIFY(!readPlainIni(m_dir->filePath(QStringLiteral("NADA.INI")), &read));
}

void TestIniFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("existed");
    QTest::newRow("Config.ini") << false << true;
    QTest::newRow("new settings file") << false << false;
    QTest::newRow("DATA.INI") << true << true;
}

// On this Qt a QSaveFile on a full disk reported success and left an empty
// file: the password key of Config.ini was lost at the next start.
void TestIniFile::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, plain);
    QFETCH(bool, existed);
    testkit::PastaPequena disco(testenv::processTempDir() + QStringLiteral("/cheio-") + QTest::currentDataTag(), 64);
    if (!disco.valida())
        QSKIP(qPrintable(disco.motivo()));
    const QString path = disco.arquivo(plain ? QStringLiteral("DATA.INI") : QStringLiteral("Config.ini"));
    if (existed)
        writeAll(path, kConfig);
    // The old file has to be written before this call, while there is still room for it.
    QVERIFY(disco.encher());

    QString error;
    bool saved = false;
    if (plain) {
        saved = writePlainIni(path, {{QStringLiteral("Database"), QString(9000, QLatin1Char('x'))}}, &error);
    } else {
        // The object is gone before the checks below, so they see the folder as it stands after
        // its destruction.
        IniFile ini(path);
        ini.setValue(QStringLiteral("SENHA"), QStringLiteral("chave"), QString(9000, QLatin1Char('x')));
        saved = ini.save(&error);
    }
    QVERIFY(!saved);
    QVERIFY2(error.contains(QStringLiteral("espaço")), qPrintable(error));
    QCOMPARE(QFileInfo::exists(path), existed);
    if (existed)
        QCOMPARE(readAll(path), kConfig);
    // No half-written file is left beside it.
    QStringList expected{QStringLiteral(".enchimento")};
    // The filler file is expected in every row; the settings file only where it existed before the
    // failed save.
    if (existed)
        expected << QFileInfo(path).fileName();
    expected.sort();
    QCOMPARE(QDir(disco.caminho()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

    // With room again the same save goes through.
    disco.esvaziar();
    // All rows use IniFile here, even the DATA.INI one, whose first save went through
    // writePlainIni.
    IniFile again(path);
    again.setValue(QStringLiteral("SENHA"), QStringLiteral("chave"), QStringLiteral("abc"));
    QVERIFY2(again.save(&error), qPrintable(error));
    QCOMPARE(IniFile::read(path, QStringLiteral("senha"), QStringLiteral("CHAVE")), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

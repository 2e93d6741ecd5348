// dBase tables: files as other programs write them are read (deleted records
// skipped, the code pages, blank values, binary integers); tables written are
// read back with their field descriptors.

#include "DbfFixture.h"
#include "platform/dbase/CodePage.h"
#include "platform/dbase/DbfTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qel::dbase;
using dbffixture::Campo;

// The slots share one temporary folder, so each writes under its own file name; FALTA.DBF must
// stay uncreated for arquivoAusente to mean anything.
class TestDbase : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

    QString arquivo(const QString &nome) const { return QDir(m_pasta.path()).filePath(nome); }

    static QList<Campo> camposProduto()
    {
        return {{"CODIGO", 'I', 4}, {"DESCRICAO", 'C', 20}, {"P_VENDA", 'N', 10, 2}, {"DATA", 'D', 8},
                {"ATIVO", 'L', 1}};
    }
    // Joins the values in the order and widths of camposProduto (4 + 20 + 10 + 8 + 1 = 43 bytes).
    // A change to one must be made in the other, or every later field is read from the wrong
    // offset.
    static QByteArray produto(qint32 codigo, const QByteArray &descricao, const QByteArray &preco,
                              const QByteArray &data, char ativo)
    {
        return dbffixture::inteiro(codigo) + dbffixture::texto(descricao, 20) + dbffixture::numero(preco, 10)
               + dbffixture::texto(data, 8) + QByteArray(1, ativo);
    }

private slots:
    void initTestCase() { QVERIFY(m_pasta.isValid()); }

    void codePages_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        // The same byte means different letters by page: 0xC7 is Ã in CP850 but Ç in CP1252, and
        // 0x80 is Ç in both DOS pages but € in CP1252. A mixed-up table therefore fails here.
        QTest::newRow("CP850") << int(CodePage::Cp850) << QByteArray("\x80\xC6\xC7\xA0\x90") << "ÇãÃáÉ";
        QTest::newRow("CP437") << int(CodePage::Cp437) << QByteArray("\x80\x87\xA0\x90") << "ÇçáÉ";
        QTest::newRow("CP1252") << int(CodePage::Cp1252) << QByteArray("\xC7\xE3\x80") << "Çã€";
    }
    void codePages()
    {
        QFETCH(int, pagina);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QCOMPARE(decode(bytes, CodePage(pagina)), texto);
        QCOMPARE(encode(texto, CodePage(pagina)), bytes);
    }

    void paginaPeloIdioma_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("pagina");
        QTest::newRow("none") << 0x00 << int(CodePage::Cp850);
        QTest::newRow("DOS USA") << 0x01 << int(CodePage::Cp437);
        QTest::newRow("DOS multilingual") << 0x02 << int(CodePage::Cp850);
        QTest::newRow("Windows ANSI") << 0x03 << int(CodePage::Cp1252);
        QTest::newRow("ANSI") << 0x57 << int(CodePage::Cp1252);
    }
    void paginaPeloIdioma()
    {
        QFETCH(int, byte);
        // QTEST compares with the "pagina" column of the current row, which is why that column is
        // not fetched.
        QTEST(int(codePageOfLanguageDriver(quint8(byte))), "pagina");
    }

    // Records in file order, the deleted one skipped, values by field type.
    void leitura()
    {
        // The A after \x80 is written as \x41 because a hex escape swallows every hex digit that
        // follows: "\x80A" would be one oversized character. The third record holds blanks in its
        // last four fields' values to exercise nulls.
        const QByteArray bytes = dbffixture::tabela(
            camposProduto(),
            {produto(7, "CAL\x80\x41 ", "12.50", "20261231", 'T'), produto(8, "APAGADO", "1.00", "20260101", 'F'),
             produto(-3, "MA\x80\xC7  ", "", "        ", ' '), produto(100000, "  FIM", "-0.75", "20260229", 'F')},
            0x02, {false, true, false, false});
        QVERIFY(dbffixture::gravar(arquivo("produtos.dbf"), bytes));
        // The file is stored in lower case and asked for in upper case; the path returned must
        // carry the name as it is on disk. No match gives an empty string.
        QCOMPARE(findFile(m_pasta.path(), "PRODUTOS.DBF"), arquivo("produtos.dbf"));
        QCOMPARE(findFile(m_pasta.path(), "NENHUM.DBF"), QString());

        DbfReader t;
        QVERIFY2(t.open(findFile(m_pasta.path(), "PRODUTOS.DBF")), qPrintable(t.error()));
        QCOMPARE(t.codePage(), CodePage::Cp850);
        QCOMPARE(t.fields().size(), 5);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(t.fields().at(2), (FieldDef{"P_VENDA", 'N', 10, 2}));
        QCOMPARE(t.indexOf("descricao"), 1);
        // The count comes with the deleted record included, so it is 4 although next() succeeds
        // three times.
        QCOMPARE(t.recordCount(), 4);

        QVERIFY(t.next());
        QCOMPARE(t.value("CODIGO"), QVariant(7));
        QCOMPARE(t.value("DESCRICAO").toString(), QStringLiteral("CALÇA")); // trailing blanks gone
        QCOMPARE(t.value("P_VENDA").toDouble(), 12.5);
        QCOMPARE(t.value("DATA").toDate(), QDate(2026, 12, 31));
        QCOMPARE(t.value("ATIVO"), QVariant(true));

        QVERIFY(t.next()); // the deleted record is not read
        // Numbers start at 0 and count deleted records too: 7 is record 0, the deleted one is 1,
        // and this one is 2.
        QCOMPARE(t.recordNumber(), 2);
        QCOMPARE(t.value("CODIGO").toInt(), -3);
        QCOMPARE(t.value("DESCRICAO").toString(), QStringLiteral("MAÇÃ"));
        // Blanks must come back as null, not as 0, an invalid date taken for a value, or false.
        QVERIFY(t.value("P_VENDA").isNull());
        QVERIFY(t.value("DATA").isNull());
        QVERIFY(t.value("ATIVO").isNull());

        QVERIFY(t.next());
        QCOMPARE(t.value("CODIGO").toInt(), 100000);
        QCOMPARE(t.value("DESCRICAO").toString(), QStringLiteral("  FIM")); // leading blanks stay
        QCOMPARE(t.value("P_VENDA").toDouble(), -0.75);
        QVERIFY(!t.next());
        // next() returns false both at the end and on failure; the empty error tells that this was
        // the end.
        QVERIFY(t.error().isEmpty());
    }

    // Headers that do not describe the file give a message, never a crash.
    void cabecalhosIlegiveis_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A valid image to damage: 193 bytes of header and descriptors, one record of 44 and the
        // end byte, 238 in all.
        const QByteArray boa = dbffixture::tabela(camposProduto(), {produto(1, "A", "1", "20260101", 'T')});
        QTest::newRow("empty file") << QByteArray();
        // Four repeats make 116 bytes, longer than the 32-byte header, so the content and not just
        // a short length has to be rejected.
        QTest::newRow("text") << QByteArray("isto nao e uma tabela dbase\r\n").repeated(4);
        // Leaves 228 bytes where the header promises records up to byte 237.
        QTest::newRow("cut in the records") << boa.left(boa.size() - 10);
        QByteArray largura = boa;
        largura[10] = char(largura[10] + 3); // record length unlike its fields
        QTest::newRow("record length") << largura;
        QByteArray registros = boa;
        // Byte 5 is the second byte of the little-endian count, so 1 becomes 0x7001, or 28673
        // records, with one present.
        registros[5] = char(0x70); // millions of records
        QTest::newRow("record count") << registros;
    }
    void cabecalhosIlegiveis()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(dbffixture::gravar(arquivo("ruim.dbf"), bytes));
        DbfReader t;
        QVERIFY(!t.open(arquivo("ruim.dbf")));
        QCOMPARE(t.error(), "O arquivo " + QDir::toNativeSeparators(arquivo("ruim.dbf"))
                                + " não é uma tabela dBase legível.");
        // A reader whose open failed must still answer next() with false.
        QVERIFY(!t.next());
    }

    void arquivoAusente()
    {
        DbfReader t;
        QVERIFY(!t.open(arquivo("FALTA.DBF")));
        QCOMPARE(t.error(), "Arquivo " + QDir::toNativeSeparators(arquivo("FALTA.DBF")) + " não encontrado.");
    }

    // A table written with another's descriptors reads back as written.
    void escritaELeitura()
    {
        const QList<FieldDef> campos{{"CODIGO12", 'C', 12, 0}, {"PRECO_U", 'N', 10, 2}, {"DATA_EN", 'D', 8, 0},
                                     {"QTD", 'I', 4, 0}, {"OK", 'L', 1, 0}};
        DbfWriter w;
        QVERIFY2(w.create(arquivo("NOVA.DBF"), campos, 0x02), qPrintable(w.error()));
        // Values are matched to the fields by position.
        QVERIFY2(w.append({"000000000123", 1234.5, QDate(2027, 1, 5), 42, true}), qPrintable(w.error()));
        // The text has 19 characters for a field of 12: unlike numbers, text is cut to the width.
        // The two empty variants must be written as blanks.
        QVERIFY(w.append({QStringLiteral("AÇÚCAR E MAIS TEXTO"), QVariant(), QVariant(), -1, false}));
        // A number wider than its field is refused, never cut.
        QVERIFY(!w.append({"X", 123456789.0, QVariant(), 0, false}));
        QCOMPARE(w.error(), QStringLiteral("O valor 123456789 não cabe no campo PRECO_U (10 posições)."));
        // Closed before the reader opens it, so that the read sees the finished file.
        QVERIFY2(w.close(), qPrintable(w.error()));
        QVERIFY(QFile::exists(arquivo("NOVA.DBF")));
        // The name keeps the case it was given and no companion .cpg file appears. The check on
        // NOVA.dbf relies on a file system that distinguishes case.
        QVERIFY(!QFile::exists(arquivo("NOVA.cpg")) && !QFile::exists(arquivo("NOVA.dbf")));

        DbfReader t;
        QVERIFY2(t.open(arquivo("NOVA.DBF")), qPrintable(t.error()));
        QCOMPARE(t.fields(), campos);
        QCOMPARE(t.languageDriver(), quint8(0x02));
        QCOMPARE(t.recordCount(), 2);
        QVERIFY(t.next());
        QCOMPARE(t.raw(1), QByteArray("   1234.50"));
        QCOMPARE(t.value("DATA_EN").toDate(), QDate(2027, 1, 5));
        QCOMPARE(t.value("QTD").toInt(), 42);
        QCOMPARE(t.value("OK"), QVariant(true));
        QVERIFY(t.next());
        // The literal is split after \xE9 because the C and A that follow are hex digits and would
        // join the escape. In CP850, 0x80 is Ç and 0xE9 is Ú, so the twelve bytes are twelve
        // characters.
        QCOMPARE(t.raw(0), QByteArray("A\x80\xE9" "CAR E MAI"));
        QCOMPARE(t.value("CODIGO12").toString(), QStringLiteral("AÇÚCAR E MAI"));
        QVERIFY(t.value("PRECO_U").isNull());
        QCOMPARE(t.value("QTD").toInt(), -1);
        QVERIFY(!t.next());
    }
};

QTEST_MAIN(TestDbase)
#include "tst_dbase.moc"

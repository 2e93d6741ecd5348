// The search-grid engine over a real database: prefix search, literal
// contains search, sorting, finding a row again by its key, and the layout
// files of the search windows.

#include "kit/search/SearchGrid.h"
#include "kit/search/SearchLayout.h"
#include "platform/firebird/Connection.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/IniFile.h"

#include <QtTest>

using shopsql::run;

namespace {

// The field numbers used all through the tests follow the order of this select: 0 is the code, 1
// the name, 2 the observation, 3 the limit. It has no ORDER BY, so a test that compares rows by
// position either sorts the grid or appends its own "order by CODIGO_CLI".
const char *kClientes = "select CODIGO_CLI, NOME_CLI, OBSERVACAO_CLI, LIMITE_CLI from CLIENTE";

// Reads one field down the rows the grid shows now, in its current order, so a filter shortens the
// list and a sort reorders it. Callers compare whole lists and thereby check both at once.
QStringList column(const search::SearchGrid &grid, int field)
{
    QStringList values;
    for (int row = 0; row < grid.rowCount(); ++row)
        values << grid.valueText(row, field);
    return values;
}

} // namespace

// The grid tests share one connection and one set of 14 customers written by initTestCase, and
// each test loads its own SearchGrid from it. A test that changes the table has to put it back,
// since expected lists and the total of 14 are fixed. The layout tests at the end use only files
// in the temporary directory.
class TestSearchGrid : public QObject {
    Q_OBJECT

    fb::Connection m_db;

private slots:
    void initTestCase()
    {
        m_db.attach(testdb::freshShopDatabase());
        // Whatever customers the fresh database brings would show up in the expected lists and in
        // totalRows, so the table starts empty.
        run(m_db, "DELETE FROM CLIENTE");
        // The rows come in pairs that expose a wrong match: "500 PARAFUSOS" would answer to "50%"
        // and "AXB" to "A_B" if those characters were wildcards. Code 15 is inserted second, so
        // insertion order and code order differ, and code 13 has a null name.
        const QList<QPair<int, QString>> clientes = {
            {1, "ZULMIRA"},       {15, "ANTONIO"},  {2, "joão da silva"}, {3, "JOSÉ"},
            {4, "O'BRIEN"},       {5, "50% OFF"},   {6, "500 PARAFUSOS"}, {7, "A_B"},
            {8, "AXB"},           {9, "ÁGUA"},      {10, "BANANA"},       {11, "ABACATE"},
            {12, "jose ribamar"}, {13, QString()},
        };
        // A null QString is bound as SQL NULL rather than as an empty text. The limit is the code
        // times 10.5, so customer 15 gets 157.5 and customer 5 gets 52.5, values the number
        // searches rely on.
        for (const auto &[codigo, nome] : clientes)
            run(m_db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, OBSERVACAO_CLI, LIMITE_CLI) VALUES (?, ?, ?, ?)",
                {codigo, nome.isNull() ? QVariant() : QVariant(nome), QStringLiteral("obs %1").arg(codigo),
                 codigo * 10.5});
    }

    void prefixIgnoresCaseAndKeepsEveryRow_data()
    {
        // Two stored names begin with "jos" when case is ignored, "JOSÉ" and "jose ribamar"; the
        // first in sorted order is the one expected. Typing on to "jose r" leaves only the second.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // empty: none
        QTest::newRow("lower finds upper") << "jos" << "JOSÉ";
        QTest::newRow("upper finds lower") << "JOÃO" << "joão da silva";
        QTest::newRow("accented letter folds its case") << "águ" << "ÁGUA";
        QTest::newRow("next in order") << "jose r" << "jose ribamar";
        QTest::newRow("no match") << "XYZ" << "";
        QTest::newRow("quote") << "o'b" << "O'BRIEN";
        QTest::newRow("typographic quote as typed") << QString::fromUtf8("O\u2019B") << "O'BRIEN";
        QTest::newRow("character without Latin-1 form") << QString::fromUtf8("\U0001F600") << "";
    }
    void prefixIgnoresCaseAndKeepsEveryRow()
    {
        // The sort comes before the search because the expected row is the first match in name
        // order. A result of -1 is turned into an empty text, the form in which the data table
        // writes "none". The last two checks hold that locating only points at a row and hides
        // nothing.
        QFETCH(QString, typed);
        QFETCH(QString, found);
        search::SearchGrid grid;
        grid.load(m_db, kClientes);
        QVERIFY(grid.sortBy(1));
        const int total = grid.rowCount();
        const int row = grid.locatePrefix(1, typed);
        QCOMPARE(row >= 0 ? grid.valueText(row, 1) : QString(), found);
        QCOMPARE(grid.rowCount(), total);
        QVERIFY(!grid.isFiltered());
    }

    void prefixWhileTypingMatchesAFreshSearch()
    {
        // One grid keeps whatever state it carries from text to text, while a new one is built for
        // each comparison. Both have the same rows and sort, so their row numbers can be compared
        // directly.
        search::SearchGrid typing, fresh;
        typing.load(m_db, kClientes);
        fresh.load(m_db, kClientes);
        typing.sortBy(1);
        fresh.sortBy(1);
        // The texts grow letter by letter, go back from "JOSE " to "JOS", jump to another initial,
        // run on to "ABXY" which no name starts with, and end empty, so a position remembered from
        // the previous text can't pass for the right one.
        for (const QString text : {"J", "JO", "JOS", "JOSE", "JOSE ", "JOS", "A", "AB", "ABX", "ABXY", ""}) {
            search::SearchGrid again;
            again.load(m_db, kClientes);
            again.sortBy(1);
            QCOMPARE(typing.locatePrefix(1, text), again.locatePrefix(1, text));
        }
    }

    void containsMatchesLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names"); // in code order
        // The search is literal: "50%" must leave out "500 PARAFUSOS" and "A_B" must leave out
        // "AXB". It also respects case, so "jos" finds "jose ribamar" but not "JOSÉ".
        QTest::newRow("quote") << "O'BRIEN" << QStringList{"O'BRIEN"};
        QTest::newRow("percent is not a wildcard") << "50%" << QStringList{"50% OFF"};
        QTest::newRow("underscore is not a wildcard") << "A_B" << QStringList{"A_B"};
        QTest::newRow("percent alone") << "%" << QStringList{"50% OFF"};
        QTest::newRow("same case only") << "jos" << QStringList{"jose ribamar"};
        QTest::newRow("anywhere in the text") << "ANA" << QStringList{"BANANA"};
        QTest::newRow("accented") << "ÁG" << QStringList{"ÁGUA"};
        QTest::newRow("no row") << "QQQ" << QStringList{};
        // The empty entry before "ANTONIO" is customer 13, whose NULL name reads as an empty text.
        // An empty search still shows that row.
        QTest::newRow("empty shows all")
            << "" << QStringList{"ZULMIRA", "joão da silva", "JOSÉ", "O'BRIEN", "50% OFF", "500 PARAFUSOS", "A_B",
                                 "AXB", "ÁGUA", "BANANA", "ABACATE", "jose ribamar", "", "ANTONIO"};
    }
    void containsMatchesLiterally()
    {
        // The order is fixed in the SQL, not by sortBy, so the names come out in code order.
        // totalRows must stay at 14 whatever the filter leaves, since it counts the loaded rows
        // and not the shown ones.
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        search::SearchGrid grid;
        grid.load(m_db, QStringLiteral("%1 order by CODIGO_CLI").arg(QLatin1String(kClientes)));
        grid.filterContains(1, typed);
        QCOMPARE(column(grid, 1), names);
        QCOMPARE(grid.totalRows(), 14);
    }

    // The prepared searcher finds exactly what a plain QString::contains
    // finds: same case, accents as they are, wherever the text sits.
    void searcherMatchesThePlainScan_data()
    {
        QTest::addColumn<QString>("typed");
        // The texts mix single letters, both cases of accented ones, repeated letters such as
        // "AAA" and "AXA" that overlap themselves in the data, and one longer than any text
        // searched. Each is used as its own row name.
        const QStringList typed = {
            "A", "a", "Á", "á", "Ç", "ção", "ÇÃO", "AÇÃO", "ÃO", "O ", " ", "ZZ", "Zé", "zé", "ÉZ", "é",
            "PÃO DE", "pão", "ÿ", "ß", "º", "1/2", "X", "XX", "AAA", "AXA", "ÖL", "öl", "S.A.", "-",
            "COMPRIDO DEMAIS PARA QUALQUER LINHA DA TABELA DE TEXTOS",
        };
        for (const QString &t : typed)
            QTest::newRow(qPrintable(t)) << t;
    }
    void searcherMatchesThePlainScan()
    {
        QFETCH(QString, typed);
        static const QStringList texts = {
            "", "A", "a", "AÇÃO", "ação", "Ação Social", "PÃO DE AÇÚCAR", "pão de açúcar", "ZÉ DO PÃO",
            "zé do pão", "Zé", "ÉZ", "ÖLFARBE", "ölfarbe", "ÿ", "ß", "Nº 1/2", "XAXAXA", "AAXAAXAAA", "AA",
            "AXAXA", "S.A", "S.A.", "LTDA-ME", "COMPRIDO DEMAIS", "ÁÁÁ", "ááá", "Águas", "ÁGUAS", "O O O ",
            "ÇÇÃO", "ÃOÃO", "PÃ", "-", "  ", "é", "É",
        };
        // The searcher works on Latin-1 bytes, so the typed text is converted first and the
        // conversion must succeed for each row. The needle is declared before the searcher and so
        // outlives it.
        QByteArray needle;
        QVERIFY(search::typedLatin1(typed, &needle));
        const search::TextSearcher searcher(needle);
        for (const QString &text : texts) {
            const QByteArray bytes = text.toLatin1();
            QCOMPARE(searcher.foundIn(bytes.constData(), size_t(bytes.size())), text.contains(typed));
            // Inside a longer block, only its own bytes count.
            const QByteArray block = QByteArray("\xC9\xC0", 2) + bytes + needle;
            // The needle is placed right after the text in memory, so reading past the given
            // length would find it. With the text "AA" and the needle "AAA" there are five letters
            // A in a row, yet the answer must be false because only two belong to the text.
            QCOMPARE(searcher.foundIn(block.constData() + 2, size_t(bytes.size())), text.contains(typed));
        }
    }

    void containsWhileTypingMatchesAFreshFilter()
    {
        search::SearchGrid typing;
        typing.load(m_db, kClientes);
        typing.sortBy(1, true);
        // "A", "AN", "ANA" narrow the previous result, the second "AN" widens it again, and "N"
        // and the empty text need rows that the text before had left out. Filtering only the rows
        // still shown would lose them.
        for (const QString text : {"A", "AN", "ANA", "AN", "N", "NA", "NAN", "", "_", "A_", "A_B"}) {
            typing.filterContains(1, text);
            search::SearchGrid fresh;
            fresh.load(m_db, kClientes);
            fresh.sortBy(1, true);
            fresh.filterContains(1, text);
            // Codes are compared instead of names because they are unique and never empty, so this
            // checks both which rows remain and their descending name order.
            QCOMPARE(column(typing, 0), column(fresh, 0));
        }
    }

    // Texts typed while a sliced pass is still under way, in a text and in a
    // number column: each one ends with what a fresh filter finds.
    void slicedPassesMatchAFreshFilter_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("texts");
        // Narrowing could build on the rows found so far; going from "AN" to "A" and then to "O"
        // can't. The number column is searched by its text, where "52,5" is the limit of customer
        // 5 (5 * 10.5).
        QTest::newRow("narrowing mid-pass") << 1 << QStringList{"A", "AN", "ANA"};
        QTest::newRow("backspace mid-pass") << 1 << QStringList{"AN", "A", "O"};
        QTest::newRow("number column") << 3 << QStringList{"1", "10", "5", "52,5"};
    }
    void slicedPassesMatchAFreshFilter()
    {
        QFETCH(int, field);
        QFETCH(QStringList, texts);
        search::SearchGrid typing;
        typing.load(m_db, kClientes);
        typing.sortBy(1);
        for (const QString &text : texts) {
            // Each text starts a pass and gets a single slice, so the next one interrupts it with
            // rows still unexamined. Only the last text may decide the result.
            typing.startFilterContains(field, text);
            typing.continueFilter(3); // the next text arrives before this pass ends
        }
        // continueFilter returns true while the pass has work left, so this loop runs the last one
        // to its end before the lists are compared.
        while (typing.continueFilter(3)) {
        }
        search::SearchGrid fresh;
        fresh.load(m_db, kClientes);
        fresh.sortBy(1);
        fresh.filterContains(field, texts.last());
        QCOMPARE(column(typing, 0), column(fresh, 0));
        // Two empty lists would also be equal, so this makes sure the comparison had rows in it.
        QVERIFY(!column(fresh, 0).isEmpty());
        // A sort in the middle of a pass finishes it first.
        typing.startFilterContains(field, texts.first());
        // After one slice the pass is left open and the sort is called directly. The fresh grid
        // filters completely and then sorts, so equal lists mean that no unexamined row was
        // dropped or kept by mistake.
        typing.continueFilter(1);
        typing.sortBy(0);
        fresh.filterContains(field, texts.first());
        fresh.sortBy(0);
        QCOMPARE(column(typing, 0), column(fresh, 0));
    }

    void containsOnNumbersUsesTheirText()
    {
        search::SearchGrid grid;
        grid.load(m_db, QStringLiteral("%1 order by CODIGO_CLI").arg(QLatin1String(kClientes)));
        // Numbers are matched by the text the grid gives them, with a decimal comma. For the same
        // reason "1" in the code column finds 10, 11, 12, 13 and 15 beside 1.
        grid.filterContains(3, "157,5"); // 15 * 10.5
        QCOMPARE(column(grid, 0), QStringList{"15"});
        grid.filterContains(0, "1");
        QCOMPARE(column(grid, 0), (QStringList{"1", "10", "11", "12", "13", "15"}));
    }

    void sortTogglesAndKeepsAccentsBesideTheirLetter()
    {
        search::SearchGrid grid;
        grid.load(m_db, "select CODIGO_CLI, NOME_CLI from CLIENTE where CODIGO_CLI in (9, 10, 11, 8, 7)");
        QVERIFY(grid.sortBy(1));
        // "ÁGUA" stands between "ABACATE" and "AXB" because its first letter is weighed as a plain
        // A, leaving G to fall between B and X. A sort by character code would put it after
        // "BANANA".
        QCOMPARE(column(grid, 1), (QStringList{"A_B", "ABACATE", "ÁGUA", "AXB", "BANANA"}));
        QVERIFY(grid.sortBy(1, true));
        QCOMPARE(column(grid, 1), (QStringList{"BANANA", "AXB", "ÁGUA", "ABACATE", "A_B"}));
        QVERIFY(grid.sortBy(0));
        // The codes sort as numbers; as texts "10" and "11" would come before "7".
        QCOMPARE(column(grid, 0), (QStringList{"7", "8", "9", "10", "11"}));
    }

    void memoFieldsDoNotSort()
    {
        search::SearchGrid grid;
        grid.load(m_db, QStringLiteral("%1 order by CODIGO_CLI").arg(QLatin1String(kClientes)));
        const QStringList before = column(grid, 0);
        // Field 2 is the memo. sortBy refuses it by returning false and must leave the current
        // order alone, while its text can still be read.
        QVERIFY(!grid.isSortable(2));
        QVERIFY(!grid.sortBy(2, true));
        QCOMPARE(column(grid, 0), before);
        QCOMPARE(grid.valueText(0, 2), QStringLiteral("obs 1"));
    }

    void parametersAreBound()
    {
        search::SearchGrid grid;
        // The value holds a quote that would end a string literal if it were pasted into the SQL;
        // bound to :NOME it reaches the database whole and finds customer 4.
        grid.load(m_db, "select CODIGO_CLI, NOME_CLI from CLIENTE where NOME_CLI = :NOME", {{"NOME", "O'BRIEN"}});
        QCOMPARE(column(grid, 0), QStringList{"4"});
    }

    void findKeyPrefersTheExactKey()
    {
        search::SearchGrid grid;
        // Ordering by name puts code 15 in row 0, ahead of code 1. A search that took the first
        // key beginning with "1" would stop there, so asking for "1" shows whether the whole key
        // is compared. An absent key gives -1.
        grid.load(m_db, "select CODIGO_CLI, NOME_CLI from CLIENTE where CODIGO_CLI in (1, 15) order by NOME_CLI");
        QCOMPARE(grid.valueText(0, 0), QStringLiteral("15")); // ANTONIO before ZULMIRA
        QCOMPARE(grid.valueText(grid.findKey(0, "1"), 0), QStringLiteral("1"));
        QCOMPARE(grid.valueText(grid.findKey(0, "15"), 0), QStringLiteral("15"));
        QCOMPARE(grid.findKey(0, "2"), -1);
    }

    void reloadKeepsOrderAndFilter()
    {
        search::SearchGrid grid;
        grid.load(m_db, kClientes);
        // Sort and filter are set once and then load is called again on the same grid. The new
        // name contains "A", so the filter lets it in, and descending order puts "ZZ ANA" before
        // "ZULMIRA", so it must appear in row 0.
        grid.sortBy(1, true);
        grid.filterContains(1, "A");
        const int before = grid.rowCount();
        run(m_db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI) VALUES (99, 'ZZ ANA')");
        grid.load(m_db, kClientes);
        QCOMPARE(grid.rowCount(), before + 1);
        QCOMPARE(grid.valueText(0, 1), QStringLiteral("ZZ ANA"));
        // Takes the extra customer out again, which returns the shared table to its 14 rows.
        run(m_db, "DELETE FROM CLIENTE WHERE CODIGO_CLI = 99");
    }

    void layoutReading_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("ordem"); // -1: none
        QTest::addColumn<bool>("anywhere");
        // These are the widths the caller passes in. A column keeps its own width wherever the
        // file gives none, which is why a missing file or a file without the section returns this
        // list unchanged.
        const QList<int> caller{50, 300, 80, 0, 0, 0, 0, 0};
        QTest::newRow("missing file") << QByteArray() << caller << -1 << false;
        QTest::newRow("all saved")
            << QByteArray("[CONFIGURACAO]\r\npesquisa_parte=S\r\n[GRUPO]\r\ncoluna1=10\r\ncoluna2=20\r\ncoluna3=30\r\n"
                          "coluna4=40\r\ncoluna5=50\r\ncoluna6=60\r\ncoluna7=70\r\ncoluna8=80\r\nordem=1\r\n")
            << QList<int>{10, 20, 30, 40, 50, 60, 70, 80} << 1 << true;
        // Reading stops at the empty coluna3, so the 44 of coluna4 is ignored and the caller's 80,
        // 0, 0 and so on remain. The section is found although it is written in lower case, and
        // "ordem=x" is no number and counts as none.
        QTest::newRow("coluna3 empty stops the reading")
            << QByteArray("[grupo]\r\ncoluna1=11\r\ncoluna2=22\r\ncoluna3=\r\ncoluna4=44\r\nordem=x\r\n")
            << QList<int>{11, 22, 80, 0, 0, 0, 0, 0} << -1 << false;
        QTest::newRow("other table only")
            << QByteArray("[CONFIGURACAO]\r\npesquisa_parte=N\r\n[PRODUTO]\r\ncoluna1=5\r\n") << caller << -1 << false;
    }
    void layoutReading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, widths);
        QFETCH(int, ordem);
        QFETCH(bool, anywhere);
        // The row's tag names the file, so the rows don't read each other's. The "missing file"
        // row writes nothing at all.
        const QString path = testenv::processTempDir() + "/" + QTest::currentDataTag() + ".ini";
        if (!file.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // The widths go in with the caller's values and are overwritten in place, so the same
        // variable is both input and result. The file written above was closed when its QFile left
        // the block.
        search::ColumnWidths read{50, 300, 80, 0, 0, 0, 0, 0};
        const search::SearchLayout layout = search::readSearchLayout(path, "pesquisa_parte", "GRUPO", read);
        QCOMPARE(QList<int>(read.begin(), read.end()), widths);
        QCOMPARE(layout.ordem.value_or(-1), ordem);
        QCOMPARE(layout.anywhere, anywhere);
    }

    void layoutWritingKeepsOtherSections()
    {
        const QString path = testenv::processTempDir() + "/GridPesquisa.ini";
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("; feito a mao\r\n[PESQUISA_ORCAMENTO]\r\ndata_ini=01/01/2024\r\n");
        // Closing flushes the text to disk before writeSearchLayout reads the file and writes it
        // back.
        out.close();
        // The table title is passed with blanks around it and a comma inside; the checks below
        // find the section under the trimmed name. The flag true is stored as "S".
        QVERIFY(search::writeSearchLayout(path, "pesquisapadrao_parte", " OPERADORA O, BANCO B ",
                                          {1, 2, 3, 4, 5, 6, 7, 8}, 2, true));
        const IniFile ini(path);
        QCOMPARE(ini.value("PESQUISA_ORCAMENTO", "data_ini"), QStringLiteral("01/01/2024"));
        QCOMPARE(ini.value("CONFIGURACAO", "pesquisapadrao_parte"), QStringLiteral("S"));
        QCOMPARE(ini.value("OPERADORA O, BANCO B", "ordem"), QStringLiteral("2"));
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(ini.value("OPERADORA O, BANCO B", QStringLiteral("coluna%1").arg(i)), QString::number(i));
    }
};

// The engine needs no widgets, so the test runs without a GUI application. The moc output is
// included here because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSearchGrid)
#include "tst_searchgrid.moc"

// SQL text handling that needs no database: named parameters, script
// splitting and the embedded/server decision.

#include "platform/firebird/Connection.h"
#include "platform/firebird/SqlScript.h"
#include "platform/firebird/Statement.h"

#include <QtTest>

class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "select * from T where A = :A and B = :b"
                               << "select * from T where A = ? and B = ?" << QStringList{"A", "B"};
        QTest::newRow("repeated") << "update T set X = :V where Y = :V" << "update T set X = ? where Y = ?"
                                  << QStringList{"V", "V"};
        QTest::newRow("colon in literal") << "select ':NAO' from T where A = :SIM"
                                          << "select ':NAO' from T where A = ?" << QStringList{"SIM"};
        QTest::newRow("quoted identifier") << "select \"A:B\" from T" << "select \"A:B\" from T" << QStringList{};
        QTest::newRow("doubled quote") << "select 'O''BRIEN :X' from T where A=:Y"
                                       << "select 'O''BRIEN :X' from T where A=?" << QStringList{"Y"};
        QTest::newRow("comments") << "select 1 -- :A\nfrom T /* :B */ where C = :C"
                                  << "select 1 -- :A\nfrom T /* :B */ where C = ?" << QStringList{"C"};
        QTest::newRow("time literal kept") << "select * from T where H = '10:30'"
                                           << "select * from T where H = '10:30'" << QStringList{};
        QTest::newRow("positional") << "insert into T values (?, ?)" << "insert into T values (?, ?)"
                                    << QStringList{"", ""};
    }
    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const fb::NamedSql parsed = fb::parseNamedParameters(sql);
        QCOMPARE(parsed.sql, expected);
        QCOMPARE(parsed.positions, names);
    }

    void scriptSplitting()
    {
        const QString script = QStringLiteral(
            "-- header comment; with a semicolon\n"
            "CREATE TABLE A (X INTEGER);\n"
            "CREATE TABLE B (Y VARCHAR(10) DEFAULT ';');\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\n"
            "SET TERM ; ^\n"
            "/* block; comment */ INSERT INTO A VALUES (2);\n");
        const QStringList statements = fb::splitSqlScript(script);
        QCOMPARE(statements.size(), 4);
        QCOMPARE(statements.at(0), QStringLiteral("CREATE TABLE A (X INTEGER)"));
        QCOMPARE(statements.at(1), QStringLiteral("CREATE TABLE B (Y VARCHAR(10) DEFAULT ';')"));
        QVERIFY(statements.at(2).startsWith(QStringLiteral("CREATE TRIGGER T")));
        QVERIFY(statements.at(2).endsWith(QStringLiteral("END")));
        QVERIFY(statements.at(2).contains(QStringLiteral("NEW.X = 1;")));
        QCOMPARE(statements.at(3), QStringLiteral("INSERT INTO A VALUES (2)"));
    }

    void remoteOrEmbedded_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("remote");
        QTest::newRow("local path") << "/loja/BDDADOS.FDB" << false;
        QTest::newRow("relative") << "BDDADOS.FDB" << false;
        QTest::newRow("drive letter") << "C:/LOJA/BDDADOS.FDB" << false;
        QTest::newRow("host") << "servidor:/loja/BDDADOS.FDB" << true;
        QTest::newRow("host and port") << "localhost/3099:/loja/BDDADOS.FDB" << true;
        QTest::newRow("windows server path") << "servidor:C:\\LOJA\\BDDADOS.FDB" << true;
    }
    void remoteOrEmbedded()
    {
        QFETCH(QString, database);
        QFETCH(bool, remote);
        fb::ConnectionParams params;
        params.database = database;
        QCOMPARE(params.isRemote(), remote);
    }
};

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_firebird_sqltext.moc"

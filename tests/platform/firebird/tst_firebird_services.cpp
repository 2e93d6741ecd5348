// Backup and restore through the services manager, embedded (while this
// process holds the database open) and on a private server.

#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Services.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

class TestFirebirdServices : public QObject {
    Q_OBJECT

    static QVariant scalar(fb::Connection &db, const QString &sql)
    {
        fb::Transaction tx(db);
        fb::Statement statement(tx, sql);
        fb::ResultSet rows = statement.open(tx);
        return rows.next() ? rows.value(0) : QVariant();
    }

    static fb::ConnectionParams embedded(const QString &name)
    {
        fb::ConnectionParams params;
        params.database = testenv::processTempDir() + QLatin1Char('/') + name;
        return params;
    }

    // Two tables with rows, one of them with text and a blob.
    static void fill(fb::Connection &db)
    {
        db.executeImmediate("CREATE TABLE PECA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), MEMO BLOB SUB_TYPE TEXT)");
        db.executeImmediate("CREATE TABLE MOVIMENTO (ID INTEGER NOT NULL, QTD DOUBLE PRECISION)");
        fb::Transaction tx(db);
        for (int i = 1; i <= 300; ++i) {
            fb::Statement insert(tx, "INSERT INTO PECA (ID, NOME, MEMO) VALUES (?, ?, ?)");
            insert.setParam(0, i);
            insert.setParam(1, QStringLiteral("Peça nº %1").arg(i));
            insert.setParam(2, QStringLiteral("observação ").repeated(i % 7));
            insert.execute(tx);
        }
        tx.execute("INSERT INTO MOVIMENTO (ID, QTD) SELECT ID, ID * 1.5 FROM PECA WHERE ID <= 120");
        tx.commit();
    }

    static void checkSameRows(fb::Connection &original, fb::Connection &restored)
    {
        for (const char *sql : {"SELECT COUNT(*) FROM PECA", "SELECT COUNT(*) FROM MOVIMENTO",
                                "SELECT SUM(QTD) FROM MOVIMENTO", "SELECT NOME FROM PECA WHERE ID = 77",
                                "SELECT MEMO FROM PECA WHERE ID = 6"})
            QCOMPARE(scalar(restored, sql), scalar(original, sql));
    }

    // The engine meets the end of the file and asks for the next volume on
    // standard input; answered with nothing, it stopped without an error.
    static void restoreTruncated(const QString &backup)
    {
        const QString cut = testenv::processTempDir() + "/cortado.fbk";
        QFile::remove(cut);
        QVERIFY(QFile::copy(backup, cut));
        QVERIFY(QFile::resize(cut, QFileInfo(cut).size() / 2));
        const int input = ::dup(STDIN_FILENO);
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
        const auto restoreInput = qScopeGuard([input] {
            ::dup2(input, STDIN_FILENO);
            ::close(input);
        });
        fb::restoreDatabase(cut, embedded("cortado.fdb"));
    }

private slots:
    void serviceNames_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("path");
        QTest::newRow("local") << "/loja/BDDADOS.FDB" << "service_mgr" << "/loja/BDDADOS.FDB";
        QTest::newRow("host") << "servidor:/loja/BDDADOS.FDB" << "servidor:service_mgr" << "/loja/BDDADOS.FDB";
        QTest::newRow("host and port") << "10.0.0.2/3051:/loja/B.FDB" << "10.0.0.2/3051:service_mgr" << "/loja/B.FDB";
        QTest::newRow("windows path on a server") << "servidor:C:/LOJA/B.FDB" << "servidor:service_mgr" << "C:/LOJA/B.FDB";
    }
    void serviceNames()
    {
        QFETCH(QString, database);
        fb::ConnectionParams params;
        params.database = database;
        QTEST(fb::serviceManagerName(params), "manager");
        QTEST(fb::servicePath(params), "path");
    }

    // No other process can open the file now; the in-process service can.
    void embeddedBackupWhileHeldOpen()
    {
        const fb::ConnectionParams source = embedded("origem.fdb");
        fb::Connection db;
        db.create(source);
        fill(db);
        fb::Transaction busy(db);
        fb::Statement(busy, "UPDATE PECA SET NOME = NOME WHERE ID = 1").execute(busy);

        const QString backup = testenv::processTempDir() + "/origem.fbk";
        QStringList lines;
        fb::backupDatabase(source, backup, [&](const QString &line) { lines << line; });
        QVERIFY(QFileInfo(backup).size() > 0);
        QVERIFY2(lines.filter("PECA").size() > 0, qPrintable(lines.join('\n')));

        const fb::ConnectionParams target = embedded("restaurado.fdb");
        QStringList restoreLines;
        fb::restoreDatabase(backup, target, [&](const QString &line) { restoreLines << line; });
        QVERIFY(!restoreLines.isEmpty());
        fb::Connection restored;
        restored.attach(target);
        checkSameRows(db, restored);
        busy.rollback();
    }

    void failuresAreErrors_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("backup into a folder that cannot be written") << "backupUnwritable";
        QTest::newRow("backup of a missing database") << "backupMissing";
        QTest::newRow("restore of a file that is no backup") << "restoreNotBackup";
        QTest::newRow("restore over an existing database") << "restoreExisting";
        QTest::newRow("restore of a truncated backup") << "restoreTruncated";
    }
    void failuresAreErrors()
    {
        QFETCH(QString, action);
        const QString dir = testenv::processTempDir();
        const fb::ConnectionParams source = embedded("falhas.fdb");
        if (!QFile::exists(source.database)) {
            fb::Connection db;
            db.create(source);
            fill(db);
        }
        const QString backup = dir + "/falhas.fbk";
        if (!QFile::exists(backup))
            fb::backupDatabase(source, backup);
        QFile plain(dir + "/simples.txt");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not a backup\n");
        plain.close();

        bool failed = false;
        try {
            if (action == "backupUnwritable") // a folder below a plain file: nobody can write there
                fb::backupDatabase(source, dir + "/simples.txt/sub/falhas.fbk");
            else if (action == "backupMissing")
                fb::backupDatabase(embedded("nao-existe.fdb"), dir + "/nao-existe.fbk");
            else if (action == "restoreNotBackup")
                fb::restoreDatabase(dir + "/simples.txt", embedded("de-texto.fdb"));
            else if (action == "restoreTruncated")
                restoreTruncated(backup);
            else
                fb::restoreDatabase(backup, source);
        } catch (const fb::Error &error) {
            failed = true;
            QVERIFY(!error.message().isEmpty());
        }
        QVERIFY(failed);
        if (action == "restoreExisting") {
            fb::Connection db;
            db.attach(source);
            QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PECA").toInt(), 300);
        }
    }

    void serverBackupAndRestore()
    {
        testdb::FirebirdServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const fb::ConnectionParams source = server.createDatabase("remota", false);
        fb::Connection db;
        db.attach(source);
        fill(db);

        const QString backup = fb::servicePath(source).replace(".fdb", ".fbk");
        QStringList lines;
        fb::backupDatabase(source, backup, [&](const QString &line) { lines << line; });
        QVERIFY(!lines.isEmpty());
        const fb::ConnectionParams target = server.params("remota-restaurada");
        fb::restoreDatabase(backup, target);
        fb::Connection restored;
        restored.attach(target);
        checkSameRows(db, restored);
    }
};

QTEST_GUILESS_MAIN(TestFirebirdServices)
#include "tst_firebird_services.moc"

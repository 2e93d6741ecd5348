// The access layer against a real embedded database: types, text, blobs,
// RETURNING, procedures, and every error class from a real violation.

#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/StatementCache.h"
#include "platform/firebird/Transaction.h"
#include "support/Concorrencia.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using fb::ErrorKind;

namespace {
const char *kPessoa = "CREATE TABLE PESSOA (ID INTEGER NOT NULL, NOME VARCHAR(20), SIGLA CHAR(10), "
                      "MEMO BLOB SUB_TYPE TEXT, FOTO BLOB, VALOR DOUBLE PRECISION, PRECO NUMERIC(15,2), "
                      "NASC DATE, HORA TIME, MOMENTO TIMESTAMP, QTD BIGINT, "
                      "CONSTRAINT PK_PESSOA__ID PRIMARY KEY (ID))";
} // namespace

class TestFirebirdLayer : public QObject {
    Q_OBJECT

    fb::ConnectionParams m_params;
    fb::Connection m_db;

    template <typename F>
    fb::Error errorOf(F &&action)
    {
        try {
            action();
        } catch (const fb::Error &error) {
            return error;
        }
        return fb::Error::local(QStringLiteral("<no error>"));
    }

    void exec(const QString &sql) { m_db.executeImmediate(sql); }

private slots:
    void initTestCase()
    {
        m_params.database = testenv::processTempDir() + QStringLiteral("/layer.fdb");
        m_db.create(m_params);
        exec(kPessoa);
        exec("CREATE UNIQUE INDEX X__NOME ON PESSOA (NOME)");
        exec("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, "
             "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PESSOA (ID))");
        exec("CREATE SEQUENCE GEN_PESSOA");
        exec("CREATE PROCEDURE DOBRO (N INTEGER) RETURNS (R INTEGER) AS BEGIN R = N * 2; END");
        exec("CREATE PROCEDURE ATE (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; "
             "WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END");
    }

    void cleanup()
    {
        exec("DELETE FROM FILHO");
        exec("DELETE FROM PESSOA");
    }

    void typesRoundTrip()
    {
        const QString accented = QStringLiteral("JOSÉ AÇÃO ORÇAMENTO ª º");
        QByteArray binary;
        for (int i = 0; i < 256; ++i)
            binary.append(static_cast<char>(i));
        const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
        {
            fb::Transaction tx(m_db);
            fb::Statement insert(tx, "INSERT INTO PESSOA (ID, NOME, SIGLA, MEMO, FOTO, VALOR, PRECO, NASC, HORA, "
                                     "MOMENTO, QTD) VALUES (:ID, :NOME, :SIGLA, :MEMO, :FOTO, :VALOR, :PRECO, "
                                     ":NASC, :HORA, :MOMENTO, :QTD)");
            insert.setParam("ID", 1);
            insert.setParam("NOME", accented.left(20));
            insert.setParam("SIGLA", QStringLiteral("AÇÃO"));
            insert.setParam("MEMO", accented + QStringLiteral("\nlinha 2"));
            insert.setParam("FOTO", binary);
            insert.setParam("VALOR", 0.1 + 0.2);
            insert.setParam("PRECO", QVariant::fromValue(fb::Numeric{123456789012345, -2}));
            insert.setParam("NASC", QDate(2024, 2, 29));
            insert.setParam("HORA", QTime(10, 30, 15));
            insert.setParam("MOMENTO", moment);
            insert.setParam("QTD", QVariant::fromValue<qint64>(9007199254740993LL));
            QCOMPARE(insert.execute(tx), 1u);
            fb::Statement nulls(tx, "INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)");
            nulls.setParam(0, 2);
            nulls.setParam(1, QVariant());
            nulls.execute(tx);
            tx.commit();
        }
        fb::Transaction tx(m_db);
        fb::Statement select(tx, "SELECT * FROM PESSOA ORDER BY ID");
        fb::ResultSet rows = select.open(tx);
        QVERIFY(rows.next());
        QCOMPARE(rows.value("nome").toString(), accented.left(20));
        QCOMPARE(rows.value("SIGLA").toString(), QStringLiteral("AÇÃO")); // CHAR comes back trimmed
        QCOMPARE(rows.value("MEMO").toString(), accented + QStringLiteral("\nlinha 2"));
        QCOMPARE(rows.value("FOTO").toByteArray(), binary);
        QCOMPARE(rows.value("VALOR").toDouble(), 0.1 + 0.2);
        QCOMPARE(rows.numeric(rows.indexOf("PRECO")), (fb::Numeric{123456789012345, -2}));
        QCOMPARE(rows.numeric(rows.indexOf("PRECO")).toString(), QStringLiteral("1234567890123.45"));
        QCOMPARE(rows.value("NASC").toDate(), QDate(2024, 2, 29));
        QCOMPARE(rows.value("HORA").toTime(), QTime(10, 30, 15));
        QCOMPARE(rows.value("MOMENTO").toDateTime(), moment);
        QCOMPARE(rows.value("QTD").toLongLong(), 9007199254740993LL);
        QVERIFY(rows.next());
        QVERIFY(rows.isNull(rows.indexOf("NOME")));
        QVERIFY(rows.value("NOME").isNull());
        QVERIFY(!rows.next());
    }

    void textOutsideLatin1IsMapped()
    {
        fb::Transaction tx(m_db);
        fb::Statement insert(tx, "INSERT INTO PESSOA (ID, NOME) VALUES (3, :N) RETURNING NOME");
        insert.setParam("N", QStringLiteral("“Sé” – 5€"));
        insert.execute(tx);
        QCOMPARE(insert.value(0).toString(), QStringLiteral("\"Sé\" - 5EUR"));
    }

    void returningAndProcedures()
    {
        fb::Transaction tx(m_db);
        fb::Statement insert(tx, "INSERT INTO PESSOA (ID, NOME) VALUES (NEXT VALUE FOR GEN_PESSOA, :N) RETURNING ID");
        insert.setParam("N", "A");
        insert.execute(tx);
        const int first = insert.value("ID").toInt();
        insert.setParam("N", "B");
        insert.execute(tx);
        QCOMPARE(insert.value("ID").toInt(), first + 1);

        fb::Statement proc(tx, "EXECUTE PROCEDURE DOBRO(:N)");
        proc.setParam("N", 21);
        proc.execute(tx);
        QCOMPARE(proc.value("R").toInt(), 42);

        fb::Statement selectable(tx, "SELECT I FROM ATE(:N)");
        selectable.setParam("N", 3);
        fb::ResultSet rows = selectable.open(tx);
        QList<int> got;
        while (rows.next())
            got << rows.value(0).toInt();
        QCOMPARE(got, (QList<int>{1, 2, 3}));
    }

    void conversionsAreChecked()
    {
        fb::Transaction tx(m_db);
        fb::Statement insert(tx, "INSERT INTO PESSOA (ID, NASC) VALUES (:ID, :D)");
        insert.setParam("ID", 10);
        insert.setParam("D", QStringLiteral("31/02/2024"));
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.execute(tx));
        insert.setParam("ID", QStringLiteral("dez"));
        insert.setParam("D", QDate(2024, 1, 1));
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.execute(tx));
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.setParam("NAO_EXISTE", 1));
    }

    void errorClasses()
    {
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        auto insertPessoa = [&](const QString &sql) {
            return errorOf([&] { exec(sql); });
        };

        fb::Error dupIndex = insertPessoa("INSERT INTO PESSOA (ID, NOME) VALUES (2, 'ANA')");
        QCOMPARE(dupIndex.kind(), ErrorKind::UniqueKey);
        QCOMPARE(dupIndex.constraintName(), QStringLiteral("X__NOME"));
        QVERIFY(dupIndex.message().contains("duplicate value"));

        fb::Error dupKey = insertPessoa("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'BIA')");
        QCOMPARE(dupKey.kind(), ErrorKind::UniqueKey);
        QCOMPARE(dupKey.constraintName(), QStringLiteral("PK_PESSOA__ID"));
        QCOMPARE(dupKey.tableName(), QStringLiteral("PESSOA"));
        QVERIFY(dupKey.message().contains("violation of PRIMARY or UNIQUE KEY"));

        fb::Error fkInsert = insertPessoa("INSERT INTO FILHO (ID, PAI) VALUES (1, 99)");
        QCOMPARE(fkInsert.kind(), ErrorKind::ForeignKey);
        QCOMPARE(fkInsert.constraintName(), QStringLiteral("FK_FILHO_PAI"));
        QCOMPARE(fkInsert.tableName(), QStringLiteral("FILHO"));

        exec("INSERT INTO FILHO (ID, PAI) VALUES (1, 1)");
        fb::Error fkDelete = insertPessoa("DELETE FROM PESSOA WHERE ID = 1");
        QCOMPARE(fkDelete.kind(), ErrorKind::ForeignKey);
        QVERIFY(fkDelete.message().contains("FOREIGN KEY"));
        QCOMPARE(fkDelete.tableName(), QStringLiteral("FILHO"));

        fb::Error notNull = insertPessoa("INSERT INTO PESSOA (NOME) VALUES ('CAIO')");
        QCOMPARE(notNull.kind(), ErrorKind::NotNull);
        QCOMPARE(notNull.tableName(), QStringLiteral("PESSOA"));
        QCOMPARE(notNull.columnName(), QStringLiteral("ID"));

        fb::Error truncated = errorOf([&] {
            fb::Transaction tx(m_db);
            fb::Statement st(tx, "INSERT INTO PESSOA (ID, NOME) VALUES (5, :N)");
            st.setParam("N", QString(30, QLatin1Char('X')));
            st.execute(tx);
        });
        QCOMPARE(truncated.kind(), ErrorKind::Truncation);

        fb::Error other = insertPessoa("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)");
        QCOMPARE(other.kind(), ErrorKind::Other);
        QCOMPARE(other.sqlCode(), -204);
    }

    void updateConflictBetweenConnections()
    {
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        fb::Connection other;
        other.attach(m_params);

        fb::Transaction first(m_db);
        fb::Statement update(first, "UPDATE PESSOA SET NOME = 'BEA' WHERE ID = 1");
        update.execute(first);

        fb::TransactionOptions noWait;
        noWait.wait = false;
        fb::Transaction second(other, noWait);
        fb::Statement clash(second, "UPDATE PESSOA SET NOME = 'CIA' WHERE ID = 1");
        const fb::Error error = errorOf([&] { clash.execute(second); });
        QCOMPARE(error.kind(), ErrorKind::UpdateConflict);
        QCOMPARE(error.sqlState(), QStringLiteral("40001"));
        second.rollback();

        first.commit();
    }

    // Firebird ends a lock timeout with the codes of an update conflict; the
    // layer tells the row still held (waited the whole timeout) from a
    // change committed while waiting (a conflict, worth retrying).
    void lockTimeoutTellsAHeldRow()
    {
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        fb::ConnectionParams twoSeconds = m_params;
        twoSeconds.lockTimeout = 2; // every transaction of this connection
        fb::Connection other;
        other.attach(twoSeconds);

        auto holder = std::make_unique<fb::Transaction>(m_db);
        holder->execute("UPDATE PESSOA SET NOME = 'BEA' WHERE ID = 1");
        {
            fb::Transaction waiter(other);
            QCOMPARE(waiter.lockTimeout(), 2);
            fb::Statement update(waiter, "UPDATE PESSOA SET NOME = 'CIA' WHERE ID = 1");
            QElapsedTimer clock;
            clock.start();
            const fb::Error held = errorOf([&] { update.execute(waiter); });
            QCOMPARE(held.kind(), ErrorKind::LockConflict);
            QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(held.hasCode(335544336)); // the server's codes stay as they came

            fb::Statement locked(waiter, "SELECT NOME FROM PESSOA WHERE ID = 1 WITH LOCK");
            QCOMPARE(errorOf([&] {
                         fb::ResultSet rows = locked.open(waiter);
                         rows.next();
                     }).kind(),
                     ErrorKind::LockConflict);
        }
        {
            // The holder commits while the other waits: a real conflict.
            fb::Transaction waiter(other);
            fb::Error changed = fb::Error::local(QStringLiteral("<no error>"));
            QVERIFY(testkit::liberarQuandoEsperar(m_db, [&] { holder->commit(); }, [&] {
                changed = errorOf([&] { waiter.execute("UPDATE PESSOA SET NOME = 'DIA' WHERE ID = 1"); });
            }));
            QCOMPARE(changed.kind(), ErrorKind::UpdateConflict);
        }
        // Options may still ask for no limit.
        fb::TransactionOptions noLimit;
        noLimit.lockTimeout = 0;
        QCOMPARE(fb::Transaction(other, noLimit).lockTimeout(), 0);
    }

    // A server port that accepts and never answers (the kernel completes the
    // handshake of a listening socket nobody serves) fails within the
    // connect timeout instead of holding the caller for minutes.
    void silentServerEndsWithinConnectTimeout()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(listener, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);

        fb::ConnectionParams silent;
        silent.database = QStringLiteral("127.0.0.1/%1:/loja/BDDADOS.FDB").arg(ntohs(address.sin_port));
        silent.password = QStringLiteral("x");
        silent.connectTimeout = 2;
        fb::Connection connection;
        QElapsedTimer clock;
        clock.start();
        const fb::Error error = errorOf([&] { connection.attach(silent); });
        const qint64 waited = clock.elapsed();
        ::close(listener);
        QCOMPARE(error.kind(), ErrorKind::Connection);
        QVERIFY(!connection.isAttached());
        QVERIFY2(waited < 2000 + 1500, qPrintable(QString::number(waited)));
    }

    // Statements, cursors and blobs are freed on every way out, the failing
    // ones included: none stays behind on the attachment.
    void errorPathsLeaveNoStatementOpen()
    {
        auto openStatements = [&] {
            fb::Transaction tx(m_db);
            fb::Statement count(tx, "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A "
                                    "ON A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID "
                                    "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
            count.execute(tx);
            return count.value(0).toInt();
        };
        const int before = openStatements();
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        for (int i = 0; i < 20; ++i) {
            fb::Transaction tx(m_db);
            errorOf([&] { fb::Statement(tx, "SELECT NADA FROM PESSOA"); });
            errorOf([&] { fb::Statement(tx, "SELECT ID FROM PESSOA WHERE ID = :A AND NOME = ?"); });
            fb::Statement duplicate(tx, "INSERT INTO PESSOA (ID, NOME, MEMO) VALUES (?, 'ANA', ?)");
            duplicate.setParam(0, 2);
            duplicate.setParam(1, QStringLiteral("texto que vai para um blob"));
            errorOf([&] { duplicate.execute(tx); });
            fb::Statement badValue(tx, "SELECT ID FROM PESSOA WHERE ID = ?");
            badValue.setParam(0, QStringLiteral("doze"));
            errorOf([&] { badValue.open(tx); });
            fb::Statement all(tx, "SELECT ID, MEMO FROM PESSOA");
            fb::ResultSet rows = all.open(tx);
            QVERIFY(rows.next()); // left open: freed with its statement
        }
        QCOMPARE(openStatements(), before);
    }


    // Kept statements: lent to one user at a time, reused across transactions,
    // never handed to another attachment, dropped before DDL.
    void keptStatements()
    {
        fb::Connection own;
        own.attach(m_params);
        own.executeImmediate("CREATE TABLE KEPT (V INTEGER)");
        own.executeImmediate("INSERT INTO KEPT (V) VALUES (7)");
        const QString sql = QStringLiteral("SELECT V FROM KEPT WHERE V = ?");
        auto valueOf = [&](fb::Statement &s, fb::Transaction &tx) {
            s.setParam(0, 7);
            fb::ResultSet rows = s.open(tx);
            return rows.next() ? rows.value(0) : QVariant();
        };
        for (int round = 0; round < 2; ++round) {
            fb::Transaction tx(own);
            fb::Statement first(tx, sql, fb::Preparation::Kept);
            fb::Statement second(tx, sql, fb::Preparation::Kept); // the first is lent: its own
            QCOMPARE(valueOf(first, tx), QVariant(7));
            QCOMPARE(valueOf(second, tx), QVariant(7));
            QCOMPARE(own.keptStatements()->size(), 0);
        }
        QCOMPARE(own.keptStatements()->size(), 1);

        // Lent across a reconnect: freed, not given to the new attachment.
        std::unique_ptr<fb::Statement> lent;
        {
            fb::Transaction tx(own);
            lent = std::make_unique<fb::Statement>(tx, sql, fb::Preparation::Kept);
        }
        own.detach();
        QVERIFY(!own.keptStatements());
        own.attach(m_params);
        lent.reset();
        QCOMPARE(own.keptStatements()->size(), 0);
        {
            fb::Transaction tx(own);
            fb::Statement again(tx, sql, fb::Preparation::Kept);
            QCOMPARE(valueOf(again, tx), QVariant(7));
        }
        QCOMPARE(own.keptStatements()->size(), 1);

        // The table can still be dropped, and the same text prepared anew
        // describes the new one.
        own.executeImmediate("DROP TABLE KEPT");
        QCOMPARE(own.keptStatements()->size(), 0);
        own.executeImmediate("CREATE TABLE KEPT (V VARCHAR(5))");
        own.executeImmediate("INSERT INTO KEPT (V) VALUES ('7')");
        {
            fb::Transaction tx(own);
            fb::Statement fresh(tx, sql, fb::Preparation::Kept);
            QCOMPARE(fresh.column(0).sqlType, 448u); // VARCHAR
            QCOMPARE(valueOf(fresh, tx), QVariant(QStringLiteral("7")));
        }
        own.executeImmediate("DROP TABLE KEPT");
    }

    // A text too long for its column is refused with its own length, and a
    // kept statement forgets it: the next, shorter texts are measured anew.
    void keptStatementForgetsALongText_data()
    {
        QTest::addColumn<int>("depois");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("one over the column") << 21 << false;
        QTest::newRow("fits") << 20 << true;
    }
    void keptStatementForgetsALongText()
    {
        QFETCH(int, depois);
        QFETCH(bool, cabe);
        const QString sql = QStringLiteral("UPDATE OR INSERT INTO PESSOA (ID, NOME) VALUES (1, ?) MATCHING (ID)");
        auto gravar = [&](int tamanho) {
            return errorOf([&] {
                fb::Transaction tx(m_db);
                fb::Statement st(tx, sql, fb::Preparation::Kept);
                st.setParam(0, QString(tamanho, QLatin1Char('X')));
                st.execute(tx);
                tx.commit();
            });
        };
        const fb::Error longo = gravar(10000);
        QCOMPARE(longo.kind(), ErrorKind::Truncation);
        QVERIFY2(longo.message().contains(QLatin1String("expected length 20, actual 10000")), qPrintable(longo.message()));
        const fb::Error segundo = gravar(depois);
        if (cabe) {
            QCOMPARE(segundo.kind(), ErrorKind::Other);
            QCOMPARE(segundo.message(), QStringLiteral("<no error>"));
        } else {
            QCOMPARE(segundo.kind(), ErrorKind::Truncation);
            QVERIFY2(segundo.message().contains(QStringLiteral("expected length 20, actual %1").arg(depois)),
                     qPrintable(segundo.message()));
        }
    }

    // A table reserved for protected write: others still read it, a second
    // reservation waits for the first to end (or times out).
    void reservedForWrite()
    {
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        fb::Connection other;
        other.attach(m_params);
        fb::TransactionOptions reserve;
        reserve.reservedForWrite = {"PESSOA"};

        fb::Transaction first(m_db, reserve);
        fb::Statement(first, "INSERT INTO PESSOA (ID, NOME) VALUES (2, 'BIA')").execute(first);
        {
            fb::Transaction reader(other);
            fb::Statement count(reader, "SELECT COUNT(*) FROM PESSOA");
            fb::ResultSet rows = count.open(reader);
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), 1); // the uncommitted row is not seen
        }
        fb::TransactionOptions shortWait = reserve;
        shortWait.lockTimeout = 1;
        QCOMPARE(errorOf([&] { fb::Transaction late(other, shortWait); }).kind(), ErrorKind::LockConflict);

        std::atomic<int> seen = -1;
        std::atomic<pid_t> starting = 0;
        std::thread second([&] {
            starting = ::gettid();
            fb::Transaction waiting(other, reserve);
            fb::Statement count(waiting, "SELECT COUNT(*) FROM PESSOA");
            fb::ResultSet rows = count.open(waiting);
            seen = rows.next() ? rows.value(0).toInt() : -1;
        });
        // A wait for a reservation shows in no monitoring table: the thread
        // starting its transaction is seen asleep in the kernel instead.
        QTRY_VERIFY(starting != 0 && testkit::fioBloqueado(starting));
        QCOMPARE(seen, -1); // still waiting for the first
        first.commit();
        second.join();
        QCOMPARE(seen, 2);
    }

    // Grouped into blocks over a server only: on the embedded engine a block
    // is slower than the plain inserts in it.
    void bulkInsert_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("embedded, row by row") << false;
        QTest::newRow("server, in blocks") << true;
    }
    void bulkInsert()
    {
        QFETCH(bool, server);
        testdb::FirebirdServer firebird;
        fb::Connection remote;
        if (server) {
            QVERIFY2(firebird.start(), qPrintable(firebird.errorString()));
            remote.attach(firebird.createDatabase("bulk", false));
            remote.executeImmediate(kPessoa);
        }
        fb::Connection &db = server ? remote : m_db;
        fb::Transaction tx(db);
        fb::BulkInsert bulk(tx, "PESSOA", {"ID", "NOME", "SIGLA", "VALOR", "NASC", "MEMO"});
        QCOMPARE(bulk.rowsPerStatement() > 1, server);
        const int rows = server ? bulk.rowsPerStatement() * 2 + 3 : 7; // full blocks and a tail
        for (int i = 1; i <= rows; ++i)
            bulk.addRow({i, QStringLiteral("AÇÃO %1").arg(i), i % 2 ? QVariant() : QVariant("S"), i * 0.5,
                         QDate(2024, 1, 1).addDays(i), QStringLiteral("memo %1").arg(i)});
        bulk.flush();
        QCOMPARE(bulk.rowsWritten(), qint64(rows));
        fb::Statement check(tx, "SELECT COUNT(*), SUM(VALOR), MAX(NOME), COUNT(SIGLA) FROM PESSOA");
        check.execute(tx);
        QCOMPARE(check.value(0).toInt(), rows);
        QCOMPARE(check.value(1).toDouble(), rows * (rows + 1) / 2 * 0.5);
        QVERIFY(check.value(2).toString().startsWith(QStringLiteral("AÇÃO")));
        QCOMPARE(check.value(3).toInt(), rows / 2);

        fb::BulkInsert again(tx, "PESSOA", {"ID", "NOME"});
        QCOMPARE(errorOf([&] {
                     again.addRow({1, "DUPLICADO"}); // a full block is written at once
                     again.flush();
                 }).kind(),
                 ErrorKind::UniqueKey);
        QVERIFY_THROWS_EXCEPTION(fb::Error, again.addRow({1}));
        tx.commit();
    }

    // Names are pasted into the statements' text: only plain identifiers pass.
    void bulkInsertChecksNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "PESSOA" << QStringList{"ID", "NOME"} << true;
        QTest::newRow("lower case") << "pessoa" << QStringList{"id", "nome"} << true;
        QTest::newRow("statement in the table") << "PESSOA (ID) VALUES (1); DELETE FROM FILHO; --"
                                                << QStringList{"ID"} << false;
        QTest::newRow("quote in a column") << "PESSOA" << QStringList{"ID", "NOME\" FROM RDB$DATABASE --"} << false;
        QTest::newRow("expression as column") << "PESSOA" << QStringList{"ID", "(SELECT 1 FROM RDB$DATABASE)"}
                                              << false;
        QTest::newRow("no columns") << "PESSOA" << QStringList{} << false;
        QTest::newRow("too long") << QString(32, QLatin1Char('P')) << QStringList{"ID"} << false;
    }

    void bulkInsertChecksNames()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(bool, accepted);
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (10, 'PAI')");
        exec("INSERT INTO FILHO (ID, PAI) VALUES (1, 10)");
        fb::Transaction tx(m_db);
        const fb::Error error = errorOf([&] { fb::BulkInsert(tx, table, columns); });
        if (accepted)
            QCOMPARE(error.message(), QStringLiteral("<no error>"));
        else
            QVERIFY(error.codes().empty()); // refused before anything reached the server
        tx.commit();
        fb::Transaction check(m_db);
        fb::Statement children(check, "SELECT COUNT(*) FROM FILHO");
        children.execute(check);
        QCOMPARE(children.value(0).toInt(), 1);
    }

    void transactionRollsBackWhenLeftActive()
    {
        {
            fb::Transaction tx(m_db);
            tx.execute("INSERT INTO PESSOA (ID, NOME) VALUES (7, 'ZE')");
        }
        fb::Transaction tx(m_db);
        fb::Statement count(tx, "SELECT COUNT(*) FROM PESSOA WHERE ID = 7");
        count.execute(tx);
        QCOMPARE(count.value(0).toInt(), 0);
    }

    void connectionErrors()
    {
        fb::Connection missing;
        fb::ConnectionParams params = m_params;
        params.database += QStringLiteral(".naoexiste");
        const fb::Error error = errorOf([&] { missing.attach(params); });
        QCOMPARE(error.kind(), ErrorKind::Connection);
        QVERIFY(!missing.isAttached());

        fb::Connection again;
        QCOMPARE(errorOf([&] { again.create(m_params); }).kind(), ErrorKind::Other);
    }
};

QTEST_GUILESS_MAIN(TestFirebirdLayer)
#include "tst_firebird_layer.moc"

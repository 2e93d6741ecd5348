// The client dataset against a real embedded database: reading every type,
// editing in memory, applying with the original-value checks, errors reaching
// the reconcile and post handlers, units of work, sorting, searching,
// filtering, master and detail, and the grid model.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/TableModel.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/Concorrencia.h"
#include "support/TestEnv.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QtTest>


using ds::ClientDataSet;
using ds::ReconcileAction;
using ds::RowState;
using ds::UpdateKind;

namespace {

struct Reconciled {
    ds::ApplyErrorKind kind;
    fb::ErrorKind serverKind;
    QString constraint;
    QString table;
    UpdateKind update;
};

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT

    fb::ConnectionParams m_params;
    fb::Connection m_db;

    void exec(const QString &sql) { m_db.executeImmediate(sql); }

    QVariant scalar(const QString &sql)
    {
        fb::Transaction tx(m_db);
        fb::Statement st(tx, sql);
        st.execute(tx);
        return st.value(0);
    }

    // Records what reached the reconcile handler and answers `action`.
    static void recordErrors(ClientDataSet &data, QList<Reconciled> &log, ReconcileAction action)
    {
        data.setReconcileHandler([&log, action](ClientDataSet &, const ds::ApplyError &error, UpdateKind kind) {
            log.append({error.kind(), error.error().kind(), error.error().constraintName(),
                        error.error().tableName(), kind});
            return action;
        });
    }

    QList<int> ids(ClientDataSet &data, const QString &field = QStringLiteral("ID"))
    {
        QList<int> out;
        for (data.first(); !data.eof(); data.next())
            out << data.fieldByName(field).asInteger();
        return out;
    }

    void seedPeople()
    {
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, QTD, ATIVO) VALUES (1, 'Zeca', 5, 1, 'S')");
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, QTD, ATIVO) VALUES (2, 'ébano', 12.5, 2, 'N')");
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, QTD, ATIVO) VALUES (3, 'Eva', 30, 3, 'S')");
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, QTD, ATIVO) VALUES (4, 'abacaxi', NULL, 1, 'N')");
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, QTD, ATIVO) VALUES (5, 'Ábaco', 7, 2, 'S')");
        exec("INSERT INTO FILHO (ID, PAI, SEQ, DESCR) VALUES (1, 1, 1, 'A1')");
        exec("INSERT INTO FILHO (ID, PAI, SEQ, DESCR) VALUES (2, 1, 2, 'A2')");
        exec("INSERT INTO FILHO (ID, PAI, SEQ, DESCR) VALUES (3, 2, 1, 'B1')");
        exec("INSERT INTO FILHO (ID, PAI, SEQ, DESCR) VALUES (4, 2, 2, 'B2')");
        exec("INSERT INTO FILHO (ID, PAI, SEQ, DESCR) VALUES (5, 2, 3, 'B3')");
    }

private slots:
    void initTestCase()
    {
        m_params.database = testenv::processTempDir() + QStringLiteral("/dataset.fdb");
        m_db.create(m_params);
        exec("CREATE TABLE PESSOA (ID INTEGER NOT NULL, NOME VARCHAR(30) NOT NULL, SIGLA CHAR(10), "
             "MEMO BLOB SUB_TYPE TEXT, FOTO BLOB, VALOR DOUBLE PRECISION, PRECO NUMERIC(15,2), "
             "NASC DATE, HORA TIME, MOMENTO TIMESTAMP, QTD BIGINT, ATIVO CHAR(1) DEFAULT 'S', FLAG BOOLEAN, "
             "CONSTRAINT PK_PESSOA PRIMARY KEY (ID))");
        exec("CREATE UNIQUE INDEX PESSOA__NOME ON PESSOA (NOME)");
        exec("CREATE SEQUENCE GEN_PESSOA");
        exec("CREATE TRIGGER PESSOA_BI FOR PESSOA BEFORE INSERT AS BEGIN "
             "IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_PESSOA; END");
        exec("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
             "DESCR VARCHAR(20), CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PESSOA (ID))");
        exec("CREATE TABLE NOTA (TEXTO VARCHAR(20), N INTEGER)");
        exec("CREATE TABLE ETIQUETA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(20), N INTEGER)");
        exec("CREATE TRIGGER ETIQUETA_BI FOR ETIQUETA BEFORE INSERT AS BEGIN "
             "NEW.TEXTO = UPPER(NEW.TEXTO); NEW.N = NEW.N + 1; END");
        exec("ALTER SEQUENCE GEN_PESSOA RESTART WITH 100");
    }

    void cleanup()
    {
        exec("DELETE FROM FILHO");
        exec("DELETE FROM PESSOA");
        exec("DELETE FROM NOTA");
        exec("DELETE FROM ETIQUETA");
    }

    // A new row holds what the database keeps, where that is not what was sent.
    void insertHoldsWhatTheDatabaseKeeps_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("sent");
        QTest::addColumn<QVariant>("kept");
        QTest::newRow("CHAR without its trailing blanks")
            << "PESSOA" << "SIGLA" << QVariant(QStringLiteral("AB  ")) << QVariant(QStringLiteral("AB"));
        QTest::newRow("text Latin-1 cannot hold")
            << "PESSOA" << "NOME" << QVariant(QStringLiteral("a\u2014b")) << QVariant(QStringLiteral("a-b"));
        QTest::newRow("text a trigger changes")
            << "ETIQUETA" << "TEXTO" << QVariant(QStringLiteral("caixa")) << QVariant(QStringLiteral("CAIXA"));
        QTest::newRow("number a trigger changes") << "ETIQUETA" << "N" << QVariant(1) << QVariant(2);
        QTest::newRow("text kept as sent")
            << "PESSOA" << "NOME" << QVariant(QStringLiteral("JOSÉ")) << QVariant(QStringLiteral("JOSÉ"));
    }

    void insertHoldsWhatTheDatabaseKeeps()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, sent);
        QFETCH(QVariant, kept);
        ClientDataSet data(m_db);
        data.setSql(QStringLiteral("SELECT * FROM %1 WHERE ID = :ID").arg(table));
        data.setParam("ID", QVariant());
        data.open();
        data.append();
        data.fieldByName("ID").setValue(7);
        if (table == QLatin1String("PESSOA"))
            data.fieldByName("NOME").setValue(QStringLiteral("X"));
        else
            data.fieldByName("N").setValue(1);
        data.fieldByName(column).setValue(sent);
        QVERIFY(data.post());
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(data.fieldByName(column).value(), kept);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = 7").arg(column, table)), kept);
        QCOMPARE(data.changeCount(), 0);
    }

    // The fields of a query that matches nothing, without running it: its
    // parameters need no value, and the same text keeps the same fields.
    void openEmptyGivesTheFieldsWithoutRows()
    {
        ClientDataSet data(m_db);
        data.setSql("SELECT P.*, F.DESCR FROM PESSOA P LEFT JOIN FILHO F ON F.PAI = P.ID WHERE P.ID = :ID");
        data.openEmpty();
        QVERIFY(data.isActive());
        QCOMPARE(data.state(), ds::DataSetState::Browse);
        QCOMPARE(data.recordCount(), 0);
        QCOMPARE(data.fieldCount(), 14);
        QCOMPARE(data.keyFields(), QStringList{QStringLiteral("ID")});
        QVERIFY(!data.fieldByName("DESCR").isWritable());
        ds::Field *nome = &data.fieldByName("NOME");
        for (const char *name : {"Ana", "Bia"}) {
            data.close();
            data.setSql(data.sql());
            data.openEmpty();
            QCOMPARE(&data.fieldByName("NOME"), nome);
            data.append();
            data.fieldByName("NOME").setValue(QString::fromLatin1(name));
            QVERIFY(data.post());
            QCOMPARE(data.applyUpdates(), 0);
            QVERIFY(data.fieldByName("ID").asInteger() >= 100); // the trigger's key came back
            QCOMPARE(data.fieldByName("ATIVO").asString(), QStringLiteral("S"));
        }
        QCOMPARE(scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 2);
    }

    void roundTripOfEveryType()
    {
        QByteArray photo;
        for (int i = 0; i < 70000; ++i) // larger than one blob segment
            photo.append(static_cast<char>(i % 256));
        const QString memo = QStringLiteral("Observação longa\nsegunda linha ") + QString(40000, QLatin1Char('x'));
        const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA WHERE ID = :ID");
        data.setParam("id", QVariant());
        data.open();
        QCOMPARE(data.recordCount(), 0);
        data.append();
        data.fieldByName("nome").setValue(QStringLiteral("JOSÉ AÇÃO"));
        data.fieldByName("SIGLA").setValue(QStringLiteral("AB"));
        data.fieldByName("MEMO").setValue(memo);
        data.fieldByName("FOTO").setValue(photo);
        data.fieldByName("VALOR").setValue(0.1 + 0.2);
        data.fieldByName("PRECO").setValue(QStringLiteral("1234567890123.45"));
        data.fieldByName("NASC").setValue(QStringLiteral("29/02/2024"));
        data.fieldByName("HORA").setValue(QTime(10, 30, 15));
        data.fieldByName("MOMENTO").setValue(moment);
        data.fieldByName("QTD").setValue(QVariant::fromValue<qint64>(9007199254740993LL));
        data.fieldByName("FLAG").setValue(true);
        QVERIFY(data.post());
        QCOMPARE(data.rowState(), RowState::Inserted);
        QVERIFY(data.fieldByName("ID").isNull());
        QCOMPARE(data.applyUpdates(), 0);

        // The trigger's key and the column default came back into the row.
        const int id = data.fieldByName("ID").asInteger();
        QCOMPARE(id, scalar("SELECT GEN_ID(GEN_PESSOA, 0) FROM RDB$DATABASE").toInt());
        QCOMPARE(data.fieldByName("ATIVO").asString(), QStringLiteral("S"));
        QCOMPARE(data.rowState(), RowState::Unchanged);
        QCOMPARE(data.changeCount(), 0);

        ClientDataSet again(m_db);
        again.setSql("SELECT * FROM PESSOA WHERE ID = :ID");
        again.setParam("ID", id);
        again.open();
        QCOMPARE(again.recordCount(), 1);
        QCOMPARE(again.fieldByName("NOME").asString(), QStringLiteral("JOSÉ AÇÃO"));
        QCOMPARE(again.fieldByName("SIGLA").value(), QVariant(QStringLiteral("AB"))); // CHAR right-trimmed
        QCOMPARE(again.fieldByName("MEMO").asString(), memo);
        QCOMPARE(again.fieldByName("FOTO").asBytes(), photo);
        QCOMPARE(again.fieldByName("VALOR").asFloat(), 0.1 + 0.2);
        QCOMPARE(again.fieldByName("PRECO").asNumeric(), (fb::Numeric{123456789012345, -2}));
        QCOMPARE(again.fieldByName("PRECO").asString(), QStringLiteral("1234567890123,45"));
        QCOMPARE(again.fieldByName("NASC").asDate(), QDate(2024, 2, 29));
        QCOMPARE(again.fieldByName("HORA").asTime(), QTime(10, 30, 15));
        QCOMPARE(again.fieldByName("MOMENTO").asDateTime(), moment);
        QCOMPARE(again.fieldByName("QTD").asLargeInt(), 9007199254740993LL);
        QCOMPARE(again.fieldByName("FLAG").asBoolean(), true);
        QCOMPARE(again.fieldByName("ID").type(), ds::FieldType::Integer);
        QCOMPARE(again.fieldByName("PRECO").type(), ds::FieldType::Numeric);
        QCOMPARE(again.fieldByName("MEMO").type(), ds::FieldType::Memo);
        QCOMPARE(again.fieldByName("FOTO").type(), ds::FieldType::Blob);

        // Edit: only what changed is written; the old values stay readable until applied.
        again.fieldByName("VALOR").setValue(QStringLiteral("1.234,5"));
        QCOMPARE(again.state(), ds::DataSetState::Edit);
        again.fieldByName("SIGLA").setValue(QString()); // empty text is NULL
        again.fieldByName("PRECO").setValue(0.125);      // ties to even at two decimals
        again.fieldByName("MEMO").setValue(QStringLiteral("curta"));
        QVERIFY(again.post());
        QCOMPARE(again.rowState(), RowState::Modified);
        QCOMPARE(again.fieldByName("VALOR").oldValue().toDouble(), 0.1 + 0.2);
        QCOMPARE(again.applyUpdates(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT VALOR FROM PESSOA WHERE ID = %1").arg(id)).toDouble(), 1234.5);
        QVERIFY(scalar(QStringLiteral("SELECT SIGLA FROM PESSOA WHERE ID = %1").arg(id)).isNull());
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(PRECO AS VARCHAR(20)) FROM PESSOA WHERE ID = %1").arg(id))
                     .toString(),
                 QStringLiteral("0.12"));
        QCOMPARE(scalar(QStringLiteral("SELECT MEMO FROM PESSOA WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("curta"));
        QCOMPARE(scalar(QStringLiteral("SELECT OCTET_LENGTH(FOTO) FROM PESSOA WHERE ID = %1").arg(id)).toInt(),
                 photo.size());

        // A second edit of the same row checks against the values just written.
        again.fieldByName("NOME").setValue(QStringLiteral("JOSÉ"));
        QCOMPARE(again.applyUpdates(), 0); // posts the pending edit first
        QCOMPARE(scalar(QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = %1").arg(id)).toString(),
                 QStringLiteral("JOSÉ"));
    }

    // Text put into a binary blob goes through the same nearest-Latin-1
    // mapping as every other text: a typographic quote or "€" is no "?".
    void textIntoABinaryBlobIsMappedLikeAnyText()
    {
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA WHERE ID = :ID");
        data.setParam("ID", QVariant());
        data.open();
        data.append();
        data.fieldByName("NOME").setValue(QStringLiteral("ANA"));
        data.fieldByName("FOTO").setValue(QStringLiteral("“Preço” – 5 € … ação"));
        QVERIFY(data.post());
        QCOMPARE(data.applyUpdates(), 0);
        ClientDataSet again(m_db);
        again.setSql("SELECT FOTO FROM PESSOA WHERE NOME = 'ANA'");
        again.open();
        QCOMPARE(again.fieldByName("FOTO").asBytes(), QByteArray("\"Pre\xe7o\" - 5 EUR ... a\xe7\xe3o"));
    }

    void navigationAndLocalEditing()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME, VALOR FROM PESSOA ORDER BY ID");
        data.open();
        QCOMPARE(data.recordCount(), 5);
        QVERIFY(data.bof());
        QVERIFY(!data.eof());
        QCOMPARE(data.recNo(), 1);
        data.prior();
        QVERIFY(data.bof());
        QCOMPARE(data.recNo(), 1);
        data.next();
        QCOMPARE(data.fieldByName("id").asInteger(), 2);
        data.last();
        QVERIFY(data.eof());
        QCOMPARE(data.recNo(), 5);
        data.next();
        QCOMPARE(data.fieldByName("ID").asInteger(), 5);
        data.setRecNo(3);
        QCOMPARE(data.fieldByName("ID").asInteger(), 3);
        QCOMPARE(ids(data), (QList<int>{1, 2, 3, 4, 5}));

        // Cancel brings the values back; delete and insert stay in memory.
        data.setRecNo(2);
        data.fieldByName("NOME").setValue(QStringLiteral("outro"));
        data.cancel();
        QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("ébano"));
        QCOMPARE(data.changeCount(), 0);
        data.remove();
        QCOMPARE(data.recordCount(), 4);
        QCOMPARE(data.fieldByName("ID").asInteger(), 3);
        data.insert();
        data.fieldByName("ID").setValue(50);
        data.fieldByName("NOME").setValue(QStringLiteral("novo"));
        data.post();
        QCOMPARE(data.recNo(), 2);
        QCOMPARE(data.rowState(), RowState::Inserted);
        QCOMPARE(ids(data), (QList<int>{1, 50, 3, 4, 5}));
        QCOMPARE(data.changeCount(), 2);
        // Editing a row back to what was read leaves nothing to write.
        data.setRecNo(1);
        data.fieldByName("VALOR").setValue(6);
        data.post();
        QCOMPARE(data.changeCount(), 3);
        data.fieldByName("VALOR").setValue(5);
        data.post();
        QCOMPARE(data.rowState(), RowState::Unchanged);
        QCOMPARE(data.changeCount(), 2);
        data.cancelUpdates();
        QCOMPARE(ids(data), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 5);

        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, data.fieldByName("NAO_EXISTE"));
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, data.fieldByName("ID").setValue(QStringLiteral("dez")));
        data.cancel();
        data.close();
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, data.fieldByName("ID").value());
    }

    void deleteIsApplied()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM FILHO WHERE PAI = :PAI ORDER BY SEQ");
        data.setParam("PAI", 2);
        data.open();
        QVERIFY(data.locate("SEQ", 2));
        data.remove();
        QCOMPARE(data.changeCount(), 1);
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(data.changeCount(), 0);
        QCOMPARE(scalar("SELECT LIST(DESCR) FROM (SELECT DESCR FROM FILHO WHERE PAI = 2 ORDER BY SEQ)").toString(),
                 QStringLiteral("B1,B3"));
    }

    void rowChangedByAnotherUser_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("update of a row changed elsewhere") << false;
        QTest::newRow("delete of a row deleted elsewhere") << true;
    }

    void rowChangedByAnotherUser()
    {
        QFETCH(bool, deleting);
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME, VALOR FROM PESSOA WHERE ID = 3");
        data.open();

        fb::Connection other;
        other.attach(m_params);
        other.executeImmediate(deleting ? QStringLiteral("DELETE FROM PESSOA WHERE ID = 3")
                                        : QStringLiteral("UPDATE PESSOA SET VALOR = 31 WHERE ID = 3"));
        if (deleting) {
            data.remove();
        } else {
            data.fieldByName("NOME").setValue(QStringLiteral("Eva Maria"));
            data.post();
        }
        QList<Reconciled> log;
        recordErrors(data, log, ReconcileAction::Skip);
        QCOMPARE(data.applyUpdates(), 1);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().kind, ds::ApplyErrorKind::ChangedByAnotherUser);
        QCOMPARE(log.first().update, deleting ? UpdateKind::Delete : UpdateKind::Modify);

        // The other user's row is as he left it; ours is still pending as we left it.
        QCOMPARE(data.changeCount(), 1);
        if (deleting) {
            QCOMPARE(scalar("SELECT COUNT(*) FROM PESSOA WHERE ID = 3").toInt(), 0);
            QCOMPARE(data.recordCount(), 0);
        } else {
            QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 3").toString(), QStringLiteral("Eva"));
            QCOMPARE(scalar("SELECT VALOR FROM PESSOA WHERE ID = 3").toDouble(), 31.0);
            QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("Eva Maria"));
            QCOMPARE(data.fieldByName("VALOR").asFloat(), 30.0);
        }
    }

    // A column left out of the update check may change elsewhere without
    // refusing our save; a new SQL text checks it again.
    void columnOutOfTheUpdateCheck()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME, VALOR FROM PESSOA WHERE ID = 3");
        data.open();
        data.fieldByName("VALOR").setInUpdateCheck(false);
        data.fieldByName("ID").setInUpdateCheck(false); // the key is checked all the same
        exec("UPDATE PESSOA SET VALOR = 31 WHERE ID = 3");
        data.fieldByName("NOME").setValue(QStringLiteral("Eva Maria"));
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 3").toString(), QStringLiteral("Eva Maria"));
        QCOMPARE(scalar("SELECT VALOR FROM PESSOA WHERE ID = 3").toDouble(), 31.0);

        data.setSql("SELECT ID, NOME, VALOR FROM PESSOA WHERE ID = 3");
        data.open();
        QVERIFY(data.fieldByName("VALOR").isInUpdateCheck());
        exec("UPDATE PESSOA SET VALOR = 32 WHERE ID = 3");
        data.fieldByName("NOME").setValue(QStringLiteral("Eva"));
        data.setReconcileHandler([](ClientDataSet &, const ds::ApplyError &, UpdateKind) { return ReconcileAction::Cancel; });
        QCOMPARE(data.applyUpdates(), 1);
        QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 3").toString(), QStringLiteral("Eva Maria"));
    }

    void moneyIntoFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("stored");
        QTest::newRow("double") << "VALOR" << qint64(12345) << "1.2345";
        QTest::newRow("numeric keeps its two decimals") << "PRECO" << qint64(1234500) << "123.45";
        QTest::newRow("numeric rounds at its scale, ties to even") << "PRECO" << qint64(1250) << "0.12";
        QTest::newRow("whole number") << "QTD" << qint64(25000) << "2";
        QTest::newRow("negative") << "VALOR" << qint64(-150000) << "-15";
    }
    void moneyIntoFields()
    {
        QFETCH(QString, field);
        QFETCH(qint64, units);
        QFETCH(QString, stored);
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA WHERE ID IS NULL");
        data.open();
        data.append();
        data.fieldByName("NOME").setValue(QStringLiteral("DINHEIRO"));
        data.fieldByName(field).setValue(qel::Money::fromUnits(units));
        QVERIFY(data.post());
        QCOMPARE(data.applyUpdates(), 0);
        const QString text = scalar(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM PESSOA").arg(field)).toString();
        QCOMPARE(text.toDouble(), stored.toDouble());
    }

    void serverErrorsReachTheReconcileHandler_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<fb::ErrorKind>("kind");
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<QString>("table");
        QTest::newRow("duplicate in a unique index")
            << "duplicate" << fb::ErrorKind::UniqueKey << "PESSOA__NOME" << "";
        QTest::newRow("foreign key on insert") << "orphan" << fb::ErrorKind::ForeignKey << "FK_FILHO_PAI" << "FILHO";
    }

    void serverErrorsReachTheReconcileHandler()
    {
        QFETCH(QString, change);
        QFETCH(fb::ErrorKind, kind);
        QFETCH(QString, constraint);
        QFETCH(QString, table);
        seedPeople();
        ClientDataSet data(m_db);
        const bool duplicate = change == QLatin1String("duplicate");
        data.setSql(duplicate ? "SELECT * FROM PESSOA ORDER BY ID" : "SELECT * FROM FILHO ORDER BY ID");
        data.open();
        const int rows = data.recordCount();
        // A good change first: it must be rolled back with the bad one.
        data.first();
        data.fieldByName(duplicate ? "VALOR" : "DESCR").setValue(duplicate ? QVariant(99.0) : QVariant("A1X"));
        data.next();
        if (duplicate) {
            data.fieldByName("NOME").setValue(QStringLiteral("Eva"));
        } else {
            data.append();
            data.fieldByName("ID").setValue(10);
            data.fieldByName("PAI").setValue(999);
            data.fieldByName("SEQ").setValue(1);
        }
        data.post();

        QList<Reconciled> log;
        recordErrors(data, log, ReconcileAction::Cancel);
        QCOMPARE(data.applyUpdates(), 1);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().kind, ds::ApplyErrorKind::Server);
        QCOMPARE(log.first().serverKind, kind);
        QCOMPARE(log.first().constraint, constraint);
        QCOMPARE(log.first().table, table);
        QCOMPARE(log.first().update, duplicate ? UpdateKind::Modify : UpdateKind::Insert);

        // Nothing was written; the refused row is back as read, the good one still pending.
        const QString goodRow = duplicate ? "SELECT CAST(VALOR AS INTEGER) FROM PESSOA WHERE ID = 1"
                                          : "SELECT DESCR FROM FILHO WHERE ID = 1";
        QCOMPARE(scalar(goodRow).toString(), duplicate ? QStringLiteral("5") : QStringLiteral("A1"));
        QCOMPARE(data.changeCount(), 1);
        QCOMPARE(data.recordCount(), rows);
        if (duplicate) {
            data.setRecNo(2);
            QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("ébano"));
            QCOMPARE(data.rowState(), RowState::Unchanged);
        }
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(scalar(goodRow).toString(), duplicate ? QStringLiteral("99") : QStringLiteral("A1X"));
    }

    void unitOfWorkIsAllOrNothing()
    {
        ClientDataSet people(m_db);
        people.setSql("SELECT ID, NOME FROM PESSOA WHERE ID IS NULL");
        people.open();
        people.append();
        people.fieldByName("NOME").setValue(QStringLiteral("Novo"));
        people.post();

        ClientDataSet children(m_db);
        children.setSql("SELECT * FROM FILHO WHERE ID IS NULL");
        children.open();
        children.append();
        children.fieldByName("ID").setValue(1);
        children.fieldByName("PAI").setValue(999); // refused: no such parent
        children.fieldByName("SEQ").setValue(1);
        children.post();
        QList<Reconciled> log;
        recordErrors(children, log, ReconcileAction::Skip);

        {
            ds::UnitOfWork work(m_db);
            QCOMPARE(work.apply(people), 0);
            QVERIFY(!people.fieldByName("ID").isNull()); // the new key, ready for the items
            QCOMPARE(work.apply(children), 1);
        } // rolled back
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().serverKind, fb::ErrorKind::ForeignKey);
        QCOMPARE(scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM FILHO").toInt(), 0);
        QCOMPARE(people.changeCount(), 1);
        QCOMPARE(people.rowState(), RowState::Inserted);
        QVERIFY(people.fieldByName("ID").isNull()); // the key the server gave is taken back
        QCOMPARE(children.changeCount(), 1);

        const bool committed = ds::UnitOfWork::run(m_db, [&](ds::UnitOfWork &work) {
            if (work.apply(people) > 0)
                return false;
            children.fieldByName("PAI").setValue(people.fieldByName("ID").value());
            return work.apply(children) == 0;
        });
        QVERIFY(committed);
        QCOMPARE(people.changeCount(), 0);
        QCOMPARE(children.changeCount(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM FILHO f JOIN PESSOA p ON p.ID = f.PAI").toInt(), 1);
    }

    void unitOfWorkReportsAfterTheRollback()
    {
        seedPeople();
        ClientDataSet people(m_db), children(m_db);
        people.setSql("SELECT ID, NOME FROM PESSOA WHERE ID = 1");
        people.open();
        people.fieldByName("NOME").setValue(QStringLiteral("Zeca Novo"));
        people.post();
        children.setSql("SELECT * FROM FILHO WHERE PAI = 1 ORDER BY ID");
        children.open();
        children.append();
        children.fieldByName("ID").setValue(1); // exists: refused
        children.fieldByName("PAI").setValue(0); // filled in below
        children.fieldByName("SEQ").setValue(9);
        children.post();

        // While the handler runs (a message on screen), another workstation
        // can change the row the unit had updated.
        fb::Connection other;
        other.attach(m_params);
        QStringList seenByOther;
        children.setReconcileHandler([&](ClientDataSet &, const ds::ApplyError &, UpdateKind) {
            fb::TransactionOptions noWait;
            noWait.wait = false;
            fb::Transaction tx(other, noWait);
            try {
                tx.execute("UPDATE PESSOA SET VALOR = 1 WHERE ID = 1");
                seenByOther << QStringLiteral("free");
            } catch (const fb::Error &error) {
                seenByOther << error.message();
            }
            return ReconcileAction::Skip;
        });
        {
            ds::UnitOfWork work(m_db);
            work.keep(children);
            QCOMPARE(work.apply(people), 0);
            children.setInEveryRow("PAI", people.fieldByName("ID").value());
            QCOMPARE(work.apply(children), 1);
            QVERIFY(seenByOther.isEmpty()); // not yet: the transaction is open
        }
        QCOMPARE(seenByOther, QStringList{"free"});
        // Both datasets exactly as before the attempt.
        QCOMPARE(people.rowState(), RowState::Modified);
        QCOMPARE(children.changeCount(), 1);
        QCOMPARE(ids(children, "PAI"), (QList<int>{1, 1, 0}));
        QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 1").toString(), QStringLiteral("Zeca"));
    }

    void timesKeepTheirFullPrecision()
    {
        // Another program stored tenths of a millisecond; QTime holds milliseconds.
        exec("INSERT INTO PESSOA (ID, NOME, HORA, MOMENTO) VALUES (1, 'Ana', '08:30:15.1237', "
             "'2024-02-29 23:59:59.9999')");
        exec("INSERT INTO PESSOA (ID, NOME, HORA, MOMENTO) VALUES (2, 'Bia', '09:00:00.0005', NULL)");
        const QString stored = QStringLiteral("SELECT LIST(NOME || ' ' || COALESCE(CAST(HORA AS VARCHAR(13)), '-') || "
                                              "' ' || COALESCE(CAST(MOMENTO AS VARCHAR(24)), '-'), '; ') FROM "
                                              "(SELECT * FROM PESSOA ORDER BY ID)");
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA ORDER BY ID");
        data.open();
        QCOMPARE(data.fieldByName("HORA").asTime(), QTime(8, 30, 15, 123));
        data.fieldByName("NOME").setValue(QStringLiteral("Ana Maria"));
        data.post();
        QCOMPARE(data.applyUpdates(), 0); // checked against the exact values
        QCOMPARE(scalar(stored).toString(),
                 QStringLiteral("Ana Maria 08:30:15.1237 2024-02-29 23:59:59.9999; Bia 09:00:00.0005 -"));

        // Written again as new rows, unchanged times stay exact; a time the
        // user set is written as set.
        data.last();
        data.fieldByName("HORA").setValue(QTime(9, 1, 0, 500));
        data.post();
        {
            ds::UnitOfWork work(m_db);
            work.transaction().execute("DELETE FROM PESSOA");
            QCOMPARE(work.apply(data, ds::WriteMode::AllRowsAsNew), 0);
            work.commit();
        }
        QCOMPARE(scalar(stored).toString(),
                 QStringLiteral("Ana Maria 08:30:15.1237 2024-02-29 23:59:59.9999; Bia 09:01:00.5000 -"));
        data.first();
        data.fieldByName("NOME").setValue(QStringLiteral("Ana"));
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(data.changeCount(), 0);
    }

    void blobsTakePartInTheCheck_data()
    {
        QTest::addColumn<QString>("other"); // what another workstation changed meanwhile
        QTest::addColumn<bool>("refused");
        QTest::newRow("nobody") << "" << false;
        QTest::newRow("the text") << "UPDATE PESSOA SET MEMO = MEMO || '!' WHERE ID = 1" << true;
        QTest::newRow("the picture") << "UPDATE PESSOA SET FOTO = 'x' WHERE ID = 1" << true;
        QTest::newRow("the text, cleared") << "UPDATE PESSOA SET MEMO = NULL WHERE ID = 1" << true;
    }
    void blobsTakePartInTheCheck()
    {
        QFETCH(QString, other);
        QFETCH(bool, refused);
        const QString memo = QString(70000, QLatin1Char('m')); // more than one segment
        {
            fb::Transaction tx(m_db);
            fb::Statement insert(tx, "INSERT INTO PESSOA (ID, NOME, MEMO, FOTO) VALUES (1, 'Ana', ?, ?)");
            insert.setParam(0, memo);
            insert.setParam(1, QByteArray(40000, '\x7f'));
            insert.execute(tx);
            tx.commit();
        }
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA WHERE ID = 1");
        data.open();
        if (!other.isEmpty()) {
            fb::Connection workstation;
            workstation.attach(m_params);
            workstation.executeImmediate(other);
        }
        QList<Reconciled> log;
        recordErrors(data, log, ReconcileAction::Skip);
        data.fieldByName("NOME").setValue(QStringLiteral("Ana Maria"));
        QCOMPARE(data.applyUpdates(), refused ? 1 : 0);
        QCOMPARE(scalar("SELECT NOME FROM PESSOA WHERE ID = 1").toString(),
                 refused ? QStringLiteral("Ana") : QStringLiteral("Ana Maria"));
        if (refused)
            QCOMPARE(log.first().kind, ds::ApplyErrorKind::ChangedByAnotherUser);
    }

    void requiredFieldRaisesThePostError()
    {
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA WHERE ID IS NULL");
        data.open();
        QVERIFY(data.fieldByName("NOME").isRequired());
        QVERIFY(!data.fieldByName("ID").isRequired()); // the trigger fills it
        QVERIFY(!data.fieldByName("VALOR").isRequired());

        QStringList messages;
        bool fill = false;
        data.setPostErrorHandler([&](ClientDataSet &dataSet, const ds::DataSetError &error) {
            messages << error.message();
            if (!fill)
                return ds::PostAction::Abort;
            dataSet.fieldByName(error.fieldName()).setValue(QStringLiteral("Preenchido"));
            return ds::PostAction::Retry;
        });
        data.append();
        data.fieldByName("VALOR").setValue(1);
        QVERIFY(!data.post());
        QCOMPARE(data.state(), ds::DataSetState::Insert);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QLatin1String("Field value required")));
        QVERIFY(messages.first().contains(QLatin1String("NOME")));
        fill = true;
        QVERIFY(data.post());
        QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("Preenchido"));
        QCOMPARE(data.applyUpdates(), 0);

        ClientDataSet children(m_db);
        children.setSql("SELECT * FROM FILHO WHERE ID IS NULL");
        children.open();
        QVERIFY(children.fieldByName("ID").isRequired()); // no trigger gives this key
        children.append();
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, children.post()); // no handler: thrown
    }

    void sortInMemory_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QList<int>>("expected");
        // Accented letters sort beside their base letter, case ignored.
        QTest::newRow("text ascending") << "NOME" << QList<int>{4, 5, 2, 3, 1};
        QTest::newRow("text descending") << "NOME DESC" << QList<int>{1, 3, 2, 5, 4};
        QTest::newRow("number, NULL first") << "VALOR" << QList<int>{4, 1, 5, 2, 3};
        QTest::newRow("stable on equal values") << "QTD" << QList<int>{1, 4, 2, 5, 3};
        QTest::newRow("two fields") << "ATIVO DESC;QTD DESC" << QList<int>{3, 5, 1, 2, 4};
        QTest::newRow("no index: query order") << "" << QList<int>{1, 2, 3, 4, 5};
    }

    void sortInMemory()
    {
        QFETCH(QString, index);
        QFETCH(QList<int>, expected);
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA ORDER BY ID");
        data.open();
        data.setRecNo(3);
        data.setIndexFieldNames(index);
        QCOMPARE(data.fieldByName("ID").asInteger(), 3); // the current row stays current
        QCOMPARE(ids(data), expected);
    }

    void sortKeepsAPostedRowInPlace()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME FROM PESSOA");
        data.open();
        data.setIndexFieldNames("NOME");
        data.append();
        data.fieldByName("ID").setValue(6);
        data.fieldByName("NOME").setValue(QStringLiteral("Edu"));
        data.post();
        QCOMPARE(data.recNo(), 4);
        QCOMPARE(ids(data), (QList<int>{4, 5, 2, 6, 3, 1}));
    }

    void locateRows_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("found"); // 0: not found
        QTest::newRow("exact") << "NOME" << QVariantList{"Eva"} << false << false << 3;
        QTest::newRow("exact, other case") << "NOME" << QVariantList{"EVA"} << false << false << 0;
        QTest::newRow("exact, case ignored") << "NOME" << QVariantList{"EVA"} << true << false << 3;
        QTest::newRow("accents are letters") << "NOME" << QVariantList{"ebano"} << true << false << 0;
        QTest::newRow("accent, case ignored") << "NOME" << QVariantList{"ÉBANO"} << true << false << 2;
        QTest::newRow("prefix") << "NOME" << QVariantList{"Ab"} << false << true << 0;
        QTest::newRow("prefix, accented") << "NOME" << QVariantList{"Áb"} << false << true << 5;
        QTest::newRow("prefix, case ignored") << "NOME" << QVariantList{"AB"} << true << true << 4;
        QTest::newRow("number") << "VALOR" << QVariantList{12.5} << false << false << 2;
        QTest::newRow("number as text") << "QTD" << QVariantList{"3"} << false << false << 3;
        QTest::newRow("two fields") << "ATIVO;QTD" << QVariantList{"S", 2} << false << false << 5;
        QTest::newRow("NULL") << "VALOR" << QVariantList{QVariant()} << false << false << 4;
        QTest::newRow("not found") << "NOME" << QVariantList{"Zé"} << true << true << 0;
    }

    void locateRows()
    {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, partial);
        QFETCH(int, found);
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT * FROM PESSOA ORDER BY ID");
        data.open();
        data.last();
        QCOMPARE(data.locate(fields, values, {caseInsensitive, partial}), found != 0);
        QCOMPARE(data.fieldByName("ID").asInteger(), found != 0 ? found : 5);
    }

    void filterRows()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, VALOR, ATIVO FROM PESSOA ORDER BY ID");
        data.open();
        data.setFilter([](const ds::RecordView &row) { return row.asString("ATIVO") == QLatin1String("S"); });
        QCOMPARE(data.recordCount(), 3);
        QCOMPARE(ids(data), (QList<int>{1, 3, 5}));
        // A row edited out of the filter leaves the view but keeps its change.
        data.first();
        data.fieldByName("ATIVO").setValue(QStringLiteral("N"));
        data.post();
        QCOMPARE(ids(data), (QList<int>{3, 5}));
        data.clearFilter();
        QCOMPARE(ids(data), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(data.changeCount(), 1);
    }

    void masterAndDetail_data()
    {
        QTest::addColumn<bool>("twoFields");
        QTest::newRow("one field") << false;
        QTest::newRow("two fields") << true;
    }

    void masterAndDetail()
    {
        QFETCH(bool, twoFields);
        seedPeople();
        ClientDataSet master(m_db);
        master.setSql("SELECT ID, QTD FROM PESSOA WHERE ID IN (1, 2, 3) ORDER BY ID");
        master.open();
        ClientDataSet detail(m_db);
        if (twoFields) {
            detail.setSql("SELECT * FROM FILHO WHERE PAI = :PAI AND SEQ <= :LIMITE ORDER BY SEQ");
            detail.setMaster(&master, {{"ID", "PAI"}, {"QTD", "LIMITE"}});
        } else {
            detail.setSql("SELECT * FROM FILHO WHERE PAI = :PAI ORDER BY SEQ");
            detail.setMaster(&master, {{"ID", "PAI"}});
        }
        QVERIFY(detail.isActive());
        QCOMPARE(ids(detail), (QList<int>{1})  + (twoFields ? QList<int>{} : QList<int>{2}));
        master.next();
        QCOMPARE(ids(detail), twoFields ? (QList<int>{3, 4}) : (QList<int>{3, 4, 5}));
        master.next();
        QCOMPARE(detail.recordCount(), 0);
        master.first();
        QCOMPARE(detail.recordCount(), twoFields ? 1 : 2);

        // Changes not yet applied keep the detail from reopening.
        detail.append();
        detail.fieldByName("ID").setValue(9);
        detail.fieldByName("PAI").setValue(1);
        detail.fieldByName("SEQ").setValue(0);
        detail.post();
        master.next();
        QCOMPARE(detail.changeCount(), 1);
        QCOMPARE(ids(detail, "PAI"), twoFields ? (QList<int>{1, 1}) : (QList<int>{1, 1, 1}));
        QCOMPARE(detail.applyUpdates(), 0);
        master.setRecNo(3);
        QCOMPARE(detail.recordCount(), 0);
        master.first();
        QCOMPARE(ids(detail), twoFields ? (QList<int>{9, 1}) : (QList<int>{9, 1, 2}));
    }

    void emptyRowShape()
    {
        ClientDataSet data(m_db);
        data.setSql("select * from PESSOA where ID is null");
        data.open();
        QCOMPARE(data.recordCount(), 0);
        QVERIFY(data.isEmpty());
        QVERIFY(data.eof() && data.bof());
        QCOMPARE(data.fieldCount(), 13);
        QCOMPARE(data.fieldByName("NASC").type(), ds::FieldType::Date);
        QCOMPARE(data.fieldByName("NOME").size(), 30);
        QCOMPARE(data.fieldByName("PRECO").scale(), 2);
        QCOMPARE(data.keyFields(), QStringList{"ID"});
        QVERIFY(data.fieldByName("NOME").value().isNull());
        // An in-memory grid that is never written back.
        for (int i = 1; i <= 3; ++i) {
            data.append();
            data.fieldByName("NOME").setValue(QStringLiteral("Parcela %1").arg(i));
            data.fieldByName("VALOR").setValue(i * 10);
            data.post();
        }
        QCOMPARE(data.recordCount(), 3);
        QCOMPARE(ids(data, "VALOR"), (QList<int>{10, 20, 30}));
    }

    void statementsWithoutResult()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("UPDATE PESSOA SET VALOR = :V WHERE QTD = :Q");
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, data.setParam("X", 1));
        data.setParam("V", 1.5);
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, data.execute()); // Q has no value
        data.setParam("Q", 2);
        QCOMPARE(data.execute(), 2u);
        QCOMPARE(scalar("SELECT SUM(VALOR) FROM PESSOA WHERE QTD = 2").toDouble(), 3.0);
    }

    void tableWithoutKeyChecksEveryValue()
    {
        exec("INSERT INTO NOTA (TEXTO, N) VALUES ('a', 1)");
        exec("INSERT INTO NOTA (TEXTO, N) VALUES ('b', NULL)");
        exec("INSERT INTO NOTA (TEXTO, N) VALUES ('b', NULL)");
        ClientDataSet data(m_db);
        data.setSql("SELECT TEXTO, N FROM NOTA ORDER BY TEXTO");
        data.open();
        QVERIFY(data.keyFields().isEmpty());
        data.fieldByName("N").setValue(2);
        QCOMPARE(data.applyUpdates(), 0);
        QCOMPARE(scalar("SELECT N FROM NOTA WHERE TEXTO = 'a'").toInt(), 2);
        // Two identical rows cannot be told apart: refused, not both changed.
        QList<Reconciled> log;
        recordErrors(data, log, ReconcileAction::Cancel);
        data.next();
        data.fieldByName("N").setValue(3);
        QCOMPARE(data.applyUpdates(), 1);
        QCOMPARE(log.first().kind, ds::ApplyErrorKind::SeveralRows);
        QCOMPARE(scalar("SELECT COUNT(*) FROM NOTA WHERE N IS NULL").toInt(), 2);
    }

    // A form may free its dataset before its grid; the grid, hidden as the
    // form goes, still asks the model, which then shows nothing.
    void tableModelOutlivesItsDataSet()
    {
        exec("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'Ana')");
        auto data = std::make_unique<ClientDataSet>(m_db);
        data->setSql("SELECT ID, NOME FROM PESSOA");
        data->open();
        ds::TableModel model(data.get());
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QCOMPARE(model.columnCount(), 2);
        data.reset();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.dataSet(), nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(!model.index(0, 0).isValid());
    }

    void tableModelShowsFormattedValues()
    {
        exec("INSERT INTO PESSOA (ID, NOME, VALOR, PRECO, NASC, MOMENTO) VALUES "
             "(1, 'Ana', 1234.5, 10.5, '2024-02-29', '2024-03-01 08:05:00')");
        exec("INSERT INTO PESSOA (ID, NOME, VALOR) VALUES (2, 'Bia', -0.5)");
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME, VALOR, PRECO, NASC, MOMENTO FROM PESSOA ORDER BY ID");
        data.open();
        data.fieldByName("VALOR").setDisplayFormat("#,0.00");
        data.fieldByName("VALOR").setDisplayLabel("Valor");
        data.fieldByName("MOMENTO").setDisplayFormat("dd/mm/yyyy hh:nn");
        ds::TableModel model(&data);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        QCOMPARE(model.headerData(2, Qt::Horizontal, ds::TableModel::FieldNameRole).toString(),
                 QStringLiteral("VALOR"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
        QCOMPARE(text(0, 2), QStringLiteral("1.234,50"));
        QCOMPARE(text(1, 2), QStringLiteral("-0,50"));
        QCOMPARE(text(0, 3), QStringLiteral("10,5"));
        QCOMPARE(text(0, 4), QStringLiteral("29/02/2024"));
        QCOMPARE(text(0, 5), QStringLiteral("01/03/2024 08:05"));
        QCOMPARE(text(1, 4), QString());
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                 Qt::AlignRight);

        QItemSelectionModel selection(&model);
        model.follow(&selection);
        QCOMPARE(selection.currentIndex().row(), 0);
        data.next();
        QCOMPARE(selection.currentIndex().row(), 1);
        selection.setCurrentIndex(model.index(0, 1), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("Ana"));

        model.sort(2, Qt::AscendingOrder);
        QCOMPARE(text(0, 1), QStringLiteral("Bia"));
        QCOMPARE(data.fieldByName("NOME").asString(), QStringLiteral("Ana")); // still current
        QCOMPARE(selection.currentIndex().row(), 1);
        data.fieldByName("VALOR").setValue(2);
        data.post();
        QCOMPARE(text(0, 1), QStringLiteral("Bia"));
        QCOMPARE(text(1, 2), QStringLiteral("2,00"));
    }

    void updateConflictIsRetried()
    {
        seedPeople();
        ClientDataSet data(m_db);
        data.setSql("SELECT ID, NOME, VALOR FROM PESSOA WHERE ID = 1");
        data.open();
        data.fieldByName("VALOR").setValue(77);
        data.post();
        fb::TransactionOptions shortWait;
        shortWait.lockTimeout = 2;

        fb::Connection other;
        other.attach(m_params);
        auto holdRow = [&] {
            auto tx = std::make_unique<fb::Transaction>(other);
            tx->execute("UPDATE PESSOA SET NOME = NOME WHERE ID = 1");
            return tx;
        };
        {
            // Held for good: the row's error is the lock conflict, at the
            // first try (trying again would only wait again).
            auto held = holdRow();
            QList<Reconciled> log;
            recordErrors(data, log, ReconcileAction::Skip);
            data.setApplyOptions(shortWait, 3);
            QCOMPARE(data.applyUpdates(), 1);
            QCOMPARE(log.first().serverKind, fb::ErrorKind::LockConflict);
            held->rollback();
        }
        auto held = holdRow();
        data.setApplyOptions(shortWait, 3);
        data.setReconcileHandler(nullptr);
        int errors = -1;
        QVERIFY(testkit::liberarQuandoEsperar(other, [&] { held->commit(); }, [&] { errors = data.applyUpdates(); }));
        QCOMPARE(errors, 0);
        QCOMPARE(scalar("SELECT VALOR FROM PESSOA WHERE ID = 1").toDouble(), 77.0);
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"

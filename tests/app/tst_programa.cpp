// The program itself, started in a shop folder as a user does and ended by
// SIGTERM (a shutdown, `kill`): it closes cleanly, exit code 0 and no crash,
// and leaves the database detached, also while its first connection still
// waits on a server that never answers.

#include "support/FirebirdServer.h"
#include "support/LojaTeste.h"
#include "support/ServidorMudo.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestPrograma : public QObject {
    Q_OBJECT

    static QString novaLoja(const QString &nome, const fb::ConnectionParams &banco)
    {
        const QString pasta = QDir(testenv::processTempDir()).filePath(nome);
        QDir().mkpath(pasta);
        testkit::escreverDataIni(pasta, banco);
        return pasta;
    }

    static std::unique_ptr<QProcess> iniciar(const QString &pasta)
    {
        auto programa = std::make_unique<QProcess>();
        programa->setWorkingDirectory(pasta);
        programa->setProcessChannelMode(QProcess::MergedChannels);
        programa->start(QStringLiteral(QEL_PROGRAMA), {});
        return programa;
    }

    // Sends SIGTERM and checks that the program ended by itself, cleanly.
    static void terminar(QProcess &programa)
    {
        programa.terminate();
        QVERIFY2(programa.waitForFinished(10000), "the program did not end after SIGTERM");
        const QByteArray saida = programa.readAll();
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, saida.constData());
        QCOMPARE(programa.exitCode(), 0);
    }

private slots:
    void sigtermWhileTheFirstConnectionHangs()
    {
        testkit::ServidorMudo mudo;
        fb::ConnectionParams banco;
        banco.database = mudo.banco();
        banco.password = QStringLiteral("x");
        auto programa = iniciar(novaLoja(QStringLiteral("mudo"), banco));
        QVERIFY(programa->waitForStarted());
        // The attempt is waiting on the port: the program sits on its splash.
        QTRY_COMPARE_WITH_TIMEOUT(mudo.conexoes(), 1, 60000);
        terminar(*programa);
    }

    void sigtermDetachesFromTheServer()
    {
        testdb::FirebirdServer servidor;
        QVERIFY2(servidor.start(), qPrintable(servidor.errorString()));
        const fb::ConnectionParams banco = servidor.createDatabase(QStringLiteral("loja"), true);
        auto programa = iniciar(novaLoja(QStringLiteral("servidor"), banco));
        QVERIFY(programa->waitForStarted());
        const qint64 pid = programa->processId();

        fb::Connection monitor;
        monitor.attach(banco);
        if (shopsql::scalar(monitor, "SELECT COUNT(*) FROM USUARIO").toInt() == 0)
            shopsql::run(monitor, "INSERT INTO USUARIO (NOME, ADMINISTRADOR) VALUES ('CAIXA', 'N')");
        const auto anexos = [&] {
            return shopsql::scalar(monitor, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?", {pid})
                .toInt();
        };
        // The login dialog has read its users: the program waits in that
        // modal dialog, whose event loop SIGTERM must end too.
        const auto leuUsuarios = [&] {
            return shopsql::scalar(monitor,
                                   "SELECT COUNT(*) FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = "
                                   "A.MON$STAT_ID JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                   "WHERE A.MON$REMOTE_PID = ? AND T.MON$TABLE_NAME = 'USUARIO' AND "
                                   "R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS > 0",
                                   {pid})
                       .toInt()
                   > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(leuUsuarios(), 60000);
        // Only its own attachment by then: the short one that sets a new
        // database's sweep interval at start-up has come and gone.
        QTRY_COMPARE_WITH_TIMEOUT(anexos(), 1, 60000);
        QCOMPARE(programa->state(), QProcess::Running);
        terminar(*programa);
        QCOMPARE(anexos(), 0);
    }


    // Twenty runs on an embedded database, each ended by SIGTERM once the
    // program holds the database open: every one ends by itself with exit
    // code 0 (the client library ends on the program's thread, not on its
    // own while the program exits).
    void vinteSigtermsNoBancoEmbutido()
    {
        const fb::ConnectionParams banco = testdb::freshShopDatabase(QStringLiteral("embutido"));
        const QString pasta = novaLoja(QStringLiteral("embutido"), banco);
        const QString arquivo = QFileInfo(banco.database).canonicalFilePath();
        for (int vez = 0; vez < 20; ++vez) {
            auto programa = iniciar(pasta);
            QVERIFY(programa->waitForStarted());
            const QDir descritores(QStringLiteral("/proc/%1/fd").arg(programa->processId()));
            const auto abriuOBanco = [&] {
                const QFileInfoList abertos = descritores.entryInfoList(QDir::Files | QDir::System);
                return std::any_of(abertos.begin(), abertos.end(),
                                   [&](const QFileInfo &fd) { return fd.symLinkTarget() == arquivo; });
            };
            QTRY_VERIFY_WITH_TIMEOUT(abriuOBanco(), 60000);
            terminar(*programa);
            if (QTest::currentTestFailed()) {
                qInfo("run %d of 20", vez + 1);
                return;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestPrograma)
#include "tst_programa.moc"

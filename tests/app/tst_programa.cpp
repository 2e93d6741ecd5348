// The program itself, started in a shop folder as a user does and ended by
// SIGTERM (a shutdown, `kill`): it closes cleanly, exit code 0 and no crash,
// and leaves the database detached, also while its first connection still
// waits on a server that never answers.

#include "support/FirebirdServer.h"
#include "support/LojaTeste.h"
#include "support/ServidorMudo.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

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
        const auto anexos = [&] {
            return shopsql::scalar(monitor, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?", {pid})
                .toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(anexos(), 1, 60000);
        // By then it has normally passed its splash and waits in the modal
        // login dialog, whose event loop SIGTERM must end too.
        QTest::qWait(2000);
        QCOMPARE(programa->state(), QProcess::Running);
        terminar(*programa);
        QCOMPARE(anexos(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPrograma)
#include "tst_programa.moc"

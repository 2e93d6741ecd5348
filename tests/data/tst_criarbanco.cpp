// The database creation tool, run as a user runs it.

#include "data/ConectarBanco.h"
#include "data/ConnectionSettings.h"
#include "data/DatabaseCreator.h"
#include "data/untDados.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run runTool(const QString &program, const QStringList &args, const QString &adminPassword,
            const QString &workingDir = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (adminPassword.isNull())
        env.remove(QStringLiteral("QEL_SENHA_ADMIN"));
    else
        env.insert(QStringLiteral("QEL_SENHA_ADMIN"), adminPassword);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

} // namespace

class TestCriarBanco : public QObject {
    Q_OBJECT

    QString newFolder(const QString &name)
    {
        const QString path = testenv::processTempDir() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

private slots:
    void createsDatabaseAndDataIni()
    {
        const QString folder = newFolder("nova");
        const Run created = runTool(CRIARBANCO_PATH, {folder}, "abc");
        QVERIFY2(created.exitCode == 0, qPrintable(created.output));
        QVERIFY(QFileInfo::exists(folder + "/BDDADOS.FDB"));

        const QString ini = folder + "/DATA.INI";
        QCOMPARE(QFileInfo(ini).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        data::IniLines lines;
        QVERIFY(data::readDataIni(ini, &lines));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.at(2).second, QDir(folder).absolutePath() + "/BDDADOS.FDB");
        QCOMPARE(lines.at(6).first, QStringLiteral("Password"));

        // The connection of DATA.INI opens it and finds the schema and the administrator.
        fb::Connection db;
        db.attach(data::connectionParams(lines));
        QCOMPARE(shopsql::scalar(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                     "AND RDB$VIEW_BLR IS NULL").toInt(), 38);
        QCOMPARE(shopsql::scalar(db, "SELECT NOME || ADMINISTRADOR FROM USUARIO").toString(), QStringLiteral("ADMINS"));
        QCOMPARE(shopsql::scalar(db, "SELECT ACESSO FROM USUARIO").toString(), QString(150, QLatin1Char('S')));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "nao-existe" << "abc" << "não existe";
        QTest::newRow("short password") << "curta" << "ab" << "3 a 5 caracteres";
        QTest::newRow("long password") << "longa" << "abcdef" << "3 a 5 caracteres";
        QTest::newRow("no password, no terminal") << "sem" << QString() << "QEL_SENHA_ADMIN";
        QTest::newRow("password Latin-1 cannot hold") << "emoji" << QString::fromUtf8("😀😀") << "3 a 5 caracteres";
        // DATA.INI is Latin-1: the database line would come back as "?".
        QTest::newRow("folder name Latin-1 cannot hold") << QString::fromUtf8("Loja 😀") << "abc" << "não pode guardar";
        QTest::newRow("folder name with a backslash") << "Loja\\1" << "abc" << "não pode guardar";
    }
    void refusals()
    {
        QFETCH(QString, folder);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QString path = testenv::processTempDir() + "/" + folder;
        if (folder != "nao-existe")
            path = newFolder(folder);
        const Run run = runTool(CRIARBANCO_PATH, {path}, password);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QVERIFY(!QFileInfo::exists(path + "/BDDADOS.FDB"));
        QVERIFY(!QFileInfo::exists(path + "/DATA.INI"));
        if (QFileInfo(path).isDir())
            QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void accentedFolder()
    {
        const QString folder = newFolder(QString::fromUtf8("Loja São João"));
        const Run created = runTool(CRIARBANCO_PATH, {folder}, "abc");
        QVERIFY2(created.exitCode == 0, qPrintable(created.output));
        data::IniLines lines;
        QVERIFY(data::readDataIni(folder + "/DATA.INI", &lines));
        QCOMPARE(data::connectionParams(lines).database, folder + "/BDDADOS.FDB");
        fb::Connection db;
        db.attach(data::connectionParams(lines));
        QCOMPARE(shopsql::scalar(db, "SELECT NOME FROM USUARIO").toString(), QStringLiteral("ADMIN"));
    }

    // Two runs at once: one creates the database, the other refuses, and
    // neither removes the file of the other.
    void twoRunsOnOneFolder()
    {
        for (int round = 0; round < 4; ++round) {
            const QString folder = newFolder(QStringLiteral("duas-%1").arg(round));
            QProcess a;
            QProcess b;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QEL_SENHA_ADMIN", "abc");
            for (QProcess *p : {&a, &b}) {
                p->setProcessEnvironment(env);
                p->setProcessChannelMode(QProcess::MergedChannels);
            }
            a.start(CRIARBANCO_PATH, {folder});
            b.start(CRIARBANCO_PATH, {folder});
            QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
            const QString output = QString::fromUtf8(a.readAll() + b.readAll());
            QCOMPARE(int(a.exitCode() == 0) + int(b.exitCode() == 0), 1);
            QVERIFY2(output.contains("Já existe um banco de dados"), qPrintable(output));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"BDDADOS.FDB", "DATA.INI"}));
            data::IniLines lines;
            QVERIFY(data::readDataIni(folder + "/DATA.INI", &lines));
            fb::Connection db;
            db.attach(data::connectionParams(lines));
            QCOMPARE(shopsql::scalar(db, "SELECT COUNT(*) FROM USUARIO").toInt(), 1);
        }
    }

    // A user who is not root gets a lock folder of his own, 0700.
    void runsAsAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("running as another user needs root");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is not installed");
        const QString root = newFolder("outro-usuario");
        QDir().mkpath(root + "/run");
        QDir().mkpath(root + "/loja");
        for (const QString &dir : {root, root + "/run", root + "/loja"})
            QVERIFY(::chown(QFile::encodeName(dir).constData(), 65534, 65534) == 0);
        ::chmod(QFile::encodeName(root + "/run").constData(), 0700);
        // The process's temporary folder is closed to others; this one is not.
        ::chmod(QFile::encodeName(testenv::processTempDir()).constData(), 0755);

        QProcess process;
        QProcessEnvironment env;
        env.insert("QEL_SENHA_ADMIN", "abc");
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.insert("HOME", root + "/loja");
        env.insert("PATH", qEnvironmentVariable("PATH"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", CRIARBANCO_PATH, root + "/loja"});
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
        const QFileInfo lock(root + "/run/qel-firebird");
        QVERIFY(lock.isDir());
        QCOMPARE(lock.ownerId(), 65534u);
        QCOMPARE(lock.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(QFileInfo::exists(root + "/loja/BDDADOS.FDB"));
    }

    void refusesToOverwrite()
    {
        const QString folder = newFolder("existente");
        QVERIFY(runTool(CRIARBANCO_PATH, {folder}, "abc").exitCode == 0);
        const QDateTime before = QFileInfo(folder + "/BDDADOS.FDB").lastModified();
        const Run again = runTool(CRIARBANCO_PATH, {folder}, "xyz");
        QVERIFY(again.exitCode != 0);
        QVERIFY2(again.output.contains("Já existe"), qPrintable(again.output));
        QCOMPARE(QFileInfo(folder + "/BDDADOS.FDB").lastModified(), before);
    }

    void failureLeavesNoDatabaseBehind()
    {
        // DATA.INI cannot be written (a folder stands in its place): nothing stays.
        const QString folder = newFolder("bloqueada");
        QDir().mkpath(folder + "/DATA.INI");
        data::CreationRequest request;
        request.folder = folder;
        request.admin.password = "ABC";
        request.databasePassword = "x";
        const QString failure = data::createShopDatabase(request);
        QVERIFY(failure.contains("DATA.INI"));
        QVERIFY(!QFileInfo::exists(folder + "/BDDADOS.FDB"));
    }

    void unopenableDatabase()
    {
        // A file that is no database: the connection routine asks for the folder
        // three times and then gives up with its message.
        const QString folder = newFolder("quebrada");
        data::writeDataIni(folder + "/DATA.INI", data::standardDataIni(folder, "x"));
        QFile garbage(folder + "/BDDADOS.FDB");
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, 'x'));
        garbage.close();
        QStringList errors;
        data::InteracaoConexao ui;
        int asked = 0;
        ui.informarCaminho = [&](const QString &, const QString &) { ++asked; return QString(); };
        ui.mensagemErro = [&](const QString &text) { errors << text; };
        TDados dados;
        int attempt = 1;
        QCOMPARE(data::ConectarBanco(dados, folder, attempt, ui), data::ResultadoConexao::Desistiu);
        QCOMPARE(asked, 3);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith("Erro na abertura do banco de dados"));
    }
};

QTEST_MAIN(TestCriarBanco)
#include "tst_criarbanco.moc"

// The lock folder a process that is not root gets: its own, 0700, and never
// one that someone else made.

#include "platform/firebird/LockFolder.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

class TestLockFolder : public QObject {
    Q_OBJECT

private slots:
    void ownFolder_data()
    {
        QTest::addColumn<QString>("before"); // what stands at the name first
        QTest::addColumn<bool>("accepted");
        QTest::newRow("nothing yet") << "" << true;
        QTest::newRow("own folder open to others") << "folder 0777" << true;
        QTest::newRow("another user's folder") << "folder of nobody" << false;
        QTest::newRow("a link to a folder") << "link" << false;
        QTest::newRow("a plain file") << "file" << false;
    }
    void ownFolder()
    {
        QFETCH(QString, before);
        QFETCH(bool, accepted);
        const QString base = testenv::processTempDir() + "/" + QTest::currentDataTag();
        QDir().mkpath(base);
        const QString folder = base + "/qel-firebird";
        if (before == "folder 0777") {
            QDir().mkpath(folder);
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        } else if (before == "folder of nobody") {
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QDir().mkpath(folder);
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        } else if (before == "link") {
            QDir().mkpath(base + "/elsewhere");
            QVERIFY(QFile::link(base + "/elsewhere", folder));
        } else if (before == "file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString error;
        const QString got = fb::ownLockFolder(base, "qel-firebird", ::geteuid(), &error);
        if (accepted) {
            QCOMPARE(got, folder);
            QCOMPARE(modeOf(folder), mode_t(0700));
        } else {
            QVERIFY(got.isEmpty());
            QVERIFY(!error.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestLockFolder)
#include "tst_lockfolder.moc"

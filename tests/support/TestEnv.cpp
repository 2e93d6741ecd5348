#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace testenv {

QString processTempDir()
{
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qeltest-XXXXXX");
        d->setAutoRemove(qEnvironmentVariableIsEmpty("QEL_KEEP_TEST_FILES"));
        return d;
    }();
    return dir->path();
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(QEL_TESTS_SOURCE_DIR "/") + relative;
}

QString sourceText(const QString &relative)
{
    QFile file(sourcePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing %1)").arg(file.fileName());
    return QString::fromUtf8(file.readAll());
}

void compareLines(const QString &actual, const QString &wanted)
{
    const QStringList a = actual.split(u'\n');
    const QStringList w = wanted.split(u'\n');
    for (int i = 0; i < std::min(a.size(), w.size()); ++i)
        QCOMPARE(a.at(i), w.at(i));
    QCOMPARE(a.size(), w.size());
}

} // namespace testenv

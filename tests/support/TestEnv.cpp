#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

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

} // namespace testenv

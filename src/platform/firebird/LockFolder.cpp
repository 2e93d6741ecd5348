#include "platform/firebird/LockFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {

QString ownLockFolder(const QString &base, const QString &name, uid_t owner, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    if (base.isEmpty() || !QDir(base).exists())
        return refuse(QStringLiteral("a pasta %1 não existe").arg(base));
    const QString folder = QDir(base).filePath(name);
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("não foi possível criar a pasta %1").arg(folder));
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("%1 não é uma pasta").arg(folder));
    if (info.st_uid != owner)
        return refuse(QStringLiteral("a pasta %1 pertence a outro usuário").arg(folder));
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return refuse(QStringLiteral("não foi possível fechar a pasta %1 aos outros usuários").arg(folder));
    return folder;
}

QString prepareLockFolder()
{
    if (::geteuid() == 0 || qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return QString();
    const uid_t uid = ::getuid();
    // The runtime folder is the user's own by definition; the cache folder
    // is in his home; the temporary folder is shared, so the name carries
    // the user and the owner check matters most there.
    QStringList bases;
    bases << qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString home = qEnvironmentVariable("HOME");
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", home.isEmpty() ? QString() : home + QStringLiteral("/.cache"));
    if (!cache.isEmpty() && !QDir(cache).exists() && !home.isEmpty() && QDir(home).exists())
        ::mkdir(QFile::encodeName(cache).constData(), 0700);
    bases << cache;
    for (const QString &base : std::as_const(bases)) {
        QString why;
        const QString folder = ownLockFolder(base, QStringLiteral("qel-firebird"), uid, &why);
        if (!folder.isEmpty()) {
            qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
            return QString();
        }
    }
    QString why;
    const QString temporary = QDir::tempPath();
    const QString folder = ownLockFolder(temporary, QStringLiteral("qel-firebird-%1").arg(uid), uid, &why);
    if (!folder.isEmpty()) {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
        return QString();
    }
    return QStringLiteral("Não foi possível preparar a pasta de travas do banco de dados: %1. "
                          "Verifique com o programador.")
        .arg(why);
}

} // namespace fb

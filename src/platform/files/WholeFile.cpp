#include "platform/files/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel::files {

namespace {

} // namespace

QString errorText(int code)
{
    switch (code) {
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
    case EDQUOT: return QStringLiteral("a cota de disco do usuário se esgotou");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão para gravar na pasta");
    case EROFS: return QStringLiteral("o disco é somente leitura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    case EIO: return QStringLiteral("erro de gravação no disco");
    case EEXIST: return QStringLiteral("já existe um arquivo com esse nome");
    default: return QStringLiteral("erro do sistema %1 (%2)").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
    }
}

namespace {

QString reason(int code)
{
    return errorText(code);
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    if (p & QFileDevice::ReadOwner) mode |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) mode |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) mode |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) mode |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) mode |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) mode |= S_IXGRP;
    if (p & QFileDevice::ReadOther) mode |= S_IROTH;
    if (p & QFileDevice::WriteOther) mode |= S_IWOTH;
    if (p & QFileDevice::ExeOther) mode |= S_IXOTH;
    return mode;
}

bool writeAll(int fd, const QByteArray &bytes, int *code)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *code = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// What actually reached the file, read back through a descriptor of its own.
bool readsBackAs(const QByteArray &name, const QByteArray &bytes)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QByteArray read;
    read.reserve(bytes.size());
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return n == 0 && read == bytes;
        }
        read.append(buffer, n);
        if (read.size() > bytes.size()) {
            ::close(fd);
            return false;
        }
    }
}

} // namespace

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error, QFileDevice::Permissions newFilePermissions)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.symLinkTarget();
    const QByteArray targetName = QFile::encodeName(target);

    mode_t mode = modeOf(newFilePermissions);
    struct stat existing {};
    if (::stat(targetName.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return fail(error, QStringLiteral("o nome já é usado por uma pasta ou outro tipo de arquivo"));
        mode = existing.st_mode & 07777;
    }

    const QFileInfo targetInfo(target);
    QByteArray temporary = QFile::encodeName(targetInfo.absolutePath() + QLatin1String("/.")
                                             + targetInfo.fileName() + QLatin1String(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, reason(errno));

    int code = 0;
    bool ok = writeAll(fd, bytes, &code);
    if (ok && ::fsync(fd) != 0) {
        code = errno;
        ok = false;
    }
    if (ok && ::fchmod(fd, mode) != 0) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(error, reason(code));
    }
    if (!readsBackAs(temporary, bytes)) {
        ::unlink(temporary.constData());
        return fail(error, QStringLiteral("o arquivo gravado não confere com o que devia ser gravado"));
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        code = errno;
        ::unlink(temporary.constData());
        return fail(error, reason(code));
    }
    // The new name itself must survive a power cut.
    const int folder = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    const int code = errno;
    if (code != EPERM && code != EOPNOTSUPP && code != EMLINK && code != EXDEV)
        return fail(error, reason(code));
    // No hard links here (a FAT pen drive): not atomic, but an existing file
    // is still never replaced on purpose.
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0)
        return fail(error, reason(EEXIST));
    if (::rename(source.constData(), target.constData()) != 0)
        return fail(error, reason(errno));
    return true;
}

} // namespace qel::files

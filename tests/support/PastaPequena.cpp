#include "support/PastaPequena.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testkit {

PastaPequena::PastaPequena(const QString &pasta, int kilobytes)
    : m_pasta(pasta)
{
    QDir().mkpath(pasta);
    if (::geteuid() != 0) {
        m_motivo = QStringLiteral("a size-limited folder needs root to mount a tmpfs");
        return;
    }
    const QByteArray opcoes = QStringLiteral("size=%1k,mode=0755").arg(kilobytes).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.constData()) != 0) {
        m_motivo = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_montada = true;
}

PastaPequena::~PastaPequena()
{
    if (m_montada)
        ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
}

QString PastaPequena::arquivo(const QString &nome) const
{
    return QDir(m_pasta).filePath(nome);
}

bool PastaPequena::encher()
{
    const int fd = ::open(QFile::encodeName(arquivo(QStringLiteral(".enchimento"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char bloco[4096];
    std::memset(bloco, 0, sizeof bloco);
    for (;;) {
        const ssize_t n = ::write(fd, bloco, sizeof bloco);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // Byte by byte into the last partial block.
    while (::write(fd, bloco, 1) == 1) {
    }
    const bool cheio = errno == ENOSPC;
    ::close(fd);
    return cheio;
}

void PastaPequena::esvaziar()
{
    QFile::remove(arquivo(QStringLiteral(".enchimento")));
}

} // namespace testkit

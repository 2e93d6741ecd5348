#include "support/FirebirdServer.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testdb {

namespace {

const QString kFirebirdHome = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool portAccepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyTree(entry.absoluteFilePath(), target))
                return false;
        } else if (!QFile::copy(entry.canonicalFilePath(), target)) {
            return false;
        }
    }
    return true;
}

} // namespace

FirebirdServer::FirebirdServer()
    : m_root(QDir::tempPath() + QStringLiteral("/qelfbserver-XXXXXX"))
    , m_password(QStringLiteral("srv%1").arg(::getpid() % 100000))
{
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QStringList FirebirdServer::asServerUser(const QStringList &command) const
{
    const QString root = m_root.path();
    QStringList full{QStringLiteral("env"), QStringLiteral("FIREBIRD=") + root,
                     QStringLiteral("FIREBIRD_LOCK=") + root + QStringLiteral("/lock")};
    full += command;
    if (::geteuid() == 0) {
        // The server refuses to run its databases as root only by convention;
        // running as the firebird user matches a real installation.
        full = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=firebird"),
                           QStringLiteral("--regid=firebird"), QStringLiteral("--init-groups")}
               + full;
    }
    return full;
}

bool FirebirdServer::run(const QStringList &command, const QByteArray &input, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList full = asServerUser(command);
    process.start(full.first(), full.mid(1));
    if (!process.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1").arg(full.join(QLatin1Char(' ')));
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    if (process.exitCode() != 0 || text.contains(QLatin1String("Statement failed"))) {
        m_error = QStringLiteral("%1 failed: %2").arg(command.first(), text);
        return false;
    }
    return true;
}

bool FirebirdServer::start()
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString root = m_root.path();
    m_port = freeLoopbackPort();
    const QString security = root + QStringLiteral("/security3.fdb");

    QDir().mkpath(root + QStringLiteral("/lock"));
    QDir().mkpath(root + QStringLiteral("/data"));
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                           "SecurityDatabase = %2\nServerMode = Super\n"
                                           "WireCrypt = Enabled\n")
                                .arg(m_port).arg(security).toLocal8Bit();
    if (!writeFile(root + QStringLiteral("/firebird.conf"), conf)
        || !writeFile(root + QStringLiteral("/databases.conf"),
                      QStringLiteral("security.db = %1\n").arg(security).toLocal8Bit())
        || !QFile::copy(QFileInfo(kFirebirdHome + QStringLiteral("/plugins.conf")).canonicalFilePath(),
                        root + QStringLiteral("/plugins.conf"))
        || !QFile::copy(QFileInfo(kFirebirdHome + QStringLiteral("/firebird.msg")).canonicalFilePath(),
                        root + QStringLiteral("/firebird.msg"))
        || !copyTree(kFirebirdHome + QStringLiteral("/intl"), root + QStringLiteral("/intl"))
        || !QFile::link(kFirebirdHome + QStringLiteral("/plugins"), root + QStringLiteral("/plugins"))
        || !QFile::link(kFirebirdHome + QStringLiteral("/lib"), root + QStringLiteral("/lib"))) {
        m_error = QStringLiteral("cannot lay out the server folder %1").arg(root);
        return false;
    }
    if (::geteuid() == 0) {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"), root});
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadOther | QFileDevice::ExeOther
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }

    if (!run({QStringLiteral("isql-fb"), QStringLiteral("-q")},
             QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n").arg(security).toLocal8Bit()))
        return false;
    if (!run({QStringLiteral("isql-fb"), QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), security},
             QStringLiteral("CREATE USER SYSDBA PASSWORD '%1';\nCOMMIT;\n").arg(m_password).toLocal8Bit()))
        return false;

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command = asServerUser({kServerBinary});
    m_process->start(command.first(), command.mid(1));
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start the server");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (!portAccepts(m_port)) {
        if (m_process->state() != QProcess::Running || timer.elapsed() > 20000) {
            m_error = QStringLiteral("server did not listen on %1: %2")
                          .arg(m_port)
                          .arg(QString::fromLocal8Bit(m_process->readAll()));
            stop();
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

void FirebirdServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(m_process->processId()), SIGTERM);
        if (!m_process->waitForFinished(10000)) {
            ::kill(static_cast<pid_t>(m_process->processId()), SIGKILL);
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

bool FirebirdServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

fb::ConnectionParams FirebirdServer::params(const QString &name) const
{
    fb::ConnectionParams params;
    params.database = QStringLiteral("127.0.0.1/%1:%2/data/%3.fdb").arg(m_port).arg(m_root.path(), name);
    params.user = QStringLiteral("SYSDBA");
    params.password = m_password;
    return params;
}

fb::ConnectionParams FirebirdServer::createDatabase(const QString &name, bool withSchema)
{
    const fb::ConnectionParams p = params(name);
    fb::Connection connection;
    connection.create(p);
    if (withSchema)
        data::applySchema(connection);
    connection.detach();
    return p;
}

} // namespace testdb

#include "platform/firebird/Services.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Error.h"

#include <QByteArray>
#include <QDir>

#include <ibase.h>

#include <chrono>
#include <thread>
#include <vector>

namespace fb {

namespace {

int remoteColon(const ConnectionParams &database)
{
    return database.isRemote() ? int(database.database.indexOf(QLatin1Char(':'))) : -1;
}

// One attachment to a services manager, detached on every way out.
class ServiceSession {
public:
    explicit ServiceSession(const ConnectionParams &database)
    {
        Status status;
        const Handle<Firebird::IXpbBuilder> spb(
            util()->getXpbBuilder(&status, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0));
        status.check();
        const QByteArray user = database.user.toLatin1();
        const QByteArray password = database.password.toLatin1();
        // The embedded engine trusts the user name alone; a server checks both.
        if (!user.isEmpty())
            spb->insertString(&status, isc_spb_user_name, user.constData());
        if (database.isRemote() && !password.isEmpty())
            spb->insertString(&status, isc_spb_password, password.constData());
        if (database.isRemote() && database.connectTimeout > 0)
            spb->insertInt(&status, isc_spb_connect_timeout, database.connectTimeout);
        const unsigned length = spb->getBufferLength(&status);
        const unsigned char *buffer = spb->getBuffer(&status);
        status.check();
        const Handle<Firebird::IProvider> provider(master()->getDispatcher());
        const QByteArray name = serviceManagerName(database).toLocal8Bit();
        Firebird::IService *service = provider->attachServiceManager(&status, name.constData(), length, buffer);
        status.check();
        m_service.reset(service);
    }

    void start(Firebird::IXpbBuilder *spb)
    {
        Status status;
        const unsigned length = spb->getBufferLength(&status);
        const unsigned char *buffer = spb->getBuffer(&status);
        status.check();
        m_threadsBefore = threadCount();
        m_service->start(&status, length, buffer);
        status.check();
    }

    // Reads the service's output line by line until it ends. The service
    // reports its failure here, not when it starts.
    void readLines(const ServiceLine &onLine, const char *lastStep = nullptr, bool *lastStepSeen = nullptr)
    {
        const unsigned char items[] = {isc_info_svc_line};
        // Lengths in the answer are 16-bit: a buffer of 64 KB or more comes back
        // "truncated" at once.
        std::vector<unsigned char> buffer(16 * 1024);
        // A service that says it runs but gives no line for this long is
        // taken as ended (its caller then sees whether it got to the end).
        int idle = 0;
        constexpr int kIdleLimit = 6000; // x 5 ms
        for (;;) {
            Status status;
            m_service->query(&status, 0, nullptr, sizeof items, items,
                             static_cast<unsigned>(buffer.size()), buffer.data());
            status.check();
            bool ended = false;
            const unsigned char *p = buffer.data();
            const unsigned char *end = p + buffer.size();
            while (p < end && *p != isc_info_end) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_line) {
                    if (end - p < 2)
                        break;
                    const int length = p[0] | (p[1] << 8);
                    p += 2;
                    // An empty line is the end of the output, unless the service
                    // is still running: under load it can have no line ready yet.
                    if (length == 0) {
                        ended = ++idle > kIdleLimit || !running();
                        if (!ended)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        break;
                    }
                    idle = 0;
                    const QString line = QString::fromLocal8Bit(reinterpret_cast<const char *>(p), length);
                    if (lastStep && lastStepSeen && line.contains(QLatin1String(lastStep)))
                        *lastStepSeen = true;
                    if (onLine)
                        onLine(line);
                    p += length;
                } else if (tag == isc_info_truncated && p == buffer.data() + 1) {
                    // Not even one line fitted: asking again would loop forever.
                    throw Error::local(QStringLiteral("Resposta do gerenciador de serviços maior que o esperado"));
                } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
                    break;
                } else {
                    throw Error::local(QStringLiteral("Resposta inesperada do gerenciador de serviços (%1)").arg(tag));
                }
            }
            if (ended)
                return;
        }
    }

    // A service that failed (a full disk, say) goes on ending on a thread of
    // the embedded engine after it reported: a process that shut the engine
    // down meanwhile unloaded the code under that thread and crashed. The
    // session waits (a few seconds at most) until the threads the service
    // started are gone.
    ~ServiceSession()
    {
        m_service.reset();
        if (m_threadsBefore < 0)
            return;
        for (int i = 0; i < 300 && threadCount() > m_threadsBefore; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    // Whether the service is still at work (a failed answer counts as not).
    bool running()
    {
        const unsigned char items[] = {isc_info_svc_running};
        unsigned char answer[16] = {};
        Status status;
        m_service->query(&status, 0, nullptr, sizeof items, items, sizeof answer, answer);
        if (status.failed() || answer[0] != isc_info_svc_running)
            return false;
        return (answer[1] | (answer[2] << 8) | (answer[3] << 16) | (answer[4] << 24)) != 0;
    }

    static int threadCount()
    {
        return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    Handle<Firebird::IService> m_service; // detached on every way out
    int m_threadsBefore = -1;
};

class StartBuffer {
public:
    explicit StartBuffer(unsigned char action)
    {
        m_spb.reset(util()->getXpbBuilder(&m_status, Firebird::IXpbBuilder::SPB_START, nullptr, 0));
        m_status.check();
        m_spb->insertTag(&m_status, action);
    }

    StartBuffer &text(unsigned char tag, const QString &value)
    {
        const QByteArray bytes = value.toLocal8Bit();
        m_spb->insertString(&m_status, tag, bytes.constData());
        return *this;
    }
    StartBuffer &tag(unsigned char tag)
    {
        m_spb->insertTag(&m_status, tag);
        return *this;
    }
    StartBuffer &number(unsigned char tag, int value)
    {
        m_spb->insertInt(&m_status, tag, value);
        return *this;
    }
    Firebird::IXpbBuilder *built()
    {
        m_status.check();
        return m_spb.get();
    }

private:
    Status m_status;
    Handle<Firebird::IXpbBuilder> m_spb;
};

// gbak's own last verbose line of a backup or a restore that went to the
// end. The service does not always report a failure: run inside this
// process, a restore that meets the end of a truncated file asks for the
// next volume on the terminal, gets nothing and just stops, without an error.
constexpr const char *kBackupFinished = "closing file, committing, and finishing";
constexpr const char *kRestoreFinished = "finishing, closing, and going home";

} // namespace

QString serviceManagerName(const ConnectionParams &database)
{
    const int colon = remoteColon(database);
    if (colon < 0)
        return QStringLiteral("service_mgr");
    return database.database.left(colon + 1) + QStringLiteral("service_mgr");
}

QString servicePath(const ConnectionParams &database)
{
    const int colon = remoteColon(database);
    return colon < 0 ? database.database : database.database.mid(colon + 1);
}

void backupDatabase(const ConnectionParams &database, const QString &backupFile,
                    const ServiceLine &onLine)
{
    ServiceSession session(database);
    StartBuffer spb(isc_action_svc_backup);
    spb.text(isc_spb_dbname, servicePath(database))
        .text(isc_spb_bkp_file, backupFile)
        .tag(isc_spb_verbose);
    session.start(spb.built());
    bool finished = false;
    session.readLines(onLine, kBackupFinished, &finished);
    if (!finished)
        throw Error::local(QStringLiteral("O backup terminou sem chegar ao fim do banco de dados."));
}

void restoreDatabase(const QString &backupFile, const ConnectionParams &database,
                     const ServiceLine &onLine)
{
    ServiceSession session(database);
    StartBuffer spb(isc_action_svc_restore);
    spb.text(isc_spb_bkp_file, backupFile)
        .text(isc_spb_dbname, servicePath(database))
        .number(isc_spb_options, isc_spb_res_create)
        .tag(isc_spb_verbose);
    session.start(spb.built());
    bool finished = false;
    session.readLines(onLine, kRestoreFinished, &finished);
    if (!finished)
        throw Error::local(QStringLiteral("A restauração terminou antes do fim do arquivo de backup: "
                                          "o arquivo está incompleto ou danificado."));
}

} // namespace fb

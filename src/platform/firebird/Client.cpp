#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/LockFolder.h"

#include <atomic>

#include <ibase.h>

namespace fb {

namespace {

constexpr unsigned kShutdownTimeoutMs = 5000;
// The library's own success and failure codes of its shutdown calls and
// callbacks (not in its public headers).
constexpr int kSuccess = 0;
constexpr int kFailure = 1;

// When the process ends, the client library and the embedded engine are shut
// down (their threads joined) while the program's statics go, before the
// libraries themselves are unloaded: the engine's threads for a database just
// closed otherwise end on their own, racing whatever runs last at exit.
struct ClientShutdown {
    std::atomic<bool> used = false;
    std::atomic<bool> done = false;
    ~ClientShutdown()
    {
        if (used && !done.exchange(true))
            fb_shutdown(kShutdownTimeoutMs, fb_shutrsn_app_stopped);
    }
};
ClientShutdown clientShutdown;

int refuseSignalShutdown(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? kFailure : kSuccess;
}

} // namespace

Firebird::IMaster *master()
{
    static Firebird::IMaster *instance = [] {
        prepareLockFolder();
        clientShutdown.used = true;
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil *util()
{
    return master()->getUtilInterface();
}

void leaveSignalsToProgram()
{
    master();
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
}

bool shutdownClient()
{
    if (!clientShutdown.used)
        return true;
    if (Connection::openCount() > 0)
        return false;
    if (clientShutdown.done.exchange(true))
        return true;
    return fb_shutdown(kShutdownTimeoutMs, fb_shutrsn_app_stopped) == kSuccess;
}

Status::Status()
    : m_status(master()->getStatus())
    , m_wrapper(m_status.get())
{
}

bool Status::failed() const
{
    return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check()
{
    if (failed()) {
        Error error = Error::fromStatus(&m_wrapper);
        m_wrapper.init();
        throw error;
    }
}

} // namespace fb

#include "platform/firebird/Client.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/LockFolder.h"

#include <ibase.h>

namespace fb {

namespace {

// When the process ends, the client library and the embedded engine are shut
// down (their threads joined) while the program's statics go, before the
// libraries themselves are unloaded: the engine's threads for a database just
// closed otherwise end on their own, racing whatever runs last at exit.
struct ClientShutdown {
    bool used = false;
    ~ClientShutdown()
    {
        if (used)
            fb_shutdown(5000, fb_shutrsn_app_stopped);
    }
};
ClientShutdown clientShutdown;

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

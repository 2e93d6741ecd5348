#include "platform/firebird/Client.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/LockFolder.h"

namespace fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *instance = [] {
        prepareLockFolder();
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
    , m_wrapper(m_status)
{
}

Status::~Status()
{
    m_status->dispose();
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

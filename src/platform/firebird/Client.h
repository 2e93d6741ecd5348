#pragma once
// Access to the client library's master interface, shared by the whole layer.

#include "platform/firebird/Handle.h"

#include <firebird/Interface.h>

namespace fb {

// The master interface; on first use a non-root user gets a lock folder of its
// own, because the engine's default one is writable only by the firebird group.
Firebird::IMaster *master();
Firebird::IUtil *util();

// Status wrapper that turns an error into fb::Error (thrown).
class Status {
public:
    Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    // Throws fb::Error when the last call failed.
    void check();
    bool failed() const;

private:
    Handle<Firebird::IStatus> m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace fb

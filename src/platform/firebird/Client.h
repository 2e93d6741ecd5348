#pragma once
// Access to the client library's master interface, shared by the whole layer.

#include "platform/firebird/Handle.h"

#include <firebird/Interface.h>

namespace fb {

// The master interface; on first use a non-root user gets a lock folder of its
// own, because the engine's default one is writable only by the firebird group.
Firebird::IMaster *master();
Firebird::IUtil *util();

// For a program that ends itself on SIGTERM: the client library otherwise
// answers the signal too, shutting the engine down on a thread of its own
// while the program detaches and exits, and its libraries are unloaded under
// the program's last steps. From now on it leaves the signal to the program.
void leaveSignalsToProgram();

// Shuts the client library (and the embedded engine, its threads joined)
// down now, from the calling thread, so that nothing of it is left to run
// while the process exits. Refused (false) while a connection is attached;
// false also when the library did not end in time. The layer is not used
// afterwards; a process that never calls it has it done at exit.
bool shutdownClient();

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

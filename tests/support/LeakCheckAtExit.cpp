// Built into every test of the sanitizer build: the leak check runs as the
// last of the test program's own statics goes (after the Firebird layer has
// shut the client library down and joined its threads), before the shared
// libraries are unloaded. Run later, as by default, it raced library threads
// still ending, and the checker itself crashed now and then.

#include <sanitizer/lsan_interface.h>

namespace {

struct LeakCheckAtExit {
    ~LeakCheckAtExit() { __lsan_do_leak_check(); }
} leakCheckAtExit;

} // namespace

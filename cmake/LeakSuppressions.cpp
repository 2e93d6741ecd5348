// Linked into every program of the sanitizer build, so that a process that
// did not inherit the test environment (a program a test starts as another
// user, say) is checked the same way.
//
// Suppressed: only the Firebird client library's own leaks, as in
// scripts/lsan-firebird.supp. Not intercepting __tls_get_addr: with it, this
// compiler's leak checker reads a stale thread-local vector at exit in
// programs that load plugins with thread-local storage (the embedded
// Firebird engine is one), and crashes ("Tracer caught signal 11").

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfbclient.so\n";
}

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Built into every program of the sanitized test build: how the sanitizers behave when nobody set
// ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS (what is set in the environment still wins).
extern "C" {

// Stop at the first fault, so none can scroll by as a warning; leaks are faults too. Fast unwinding
// stays on: the slow unwinder deadlocks inside the GL driver's code generator.
const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1:check_initialization_order=1"; }

const char* __lsan_default_options() { return "suppressions=" MG_LSAN_SUPPRESSIONS; }

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// Nothing is unloaded in the test build. The GL driver is dlopen'ed by SDL and closed again at exit;
// its leaks would then come from an unknown module and could only be hidden along with our own.
// Kept loaded, it keeps its name, and lsan.supp names it.
int dlclose(void*) { return 0; }
}

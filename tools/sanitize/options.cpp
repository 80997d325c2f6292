// Built into every program of the sanitized test build: how the sanitizers behave when nobody set
// ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS (what is set in the environment still wins).
#include <cstdlib>

extern "C" {

// Stop at the first fault, so none can scroll by as a warning; leaks are faults too. Fast unwinding
// stays on: the slow unwinder deadlocks inside the GL driver's code generator.
//
// No watching of __tls_get_addr. This runtime guesses each dynamic TLS block's bounds by an old glibc
// rule: a block 16 bytes past a page boundary has {size, start} just before it. Today's glibc takes the
// blocks from malloc, so those 16 bytes are AddressSanitizer's own chunk header, and a block that is the
// first chunk in its page (here the GL driver's code generator's, libLLVM) gets bounds like {0x144d,
// 100 GB}; the leak check at exit scans from there and its tracer dies ("Tracer caught signal 11:
// addr=0x1450"). Which launch hits that depends only on how the heap was laid out before (the GL driver
// starts a thread per core), so on two cores some tests did every time. Off, the check only has fewer
// places to look, so it can hide no leak; the blocks are malloc chunks still reached through each
// thread's TLS (still scanned), and no test shows a new leak.
const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0";
}

const char* __lsan_default_options() { return "suppressions=" MG_LSAN_SUPPRESSIONS; }

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// No GL shader cache on disk: the tests write nothing into the home folder's cache, and every run
// builds its shaders alike (what the environment says still wins).
__attribute__((constructor)) static void noShaderCacheOnDisk() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); }

// Nothing is unloaded in the test build. The GL driver is dlopen'ed by SDL and closed again at exit;
// its leaks would then come from an unknown module and could only be hidden along with our own.
// Kept loaded, its memory stays reachable from its own globals and it keeps its name for lsan.supp.
int dlclose(void*) { return 0; }
}


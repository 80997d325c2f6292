#pragma once
// Programmer mistakes stop loudly where the code relies on an invariant (an index inside its table, a
// handle still alive, a stage that exists): in debug builds and the sanitized test build, a broken
// MG_ASSERT logs the condition, its reason and the place, then aborts. Elsewhere it costs nothing and
// the code's own guards carry on. Outside input never reaches one: it is checked, not asserted.

namespace eng {
// Logs "assertion failed: <condition> (<why>) at <file>:<line>" and aborts the program.
[[noreturn]] void assertFailed(const char* condition, const char* why, const char* file, int line);
}  // namespace eng

#if defined(MG_ASSERTS) && MG_ASSERTS
// Stops the program when `condition` is false; `why` says what the code relies on.
#define MG_ASSERT(condition, why) \
    ((condition) ? static_cast<void>(0) : ::eng::assertFailed(#condition, why, __FILE__, __LINE__))
#else
// Checks nothing in a release build (the condition is not evaluated).
#define MG_ASSERT(condition, why) static_cast<void>(sizeof(!(condition)))
#endif

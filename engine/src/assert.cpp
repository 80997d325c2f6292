/*
 * Logs a failed check with its source position, then ends the process.
 */
#include <engine/assert.h>
#include <engine/log.h>

#include <cstdlib>
#include <string>

namespace eng {

void assertFailed(const char* condition, const char* why, const char* file, int line) {
    logError(std::string("assertion failed: ") + condition + " (" + why + ") at " + file + ":" + std::to_string(line));
    // Skips destructors and atexit handlers, so the message must go out first.
    std::abort();
}

}  // namespace eng

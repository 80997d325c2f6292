#include <engine/log.h>

#include <cstdio>
#include <set>

namespace eng {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::set<std::string> onceKeys;
    bool quiet = false;
};

LogState& state() {
    static LogState s;
    return s;
}

// A long desktop session must not grow the capture without end; tests only look at recent lines.
constexpr size_t kMaxCaptured = 20000;

void emit(const char* level, const std::string& msg) {
    LogState& s = state();
    if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
    s.lines.push_back(msg);
    if (!s.quiet) std::fprintf(stderr, "marbleglen: %s%s\n", level, msg.c_str());
}

}  // namespace

void logInfo(const std::string& msg) { emit("", msg); }

void logError(const std::string& msg) { emit("error: ", msg); }

bool logOnce(const std::string& key, const std::string& msg) {
    if (!state().onceKeys.insert(key).second) return false;
    logError(msg);
    return true;
}

const std::vector<std::string>& logLines() { return state().lines; }

// Only the capture: what was said once stays said for the life of the process.
void clearLog() { state().lines.clear(); }

void setLogQuiet(bool quiet) { state().quiet = quiet; }

}  // namespace eng

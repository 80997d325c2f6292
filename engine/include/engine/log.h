#pragma once
// Logging to stderr (and a capture for tests). `logOnce` says a thing once per process.
#include <string>
#include <vector>

namespace eng {
void logInfo(const std::string& msg);
void logError(const std::string& msg);
bool logOnce(const std::string& key, const std::string& msg);   // true the first time
const std::vector<std::string>& logLines();
void clearLog();
void setLogQuiet(bool quiet);                                    // capture without printing
}  // namespace eng

#pragma once
// Logging to stderr (and a capture for tests). `logOnce` says a thing once per process.
#include <string>
#include <vector>

namespace eng {
void logInfo(const std::string& msg);                            // "marbleglen: msg" on stderr
void logError(const std::string& msg);                           // "marbleglen: error: msg" on stderr
bool logOnce(const std::string& key, const std::string& msg);   // true the first time
const std::vector<std::string>& logLines();                      // the recent messages, oldest first
void clearLog();                                                 // empties the capture (logOnce keys stay)
void setLogQuiet(bool quiet);                                    // capture without printing
}  // namespace eng

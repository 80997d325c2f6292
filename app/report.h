#pragma once
// The JSON report written at exit (--report FILE): the running screen, the store, host calls, sounds.
#include "host/JsonString.h"

#include <string>
#include <vector>

using host::jsonString;
// `hostCalls` are ready-made JSON values, one per call.
std::string buildReport(const std::vector<std::string>& hostCalls);
bool writeReport(const std::string& path, const std::vector<std::string>& hostCalls);

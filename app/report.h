#pragma once
// The JSON report written at exit (--report FILE): the running screen, the store, host calls, sounds.
#include <string>
#include <vector>

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string jsonString(const std::string& s);
// `hostCalls` are ready-made JSON values, one per call.
std::string buildReport(const std::vector<std::string>& hostCalls);
bool writeReport(const std::string& path, const std::vector<std::string>& hostCalls);

#pragma once
// The JSON report written at exit (--report FILE): the running screen, the store, host calls, sounds,
// frame timings.
#include "host/JsonString.h"

#include <string>
#include <vector>

using host::jsonString;
// `hostCalls` are ready-made JSON values, one per call; `framesJson`, when given, is the frame timings
// (FrameReport) under "frames".
std::string buildReport(const std::vector<std::string>& hostCalls, const std::string& framesJson = {});
bool writeReport(const std::string& path, const std::vector<std::string>& hostCalls, const std::string& framesJson = {});
// The class name of the running scene's screen (its first child); "" when none runs.
std::string runningScreenName();

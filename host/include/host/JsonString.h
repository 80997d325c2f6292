#pragma once
// JSON string literals for the reports (the desktop program's and the phone library's) and the desktop
// host's call lines; needs nothing from the engine.
#include <string>

namespace host {

// A JSON string literal, quotes included; UTF-8 passes through unchanged, control characters are escaped.
std::string jsonString(const std::string& s);

}  // namespace host

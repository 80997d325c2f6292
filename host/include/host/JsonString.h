#pragma once
// JSON string literals for the reports (the desktop program's and the phone library's) and the desktop
// host's call lines; needs nothing from the engine.
#include <string>

namespace host {

// A JSON string literal, quotes included, always valid JSON and UTF-8 and free of line breaks: valid
// UTF-8 passes through unchanged; control characters (C0, DEL, C1) and U+2028, U+2029 are escaped; each
// byte that is not part of valid UTF-8 becomes \u00XX of its value (0xFF is "\u00ff"), so distinct keys
// stay distinct.
std::string jsonString(const std::string& s);

}  // namespace host

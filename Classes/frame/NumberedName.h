#pragma once
// Names with one number in them: keys such as "isEnabled7" and pictures such as "phase3.png".
#include <string>

// The pattern with its one "%d" filled in with n. Patterns are the game's own constants, never outside text.
std::string numberedName(const char* pattern, int n);

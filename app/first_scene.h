#pragma once
// The hook between the desktop program and the game: what runs first, and host events for it.
#include "options.h"

#include <string>
#include <vector>

// Starts the game's first scene; false when it could not start.
bool startFirstScene(const AppOptions& options);
// An event from the host (a --host-event, or a `host` line of a script).
void handleHostEvent(const std::string& name, const std::string& arg);
// Opens a named overlay (a script's `open` line) over the running screen; false when there is none.
bool openOverlay(const std::string& name);
// True for the names of the game's host entry points; the program refuses any other event.
bool isKnownHostEvent(const std::string& name);
// The calls the game made to its host, each a JSON value, for the report.
std::vector<std::string> hostCallsForReport();

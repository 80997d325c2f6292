#pragma once
// Overlays a script can put over the running screen, for screens that would open them but are not in
// the game yet: "coin-popup", the coin popup as a coin lock short of coins opens it.
#include <string>

// Adds the named overlay to the running screen; false for an unknown name or no screen.
bool openOverlay(const std::string& name);

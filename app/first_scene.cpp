#include "first_scene.h"

#include "demo_scene.h"

// Until the game's launch is wired in, the engine demo stands in for it.
bool startFirstScene(const AppOptions& options) { return startDemoScene(options.hostEvents); }

void handleHostEvent(const std::string& name, const std::string& arg) { demoHostEvent(name, arg); }

std::vector<std::string> hostCallsForReport() { return {}; }

#include "first_scene.h"

#include "demo_scene.h"
#include "frame/GameApplication.h"
#include "frame/HostEvents.h"
#include "host/DesktopHost.h"

#include <engine/director.h>

namespace {
bool gGameStarted = false;   // false while --demo runs instead of the game
}

// The desktop plays the phone host's part: load the library, then start the renderer, which launches.
bool startFirstScene(const AppOptions& options) {
    host::desktopHost().setVerbose(options.verbose);
    host::setBridge(&host::desktopHost());
    marbleglen_libraryLoaded();
    marbleglen_surfaceCreated(options.width, options.height);
    gGameStarted = true;
    for (const auto& [name, arg] : options.hostEvents) handleHostEvent(name, arg);
    return eng::Director::get().runningScene() != nullptr;
}

void handleHostEvent(const std::string& name, const std::string& arg) {
    if (gGameStarted) host::dispatchHostEvent(name, arg);
    else demoHostEvent(name, arg);
}

bool isKnownHostEvent(const std::string& name) { return host::isHostEvent(name); }

std::vector<std::string> hostCallsForReport() {
    std::vector<std::string> out;
    for (const auto& c : host::desktopHost().calls()) out.push_back(host::callToJson(c));
    return out;
}

#include "first_scene.h"

#include "Routes.h"
#include "demo_scene.h"
#include "GameApplication.h"
#include "frame/HostEvents.h"
#include "host/DesktopHost.h"

#include <engine/director.h>
#include <engine/layer.h>

namespace {
bool gGameStarted = false;   // false while --demo runs instead of the game
// Where a locked activity puts its coin popup: above everything on the screen.
constexpr int kCoinPopupZ = 1410065408;
}

// The desktop plays the phone host's part: load the library, then start the renderer, which launches.
bool startFirstScene(const AppOptions& options) {
    host::desktopHost().setVerbose(options.verbose);
    // Shared pictures go where the person keeps pictures; a headless run keeps them with its shots.
    host::desktopHost().setShareFolder(options.headless ? options.shots : host::xdgPicturesDir());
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

bool openOverlay(const std::string& name) {
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!gGameStarted || name != "coin-popup" || !scene || scene->children().empty()) return false;
    eng::Layer* popup = routes::coinPopup();
    if (!popup) return false;
    scene->children().front()->addChild(popup, kCoinPopupZ);
    return true;
}

bool isKnownHostEvent(const std::string& name) { return host::isHostEvent(name); }

std::vector<std::string> hostCallsForReport() {
    std::vector<std::string> out;
    for (const auto& c : host::desktopHost().calls()) out.push_back(host::callToJson(c));
    return out;
}

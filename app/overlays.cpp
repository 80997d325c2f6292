#include "overlays.h"

#include "Routes.h"

#include <engine/director.h>
#include <engine/layer.h>

namespace {
// A coin lock puts its popup above everything on its screen, at the left edge.
constexpr int kCoinPopupZ = 1410065408;
}  // namespace

bool openOverlay(const std::string& name) {
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene || scene->children().empty()) return false;
    eng::Node* screen = scene->children().front();
    if (name == "coin-popup") {
        eng::Layer* popup = routes::coinPopup();
        if (!popup) return false;
        screen->addChild(popup, kCoinPopupZ);
        popup->setX(0);
        return true;
    }
    return false;
}

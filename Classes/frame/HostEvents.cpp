#include "frame/HostEvents.h"

#include "frame/GameGlobals.h"
#include "host/HostBridge.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/log.h>
#include <engine/store.h>

#include <cmath>
#include <cstdlib>

namespace host {

void ScaleMyView(const std::string& n) {
    ScalePixels = float(std::strtod(n.c_str(), nullptr)) + 1.0f;
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return;
    const bool bottom = eng::Store::get().getBool(keys::Ad_Gravity_Bottom);
    // The banner sits at one edge: keep the opposite edge still and shrink towards it.
    const eng::Vec2 anchor = bottom ? eng::Vec2{0.5f, 1.0f} : eng::Vec2{0.5f, 0.0f};
    const float scale = bottom ? ScalePixels / 100.0f + 0.01f : std::fabs(ScalePixels / 100.0f - 0.01f);
    // Pin the anchor in place so the scale pivots about it.
    scene->setIgnoreAnchorForPosition(false);
    scene->setAnchor(anchor);
    scene->setPosition(scene->anchorInPoints());
    if (scale != scene->scaleY()) {
        scene->runAction(eng::act::scaleTo(0.5f, 1.0f, scale));
        eng::Store::get().setFloat(keys::Scale_Ratio, scale);
        eng::Store::get().flush();
    }
}

void saveShareCallback() {}

void showMessageBox(const std::string& text) { callStatic(kEngineActivityClass, "showMessageBox", {text}); }

void isAdColonyAdAvailable() {
    showMessageBox("AdColony ad Available");
    eng::Store::get().setBool(keys::isAdColonyAdAvailable, true);
    eng::Store::get().flush();
}

void AdColonyVideoShown() {
    showMessageBox("AdColony Video Compelte");
    eng::Store::get().setBool(keys::isAdColonyAdAvailable, false);
    eng::Store::get().flush();
}

bool dispatchHostEvent(const std::string& name, const std::string& arg) {
    if (name == "ScaleMyView") ScaleMyView(arg);
    else if (name == "saveShareCallback") saveShareCallback();
    else if (name == "isAdColonyAdAvailable") isAdColonyAdAvailable();
    else if (name == "AdColonyVideoShown") AdColonyVideoShown();
    else {
        eng::logInfo("host event not known: " + name);
        return false;
    }
    return true;
}

}  // namespace host

#include "frame/HostEvents.h"

#include "frame/GameState.h"
#include "host/HostBridge.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/log.h>
#include <engine/numbers.h>
#include <engine/store.h>

#include <cmath>

namespace host {

namespace {
constexpr float kMostScalePercent = 100;
}

void ScaleMyView(const std::string& n) {
    float percent = 0;
    // Anything but a plain decimal number ("nan", "0x5a", "90px") would blank or warp the screen.
    if (!eng::parseDecimal(n, percent)) {
        eng::logOnce("ScaleMyView:" + n, "ScaleMyView: \"" + n + "\" is not a decimal number; nothing scaled");
        return;
    }
    // Zero or less shrinks the game to nothing or turns it over, and past 100 it grows off the screen:
    // refused as the non-numbers are.
    if (!(percent > 0.0f && percent <= kMostScalePercent)) {
        eng::logOnce("ScaleMyView:" + n, "ScaleMyView: \"" + n + "\" is not a banner size the screen can use (above 0, at most 100); nothing scaled");
        return;
    }
    gameState().ScalePixels = percent + 1.0f;
    eng::Scene* scene = eng::Director::get().runningScene();
    if (!scene) return;
    const bool bottom = eng::Store::get().getBool(keys::Ad_Gravity_Bottom);
    // The banner sits at one edge: keep the opposite edge still and shrink towards it.
    const eng::Vec2 anchor = bottom ? eng::Vec2{0.5f, 1.0f} : eng::Vec2{0.5f, 0.0f};
    const float scale = bottom ? gameState().ScalePixels / 100.0f + 0.01f : std::fabs(gameState().ScalePixels / 100.0f - 0.01f);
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

namespace {
// The entry points by name; only "ScaleMyView" reads its argument.
struct EntryPoint {
    const char* name;
    void (*run)(const std::string& arg);
};
constexpr EntryPoint kEntryPoints[] = {
    {"ScaleMyView", [](const std::string& arg) { ScaleMyView(arg); }},
    {"saveShareCallback", [](const std::string&) { saveShareCallback(); }},
    {"isAdColonyAdAvailable", [](const std::string&) { isAdColonyAdAvailable(); }},
    {"AdColonyVideoShown", [](const std::string&) { AdColonyVideoShown(); }},
};

const EntryPoint* entryPoint(const std::string& name) {
    for (const EntryPoint& e : kEntryPoints)
        if (name == e.name) return &e;
    return nullptr;
}
}  // namespace

bool isHostEvent(const std::string& name) { return entryPoint(name) != nullptr; }

bool dispatchHostEvent(const std::string& name, const std::string& arg) {
    const EntryPoint* e = entryPoint(name);
    if (!e) {
        eng::logInfo("host event not known: " + name);
        return false;
    }
    e->run(arg);
    return true;
}

}  // namespace host

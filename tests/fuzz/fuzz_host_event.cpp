// Any bytes as an event from the host (the name up to the first newline, the rest its argument), sent
// to the game over a running scene: never a crash, every point taken into the scene is a number, and a
// scene whose transform overflowed cannot be reached by a touch.
#include "frame/GameState.h"
#include "frame/HostEvents.h"

#include <engine/director.h>
#include <engine/layer.h>
#include <engine/log.h>
#include <engine/store.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Scene* scene = [] {
        eng::setLogQuiet(true);   // what the game says of a refused argument, a million times over
        eng::Director::get().runScene(eng::Scene::create());
        eng::Store::get().setBool(keys::Ad_Gravity_Bottom, true);
        return eng::Director::get().runningScene();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\n');
    const std::string name = text.substr(0, cut), arg = cut == std::string::npos ? "" : text.substr(cut + 1);
    if (host::dispatchHostEvent(name, arg) != host::isHostEvent(name)) std::abort();
    // Two long frames: any scaling the event began has finished.
    eng::Director::get().frame(0.25f);
    eng::Director::get().frame(0.3f);
    const eng::Affine w = scene->nodeToWorld();
    bool finite = true;
    for (float v : {w.a, w.b, w.c, w.d, w.tx, w.ty}) finite = finite && std::isfinite(v);
    if (!finite && scene->canReachFromWorld()) std::abort();
    const eng::Vec2 p = scene->toNodeSpace({512, 384});
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    eng::clearLog();   // the lines a desktop run would have printed
    return 0;
}

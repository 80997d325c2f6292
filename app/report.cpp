/*
 * Takes a snapshot of the running game and puts it together as one JSON object. The running
 * scene's first child counts as the screen: buildReport lists its named layers, then collect walks
 * the nodes below it and records touch targets and pictures by the part that shows on the canvas.
 * Store values, host calls, sound history and optional frame timings follow. The pieces are joined
 * as plain text, so each must already be valid JSON when it is appended.
 */
#include "report.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/sprite.h>
#include <engine/store.h>

#include <algorithm>
#include <cstring>

#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

namespace {
std::string number(double v) {
    if (!std::isfinite(v)) return "null";   // JSON has no NaN or infinity
    char buf[32];
    // Nine significant digits are enough to restore a float exactly; a double with more is
    // rounded, so 1234567.891 becomes 1234567.89.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string soundJson(const eng::AudioEvent& e) {
    using K = eng::AudioEvent::Kind;
    auto withFile = [&](const char* kind) {
        return std::string("{\"kind\":\"") + kind + "\",\"file\":" + jsonString(e.file) +
               ",\"loop\":" + (e.loop ? "true" : "false") + ",\"path\":" + jsonString(e.path) + "}";
    };
    switch (e.kind) {
        case K::PlayMusic: return withFile("music");
        case K::PlayEffect: return withFile("effect");
        case K::StopMusic: return "{\"kind\":\"stop_music\"}";
        case K::StopEffect: return "{\"kind\":\"stop_effect\",\"id\":" + std::to_string(e.id) + "}";
        case K::StopAllEffects: return "{\"kind\":\"stop_all_effects\"}";
        case K::MusicVolume: return "{\"kind\":\"music_volume\",\"volume\":" + number(e.volume) + "}";
        case K::EffectsVolume: return "{\"kind\":\"effects_volume\",\"volume\":" + number(e.volume) + "}";
    }
    // Reached only for a value outside the kinds above; an empty object keeps the surrounding
    // array valid.
    return "{}";
}
// --- what a child could touch now, so a program playing the game can aim (design units) ---

constexpr eng::Rect kCanvas{0, 0, 1024, 768};
// Applies to targets and sprites separately. Once a list is full, further entries are dropped but
// the walk goes on.
constexpr size_t kMaxListed = 300;

// The part of a node's content on the canvas, or none when it is hidden, flattened or off the canvas.
std::optional<eng::Rect> shownPart(const eng::Node* n) {
    if (!n->canReachFromWorld()) return std::nullopt;
    const eng::Size sz = n->contentSize();
    const eng::Rect r = n->nodeToWorld().applyRect({0, 0, sz.width, sz.height});
    const float x0 = std::max(r.minX(), kCanvas.minX()), y0 = std::max(r.minY(), kCanvas.minY());
    const float x1 = std::min(r.maxX(), kCanvas.maxX()), y1 = std::min(r.maxY(), kCanvas.maxY());
    // Written as a negated test so that a NaN edge counts as not shown, as does a rectangle that
    // merely touches the canvas edge. A node 100 by 100 with its corner at (-40, 10) is cut to x 0
    // to 60, y 10 to 110.
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

// x and y are the middle, not a corner, so they can be used directly as the point to touch. As the
// rectangle is already clipped, the middle lies in the visible part. The braces are left to the
// caller, which adds more members.
std::string rectJson(const eng::Rect& r) {
    return "\"x\":" + number(r.midX()) + ",\"y\":" + number(r.midY()) + ",\"w\":" + number(r.size.width) +
           ",\"h\":" + number(r.size.height);
}

// Tells plain engine nodes from the game's own classes by comparing the text of the class name. A
// new engine class that should stay out of the report's layers has to be added here.
bool engineClass(const char* name) {
    for (const char* e : {"Node", "Layer", "Scene", "Menu", "ColorLayer", "MenuItem", "MenuItemImage", "Sprite",
                          "Label", "BitmapLabel", "ParticleSystem", "RenderTarget", "ProgressBar"})
        if (std::strcmp(name, e) == 0) return true;
    return false;
}

struct Touchables {
    std::vector<std::string> targets, sprites;
};

// Walks the shown part of the tree: enabled items of enabled menus are targets, pictures are sprites.
void collect(const eng::Node* n, bool inMenu, bool menuOn, Touchables& out) {
    // Returning here leaves out the whole subtree, not just the hidden node.
    if (!n->isVisible()) return;
    // A menu sets both flags afresh for everything below it, replacing what an outer menu passed
    // down. They travel by value, so siblings are not affected.
    if (const auto* m = dynamic_cast<const eng::Menu*>(n)) {
        inMenu = true;
        menuOn = m->isEnabled() && m->isTouchEnabled();
    }
    if (const auto* item = dynamic_cast<const eng::MenuItem*>(n)) {
        if (inMenu && menuOn && item->isEnabled() && out.targets.size() < kMaxListed)
            if (auto r = shownPart(item)) {
                const auto* image = dynamic_cast<const eng::MenuItemImage*>(item);
                const std::string picture = image && image->normalImage() ? image->normalImage()->pictureName() : "";
                // An item over most of the canvas is an overlay's blocker: touching it does nothing.
                const bool blocker = r->size.width * r->size.height > 0.8f * kCanvas.size.width * kCanvas.size.height;
                // The canvas is 786432 square units, so the limit is about 629146: an item showing
                // 1000 by 700 is marked as a blocker, one showing 900 by 600 is not. Blockers stay
                // in the list with the flag, and the reader decides.
                out.targets.push_back("{" + rectJson(*r) + ",\"picture\":" + jsonString(picture) +
                                      ",\"blocker\":" + (blocker ? "true" : "false") + "}");
            }
        return;   // an item's own pictures are not separate things to touch
    }
    // Text is not a thing to touch; labels are sprites only to be drawn.
    const bool text = dynamic_cast<const eng::Label*>(n) || dynamic_cast<const eng::BitmapLabel*>(n);
    // A picture showing on 60% of the canvas or more is left out, so a full-canvas background does
    // not appear among the sprites. Its children are still visited below.
    if (const auto* sp = dynamic_cast<const eng::Sprite*>(n); sp && !text && !sp->pictureName().empty() &&
                                                             out.sprites.size() < kMaxListed)
        if (auto r = shownPart(sp); r && r->size.width * r->size.height < 0.6f * kCanvas.size.width * kCanvas.size.height)
            out.sprites.push_back("{" + rectJson(*r) + ",\"picture\":" + jsonString(sp->pictureName()) + "}");
    for (const eng::Node* c : n->children()) collect(c, inMenu, menuOn, out);
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

}  // namespace

std::string runningScreenName() {
    if (eng::Scene* s = eng::Director::get().runningScene(); s && !s->children().empty())
        return s->children().front()->className();
    return "";
}

std::string buildReport(const std::vector<std::string>& hostCalls, const std::string& framesJson) {
    std::string screen;
    std::vector<std::string> overlays;
    Touchables touchables;
    const eng::Director& director = eng::Director::get();
    if (eng::Scene* s = director.runningScene(); s && !s->children().empty()) {
        const eng::Node* top = s->children().front();
        screen = top->className();
        // The screen's own named layers that show now: the pop-ups over it, its counters and strips.
        for (const eng::Node* c : top->children())
            if (dynamic_cast<const eng::Layer*>(c) && !engineClass(c->className()) && c->isVisible() && shownPart(c))
                overlays.push_back(jsonString(c->className()));
        // Both flags start false, so an item with no menu above it is not reported as a target.
        collect(s, false, false, touchables);
    }
    std::string out = "{\"screen\":" + jsonString(screen) + ",\"pack\":" + jsonString(eng::Files::get().packDir()) +
                      ",\"scene_depth\":" +
                      std::to_string(director.sceneDepth()) + ",\"layers\":" + list(overlays) +
                      ",\"targets\":" + list(touchables.targets) + ",\"sprites\":" + list(touchables.sprites) +
                      ",\"store\":{";
    bool first = true;
    for (const auto& [key, value] : eng::Store::get().all()) {
        if (!first) out += ",";
        first = false;
        out += jsonString(key) + ":";
        // The exact type is tested, so a bool prints as true or false and not as 1 or 0. What is
        // neither bool nor int goes through number, which also covers non-finite values.
        std::visit([&](auto v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int>) out += std::to_string(v);
            else out += number(v);
        }, value);
    }
    out += "},\"host_calls\":[";
    for (size_t i = 0; i < hostCalls.size(); ++i) out += (i ? "," : "") + hostCalls[i];
    out += "],\"sounds\":[";
    const auto& h = eng::Audio::get().history();
    for (size_t i = 0; i < h.size(); ++i) out += (i ? "," : "") + soundJson(h[i]);
    out += "]";
    // With no timings the key is left out altogether; a key with nothing after it would make the
    // report invalid.
    if (!framesJson.empty()) out += ",\"frames\":" + framesJson;
    out += "}\n";
    return out;
}

bool writeReport(const std::string& path, const std::vector<std::string>& hostCalls, const std::string& framesJson) {
    return eng::Files::write(path, buildReport(hostCalls, framesJson));
}

#pragma once
// What the test fixtures share: a plain screen that counts the touches reaching it, where a child's
// finger lands on a node, and counts of what the game played and asked of the host.
#include "support/game_harness.h"
#include "support/harness.h"

#include "frame/GameState.h"

#include <engine/director.h>
#include <engine/layer.h>
#include <engine/node.h>
#include <engine/store.h>
#include <gtest/gtest.h>
#include <host/HostBridge.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mgtest {

// A plain screen under the overlays being tested; `Self` names it (its className()).
template <class Self>
class CountingScreen : public eng::Layer {
public:
    static Self* create() {
        auto* p = new Self();
        p->init();
        p->autorelease();
        return p;
    }
    bool init() override {
        eng::Layer::init();
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch>& t) override { touches += int(t.size()); }
    int touches = 0;
};

// A fresh screen in a scene of its own, replacing whatever ran before.
template <class S>
S* showScreen(Harness& h) {
    eng::Scene* scene = eng::Scene::create();
    S* screen = S::create();
    scene->addChild(screen);
    eng::Director& d = eng::Director::get();
    if (d.runningScene()) d.replaceScene(scene);
    else d.runScene(scene);
    h.frames(1);
    return screen;
}

// The centre of a node's picture in world space: where a child's finger lands, rotation included.
inline eng::Vec2 centreOf(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    return n->toWorldSpace({s.width / 2, s.height / 2});
}

// The rectangle a node's picture covers on the canvas (the bounds of its corners, rotation included).
inline eng::Rect canvasBox(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (eng::Vec2 c : {eng::Vec2{0, 0}, eng::Vec2{s.width, 0}, eng::Vec2{0, s.height}, eng::Vec2{s.width, s.height}}) {
        const eng::Vec2 w = n->toWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Open rectangles overlap (touching edges do not).
inline bool boxesOverlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// `inner` lies wholly inside `outer`.
inline bool boxWithin(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

inline void tapNode(Harness& h, const eng::Node* n) {
    ASSERT_NE(n, nullptr);
    const eng::Vec2 p = centreOf(n);
    h.tap(p.x, p.y);
}

// How often the effect `file` has played.
inline int effectCount(const Harness& h, const std::string& file) {
    const auto e = h.effectsPlayed();
    return int(std::count(e.begin(), e.end(), file));
}

// How often the host was asked for `method`.
inline int hostCount(const std::vector<host::HostCall>& calls, const std::string& method) {
    return int(std::count_if(calls.begin(), calls.end(), [&](const host::HostCall& c) { return c.method == method; }));
}

// A bare harness and a recording host on fresh game globals, for tests that put up their own screens.
class HostedTest : public ::testing::Test {
protected:
    explicit HostedTest(BootOptions o = {}) {
        gameState() = GameState{};
        harness = std::make_unique<Harness>(o);
        host::setBridge(&hostRec);
    }
    ~HostedTest() override {
        host::setBridge(nullptr);
        harness.reset();
        gameState() = GameState{};
    }

    Harness& h() { return *harness; }
    eng::Store& store() { return eng::Store::get(); }

    static eng::Vec2 centreOf(const eng::Node* n) { return mgtest::centreOf(n); }
    void tapNode(const eng::Node* n) { mgtest::tapNode(h(), n); }
    int effectCount(const std::string& file) const { return mgtest::effectCount(*harness, file); }
    int hostCount(const std::string& method) const { return mgtest::hostCount(hostRec.calls, method); }

    RecordingHost hostRec;
    std::unique_ptr<Harness> harness;
};

}  // namespace mgtest

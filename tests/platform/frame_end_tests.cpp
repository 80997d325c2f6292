// What the engine saves for a frame's end or leaves out of it: flushes asked for within a frame are
// one write at its end, quads wholly off the canvas are never drawn, opaque backgrounds look the same
// drawn without blending.
#include "pictures.h"
#include "support/harness.h"

#include <engine/engine.h>
#include <engine/files.h>
#include <engine/sprite.h>
#include <engine/store.h>
#include <engine/texture.h>

#include "renderer.h"

#include <gtest/gtest.h>

#include <string>

using namespace pt;

namespace {

class Restartable : public mgtest::Harness {
public:
    void restart() { rebootEngine(options_); }
};

std::string onDisk() { return eng::Files::read(eng::Store::get().path()).value_or(""); }

TEST(StoreAtFrameEnd, FlushesWithinAFrameAreOneWriteAtItsEnd) {
    Restartable hs;
    eng::Store& s = hs.store();
    hs.frames(1);
    const unsigned writes = s.writeCount();
    // A first launch sets and flushes key after key.
    for (int i = 0; i < 17; ++i) {
        s.setInt("key " + std::to_string(i), i);
        EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(s.writeCount(), writes) << "nothing written before the frame ends";
    EXPECT_TRUE(s.hasPendingWrite());
    hs.frames(1);
    EXPECT_EQ(s.writeCount(), writes + 1);
    EXPECT_FALSE(s.hasPendingWrite());
    std::map<std::string, eng::Store::Value> file;
    ASSERT_TRUE(eng::Store::parse(onDisk(), file));
    EXPECT_EQ(std::get<int>(file.at("key 16")), 16) << "the last value of the frame";

    // A frame without a flush writes nothing; one flushed after the last frame is written at shutdown.
    hs.frames(3);
    EXPECT_EQ(s.writeCount(), writes + 1);
    s.setInt("at the end", 5);
    s.flush();
    hs.restart();
    EXPECT_EQ(hs.store().getInt("at the end"), 5);
}

struct Drawn {
    int calls, culled;
};

Drawn drawOnce(mgtest::Harness& hs) {
    eng::Renderer* r = eng::engine::renderer();
    r->resetStats();
    hs.frames(1);
    return {r->drawCalls(), r->culled()};
}

TEST(Culling, QuadsWhollyOffTheCanvasAreNotDrawn) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("red", solid(100, 100, {255, 0, 0, 255}));
    struct Case { const char* what; eng::Vec2 at; bool shows; };
    const Case cases[] = {
        {"in the middle", {512, 384}, true},
        {"half over the left edge", {0, 384}, true},
        {"half over the top edge", {512, 768}, true},
        {"moved far away", {45454256, 4545454}, false},
        {"just past the right edge", {1024 + 51, 384}, false},
        {"just below the bottom", {512, -51}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = eng::Sprite::create("red");
        s->setPosition(c.at);
        screen->addChild(s);
        const Drawn d = drawOnce(hs);
        EXPECT_EQ(d.culled, c.shows ? 0 : 1);
        if (c.shows) {
            // Clamped into the canvas, the sprite's inner corner shows red.
            const eng::Vec2 look{std::clamp(c.at.x, 10.0f, 1014.0f), std::clamp(c.at.y, 10.0f, 758.0f)};
            EXPECT_TRUE(at(hs.screenshot(), look).near({255, 0, 0}));
        }
        s->removeFromParent();
    }
    // A turned sprite whose corner reaches in is drawn.
    auto* turned = eng::Sprite::create("red");
    turned->setPosition(-60, 384);
    turned->setRotation(45);
    screen->addChild(turned);
    EXPECT_EQ(drawOnce(hs).culled, 0);
}

TEST(OpaqueBackgrounds, LookTheSameDrawnWithoutBlending) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("sky", solid(1024, 768, {30, 90, 200, 255}));
    eng::TextureCache::get().add("glass", halves(1024, 768, {255, 255, 255, 128}, {0, 0, 0, 0}));
    auto* sky = eng::Sprite::create("sky");
    sky->setPosition(512, 384);
    screen->addChild(sky);
    EXPECT_TRUE(at(hs.screenshot(), {200, 300}).near({30, 90, 200}));

    // Faded, the same opaque picture blends with what is under it (black here).
    sky->setOpacity(128);
    EXPECT_TRUE(at(hs.screenshot(), {200, 300}).near({15, 45, 100}, 8));
    sky->setOpacity(255);

    // A see-through picture as large still blends: half white over the sky, nothing on its right.
    auto* glass = eng::Sprite::create("glass");
    glass->setPosition(512, 384);
    screen->addChild(glass);
    const eng::Image shot = hs.screenshot();
    EXPECT_TRUE(at(shot, {200, 300}).near({142, 172, 227}, 8));
    EXPECT_TRUE(at(shot, {800, 300}).near({30, 90, 200}));
}

}  // namespace

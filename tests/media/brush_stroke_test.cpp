// Brush strokes into render targets: a pass keeps the target open for a stroke's dots, which reach SDL
// as one batch and land where they are stamped, each in its own colour; translucent ink in a target
// looks on screen as it did going in.
#include "media_fixture.h"

#include <engine/engine.h>
#include <engine/render_target.h>
#include <engine/sprite.h>

// The renderer's counts of what reached SDL: a private header.
#include "renderer.h"

namespace {

using namespace mediatest;
using eng::Image;
using eng::RenderTarget;
using eng::Sprite;
using eng::Strong;

class BrushStrokeTest : public MediaTest {
protected:
    // A white 6 x 6 brush parked far away under everything, as the drawing pad keeps its brushes.
    Sprite* parkedBrush(eng::Node* parent) {
        solidPicture("stroke-dot", 6, 6, {255, 255, 255, 255});
        auto* brush = Sprite::create("stroke-dot");
        brush->setPosition(5454, 456645);
        parent->addChild(brush, -1);
        return brush;
    }
    eng::Renderer& renderer() { return *eng::engine::renderer(); }
};

TEST_F(BrushStrokeTest, AStrokeOfThreeHundredDotsReachesSdlAsOneBatchAndLandsWhereStamped) {
    Sprite* brush = parkedBrush(scene);
    Strong<RenderTarget> rt(RenderTarget::create(400, 40));
    renderer().flush();
    renderer().resetStats();
    {
        RenderTarget::Pass pass(*rt);
        ASSERT_TRUE(pass.isOpen());
        for (int x = 50; x < 350; ++x) pass.stamp(brush, {float(x), 20});
    }
    EXPECT_EQ(renderer().batchesSubmitted(), 1);
    EXPECT_EQ(renderer().drawCalls(), 300);
    EXPECT_EQ(brush->position(), eng::Vec2(5454, 456645));
    // Back on the window: the next frame draws at the window's size again.
    EXPECT_EQ(renderer().outputWidth(), 1024);
    EXPECT_EQ(renderer().outputHeight(), 768);

    const Image img = rt->readImage();
    // The dots cover x 47..352 (3 units either side of the first and last), rows 17..22 from the top.
    for (int x = 48; x <= 351; x += 7) EXPECT_EQ(img.pixel(x, 20), 0xFFFFFFFFu) << x;
    EXPECT_EQ(img.pixel(44, 20), 0u);
    EXPECT_EQ(img.pixel(355, 20), 0u);
    EXPECT_EQ(img.pixel(200, 13), 0u);
    EXPECT_EQ(img.pixel(200, 26), 0u);

    // The same dots one renderAt at a time give the same picture.
    Strong<RenderTarget> single(RenderTarget::create(400, 40));
    for (int x = 50; x < 350; ++x) single->renderAt(brush, {float(x), 20});
    EXPECT_EQ(single->readImage().rgba, img.rgba);
}

// The dot's anchor lands on the stamped point whatever the parent's place and scale.
TEST_F(BrushStrokeTest, AStampLandsOnItsPointUnderAMovedAndScaledParent) {
    auto* holder = eng::Node::create();
    holder->setPosition(300, 200);
    holder->setScale(2);
    scene->addChild(holder);
    Sprite* brush = parkedBrush(holder);
    Strong<RenderTarget> rt(RenderTarget::create(100, 100));
    rt->renderAt(brush, {40, 60});
    const Image img = rt->readImage();
    // Twice the size: 12 units across, centred on (40, 60), row 40 from the top.
    EXPECT_EQ(img.pixel(40, 40), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(35, 35), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(45, 45), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(32, 40), 0u);
    EXPECT_EQ(img.pixel(48, 40), 0u);
}

TEST_F(BrushStrokeTest, EachDotKeepsTheColourItWasStampedInWithinOneBatch) {
    Sprite* brush = parkedBrush(scene);
    Strong<RenderTarget> rt(RenderTarget::create(100, 20));
    renderer().flush();
    renderer().resetStats();
    const eng::Color3 colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    {
        RenderTarget::Pass pass(*rt);
        for (int i = 0; i < 3; ++i) {
            brush->setColor(colours[i]);
            pass.stamp(brush, {float(20 + 30 * i), 10});
        }
    }
    EXPECT_EQ(renderer().batchesSubmitted(), 1);
    const Image img = rt->readImage();
    EXPECT_EQ(img.pixel(20, 10), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(50, 10), 0x00FF00FFu);
    EXPECT_EQ(img.pixel(80, 10), 0x0000FFFFu);
}

// A stroke's outline goes into one target and its core into another, the two passes taking turns.
TEST_F(BrushStrokeTest, PassesIntoTwoTargetsNestAndTheScreenDrawsAfterwards) {
    Sprite* brush = parkedBrush(scene);
    auto* lower = RenderTarget::create(60, 20);
    auto* upper = RenderTarget::create(60, 20);
    lower->setPosition(512, 384);
    upper->setPosition(512, 300);
    scene->addChild(lower);
    scene->addChild(upper);
    {
        RenderTarget::Pass outer(*lower);
        outer.stamp(brush, {10, 10});
        {
            RenderTarget::Pass inner(*upper);
            inner.stamp(brush, {30, 10});
        }
        outer.stamp(brush, {50, 10});
    }
    const Image a = lower->readImage(), b = upper->readImage();
    EXPECT_EQ(a.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(a.pixel(30, 10), 0u);
    EXPECT_EQ(a.pixel(50, 10), 0xFFFFFFFFu);
    EXPECT_EQ(b.pixel(30, 10), 0xFFFFFFFFu);
    EXPECT_EQ(b.pixel(10, 10), 0u);

    h->frames(1);
    const Image shot = h->screenshot();
    // Target pixel (10, 10) of the lower one shows at (512 - 30 + 10, 384 + 10 - 10).
    EXPECT_EQ(shot.pixel(492, 768 - 384) >> 8, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(512, 768 - 384) >> 8, 0u);
    EXPECT_EQ(shot.pixel(512, 768 - 300) >> 8, 0xFFFFFFu);
}

// Half-transparent ink: drawn straight onto a white screen and drawn into a transparent target that is
// then shown on the same white, it looks the same.
TEST_F(BrushStrokeTest, TranslucentInkInATargetLooksAsInkDrawnStraight) {
    scene->addChild(eng::ColorLayer::create({255, 255, 255, 255}), -10);
    solidPicture("ink-dot", 20, 20, {255, 255, 255, 255});
    auto* straight = Sprite::create("ink-dot");
    straight->setColor({200, 40, 40});
    straight->setOpacity(128);
    straight->setPosition(300, 384);
    scene->addChild(straight);

    auto* ink = Sprite::create("ink-dot");
    ink->setColor({200, 40, 40});
    ink->setOpacity(128);
    scene->addChild(ink, -1);
    auto* rt = RenderTarget::create(100, 100);
    rt->setPosition(700, 384);
    scene->addChild(rt);
    rt->renderAt(ink, {50, 50});
    // Twice over: the overlap of two translucent coats, too.
    rt->renderAt(ink, {50, 50});
    auto* second = Sprite::create("ink-dot");
    second->setColor({200, 40, 40});
    second->setOpacity(128);
    second->setPosition(300, 384);
    scene->addChild(second);

    h->frames(1);
    const Image shot = h->screenshot();
    const uint32_t direct = shot.pixel(300, 384), shown = shot.pixel(700, 384);
    for (int shift : {24, 16, 8}) {
        const int d = int((direct >> shift) & 0xFF), s = int((shown >> shift) & 0xFF);
        EXPECT_NEAR(s, d, 3) << "channel at bit " << shift;
    }
    // Not white and not the bare colour: two coats of half-transparent red over white.
    EXPECT_LT(int((direct >> 8) & 0xFF), 200);
    EXPECT_GT(int((direct >> 8) & 0xFF), 40);
}

}  // namespace

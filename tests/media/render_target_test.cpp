// Render targets (clear, render a tree, brush strokes, read back, PNG, eraser, shown on screen) and the
// progress bar.
#include "media_fixture.h"

#include <engine/render_target.h>
#include <engine/sprite.h>

namespace {

using namespace mediatest;
using eng::Image;
using eng::RenderTarget;
using eng::Sprite;
using eng::Strong;

// A picture whose top half is red and bottom half green, to tell up from down.
eng::Texture* twoTone(const std::string& key, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            bool top = y < h / 2;
            p[0] = top ? 255 : 0;
            p[1] = top ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    return eng::TextureCache::get().add(key, img);
}

// A sprite of a square two-tone picture of `side` pixels, anchored at its centre at `at`.
Sprite* twoToneSprite(const std::string& key, int side, eng::Vec2 at) {
    twoTone(key, side, side);
    auto* s = Sprite::create(key);
    s->setPosition(at.x, at.y);
    return s;
}

using RenderTargetTest = MediaTest;

TEST_F(RenderTargetTest, ClearFillsEveryPixelAndContentsSurviveFrames) {
    Strong<RenderTarget> rt(RenderTarget::create(40, 30));
    EXPECT_EQ(rt->contentSize(), eng::Size(40, 30));
    Image fresh = rt->readImage();
    ASSERT_EQ(fresh.width, 40);
    ASSERT_EQ(fresh.height, 30);
    EXPECT_EQ(fresh.pixel(20, 15), 0u);   // a new target is transparent

    rt->clear({10, 20, 30, 255});
    h->frames(3);
    Image img = rt->readImage();
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9) EXPECT_EQ(img.pixel(x, y), 0x0A141EFFu) << x << "," << y;
}

// The tree is drawn with its world transforms, design units 1:1 on the pixels, top row first.
TEST_F(RenderTargetTest, RendersATreeUprightAtItsWorldPositions) {
    twoTone("two-tone", 20, 20);
    auto* layer = eng::Node::create();
    layer->setPosition(10, 0);
    auto* s = Sprite::create("two-tone");
    s->setPosition(20, 30);   // world (30, 30): covers x 20..40, y 20..40
    layer->addChild(s);
    scene->addChild(layer);

    Strong<RenderTarget> rt(RenderTarget::create(64, 64));
    rt->render(scene);
    Image img = rt->readImage();
    // Rows count from the top: world y 35 is row 64 - 35 = 29 (red half), world y 25 is row 39.
    EXPECT_EQ(img.pixel(30, 64 - 35), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(30, 64 - 25), 0x00FF00FFu);
    EXPECT_EQ(img.pixel(10, 64 - 30), 0u);
    EXPECT_EQ(img.pixel(45, 64 - 30), 0u);
}

TEST_F(RenderTargetTest, RenderAtStampsANodeWithoutMovingIt) {
    solidPicture("brush-dot", 6, 6, {255, 255, 255, 255});
    auto* brush = Sprite::create("brush-dot");
    brush->setPosition(5454, 456645);   // parked far away, as the drawing pad keeps it
    scene->addChild(brush, -1);
    Strong<RenderTarget> rt(RenderTarget::create(100, 100));
    for (int x = 10; x <= 90; x += 2) rt->renderAt(brush, {float(x), 50});
    EXPECT_EQ(brush->position(), eng::Vec2(5454, 456645));
    Image img = rt->readImage();
    for (int x = 10; x <= 90; x += 10) EXPECT_EQ(img.pixel(x, 50), 0xFFFFFFFFu) << x;
    EXPECT_EQ(img.pixel(50, 40), 0u);
    EXPECT_EQ(img.pixel(4, 50), 0u);
}

TEST_F(RenderTargetTest, TheEraserBlendClearsWhatItIsDrawnOnto) {
    solidPicture("eraser-dot", 10, 10, {255, 255, 255, 255});
    auto* eraser = Sprite::create("eraser-dot");
    eraser->setBlend(eng::BlendFunc::eraser());
    scene->addChild(eraser);
    Strong<RenderTarget> rt(RenderTarget::create(50, 50));
    rt->clear({200, 0, 0, 255});
    rt->renderAt(eraser, {25, 25});
    Image img = rt->readImage();
    EXPECT_EQ(img.pixel(25, 25) & 0xFF, 0u);         // cleared through to transparent
    EXPECT_EQ(img.pixel(22, 28) & 0xFF, 0u);
    EXPECT_EQ(img.pixel(5, 5), 0xC80000FFu);         // untouched around it
}

TEST_F(RenderTargetTest, SavesPngWithAndWithoutAlpha) {
    scene->addChild(twoToneSprite("two-tone-png", 10, {8, 8}));
    Strong<RenderTarget> rt(RenderTarget::create(32, 24));
    rt->render(scene);
    Image original = rt->readImage();

    ASSERT_TRUE(rt->savePNG(path("alpha.png"), true));
    Image withAlpha = Image::loadPNG(path("alpha.png"));
    ASSERT_EQ(withAlpha.width, 32);
    ASSERT_EQ(withAlpha.height, 24);
    EXPECT_EQ(withAlpha.rgba, original.rgba);

    ASSERT_TRUE(rt->savePNG(path("opaque.png"), false));
    Image opaque = Image::loadPNG(path("opaque.png"));
    ASSERT_EQ(opaque.width, 32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(opaque.pixel(x, y) & 0xFF, 255u);
            if ((original.pixel(x, y) & 0xFF) == 255) {
                EXPECT_EQ(opaque.pixel(x, y), original.pixel(x, y));
            }
        }
}

// Added to a screen, a target shows its contents centred on its position, like a sprite.
TEST_F(RenderTargetTest, ShowsItsContentsOnScreenAtItsPosition) {
    auto* rt = RenderTarget::create(100, 60);
    rt->clear({0, 0, 255, 255});
    rt->setPosition(512, 384);
    scene->addChild(rt);
    h->frames(1);
    Image shot = h->screenshot();
    EXPECT_EQ(shot.pixel(512, 384) >> 8, 0x0000FFu);
    EXPECT_EQ(shot.pixel(512 - 45, 384 + 25) >> 8, 0x0000FFu);
    EXPECT_EQ(shot.pixel(512 - 55, 384) >> 8, 0u);
    EXPECT_EQ(shot.pixel(512, 384 + 35) >> 8, 0u);

    // Rendering the whole scene, target included, into the target does not feed it into itself.
    rt->render(scene);
    EXPECT_EQ(rt->readImage().pixel(50, 30), 0x0000FFFFu);
}

TEST_F(RenderTargetTest, ContentsSurviveARendererSuspendAndResume) {
    Strong<RenderTarget> rt(RenderTarget::create(16, 16));
    rt->clear({1, 2, 3, 255});
    size_t live = RenderTarget::liveCount();
    EXPECT_GE(live, 1u);
    RenderTarget::suspendAll();
    EXPECT_EQ(rt->texture(), nullptr);
    EXPECT_EQ(rt->readImage().pixel(8, 8), 0x010203FFu);   // kept in memory meanwhile
    RenderTarget::resumeAll();
    ASSERT_NE(rt->texture(), nullptr);
    EXPECT_EQ(rt->readImage().pixel(8, 8), 0x010203FFu);
    rt.reset();
    h->frames(1);   // the release pool lets go of it at the end of the frame
    EXPECT_EQ(RenderTarget::liveCount(), live - 1);
}

// A picture handed over leaves the target as it was drawn: upright, filtered smoothly when scaled as
// pictures are, alive after the target, and untouched by what the target draws next.
TEST_F(RenderTargetTest, AHandedOverPictureOutlivesTheTargetAndKeepsItsPixels) {
    Sprite* s = twoToneSprite("two-tone", 20, {10, 10});
    scene->addChild(s);
    Strong<RenderTarget> rt(RenderTarget::create(20, 20));
    rt->clear({0, 0, 0, 255});
    rt->render(scene);
    scene->removeChild(s);

    Strong<eng::Texture> handed(rt->handOver());
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->width(), 20);
    EXPECT_NE(rt->texture(), handed.get()) << "the target forgets it";
    rt->clear({0, 0, 255, 255});   // the target draws on into a fresh picture
    EXPECT_EQ(rt->readImage().pixel(10, 10), 0x0000FFFFu);
    rt.reset();
    h->frames(1);

    auto* shown = Sprite::createWithTexture(handed.get());
    shown->setPosition(512, 384);
    shown->setScale(4);   // 80 x 80 on screen, the seam at row 384
    scene->addChild(shown);
    h->frames(1);
    const Image shot = h->screenshot();
    EXPECT_EQ(shot.pixel(512, 384 - 30) >> 8, 0xFF0000u) << "red on top";
    EXPECT_EQ(shot.pixel(512, 384 + 30) >> 8, 0x00FF00u);
    // Beside the seam both colours mix, as in any picture scaled up.
    const uint32_t seam = shot.pixel(512, 384 - 1);
    EXPECT_GT((seam >> 24) & 255, 40u);
    EXPECT_GT((seam >> 16) & 255, 40u);
}

// --- progress bar ---

using ProgressBarTest = MediaTest;

TEST_F(ProgressBarTest, RevealsThePictureFromTheLeftByPercentage) {
    // Column x of the picture has red = 2x, so a stretched picture would show wrong values.
    Image img;
    img.width = 100;
    img.height = 20;
    img.rgba.resize(100 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = uint8_t(2 * x);
            p[1] = 255;
            p[2] = 0;
            p[3] = 255;
        }
    eng::TextureCache::get().add("bar-gradient", img);
    Strong<eng::ProgressBar> bar(eng::ProgressBar::create("bar-gradient"));
    EXPECT_EQ(bar->contentSize(), eng::Size(100, 20));

    struct Case { float percent; int inkFrom, inkTo; };
    for (auto c : {Case{0, -1, -1}, Case{50, 0, 49}, Case{100, 0, 99}}) {
        SCOPED_TRACE(c.percent);
        bar->setPercentage(c.percent);
        Image shot = renderAlone(bar.get());
        auto [lo, hi] = inkColumns(shot, 128);
        EXPECT_EQ(lo < 0 ? -1 : lo - 2, c.inkFrom);
        EXPECT_EQ(hi < 0 ? -1 : hi - 2, c.inkTo);
        if (c.percent > 0) {
            uint32_t p = shot.pixel(2 + 30, 12);
            EXPECT_NEAR(int(p >> 24), 60, 3);   // column 30 shows picture column 30
        }
    }
    bar->setPercentage(150);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->percentage(), 0);
}

TEST_F(ProgressBarTest, DrawsInTheSceneAtItsPosition) {
    solidPicture("bar-solid", 200, 30, {255, 255, 0, 255});
    auto* bar = eng::ProgressBar::create("bar-solid");
    bar->setPercentage(25);
    bar->setPosition(512, 384);   // covers x 412..612; 25 % is 412..462
    scene->addChild(bar);
    h->frames(1);
    Image shot = h->screenshot();
    EXPECT_EQ(shot.pixel(420, 384) >> 8, 0xFFFF00u);
    EXPECT_EQ(shot.pixel(455, 384) >> 8, 0xFFFF00u);
    EXPECT_EQ(shot.pixel(470, 384) >> 8, 0u);
    EXPECT_EQ(shot.pixel(600, 384) >> 8, 0u);
}

}  // namespace

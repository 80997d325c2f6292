// What the renderer puts on screen: placement with exact fit, rotation, flips, tint, opacity,
// perspective, draw order across batches and the eraser blend on a target texture.
#include "pictures.h"
#include "support/harness.h"

#include <engine/engine.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <SDL.h>
#include <gtest/gtest.h>

// Batching counts and the eraser on an SDL target texture need the engine's renderer: a private header.
#include "renderer.h"

using namespace pt;

namespace {

// Draws sprites through the engine, takes a screenshot and compares colours at points given in
// design units, where y grows upwards and the canvas centre is (512, 384). A test starts a Harness
// first, puts small made-up pictures in the texture cache, adds sprites to an empty screen, runs a
// frame and reads the shot back through at(). Fit carries a window's width and height into its
// parameterised test. measure() serves the orbit test, which needs lengths as well as colours. The
// last two tests also talk to the renderer itself, for batch counts and for drawing quads on a
// texture.
class Fit : public ::testing::TestWithParam<std::pair<int, int>> {};

// The canvas is stretched on each axis on its own, so design points land on the same fraction of the
// output whatever its shape.
TEST_P(Fit, SpritesLandOnTheirDesignRectanglesAtAnySize) {
    auto [w, h] = GetParam();
    mgtest::BootOptions o;
    o.windowWidth = w;
    o.windowHeight = h;
    mgtest::Harness hs(o);
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("red", solid(100, 100, {255, 0, 0, 255}));
    eng::TextureCache::get().add("blue", solid(100, 100, {0, 0, 255, 255}));
    auto* centre = eng::Sprite::create("red");
    centre->setPosition(512, 384);
    screen->addChild(centre);
    auto* corner = eng::Sprite::create("blue");   // lower left corner of the canvas
    corner->setAnchor({0, 0});
    corner->setPosition(0, 0);
    screen->addChild(corner);
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    ASSERT_EQ(shot.width, w);
    ASSERT_EQ(shot.height, h);

    // Red covers 462 to 562 across and 334 to 434 up, so (466, 430) is 4 units inside a corner and
    // (512, 440) is 6 units above the top edge. Blue covers 0 to 100 on both axes: 96 is inside,
    // 104 outside. In the 800 pixel window 4 units are still about 3 pixels.
    struct Probe { eng::Vec2 p; RGB want; };
    const Probe probes[] = {
        {{512, 384}, kRed}, {{466, 430}, kRed}, {{558, 338}, kRed},      // inside, near the corners
        {{512, 440}, kBlack}, {{512, 328}, kBlack}, {{568, 384}, kBlack}, {{456, 384}, kBlack},
        {{4, 4}, kBlue}, {{96, 96}, kBlue}, {{50, 104}, kBlack}, {{104, 50}, kBlack},
        {{1020, 764}, kBlack},
    };
    for (const Probe& pr : probes)
        EXPECT_TRUE(at(shot, pr.p).near(pr.want)) << "at design (" << pr.p.x << "," << pr.p.y << ") got "
                                                  << at(shot, pr.p) << " want " << pr.want;
    hs.saveShot("fit_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fit, ::testing::Values(std::pair{1024, 768}, std::pair{800, 700}, std::pair{1280, 720}));

TEST(Render, RotationIsClockwiseInDegreesAboutTheAnchor) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    auto* tex = eng::TextureCache::get().add("bar", halves(200, 40, {255, 0, 0, 255}, {0, 0, 255, 255}));
    auto* bar = eng::Sprite::createWithTexture(tex);
    bar->setPosition(512, 384);
    screen->addChild(bar);
    // Where the blue (right) half ends up, 60 units from the centre.
    struct Case { float degrees; eng::Vec2 blue, red; };
    // A probe 60 units out lies within the bar's half length of 100 and well off the colour seam.
    // With y upwards, 90 degrees clockwise takes blue from (572, 384) to (512, 384 - 60). One
    // sprite serves all cases, so the angles must be absolute and not add up.
    const Case cases[] = {
        {0, {572, 384}, {452, 384}},
        {90, {512, 324}, {512, 444}},    // clockwise: right turns to down
        {180, {452, 384}, {572, 384}},
        {-90, {512, 444}, {512, 324}},
    };
    for (const Case& c : cases) {
        bar->setRotation(c.degrees);
        hs.frames(1);
        eng::Image shot = hs.screenshot();
        EXPECT_TRUE(at(shot, c.blue).near(kBlue)) << c.degrees << " degrees: " << at(shot, c.blue);
        EXPECT_TRUE(at(shot, c.red).near(kRed)) << c.degrees << " degrees: " << at(shot, c.red);
    }
}

TEST(Render, TintAndOpacityMultiplyThePicture) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("white", solid(60, 60, {255, 255, 255, 255}));
    eng::TextureCache::get().add("grey", solid(60, 60, {128, 128, 128, 255}));
    struct Case { const char* picture; eng::Color3 tint; uint8_t opacity; RGB want; };
    // A channel is picture * tint / 255, then scaled by opacity / 255 over black. White tinted
    // {255, 128, 0} at opacity 128 gives 255 * 128 / 255 = 128 red and 128 * 128 / 255 = 64 green.
    const Case cases[] = {
        {"white", {255, 255, 255}, 255, kWhite},
        {"white", {255, 0, 0}, 255, kRed},
        {"white", {0, 255, 0}, 255, kGreen},
        {"white", {255, 255, 255}, 128, {128, 128, 128}},
        {"white", {255, 128, 0}, 128, {128, 64, 0}},
        {"grey", {0, 0, 255}, 255, {0, 0, 128}},
        {"white", {255, 255, 255}, 0, kBlack},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* s = eng::Sprite::create(cases[i].picture);
        s->setPosition(80 + 120.0f * i, 384);
        s->setColor(cases[i].tint);
        s->setOpacity(cases[i].opacity);
        screen->addChild(s);
    }
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    for (size_t i = 0; i < std::size(cases); ++i) {
        RGB got = at(shot, {80 + 120.0f * i, 384});
        EXPECT_TRUE(got.near(cases[i].want, 3)) << "case " << i << " got " << got << " want " << cases[i].want;
    }
}

TEST(Render, FlipsAndTextureRectsPickThePartOfThePicture) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    auto* lr = eng::TextureCache::get().add("lr", halves(100, 100, {255, 0, 0, 255}, {0, 0, 255, 255}));
    auto* tb = eng::TextureCache::get().add("tb", halves(100, 100, {255, 0, 0, 255}, {0, 0, 255, 255}, true));
    // A case fills in the pair of colours that suits its picture, left and right for lr, top and
    // bottom for tb. The other pair stays empty and is not looked at.
    struct Case { eng::Texture* t; bool flipX, flipY; RGB left, right, top, bottom; };
    const Case cases[] = {
        {lr, false, false, kRed, kBlue, {}, {}},
        {lr, true, false, kBlue, kRed, {}, {}},
        {tb, false, false, {}, {}, kRed, kBlue},     // the picture's first rows are its top
        {tb, false, true, {}, {}, kBlue, kRed},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* s = eng::Sprite::createWithTexture(cases[i].t);
        s->setFlipX(cases[i].flipX);
        s->setFlipY(cases[i].flipY);
        s->setPosition(100 + 200.0f * i, 500);
        screen->addChild(s);
    }
    // The rectangle is x, y, width, height in picture pixels. About x = 512 the part covers 487 to
    // 537, while the whole picture would reach 562, so black at 545 proves the crop.
    auto* part = eng::Sprite::createWithTexture(lr, {50, 0, 50, 100});   // the blue half only
    part->setPosition(512, 200);
    screen->addChild(part);
    EXPECT_EQ(part->contentSize(), eng::Size(50, 100));
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        float x = 100 + 200.0f * i;
        if (c.t == lr) {
            EXPECT_TRUE(at(shot, {x - 25, 500}).near(c.left)) << "case " << i << " " << at(shot, {x - 25, 500});
            EXPECT_TRUE(at(shot, {x + 25, 500}).near(c.right)) << "case " << i << " " << at(shot, {x + 25, 500});
        } else {
            EXPECT_TRUE(at(shot, {x, 525}).near(c.top)) << "case " << i << " " << at(shot, {x, 525});
            EXPECT_TRUE(at(shot, {x, 475}).near(c.bottom)) << "case " << i << " " << at(shot, {x, 475});
        }
    }
    for (float x : {492.f, 512.f, 532.f}) EXPECT_TRUE(at(shot, {x, 200}).near(kBlue)) << x;
    EXPECT_TRUE(at(shot, {545, 200}).near(kBlack));
}

// Width and the heights of the outermost lit columns of a white sprite on black, at screen row `row`.
struct Span { int width = 0, leftHeight = 0, rightHeight = 0; };
// Scans one row for its first and last lit pixel, then counts the lit pixels of a column near
// either end. It works in screenshot pixels and returns zeros when nothing is lit. The sprite must
// be several columns wide and stand clear of the picture's sides, as the sampled columns lie 2 in
// from its edges.
Span measure(const eng::Image& shot, int row) {
    auto lit = [&](int x, int y) { return (shot.pixel(x, y) >> 24) > 128; };
    int left = -1, right = -1;
    for (int x = 0; x < shot.width; ++x)
        if (lit(x, row)) {
            if (left < 0) left = x;
            right = x;
        }
    Span s;
    if (left < 0) return s;
    s.width = right - left + 1;
    auto height = [&](int x) {
        int n = 0;
        for (int y = 0; y < shot.height; ++y) n += lit(x, y);
        return n;
    };
    // The outermost column can be partly covered and would count short, hence the step inwards.
    s.leftHeight = height(left + 2);
    s.rightHeight = height(right - 2);
    return s;
}

TEST(Render, OrbitAngleNarrowsThePictureAndShortensTheFarEdge) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("card", solid(200, 200, {255, 255, 255, 255}));
    auto* card = eng::Sprite::create("card");
    card->setPosition(512, 384);
    screen->addChild(card);
    hs.frames(1);
    Span flat = measure(hs.screenshot(), 384);
    EXPECT_NEAR(flat.width, 200, 2);
    EXPECT_EQ(flat.leftHeight, flat.rightHeight);

    card->setOrbitAngleY(60);
    hs.frames(1);
    Span turned = measure(hs.screenshot(), 384);
    // A plain squeeze would give 200 * cos 60 = 100; the range of 70 to 140 leaves room for
    // perspective. The height difference is what tells perspective from squeezing, and abs()
    // leaves open which side comes nearer.
    EXPECT_GT(turned.width, 70);
    EXPECT_LT(turned.width, 140);   // about cos 60 of the width
    EXPECT_GT(std::abs(turned.leftHeight - turned.rightHeight), 10) << turned.leftHeight << " vs " << turned.rightHeight;
    hs.saveShot("orbit_60.png");

    // Turned half way round, the picture shows mirrored.
    auto* lr = eng::TextureCache::get().add("lr", halves(200, 200, {255, 0, 0, 255}, {0, 0, 255, 255}));
    card->setTexture(lr);
    card->setOrbitAngleY(180);
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    EXPECT_TRUE(at(shot, {462, 384}).near(kBlue)) << at(shot, {462, 384});
    EXPECT_TRUE(at(shot, {562, 384}).near(kRed)) << at(shot, {562, 384});
}

// Gathering draws into batches must not change what is drawn on top.
TEST(Render, LaterSpritesStayOnTopAcrossTextureChanges) {
    mgtest::Harness hs;
    auto* screen = runEmptyScreen();
    eng::TextureCache::get().add("a", solid(100, 100, {255, 255, 255, 255}));
    eng::TextureCache::get().add("b", solid(100, 100, {255, 255, 255, 255}));
    struct Layerd { const char* picture; eng::Color3 tint; float dx; };
    // The squares cover 350 to 450, 380 to 480 and 410 to 510. The first and third share picture
    // a, so joining them past b would draw blue before green, and the probe at 420, where all
    // three overlap, would read green.
    const Layerd order[] = {{"a", {255, 0, 0}, 0}, {"b", {0, 255, 0}, 30}, {"a", {0, 0, 255}, 60}};
    for (const auto& l : order) {
        auto* s = eng::Sprite::create(l.picture);
        s->setColor(l.tint);
        s->setPosition(400 + l.dx, 384);
        screen->addChild(s);
    }
    hs.frames(1);
    eng::Image shot = hs.screenshot();
    EXPECT_TRUE(at(shot, {360, 384}).near(kRed));
    EXPECT_TRUE(at(shot, {395, 384}).near(kGreen));
    EXPECT_TRUE(at(shot, {420, 384}).near(kBlue)) << at(shot, {420, 384});

    // Many sprites of one picture go to SDL together.
    for (int i = 0; i < 50; ++i) {
        auto* s = eng::Sprite::create("a");
        s->setScale(0.1f);
        s->setPosition(20.0f * i, 700);
        screen->addChild(s);
    }
    eng::Renderer* r = eng::engine::renderer();
    ASSERT_NE(r, nullptr);
    // Cleared after the sprites are added, so the counters cover the drawing done for the next
    // shot: 3 + 50 = 53 quads. The textures run a, b, then a for the blue square and the 50 small
    // ones, three batches in all; the limit of 4 leaves one to spare.
    r->resetStats();
    hs.screenshot();
    EXPECT_GE(r->drawCalls(), 53);
    EXPECT_LE(r->batchesSubmitted(), 4);
}

// The eraser clears colour and alpha where it is drawn, in proportion to its alpha.
TEST(Render, EraserClearsATargetTexture) {
    mgtest::Harness hs;
    eng::Renderer* r = eng::engine::renderer();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->supportsBlend(eng::BlendFunc::eraser())) << "the headless renderer should be OpenGL";
    SDL_Texture* target = SDL_CreateTexture(r->handle(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 64, 64);
    ASSERT_NE(target, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // Kept for the way back: setTarget wants the size and design size as well, and hands back just
    // the previous texture.
    const int oldW = r->outputWidth(), oldH = r->outputHeight();
    const eng::Size oldDesign = r->designSize();
    // A design size equal to the texture's makes one unit one pixel, so the strips below can be
    // given in pixels.
    SDL_Texture* prev = r->setTarget(target, 64, 64, {64, 64});
    r->clear({255, 0, 0, 255});
    auto quad = [&](float x0, float x1, uint8_t alpha) {
        eng::Vertex v[4] = {{{x0, 0}, {255, 255, 255, alpha}, {0, 1}}, {{x1, 0}, {255, 255, 255, alpha}, {1, 1}},
                            {{x1, 64}, {255, 255, 255, alpha}, {1, 0}}, {{x0, 64}, {255, 255, 255, alpha}, {0, 0}}};
        r->drawQuad(nullptr, v, eng::BlendFunc::eraser());
    };
    quad(0, 16, 255);
    quad(16, 32, 128);
    // Quads wait in the renderer's batch while the read below goes straight to SDL, so without the
    // flush the erasing might not be in the pixels yet. The read also has to happen while the
    // texture is still the target.
    r->flush();
    std::vector<uint8_t> px(64 * 64 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(r->handle(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 64 * 4), 0);
    r->setTarget(prev, oldW, oldH, oldDesign);
    SDL_DestroyTexture(target);
    // Row 32 at 4 bytes a pixel: x = 8 falls in the fully erased strip, 24 in the half erased one,
    // 48 in the untouched part. Alpha 128 leaves 255 * (1 - 128 / 255) = 127 of both red and
    // alpha.
    auto pixel = [&](int x) { const uint8_t* p = &px[(32 * 64 + x) * 4]; return std::array<int, 4>{p[0], p[1], p[2], p[3]}; };
    EXPECT_EQ(pixel(8), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_NEAR(pixel(24)[3], 127, 2);
    EXPECT_NEAR(pixel(24)[0], 127, 2);
    EXPECT_EQ(pixel(48), (std::array<int, 4>{255, 0, 0, 255}));
}

}  // namespace

// The drawing pad played as a child plays it: its build, the picture it starts from, the panels, the pens
// and colours, the size knob, the eraser and the stickers, checked on the surfaces' pixels; the back key,
// the home button and the bookkeeping it shares with the activities.
#include "pad_fixture.h"

#include <engine/files.h>
#include <engine/image.h>
#include <engine/store.h>

#include <fstream>
#include <vector>

using mgtest::PadTest;
using namespace pad;

namespace {

constexpr eng::Color3 kWhite{255, 255, 255};
constexpr eng::Color3 kBlue7{0, 121, 255}, kRed19{255, 0, 0}, kRed4{206, 0, 0};

bool pulses(mgtest::Harness& h, const eng::Node* n) {
    float lowest = 1;
    for (int i = 0; i < 20; ++i) {
        h.frames(1);
        lowest = std::min(lowest, n->scaleX());
    }
    return lowest < 0.97f;
}

class PadPlayTest : public PadTest {
protected:
    // A straight stroke along y = 400 from x 200 to x 800.
    void line(float y = 400) { stroke({200, y}, {800, y}, 8); }
};

}  // namespace

TEST_F(PadPlayTest, TheBoothsRouteOpensThePadWithItsOwnPartsAndNoneOfTheOthers) {
    Design_Lanscape* p = openPad();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(var_which_level, 2);
    EXPECT_EQ(hostArgs("sendScreen"), std::vector<std::string>{"Marbleglen_Design_Lanscape"});
    EXPECT_EQ(h().hostCallCount("hideMore"), 1);
    EXPECT_EQ(h().hostCallCount("mainScreenFalse"), 1);
    EXPECT_EQ(h().hostCallCount("showInterstitialAd"), 1);
    EXPECT_TRUE(p->isBackKeyEnabled()) << "the back key works at once";

    // No coins, no next button, no lock: the end of the chain.
    EXPECT_EQ(p->coins(), nullptr);
    EXPECT_TRUE(h().findAll([](eng::Node* n) { return dynamic_cast<LabelCoins*>(n) != nullptr; }).empty());
    EXPECT_EQ(h().findByTag(504), nullptr);
    EXPECT_TRUE(h().findByPicture("Lock_.png").empty());
    ASSERT_NE(p->homeButton(), nullptr);
    EXPECT_EQ(p->homeButton()->tag(), 1001);
    EXPECT_EQ(p->homeButton()->parent()->zOrder(), 500000);
    EXPECT_EQ(p->homeButton()->parent()->position(), (eng::Vec2{70, 700}));

    // The main menu: paint, sticker, eraser, 100 wide and 50 apart around (512, 140), over the surfaces.
    EXPECT_EQ(p->mainMenu()->zOrder(), 4);
    const struct { MainButton b; int tag; const char* picture; float x; } buttons[] = {
        {PaintButton, 2500, "Paint.png", 362}, {StickerButton, 2501, "Sticker.png", 512}, {EraserButton, 2502, "Eraser.png", 662}};
    for (const auto& b : buttons) {
        EXPECT_EQ(p->mainButton(b.b)->tag(), b.tag);
        EXPECT_EQ(p->mainButton(b.b)->normalImage()->pictureName(), b.picture);
        EXPECT_NEAR(h().worldPosition(p->mainButton(b.b)).x, b.x, 0.01f);
        EXPECT_NEAR(h().worldPosition(p->mainButton(b.b)).y, 140, 0.01f);
    }
    EXPECT_GT(p->mainMenu()->zOrder(), p->upperSurface()->zOrder());

    // Surfaces the size of the window; brushes under the picture, parked, white.
    for (eng::RenderTarget* s : {p->lowerSurface(), p->upperSurface()}) {
        EXPECT_EQ(s->pixelWidth(), 1024);
        EXPECT_EQ(s->pixelHeight(), 768);
        EXPECT_EQ(inked(s->readImage()), 0);
    }
    const struct { eng::Sprite* brush; const char* picture; float scale; int opacity; } brushes[] = {
        {p->mainBrush(), "Pencil_Brush.png", 0.63f, 255},
        {p->outlineBrush(), "particleTexture.png", 1.4f, 50},
        {p->eraserBrush(), "Pencil_Brush.png", 1.0f, 255}};
    for (const auto& b : brushes) {
        EXPECT_EQ(b.brush->pictureName(), b.picture);
        EXPECT_FLOAT_EQ(b.brush->scaleX(), b.scale);
        EXPECT_EQ(int(b.brush->opacity()), b.opacity);
        EXPECT_EQ(b.brush->zOrder(), -1);
        EXPECT_EQ(b.brush->color(), kWhite);
        EXPECT_FALSE(h().isOnScreen(b.brush));
    }
    EXPECT_EQ(p->eraserBrush()->blend(), (eng::BlendFunc{eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha}));

    // Both panels parked above the window; the knob at 512; pencil, white, sticker 1.
    for (eng::Layer* panel : {p->paintPanel(), p->stickerPanel()}) {
        EXPECT_EQ(panel->position(), (eng::Vec2{0, 768}));
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->isTouchEnabled());
        EXPECT_EQ(panel->zOrder(), 5);
    }
    EXPECT_FLOAT_EQ(p->knob()->x(), 512);
    EXPECT_EQ(p->pen(), Pencil);
    EXPECT_EQ(p->currentTab(), 0);
    EXPECT_EQ(p->selectedColour(), 2);
    EXPECT_EQ(p->selectedSticker(), 1);
    EXPECT_FALSE(p->isStickerMode());
    EXPECT_FALSE(p->isErasing());
    EXPECT_EQ(p->rainbowColour(), (eng::Color3{255, 0, 0}));
    EXPECT_EQ(p->rainbowPhase(), 1);
    EXPECT_TRUE(p->grid(Pencil)->isVisible());
    EXPECT_TRUE(p->grid(Pencil)->isEnabled());
    for (Pen other : {Highlighter, Chalk, TwoColour}) {
        EXPECT_FALSE(p->grid(other)->isVisible());
        EXPECT_FALSE(p->grid(other)->isEnabled());
    }
    EXPECT_FALSE(p->rainbowButton()->parent()->isVisible());
    EXPECT_EQ(p->swatch(Pencil, 7)->tag(), 1007);
    EXPECT_EQ(p->swatch(TwoColour, 24)->tag(), 4024);
    EXPECT_EQ(p->swatch(Chalk, 9)->position(), (eng::Vec2{240, 390}));
    EXPECT_EQ(p->stickerThumb(24)->position(), (eng::Vec2{800, 280}));
    EXPECT_EQ(p->rainbowButton()->tag(), 5000);
    EXPECT_TRUE(pulses(h(), p->stickerThumb(1)));
    EXPECT_TRUE(pulses(h(), p->swatch(Chalk, 2)));
    EXPECT_TRUE(pulses(h(), p->penTab(Pencil)));
    EXPECT_FALSE(pulses(h(), p->swatch(Chalk, 3)));
}

// The picture the pad starts from: the booth's last one, read afresh each visit, or the level background.
TEST_F(PadPlayTest, ThePadShowsTheBoothsLastPictureOrTheLevelBackground) {
    const std::string photo = eng::Files::get().writablePath("Image_Save.png");
    auto writePhoto = [&](eng::Color3 left, eng::Color3 right) {
        eng::Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(size_t(1024) * 768 * 4);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const eng::Color3 c = x < 512 ? left : right;
                uint8_t* px = img.at(x, y);
                px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
            }
        ASSERT_TRUE(img.savePNG(photo, false));
    };
    auto shownAt = [&](float x, float y) { return h().screenshot().pixel(int(x), int(768 - y)) >> 8; };

    // No picture saved yet.
    Design_Lanscape* p = openPad();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->background()->pictureName(), "level_bg.png");

    writePhoto({250, 140, 20}, {20, 160, 150});
    tapNode(p->homeButton());
    h().step(2.1f);
    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(h().findByPicture("level_bg.png").empty());
    EXPECT_EQ(shownAt(200, 400), 0xFA8C14u);
    EXPECT_EQ(shownAt(800, 400), 0x14A096u);

    // A new photo replaces the old one on the next visit.
    writePhoto({200, 30, 90}, {200, 30, 90});
    tapNode(p->homeButton());
    h().step(2.1f);
    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(shownAt(200, 400), 0xC81E5Au);

    // A picture that cannot be read counts as none.
    std::ofstream(photo, std::ios::binary | std::ios::trunc) << "not a picture";
    tapNode(p->homeButton());
    h().step(2.1f);
    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->background()->pictureName(), "level_bg.png");
}

TEST_F(PadPlayTest, APencilStrokeLeavesThePaletteColourAlongItsPathAndNothingElsewhere) {
    ASSERT_NE(openPad(), nullptr);
    choosePen(Pencil, 7);
    EXPECT_EQ(pad().mainBrush()->color(), kBlue7);
    line();
    const eng::Image up = upper();
    for (float x = 200; x <= 800; x += 25) {
        const uint32_t px = at(up, {x, 400});
        EXPECT_EQ(alpha(px), 255) << x;
        EXPECT_TRUE(near(shown(px), kBlue7, 1)) << x;
    }
    // The pencil dot is about 20 units across: nothing 16 above or below, before or after the line.
    for (eng::Vec2 away : {eng::Vec2{500, 416}, eng::Vec2{500, 384}, eng::Vec2{184, 400}, eng::Vec2{816, 400},
                           eng::Vec2{100, 100}, eng::Vec2{900, 700}})
        EXPECT_TRUE(clear(at(up, away))) << away.x << "," << away.y;
    EXPECT_EQ(inked(lower()), 0) << "the pencil draws into the upper surface only";
    EXPECT_EQ(pad().mainBrush()->position(), (eng::Vec2{54544, 456645})) << "parked when the finger lifts";
}

TEST_F(PadPlayTest, TheTwoColourPenDrawsTheOutlineColourAroundAWhiteCore) {
    ASSERT_NE(openPad(), nullptr);
    choosePen(TwoColour, 19);
    EXPECT_EQ(pad().mainBrush()->color(), kWhite);
    EXPECT_EQ(pad().outlineBrush()->color(), kRed19);
    line();
    const eng::Image up = upper(), low = lower();
    for (float x = 250; x <= 750; x += 50) {
        EXPECT_EQ(at(up, {x, 400}), 0xFFFFFFFFu) << x;
        EXPECT_TRUE(clear(at(up, {x, 416}))) << x;
        EXPECT_TRUE(clear(at(up, {x, 384}))) << x;
        for (float y : {416.0f, 384.0f, 400.0f}) {
            const uint32_t px = at(low, {x, y});
            EXPECT_GT(alpha(px), 60) << x << "," << y;
            EXPECT_TRUE(near(shown(px), kRed19, 4)) << x << "," << y;
        }
    }
    // On screen: white along the line, red beside it.
    const eng::Image shot = h().screenshot();
    EXPECT_EQ(at(shot, {500, 400}) >> 8, 0xFFFFFFu);
    const uint32_t beside = at(shot, {500, 416}) >> 8;
    EXPECT_GT(int(beside >> 16), int((beside >> 8) & 0xFF) + 60) << std::hex << beside;
    // The outline brush keeps 0.4 larger than the main brush.
    EXPECT_NEAR(pad().outlineBrush()->scaleX(), pad().mainBrush()->scaleX() + 0.4f, 1e-5f);
}

TEST_F(PadPlayTest, TheEraserClearsBothSurfacesBackToTransparent) {
    ASSERT_NE(openPad(), nullptr);
    choosePen(TwoColour, 19);
    line();
    ASSERT_GT(alpha(at(lower(), {500, 400})), 200);
    press(EraserButton, 0.4f);
    EXPECT_TRUE(pad().isErasing());
    EXPECT_FALSE(pad().isStickerMode());
    EXPECT_FALSE(pad().paintPanel()->isVisible()) << "the eraser opens no panel";
    line();
    const eng::Image up = upper(), low = lower();
    for (float x = 200; x <= 800; x += 20) {
        EXPECT_EQ(at(up, {x, 400}), 0u) << x;
        EXPECT_EQ(at(low, {x, 400}), 0u) << x;
    }
    // The eraser is 32 units across: the glow further out stays.
    EXPECT_GT(alpha(at(low, {500, 424})), 0);
    // A tap clears a spot where the finger lands.
    press(PaintButton);
    tab(Pencil);
    swatch(Pencil, 7);
    line(300);
    press(EraserButton, 0.4f);
    h().tap(500, 300);
    EXPECT_EQ(at(upper(), {500, 300}), 0u);
    EXPECT_EQ(alpha(at(upper(), {540, 300})), 255);
}

TEST_F(PadPlayTest, AStickerStampsOnceWhereTheFingerLandsAndADragDrawsNothing) {
    ASSERT_NE(openPad(), nullptr);
    chooseSticker(3);
    EXPECT_TRUE(pad().isStickerMode());
    EXPECT_EQ(pad().selectedSticker(), 3);
    hold({300, 300}, {700, 500}, 10);
    const eng::Image stamped = upper();
    lift({700, 500});
    EXPECT_EQ(upper().rgba, stamped.rgba) << "the drag and the lift drew nothing";
    EXPECT_EQ(inked(lower()), 0);

    // The picture "Stickers (3).png", 110 across, centred where the finger went down.
    const eng::Image sticker = eng::Image::loadPNG(eng::Files::get().resolve("Stickers (3).png"));
    ASSERT_EQ(sticker.width, 110);
    EXPECT_EQ(at(stamped, {300, 300}), sticker.pixel(55, 55));
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4)
            if (std::abs(x - 300) > 56 || std::abs((768 - y) - 300) > 56) {
                ASSERT_EQ(stamped.pixel(x, y), 0u) << x << "," << y;
            }
    EXPECT_GT(inked(stamped), 110 * 110 / 3);

    // Another tap stamps again; the sticker chosen last is the one stamped.
    chooseSticker(20);
    h().tap(700, 300);
    const eng::Image twenty = eng::Image::loadPNG(eng::Files::get().resolve("Stickers (20).png"));
    EXPECT_EQ(at(upper(), {700, 300}), twenty.pixel(55, 55));
    EXPECT_EQ(at(upper(), {300, 300}), sticker.pixel(55, 55));
}

// While a panel is on the screen, dropping, open or climbing away, the finger draws nothing.
TEST_F(PadPlayTest, NoStrokeStartsWhileAPanelIsVisible) {
    ASSERT_NE(openPad(), nullptr);
    const struct { const char* when; std::function<void()> open; std::function<void()> close; } cases[] = {
        {"paint panel dropping", [&] { press(PaintButton, 0.2f); }, [&] { h().step(0.9f); tapNode(pad().paintClose()); }},
        {"paint panel open", [&] { press(PaintButton); }, [&] { tapNode(pad().paintClose()); }},
        {"paint panel climbing", [&] { press(PaintButton); tapNode(pad().paintClose()); h().step(0.3f); }, [] {}},
        {"sticker panel open", [&] { press(StickerButton); }, [&] { tapNode(pad().stickerClose()); }},
    };
    for (const auto& c : cases) {
        c.open();
        ASSERT_TRUE(pad().paintPanel()->isVisible() || pad().stickerPanel()->isVisible()) << c.when;
        stroke({150, 200}, {450, 200}, 4);
        h().tap(600, 200);
        EXPECT_EQ(inked(upper()), 0) << c.when;
        EXPECT_EQ(inked(lower()), 0) << c.when;
        c.close();
        h().step(1.2f);
        ASSERT_FALSE(pad().paintPanel()->isVisible()) << c.when;
        ASSERT_FALSE(pad().stickerPanel()->isVisible()) << c.when;
    }
    // Both parked again: the same finger stamps the sticker still chosen, then the pencil draws.
    h().tap(600, 200);
    EXPECT_GT(inked(upper()), 0);
    choosePen(Pencil, 7);
    stroke({150, 650}, {450, 650}, 4);
    EXPECT_EQ(alpha(at(upper(), {300, 650})), 255);
}

// The knob follows the finger only strictly between 321 and 655, and sets the brush by
// t = x / 540 x 0.5: t + 0.15 above 0.4, else t - 0.04.
TEST_F(PadPlayTest, TheKnobDragsOnlyStrictlyBetween321And655AndSizesTheBrush) {
    ASSERT_NE(openPad(), nullptr);
    press(PaintButton);
    const eng::Vec2 knob = centreOf(pad().knob());
    h().down(knob.x, knob.y);
    h().frames(1);
    EXPECT_TRUE(pad().isDraggingKnob());
    auto formula = [](float x) {
        const float t = x / 540 * 0.5f;
        return t > 0.4f ? t + 0.15f : t - 0.04f;
    };
    const struct { float x; float knobAfter; } moves[] = {
        {600, 600}, {655, 600}, {700, 600}, {654, 654}, {322, 322}, {321, 322}, {300, 322}, {432, 432}, {433, 433}};
    float scale = pad().mainBrush()->scaleX();
    for (const auto& m : moves) {
        h().move(m.x, 157);
        h().frames(1);
        EXPECT_FLOAT_EQ(pad().knob()->x(), m.knobAfter) << m.x;
        if (m.knobAfter == m.x) scale = formula(m.x);
        EXPECT_NEAR(pad().mainBrush()->scaleX(), scale, 1e-5f) << m.x;
        EXPECT_NEAR(pad().outlineBrush()->scaleX(), scale + 0.4f, 1e-5f) << m.x;
    }
    EXPECT_NEAR(formula(432), 0.36f, 1e-5f) << "t = 0.4 is not above 0.4";
    h().up(433, 157);
    h().frames(1);
    EXPECT_FALSE(pad().isDraggingKnob());
    EXPECT_EQ(inked(upper()), 0) << "the open panel keeps the slider from drawing";

    // A drag that did not begin on the knob leaves it.
    h().down(800, 300);
    h().frames(1);
    h().move(500, 157);
    h().frames(1);
    h().up(500, 157);
    h().frames(1);
    EXPECT_FLOAT_EQ(pad().knob()->x(), 433);
}

// The knob answers where it stands in its panel's own space even while the panel is parked: a finger
// there, clear of the main buttons, both draws and sizes the brush.
TEST_F(PadPlayTest, ATouchWhereTheParkedKnobSitsDrawsAndDragsTheSize) {
    ASSERT_NE(openPad(), nullptr);
    press(PaintButton);
    stroke(centreOf(pad().knob()), {437, 157}, 6);
    tapNode(pad().paintClose());
    h().step(1.2f);
    ASSERT_TRUE(Design_Lanscape::isParked(pad().paintPanel()));
    ASSERT_EQ(inked(upper()), 0);

    h().down(437, 157);
    h().frames(1);
    EXPECT_TRUE(pad().isDraggingKnob());
    h().move(447, 157);
    h().frames(1);
    h().up(447, 157);
    h().frames(1);
    EXPECT_FLOAT_EQ(pad().knob()->x(), 447);
    EXPECT_NEAR(pad().mainBrush()->scaleX(), 447.0f / 540 * 0.5f + 0.15f, 1e-5f);
    EXPECT_EQ(alpha(at(upper(), {442, 157})), 255);
}

TEST_F(PadPlayTest, AColourTapChangesTheBrushButNotTheSelectionWhichALaterTabSwitchBrings) {
    ASSERT_NE(openPad(), nullptr);
    press(PaintButton);
    tab(Pencil);
    swatch(Pencil, 7);
    EXPECT_EQ(pad().mainBrush()->color(), kBlue7);
    EXPECT_EQ(pad().selectedColour(), 2);
    press(PaintButton);
    EXPECT_TRUE(pulses(h(), pad().swatch(Pencil, 2))) << "white stays the pulsing selection";
    EXPECT_FALSE(pulses(h(), pad().swatch(Pencil, 7)));

    tab(Highlighter);
    EXPECT_EQ(pad().mainBrush()->color(), kWhite) << "the tab gives the brush the selected colour";
    EXPECT_EQ(pad().mainBrush()->pictureName(), "HighLighter_Brush.png");
    EXPECT_TRUE(pulses(h(), pad().swatch(Highlighter, 2)));
    swatch(Highlighter, 4);
    EXPECT_EQ(pad().mainBrush()->color(), kRed4);
    line();
    EXPECT_TRUE(near(shown(at(upper(), {500, 400})), kRed4, 2));

    // The two-colour tab gives the selected colour to the outline; its core stays white.
    press(PaintButton);
    tab(TwoColour);
    EXPECT_EQ(pad().mainBrush()->color(), kWhite);
    EXPECT_EQ(pad().outlineBrush()->color(), kWhite);
    EXPECT_EQ(pad().mainBrush()->pictureName(), "Pencil_Brush.png");
}

TEST_F(PadPlayTest, PenTabsShowTheirOwnColoursWhichSpinInOnlyForANewPen) {
    ASSERT_NE(openPad(), nullptr);
    press(PaintButton);
    h().clearSounds();
    tapNode(pad().penTab(Chalk));
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"setting button.mp3", "Other button.mp3"}));
    h().frames(6);
    const float spinning = pad().swatch(Chalk, 5)->scaleX();
    EXPECT_GT(spinning, 0.0f);
    EXPECT_LT(spinning, 0.6f);
    EXPECT_NE(pad().swatch(Chalk, 5)->rotation(), 0.0f);
    h().step(0.5f);
    EXPECT_FLOAT_EQ(pad().swatch(Chalk, 5)->scaleX(), 1.0f);
    EXPECT_TRUE(pad().grid(Chalk)->isVisible() && pad().grid(Chalk)->isEnabled());
    EXPECT_FALSE(pad().grid(Pencil)->isVisible() || pad().grid(Pencil)->isEnabled());
    EXPECT_EQ(pad().mainBrush()->pictureName(), "Chalk_Brush.png");
    EXPECT_EQ(pad().pen(), Chalk);
    EXPECT_TRUE(pulses(h(), pad().penTab(Chalk)));
    EXPECT_FALSE(pulses(h(), pad().penTab(Pencil)));
    EXPECT_TRUE(pulses(h(), pad().swatch(Chalk, 2)));

    // The same tab again: the colours stay as they are.
    tapNode(pad().penTab(Chalk));
    h().frames(3);
    EXPECT_FLOAT_EQ(pad().swatch(Chalk, 5)->scaleX(), 1.0f);

    tab(Rainbow);
    EXPECT_TRUE(pad().rainbowButton()->parent()->isVisible());
    for (Pen p : {Pencil, Highlighter, Chalk, TwoColour}) EXPECT_FALSE(pad().grid(p)->isVisible());
    EXPECT_EQ(pad().pen(), Rainbow);
    EXPECT_EQ(pad().currentTab(), 105);
}

// With every random bit 0 the chalk draws only where the finger lands; the rainbow pen picked after it
// keeps the chalk's picture but draws every dot.
TEST_F(PadPlayTest, RainbowAfterChalkKeepsTheChalkPictureWithoutTheGrain) {
    ASSERT_NE(openPad(), nullptr);
    choosePen(Chalk, 4);
    eng::random::script(std::vector<uint32_t>(2000, 0));
    stroke({200, 500}, {800, 500}, 1);
    const eng::Image grainy = upper();
    EXPECT_GT(inked(grainy), 0) << "the dot where the finger went down";
    for (float x = 260; x <= 800; x += 20) EXPECT_TRUE(clear(at(grainy, {x, 500}))) << x;

    eng::random::script(std::vector<uint32_t>(2000, 1));
    stroke({200, 600}, {800, 600}, 1);
    int inkedColumns = 0;
    for (float x = 210; x <= 790; x += 20) inkedColumns += !clear(at(upper(), {x, 600}));
    EXPECT_GE(inkedColumns, 25) << "every bit 1: every dot";

    press(PaintButton);
    tab(Rainbow);
    tapNode(pad().rainbowButton());
    h().step(1.1f);
    EXPECT_EQ(pad().pen(), Rainbow);
    EXPECT_EQ(pad().mainBrush()->pictureName(), "Chalk_Brush.png");
    eng::random::script(std::vector<uint32_t>(2000, 0));
    stroke({200, 300}, {800, 300}, 1);
    inkedColumns = 0;
    for (float x = 210; x <= 790; x += 20) inkedColumns += !clear(at(upper(), {x, 300}));
    EXPECT_GE(inkedColumns, 25);
    EXPECT_NE(pad().mainBrush()->color(), kRed4) << "the colour goes round the rainbow";
}

TEST_F(PadPlayTest, AFullRainbowCircleTakesSixTimes255Dots) {
    ASSERT_NE(openPad(), nullptr);
    choosePen(Rainbow, 0);
    // Each move of 254.5 units lays 255 dots, each one step round the rainbow.
    const eng::Color3 afterEach[] = {{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}};
    const int phaseAfter[] = {2, 3, 4, 5, 6, 1};
    h().down(100, 400);
    h().frames(1);
    EXPECT_EQ(pad().rainbowColour(), (eng::Color3{255, 0, 0})) << "the first dot does not step";
    for (int i = 0; i < 6; ++i) {
        h().move(i % 2 == 0 ? 354.5f : 100, 400);
        h().frames(1);
        EXPECT_EQ(pad().rainbowColour(), afterEach[i]) << i;
        EXPECT_EQ(pad().rainbowPhase(), phaseAfter[i]) << i;
        EXPECT_EQ(pad().mainBrush()->color(), afterEach[i]) << i;
    }
    // The last 255 dots, from x 354.5 back to 100, went from yellow through orange to red.
    const eng::Image ink = upper();
    const struct { float x; eng::Color3 c; } last[] = {{340, {255, 231, 0}}, {227, {255, 118, 0}}, {110, {255, 1, 0}}};
    for (const auto& l : last) EXPECT_TRUE(near(shown(at(ink, {l.x, 400})), l.c, 12)) << l.x;
    // One dot more starts the next circle.
    h().move(100.5f, 400);
    h().frames(1);
    EXPECT_EQ(pad().rainbowColour(), (eng::Color3{255, 0, 1}));
    lift({100.5f, 400});
}

TEST_F(PadPlayTest, PanelsDropAndClimbWithTheirEasingsAndOnlyFromTheParkedPlace) {
    ASSERT_NE(openPad(), nullptr);
    Design_Lanscape& p = pad();
    h().clearSounds();
    tapNode(p.mainButton(PaintButton));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_TRUE(p.paintPanel()->isVisible());
    EXPECT_TRUE(p.paintPanel()->isTouchEnabled());
    EXPECT_FALSE(p.mainMenu()->isEnabled());
    float lowest = 768;
    for (int i = 0; i < 60; ++i) {
        h().frames(1);
        lowest = std::min(lowest, p.paintPanel()->y());
    }
    EXPECT_LT(lowest, -1.0f) << "the elastic drop swings past its place";
    EXPECT_FLOAT_EQ(p.paintPanel()->y(), 0);

    // Nothing opens while a panel is out; the click still sounds.
    p.ParentViewMenu_Method(p.mainButton(StickerButton));
    h().step(1.1f);
    EXPECT_TRUE(Design_Lanscape::isParked(p.stickerPanel()));
    EXPECT_FALSE(p.isStickerMode());

    h().clearSounds();
    tapNode(p.paintClose());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_TRUE(p.mainMenu()->isEnabled());
    lowest = 0;
    int frames = 0;
    while (p.paintPanel()->isVisible() && frames < 90) {
        h().frames(1);
        ++frames;
        lowest = std::min(lowest, p.paintPanel()->y());
    }
    EXPECT_NEAR(frames, 60, 2) << "a climb of 1.0 s";
    EXPECT_LT(lowest, -30.0f) << "the elastic climb first dips";
    EXPECT_TRUE(Design_Lanscape::isParked(p.paintPanel()));
    EXPECT_FALSE(p.paintPanel()->isVisible());

    // The sticker panel: a thumbnail closes it only once it has stopped, and clicks only then.
    tapNode(p.mainButton(StickerButton));
    EXPECT_TRUE(p.isStickerMode());
    EXPECT_TRUE(p.mainMenu()->isEnabled());
    h().step(0.3f);
    h().clearSounds();
    p.Sticker_Method(p.stickerThumb(6));
    EXPECT_EQ(p.selectedSticker(), 6);
    EXPECT_TRUE(h().effectsPlayed().empty());
    h().step(1.0f);
    EXPECT_FLOAT_EQ(p.stickerPanel()->y(), 0) << "still open";
    EXPECT_TRUE(pulses(h(), p.stickerThumb(6)));
    EXPECT_FALSE(pulses(h(), p.stickerThumb(1)));
    h().clearSounds();
    tapNode(p.stickerThumb(9));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    h().step(1.1f);
    EXPECT_TRUE(Design_Lanscape::isParked(p.stickerPanel()));
    EXPECT_EQ(p.selectedSticker(), 9);
    EXPECT_TRUE(p.isStickerMode()) << "closing leaves sticker mode on";

    // Paint and eraser turn sticker mode off.
    press(EraserButton, 0.4f);
    EXPECT_TRUE(p.isErasing());
    EXPECT_FALSE(p.isStickerMode());
    press(PaintButton);
    EXPECT_FALSE(p.isErasing());
}

TEST_F(PadPlayTest, TheStickerPanelsTitleIsTranslatedAndSmallerInJapanese) {
    const struct { const char* lang; const char* title; float size; } cases[] = {
        {"en", "Choose Your Stickers", 30}, {"fr", "Choisis tes autocollants", 30}, {"ja", "シールをえらんでね", 20}};
    for (const auto& c : cases) {
        harness.reset();   // one engine at a time
        boot({.language = c.lang});
        ASSERT_NE(openPad(), nullptr) << c.lang;
        EXPECT_EQ(pad().stickerTitle()->string(), c.title);
        EXPECT_EQ(pad().stickerTitle()->fontName(), "Carter One");
        EXPECT_FLOAT_EQ(pad().stickerTitle()->fontSize(), c.size) << c.lang;
        EXPECT_EQ(pad().stickerTitle()->position(), (eng::Vec2{505, 620}));
    }
}

TEST_F(PadPlayTest, TheBackKeyAndTheHomeButtonLeadToLevelSelection) {
    ASSERT_NE(openPad(), nullptr);
    // A mark left open elsewhere is put down first; the pad stays.
    android_chk_mini_level = 1;
    h().back();
    EXPECT_EQ(android_chk_mini_level, 0);
    EXPECT_NE(h().screenAs<Design_Lanscape>(), nullptr);
    h().back();
    EXPECT_NE(h().screenAs<LevelSelection>(), nullptr) << h().screenName();

    h().step(2.1f);
    ASSERT_NE(padFromBooth(), nullptr);
    h().clearSounds();
    tapNode(pad().homeButton());
    EXPECT_NE(h().screenAs<LevelSelection>(), nullptr) << h().screenName();
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_TRUE(h().effectPlayed("Other button.mp3"));
}

TEST_F(PadPlayTest, AMiniGamePlayedSinceTheLastScreenIsCountedOnceByThePad) {
    ASSERT_NE(toLevelSelection(), nullptr);
    h().step(2.1f);
    h().store().setInt("RemainingMiniGameToPlay_4", 1);
    const int before = RemainingMinigameToPlay;
    eng::Director::get().replaceScene(activity::kCamera.next(), eng::Transition::moveInRight(0.5f));
    EXPECT_EQ(h().store().getInt("RemainingMiniGameToPlay_4"), 2) << "counted as the pad is built";
    h().step(1.0f);
    EXPECT_EQ(RemainingMinigameToPlay, before - 1);
    EXPECT_EQ(h().store().getInt("RemainingMinigameToPlay"), before - 1);
    h().store().setInt("RemainingMiniGameToPlay_2", 1);
    h().frames(1);
    EXPECT_EQ(RemainingMinigameToPlay, before - 2) << "and every frame after";
}

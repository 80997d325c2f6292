// Drawing on the pad as a child draws, checked on the surfaces' pixels: every pen and the palette, the
// colour selection, the eraser, the stickers, the size knob, the rainbow, and no stroke under a panel.
#include "pad_fixture.h"

#include <engine/files.h>
#include <engine/image.h>

#include <functional>
#include <vector>

using mgtest::PadTest;
using namespace pad;
using namespace mgtest::padcolours;

namespace {
class PadDrawingTest : public PadTest {};
}  // namespace

TEST_F(PadDrawingTest, APencilStrokeLeavesThePaletteColourAlongItsPathAndNothingElsewhere) {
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

TEST_F(PadDrawingTest, TheTwoColourPenDrawsTheOutlineColourAroundAWhiteCore) {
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

TEST_F(PadDrawingTest, TheEraserClearsBothSurfacesBackToTransparent) {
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

TEST_F(PadDrawingTest, AStickerStampsOnceWhereTheFingerLandsAndADragDrawsNothing) {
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
TEST_F(PadDrawingTest, NoStrokeStartsWhileAPanelIsVisible) {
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
TEST_F(PadDrawingTest, TheKnobDragsOnlyStrictlyBetween321And655AndSizesTheBrush) {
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
TEST_F(PadDrawingTest, ATouchWhereTheParkedKnobSitsDrawsAndDragsTheSize) {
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

TEST_F(PadDrawingTest, AColourTapChangesTheBrushButNotTheSelectionWhichALaterTabSwitchBrings) {
    ASSERT_NE(openPad(), nullptr);
    press(PaintButton);
    tab(Pencil);
    swatch(Pencil, 7);
    EXPECT_EQ(pad().mainBrush()->color(), kBlue7);
    EXPECT_EQ(pad().selectedColour(), 2);
    press(PaintButton);
    EXPECT_TRUE(pulses(pad().swatch(Pencil, 2))) << "white stays the pulsing selection";
    EXPECT_FALSE(pulses(pad().swatch(Pencil, 7)));

    tab(Highlighter);
    EXPECT_EQ(pad().mainBrush()->color(), kWhite) << "the tab gives the brush the selected colour";
    EXPECT_EQ(pad().mainBrush()->pictureName(), "HighLighter_Brush.png");
    EXPECT_TRUE(pulses(pad().swatch(Highlighter, 2)));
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

TEST_F(PadDrawingTest, PenTabsShowTheirOwnColoursWhichSpinInOnlyForANewPen) {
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
    EXPECT_TRUE(pulses(pad().penTab(Chalk)));
    EXPECT_FALSE(pulses(pad().penTab(Pencil)));
    EXPECT_TRUE(pulses(pad().swatch(Chalk, 2)));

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
TEST_F(PadDrawingTest, RainbowAfterChalkKeepsTheChalkPictureWithoutTheGrain) {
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

TEST_F(PadDrawingTest, AFullRainbowCircleTakesSixTimes255Dots) {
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


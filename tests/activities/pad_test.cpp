// The drawing pad played as a child plays it: its build, the picture it starts from, the panels and
// their easings, the sticker panel's title; the back key, the home button and the bookkeeping it shares
// with the activities.
#include "pad_fixture.h"

#include <engine/files.h>
#include <engine/image.h>
#include <engine/store.h>

#include <fstream>
#include <vector>

using mgtest::PadTest;
using namespace pad;
using namespace mgtest::padcolours;

namespace {
// Adds nothing to PadTest. A type of its own gives these tests a suite name apart from the
// screenshots', and the unnamed namespace keeps it local.
class PadPlayTest : public PadTest {};
}  // namespace

TEST_F(PadPlayTest, TheBoothsRouteOpensThePadWithItsOwnPartsAndNoneOfTheOthers) {
    Design_Lanscape* p = openPad();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(gameState().var_which_level, 2);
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
    EXPECT_TRUE(pulses(p->stickerThumb(1)));
    EXPECT_TRUE(pulses(p->swatch(Chalk, 2)));
    EXPECT_TRUE(pulses(p->penTab(Pencil)));
    EXPECT_FALSE(pulses(p->swatch(Chalk, 3)));
}

// The picture the pad starts from: the booth's last one, read afresh each visit, or the level background.
TEST_F(PadPlayTest, ThePadShowsTheBoothsLastPictureOrTheLevelBackground) {
    const std::string photo = eng::Files::get().writablePath("Image_Save.png");
    auto writePhoto = [&](eng::Color3 left, eng::Color3 right) { ASSERT_TRUE(twoColours(left, right).savePNG(photo, false)); };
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

TEST_F(PadPlayTest, PanelsDropAndClimbWithTheirEasingsAndOnlyFromTheParkedPlace) {
    ASSERT_NE(openPad(), nullptr);
    Design_Lanscape& p = pad();
    h().clearSounds();
    tapNode(p.mainButton(PaintButton));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_TRUE(p.paintPanel()->isVisible());
    EXPECT_TRUE(p.paintPanel()->isTouchEnabled());
    EXPECT_FALSE(p.mainMenu()->isEnabled());
    // The swing past 0 exists only during the drop, so the height is sampled on each frame; the
    // resting place alone would not show it.
    float lowest = 768;
    for (int i = 0; i < 60; ++i) {
        h().frames(1);
        lowest = std::min(lowest, p.paintPanel()->y());
    }
    EXPECT_LT(lowest, -1.0f) << "the elastic drop swings past its place";
    EXPECT_FLOAT_EQ(p.paintPanel()->y(), 0);

    // Nothing opens while a panel is out; the click still sounds.
    p.ParentViewMenu_Method(p.mainButton(StickerButton));
    // The handler was called directly because the main menu is disabled while the paint panel is
    // out. Waiting out a full drop would reveal a sticker panel that had started to move.
    h().step(1.1f);
    EXPECT_TRUE(Design_Lanscape::isParked(p.stickerPanel()));
    EXPECT_FALSE(p.isStickerMode());

    h().clearSounds();
    tapNode(p.paintClose());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    // The main menu comes back as soon as the close button is tapped, while the panel is still
    // climbing.
    EXPECT_TRUE(p.mainMenu()->isEnabled());
    lowest = 0;
    int frames = 0;
    // The panel hides itself when the climb ends, which is what ends the count. The limit of 90
    // frames keeps a panel that never hides from hanging the test.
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
    // Unlike the paint panel, the sticker panel leaves the main menu enabled while it is out.
    EXPECT_TRUE(p.mainMenu()->isEnabled());
    // Stops partway through the drop. A thumbnail picked now changes the selection, but neither
    // clicks nor sends the panel back up.
    h().step(0.3f);
    h().clearSounds();
    p.Sticker_Method(p.stickerThumb(6));
    EXPECT_EQ(p.selectedSticker(), 6);
    EXPECT_TRUE(h().effectsPlayed().empty());
    h().step(1.0f);
    EXPECT_FLOAT_EQ(p.stickerPanel()->y(), 0) << "still open";
    EXPECT_TRUE(pulses(p.stickerThumb(6)));
    EXPECT_FALSE(pulses(p.stickerThumb(1)));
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
    // Opening the paint panel is enough to end erasing; no pen or colour has been picked yet.
    EXPECT_FALSE(p.isErasing());
}

TEST_F(PadPlayTest, TheStickerPanelsTitleIsTranslatedAndSmallerInJapanese) {
    const struct { const char* lang; const char* title; float size; } cases[] = {
        {"en", "Choose Your Stickers", 30}, {"fr", "Choisis tes autocollants", 30}, {"ja", "シールをえらんでね", 20}};
    for (const auto& c : cases) {
        // The language is a boot option, so each case boots anew and reaches the pad again from
        // the start.
        harness.reset();   // one engine at a time
        mgtest::BootOptions o;
        o.language = c.lang;
        boot(o);
        ASSERT_NE(openPad(), nullptr) << c.lang;
        EXPECT_EQ(pad().stickerTitle()->string(), c.title);
        EXPECT_EQ(pad().stickerTitle()->fontName(), "Carter One");
        EXPECT_FLOAT_EQ(pad().stickerTitle()->fontSize(), c.size) << c.lang;
        EXPECT_EQ(pad().stickerTitle()->position(), (eng::Vec2{505, 620}));
    }
}

TEST_F(PadPlayTest, TheBackKeyAndTheHomeButtonLeadToLevelSelection) {
    ASSERT_NE(openPad(), nullptr);
    // A pop-up open over the pad is closed first; the pad stays.
    bool closed = false;
    gameState().overlays.push(h().screen(), Overlay::CoinPopup, [&closed] { closed = true; });
    h().back();
    EXPECT_TRUE(closed);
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
    const int before = gameState().RemainingMinigameToPlay;
    eng::Director::get().replaceScene(activity::kCamera.next(), eng::Transition::moveInRight(0.5f));
    EXPECT_EQ(h().store().getInt("RemainingMiniGameToPlay_4"), 2) << "counted as the pad is built";
    h().step(1.0f);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, before - 1);
    EXPECT_EQ(h().store().getInt("RemainingMinigameToPlay"), before - 1);
    h().store().setInt("RemainingMiniGameToPlay_2", 1);
    h().frames(1);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, before - 2) << "and every frame after";
}

// The hub screens draw themselves a little narrower than the canvas; every overlay opened over them must
// still dim and block the whole canvas, edge strip included, so no touch reaches the screen below.
#include "main_hub_fixture.h"

#include "popups/ZelRewards.h"

namespace mgtest {
namespace {

// The world rectangle a node's picture covers.
eng::Rect worldRect(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    const eng::Vec2 a = n->toWorldSpace({0, 0}), b = n->toWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void expectCoversCanvas(const eng::Node* blocker, const char* what) {
    ASSERT_NE(blocker, nullptr) << what;
    const eng::Rect r = worldRect(blocker);
    EXPECT_LE(r.minX(), 0.5f) << what;
    EXPECT_LE(r.minY(), 0.5f) << what;
    EXPECT_GE(r.maxX(), 1023.5f) << what;
    EXPECT_GE(r.maxY(), 767.5f) << what;
}

// The topmost sprite showing a picture inside an overlay.
eng::Node* pictureIn(GameHarness& h, eng::Node* overlay, const std::string& picture) {
    return overlay ? h.firstByPicture(picture, overlay) : nullptr;
}

class OverlayCoverTest : public HubTest {};

TEST_F(OverlayCoverTest, DailyBonusOverTheMainScreen) {
    tapSplashPlay();   // first visit of the day: the bonus opens
    auto found = h().findAll([](eng::Node* n) { return dynamic_cast<ZelRewards*>(n) != nullptr; });
    ASSERT_EQ(found.size(), 1u);
    expectCoversCanvas(pictureIn(h(), found[0], "Complete_PopupBg.png"), "bonus blocker");
    // A tap in the far left strip, where the shrunk main screen leaves canvas bare, is swallowed.
    h().clearSounds();
    h().tap(20, 384);
    EXPECT_TRUE(h().sounds().empty());
}

TEST_F(OverlayCoverTest, LanguagePopUpAndPickerOverLevelSelection) {
    struct Case { const char* name; bool language; const char* blocker; };
    for (const Case c : {Case{"language pop-up", true, "Complete_PopupBg.png"},
                         Case{"picker", false, "Complete_PopupBg.png"}}) {
        harness.reset();   // one engine at a time
        boot({});
        LevelSelection* l = toLevelSelection();
        ASSERT_NE(l, nullptr) << c.name;
        h().step(2.5f);   // the buttons have dropped in
        tapNode(c.language ? l->languageButton() : l->miniGamesButton());
        h().frames(1);
        eng::Node* overlay = nullptr;
        for (eng::Node* n : l->children())
            if (n->zOrder() >= 2000000) overlay = n;
        ASSERT_NE(overlay, nullptr) << c.name;
        expectCoversCanvas(pictureIn(h(), overlay, c.blocker), c.name);
        if (c.language) {
            // The box on the blocker keeps its size on screen: scaled 0.9 with the pop-up, 0.92 with the screen.
            eng::Node* box = pictureIn(h(), overlay, "PopUp_Box.png");
            ASSERT_NE(box, nullptr);
            EXPECT_NEAR(worldRect(box).size.width, box->contentSize().width * 0.9f * 0.92f, 1.0f);
        }
    }
}

// Spreading the blocker over a narrower screen must not carry the box on it away from its buttons: the
// grid of language buttons stays centred on the box across, and within it up and down (the rows sit a
// little above the box's middle, as laid out).
TEST_F(OverlayCoverTest, LanguageBoxStaysWithItsButtons) {
    for (const bool levels : {false, true}) {
        SCOPED_TRACE(levels ? "over level selection" : "over the main screen");
        harness.reset();   // one engine at a time
        boot({});
        eng::Node* screen = nullptr;
        eng::Node* button = nullptr;
        if (levels) {
            LevelSelection* l = toLevelSelection();
            ASSERT_NE(l, nullptr);
            screen = l, button = l->languageButton();
        } else {
            Main_screen* m = toMainScreen();
            ASSERT_NE(m, nullptr);
            screen = m, button = m->languageButton();
        }
        h().step(2.5f);   // the buttons have dropped in
        tapNode(button);
        h().frames(1);
        auto* popup = dynamic_cast<LanguageSelection*>(levels ? LevelSelection::lastLanguagePopup()
                                                              : Main_screen::lastLanguagePopup());
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->parent(), screen);
        h().saveShot(levels ? "language_over_levels.png" : "language_over_main.png");
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int id = 0; id < LanguageSelection::kLanguages; ++id) {
            const eng::Rect r = worldRect(popup->languageItem(id));
            left = std::min(left, r.minX()), right = std::max(right, r.maxX());
            bottom = std::min(bottom, r.minY()), top = std::max(top, r.maxY());
        }
        eng::Node* box = pictureIn(h(), popup, "PopUp_Box.png");
        ASSERT_NE(box, nullptr);
        const eng::Rect b = worldRect(box);
        EXPECT_NEAR((left + right) / 2, b.midX(), 2.0f);
        EXPECT_GT(left, b.minX());
        EXPECT_LT(right, b.maxX());
        EXPECT_GT(bottom, b.minY());
        EXPECT_LT(top, b.maxY());
    }
}

// A closed overlay stays closed: the daily bonus (closed or opened) and the language pop-up stay attached
// to the main screen, and coming back from a mini-game must not spread their blockers over the canvas
// again, which dimmed the main screen and swallowed every touch.
TEST_F(OverlayCoverTest, ClosedOverlaysStayClosedAfterAMiniGame) {
    enum class Close { BonusButton, BonusGift, LanguagePopUp };
    for (const Close how : {Close::BonusButton, Close::BonusGift, Close::LanguagePopUp}) {
        SCOPED_TRACE(int(how));
        harness.reset();   // one engine at a time
        boot({});
        if (how == Close::LanguagePopUp) skipTodaysBonus();
        Main_screen* m = tapSplashPlay();
        ASSERT_NE(m, nullptr);
        h().step(3.0f);   // everything has dropped in
        eng::Weak<eng::Node> blocker;   // the main screen's back key removes a closed language pop-up
        if (how == Close::LanguagePopUp) {
            tapNode(m->languageButton());
            h().step(0.5f);
            auto* popup = dynamic_cast<LanguageSelection*>(Main_screen::lastLanguagePopup());
            ASSERT_NE(popup, nullptr);
            blocker = popup->backgroundItem();
            tapNode(popup->closeItem());
        } else {
            auto found = h().findAll([](eng::Node* n) { return dynamic_cast<ZelRewards*>(n) != nullptr; });
            ASSERT_EQ(found.size(), 1u);
            auto* bonus = static_cast<ZelRewards*>(found[0]);
            blocker = pictureIn(h(), bonus, "Complete_PopupBg.png");
            tapNode(how == Close::BonusButton ? bonus->closeItem() : bonus->dayItem(bonus->todayIndex()));
        }
        h().step(2.0f);
        ASSERT_NE(blocker.get(), nullptr);
        EXPECT_FALSE(h().isOnScreen(blocker.get())) << "closed";

        // The bicycle from the picker, then its back key and the main screen's (which closes the picker).
        tapNode(m->miniGamesButton());
        h().step(1.0f);
        eng::Node* picker = Main_screen::lastPicker();
        ASSERT_NE(picker, nullptr);
        tapNode(h().findByTag(53, picker));
        h().step(2.0f);
        ASSERT_EQ(h().screenName(), "Bicycle_Playarea");
        h().back();
        h().step(1.0f);
        ASSERT_EQ(h().screen(), m);
        ASSERT_NE(blocker.get(), nullptr);
        EXPECT_FALSE(h().isOnScreen(blocker.get())) << "back under the picker";
        h().back();
        h().step(1.0f);

        if (blocker) {
            EXPECT_FALSE(h().isOnScreen(blocker.get())) << "picker closed";
        }
        // The main screen takes touches again: its language button opens the pop-up.
        const eng::Node* before = Main_screen::lastLanguagePopup();
        tapNode(m->languageButton());
        h().frames(1);
        EXPECT_NE(Main_screen::lastLanguagePopup(), before);
        EXPECT_NE(Main_screen::lastLanguagePopup(), nullptr);
    }
}

}  // namespace
}  // namespace mgtest

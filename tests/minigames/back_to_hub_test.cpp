// Coming back from a mini-game to the main screen: a pop-up closed before the game (the daily bonus,
// the language pop-up) stays closed, and the screen still answers the child's taps.
#include "support/game_harness.h"
#include "support/play.h"

#include <engine/director.h>

#include <gtest/gtest.h>

namespace {

class BackToHubTest : public ::testing::Test {
protected:
    mgtest::GameHarness h;

    eng::Node* picker() {
        auto all = h.findAll([](eng::Node* n) { return std::string(n->className()) == "MiniGame_LevelScreen"; });
        return all.empty() ? nullptr : all.back();
    }
    // Main screen with the first launch's daily bonus closed unopened.
    void toMainScreen() {
        h.step(1.0f);
        h.tap(538, 203);
        h.step(3.0f);
        ASSERT_EQ(h.screenName(), "Main_screen");
        mgtest::tapNode(h, h.firstByPicture("Rewards_CLOSE.png"));
        h.step(1.5f);
    }
    // The picker from the mini-games button, the slide from it, back out, and the picker closed.
    void roundTripThroughAGame() {
        mgtest::tapNode(h, h.firstByPicture("Main_minigames.png"));
        h.step(1.0f);
        ASSERT_NE(picker(), nullptr);
        mgtest::tapNode(h, h.findByTag(51, picker()));
        h.step(0.5f);
        ASSERT_EQ(h.screenName(), "Boo_Slide");
        h.back();
        h.step(0.5f);
        ASSERT_EQ(h.screenName(), "Main_screen");
        mgtest::tapNode(h, h.findByTag(57, picker()));
        h.step(1.0f);
        ASSERT_EQ(picker(), nullptr);
    }
    // Nothing of a closed pop-up shows, and the mini-games button opens the picker again.
    void expectScreenAnswers(const char* popupPicture) {
        for (eng::Sprite* s : h.findByPicture(popupPicture)) EXPECT_FALSE(h.isOnScreen(s)) << popupPicture;
        // No blocker of a closed pop-up dims the screen (the picker is closed, so none may show).
        for (eng::Sprite* s : h.findByPicture("Complete_PopupBg.png")) EXPECT_FALSE(h.isOnScreen(s)) << "a blocker came back";
        mgtest::tapNode(h, h.firstByPicture("Main_minigames.png"));
        h.step(1.0f);
        EXPECT_NE(picker(), nullptr) << "the main screen no longer takes taps";
    }
};

}  // namespace

TEST_F(BackToHubTest, TheClosedDailyBonusStaysClosed) {
    toMainScreen();
    roundTripThroughAGame();
    expectScreenAnswers("Rewards_POPUP.png");
}

TEST_F(BackToHubTest, TheClosedLanguagePopUpStaysClosed) {
    toMainScreen();
    mgtest::tapNode(h, h.firstByPicture("Main_Multi_lang.png"));
    h.step(1.0f);
    ASSERT_NE(h.firstByPicture("PopUp_Box.png"), nullptr);
    // Its close button parks it out of view, still attached to the main screen.
    mgtest::tapNode(h, h.firstByPicture("PopUp_Close.png"));
    h.step(1.0f);
    ASSERT_FALSE(h.isOnScreen(h.firstByPicture("PopUp_Box.png")));
    roundTripThroughAGame();
    expectScreenAnswers("PopUp_Box.png");
}

// The shared mini-game frame, played through the bicycle game: hint, count-down, clock, pause menu,
// game over with the high score, and the coin reward of coin-popup mode.
#include "minigames_fixture.h"

#include "frame/ZelMultiLanguage.h"

#include <engine/label.h>
#include <engine/object.h>

using mgtest::MiniGamesTest;

namespace {

// The hint's switch in the store: true shows the hint on opening, and tapping the hint away writes
// false. The tests set it before opening the game, since it decides what the freshly opened scene
// shows.
constexpr const char* kHelp = "BicycleHelp";
constexpr const char* kHighScore = "PlayareaHighScore";

// Everything here runs on the bicycle game, so its hurdles, road tiles and wheels serve as the
// signs that play is moving or stopped. The lookup by tag starts from the pause layer, which also
// carries the buttons at game over, so the same helper works in both states.
class FrameTest : public MiniGamesTest {
protected:
    // The pause menu's close, restart and quit buttons.
    eng::Node* button(Bicycle_Playarea* g, int tag) { return h().findByTag(tag, g->pauseLayer()); }
};

}  // namespace

// The count-down must wait for the hint: with the key true there is no count-down sprite until the
// tap, with it false the sprite exists right after opening.
TEST_F(FrameTest, HintShowsOnlyWhileTheHelpKeyIsTrue) {
    struct Case { bool help; };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.help);
        showHost();
        store().setBool(kHelp, c.help);
        Bicycle_Playarea* g = openBicycle();
        EXPECT_EQ(h().isOnScreen(g->hintMenu()), c.help);
        EXPECT_EQ(g->countDownSprite() != nullptr, !c.help);

        // The first picture is due after 1 s, so at 2.1 s its sound has certainly played if the
        // count-down was running. A count of 0 with the hint up therefore proves that the
        // count-down was held back, not merely late.
        h().step(2.1f);
        EXPECT_EQ(effectCount("CountDown_SOund1.m4a"), c.help ? 0 : 1);
        if (c.help) {
            // The child taps the hint away; the count-down begins from there.
            tapNode(g->hintMenu()->children()[0]);
            EXPECT_TRUE(h().effectPlayed("Button_Sound_5.mp3"));
            EXPECT_FALSE(store().getBool(kHelp));
            EXPECT_FALSE(g->hintMenu()->isVisible());
            // The second is counted from the tap, not from the opening of the scene; 1.05 s lands
            // just past the first picture.
            h().step(1.05f);
            EXPECT_EQ(effectCount("CountDown_SOund1.m4a"), 1);
        }
        // Effects add up across cases, and the next one expects an exact count.
        h().clearSounds();
        eng::Director::get().popScene();
        h().frames(1);
    }
}

// The checks sit 0.05 s either side of the moments that matter. Pictures come at 1, 2, 3 and 4 s;
// play starts at 5.2 s, so it is still off at 5.15 s and on at 5.25 s.
TEST_F(FrameTest, CountDownStepsEverySecondAndPlayStartsOnePointTwoSecondsAfterTheLast) {
    Bicycle_Playarea* g = openBicycle();
    EXPECT_EQ(g->countDownSprite()->opacity(), 0);
    EXPECT_FALSE(g->isTouchEnabled());

    struct Step { const char* picture; const char* sound; };
    const Step steps[] = {{"countDown1.png", "CountDown_SOund1.m4a"}, {"countDown2.png", "CountDown_SOund2.m4a"},
                          {"countDown3.png", "CountDown_SOund3.m4a"}, {"countDown4.png", "CountDown_SOund4.m4a"}};
    h().clearSounds();
    h().step(0.95f);
    EXPECT_TRUE(h().effectsPlayed().empty());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.picture);
        // One turn of the loop adds 0.1 + 0.7 + 0.2 = 1.0 s. Starting from 0.95 s, the sound is
        // checked at 1.05, 2.05, 3.05 and 4.05 s, and the last turn ends at 4.95 s.
        h().step(0.1f);
        EXPECT_EQ(h().effectsPlayed().back(), s.sound);
        EXPECT_EQ(g->countDownSprite()->pictureName(), s.picture);
        EXPECT_TRUE(g->countDownSprite()->isVisible());
        h().step(0.7f);   // shown, grown back to size, and hidden again
        EXPECT_FALSE(g->countDownSprite()->isVisible());
        h().step(0.2f);
    }
    EXPECT_EQ(h().effectsPlayed().size(), 4u);
    EXPECT_FALSE(g->isStarted());
    EXPECT_FALSE(g->upMenu()->isEnabled());

    h().step(0.2f);   // 1.15 s after the last picture
    EXPECT_FALSE(g->isStarted());
    h().step(0.1f);
    EXPECT_TRUE(g->isStarted());
    EXPECT_TRUE(g->isTouchEnabled());
    EXPECT_TRUE(g->upMenu()->isEnabled());
    EXPECT_FALSE(h().isOnScreen(g->countDownBlocker()));
    EXPECT_FALSE(g->isScheduled("Count_Down_Action"));
    h().step(3.0f);
    // Play makes sounds of its own, which are subtracted; the 4 left over are the count-down's, so
    // no further step ran after play began.
    EXPECT_EQ(h().effectsPlayed().size() - effectCount("Cycle passing.mp3") - effectCount("time collect.mp3"), 4u);
}

// Ticks are due at 0.7 and 1.4 s. The checks at 0.62, 0.72 and 1.42 s bracket the first and catch
// the second, and the label must follow the shared value.
TEST_F(FrameTest, ClockTicksEveryPointSevenSecondsOnTheSharedTimer) {
    Bicycle_Playarea* g = startBicycle();
    ASSERT_EQ(gameState().round.var_timer, 60);
    h().step(0.62f);
    EXPECT_EQ(gameState().round.var_timer, 60);
    h().step(0.1f);
    EXPECT_EQ(gameState().round.var_timer, 59);
    EXPECT_EQ(g->timeLabel()->string(), "59");
    h().step(0.7f);
    EXPECT_EQ(gameState().round.var_timer, 58);
}

TEST_F(FrameTest, PauseStopsPlayAndTheClockAndCloseResumesTheClockAtPointSeven) {
    Bicycle_Playarea* g = startBicycle();
    clearRoad(g);
    // Part of a tick is used up before the pause, so that the test can tell a resumed clock from a
    // restarted one.
    h().step(0.3f);
    h().clearSounds();
    h().tap(740, 718);
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
    EXPECT_TRUE(h().effectPlayed("Button_Sound_5.mp3"));
    EXPECT_TRUE(h().effectPlayed("pop up_2.mp3"));
    EXPECT_FALSE(g->isScheduled("TimerMethod"));
    EXPECT_FALSE(g->coinBar()->isVisible());

    // Taken after the pause has begun and compared exactly, floats included: even one frame of
    // movement would show.
    const int time = gameState().round.var_timer;
    const size_t spawned = g->hurdles().size();
    const float newestX = g->hurdles().back()->x();
    const float tileX = g->tile(0)->x();
    const float wheelTurn = g->wheel(0)->rotation();
    // Long enough for four ticks of 0.7 s, had the clock kept running.
    h().step(3.0f);
    EXPECT_EQ(gameState().round.var_timer, time);
    EXPECT_EQ(g->hurdles().size(), spawned);
    EXPECT_EQ(g->hurdles().back()->x(), newestX);
    EXPECT_EQ(g->tile(0)->x(), tileX);
    EXPECT_EQ(g->wheel(0)->rotation(), wheelTurn);

    // Taps on the play field go to the blocker, not to the cart's buttons.
    h().tap(180, 175);
    EXPECT_EQ(g->lane(), 1);

    tapNode(button(g, minigame::kCloseTag));
    EXPECT_FALSE(g->pauseLayer()->isVisible());
    // Closing the menu starts a full 0.7 s interval. Had the clock carried on from the 0.3 s
    // already spent, the tick would have come after about 0.4 s and this check would fail.
    h().step(0.62f);
    EXPECT_EQ(gameState().round.var_timer, time);
    h().step(0.1f);
    EXPECT_EQ(gameState().round.var_timer, time - 1);
    EXPECT_LT(g->hurdles().back()->x(), newestX);   // the road, and what is on it, moves again
    EXPECT_LT(g->tile(0)->x(), tileX);
}

// The hint is switched on first and tapped away, which clears the key; that is why the fresh scene
// goes straight to its count-down.
TEST_F(FrameTest, RestartZeroesTheScoreAndTheFreshGameSkipsTheHint) {
    store().setBool(kHelp, true);
    Bicycle_Playarea* first = openBicycle();
    tapNode(first->hintMenu()->children()[0]);
    h().step(5.3f);
    leaveHurdlesBehind(first, 3);
    ASSERT_EQ(gameState().round.Current_Level_Score, 3);

    h().tap(740, 718);
    // A weak reference does not keep the old game alive, so it turns empty once the scene is
    // destroyed. It has to be taken before the tap that replaces the scene.
    eng::Weak<eng::Node> old(first);
    tapNode(button(first, minigame::kRestartTag));
    // The score is zeroed by the tap itself, before the new scene is up; the new label reads it as
    // "00".
    EXPECT_EQ(gameState().round.Current_Level_Score, 0);
    h().step(0.6f);

    auto* fresh = h().screenAs<Bicycle_Playarea>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old);
    // Still host plus one game: restart replaces the scene instead of pushing another on top.
    EXPECT_EQ(eng::Director::get().sceneDepth(), 2u);
    EXPECT_FALSE(fresh->hintMenu()->isVisible());
    EXPECT_NE(fresh->countDownSprite(), nullptr);
    EXPECT_EQ(fresh->scoreLabel()->string(), "00");
    EXPECT_EQ(gameState().round.var_timer, 60);
}

// The two ways out differ in what they leave behind: quit sets the help key, so the hint returns
// next time, and flushes the store; back leaves the key false and resets the shared timer and
// score.
TEST_F(FrameTest, QuitWritesTheHelpKeyAndBackLeavesItAndBothPop) {
    struct Case { bool quit; };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.quit ? "quit" : "back key");
        showHost();
        Bicycle_Playarea* g = startBicycle();
        h().step(1.5f);
        // Two ticks fit into 1.5 s. Without a clock below 60 and a planted score of 9, the reset
        // values checked after the back key would prove nothing.
        ASSERT_LT(gameState().round.var_timer, 60);
        gameState().round.var_score = 9;
        const unsigned flushes = store().flushCount();
        if (c.quit) {
            h().tap(740, 718);
            tapNode(button(g, minigame::kQuitTag));
        } else {
            h().back();
        }
        EXPECT_EQ(h().screenName(), "HostScreen");
        EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
        EXPECT_EQ(store().getBool(kHelp), c.quit);
        if (c.quit) {
            EXPECT_GT(store().flushCount(), flushes);
            EXPECT_TRUE(h().effectPlayed("Button_Sound_5.mp3"));
        } else {
            EXPECT_EQ(gameState().round.var_timer, 60);
            EXPECT_EQ(gameState().round.var_score, 0);
        }
        h().clearSounds();
    }
}

// The order shows in the first case: with 0 stored and a score of 40, a lower plate filled before
// the store is written would read 0 instead of 40. The other cases keep a higher record and leave
// an equal one as it is.
TEST_F(FrameTest, GameOverStoresTheRecordBeforeFillingThePanels) {
    struct Case { int stored, score, best; };
    for (Case c : {Case{0, 40, 40}, Case{50, 40, 50}, Case{40, 40, 40}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " score " << c.score);
        showHost();
        store().setInt(kHighScore, c.stored);
        Bicycle_Playarea* g = startBicycle();
        h().clearSounds();
        endRound(g, c.score);

        EXPECT_EQ(store().getInt(kHighScore), c.best);
        EXPECT_EQ(g->upperPanelLabel()->string(), std::to_string(c.score));
        EXPECT_EQ(g->lowerPanelLabel()->string(), std::to_string(c.best));
        EXPECT_TRUE(h().isOnScreen(g->upperPanel()));
        EXPECT_TRUE(h().isOnScreen(g->lowerPanel()));
        EXPECT_TRUE(h().effectPlayed("pop up_2.mp3"));
        // The shared timer is already back at 60 for the next round, while the label on screen
        // goes on showing "0".
        EXPECT_EQ(gameState().round.var_timer, 60);
        EXPECT_FALSE(g->coinBar()->isVisible());

        // Quit is the only way on, lower down.
        EXPECT_FALSE(button(g, minigame::kCloseTag)->isVisible());
        EXPECT_FALSE(button(g, minigame::kRestartTag)->isVisible());
        EXPECT_EQ(button(g, minigame::kQuitTag)->y(), 172) << "below both plates";
        // Looked up through the language table, so the search matches whatever language is in use.
        std::string highScore = ZelMultiLanguageString("High Score");
        auto titles = h().findAll([&](eng::Node* n) {
            auto* l = dynamic_cast<eng::Label*>(n);
            return l && l->string() == highScore;
        }, g->pauseLayer());
        ASSERT_EQ(titles.size(), 1u);
        // Right above the lower plate, whose picture draws up to 30 above its centre.
        const float titleBottom = titles[0]->y() - titles[0]->contentSize().height / 2;
        EXPECT_GE(titleBottom, g->lowerPanel()->y() + 30);
        // With the plate's picture reaching 30 above its centre, this keeps the gap under 20.
        EXPECT_LT(titleBottom, g->lowerPanel()->y() + 50);

        // Play has stopped: nothing spawns, the road stands once its last shift is done, the clock stays.
        h().step(0.2f);
        const size_t spawned = g->hurdles().size();
        const float newestX = g->hurdles().back()->x();
        h().step(2.0f);
        EXPECT_EQ(g->hurdles().size(), spawned);
        EXPECT_EQ(g->hurdles().back()->x(), newestX);
        EXPECT_EQ(g->timeLabel()->string(), "0");
        eng::Director::get().popScene();
        h().frames(1);
    }
}

// The target is 30: 29 pays nothing, while 30 and 33 both pay the same 25, so the reward does not
// grow with the score. Opened from the hub, even 45 pays nothing.
TEST_F(FrameTest, CoinPopupModePaysAtTheTargetAndNeverOutsideIt) {
    struct Case { bool coinMode; int score; int coins; };
    for (Case c : {Case{true, 30, 25}, Case{true, 29, 0}, Case{true, 33, 25}, Case{false, 30, 0},
                   Case{false, 45, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.coinMode << " score " << c.score);
        showHost();
        store().setInt(keys::TotalCoinsInGame, 0);
        Bicycle_Playarea* g = startBicycle(c.coinMode ? MiniGameEntry::CoinPopup : MiniGameEntry::Hub);
        EXPECT_EQ(g->targetLabel() != nullptr, c.coinMode);
        if (c.coinMode) {
            EXPECT_EQ(g->targetLabel()->string(), "30");
            EXPECT_EQ(g->scoreLabel()->x(), 620);
        }
        endRound(g, c.score);
        if (c.coinMode) {
            // In this mode the lower plate shows the target, not the best score.
            EXPECT_EQ(g->lowerPanelLabel()->string(), "30");
            EXPECT_TRUE(h().isOnScreen(g->coinBar()));
        }
        h().step(1.2f);
        EXPECT_EQ(store().getInt(keys::TotalCoinsInGame), c.coins);
        EXPECT_EQ(g->rewardLabel() != nullptr, c.coins > 0);
        if (c.coins > 0) {
            EXPECT_EQ(g->rewardLabel()->string(), "+25");
            EXPECT_EQ(g->coinCountLabel()->string(), "25");
        }
        // More time must not pay a second time.
        h().step(2.0f);
        EXPECT_EQ(store().getInt(keys::TotalCoinsInGame), c.coins);
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(FrameTest, QuittingAroundTheRewardCreditsItExactlyOnce) {
    // Mid-flight, in the gap after the label has landed but before the credit, and after the credit.
    for (float wait : {0.3f, 1.05f, 1.5f}) {
        SCOPED_TRACE(wait);
        showHost();
        // Starting from 10 shows that the reward is added to the total: 10 + 25 = 35.
        store().setInt(keys::TotalCoinsInGame, 10);
        Bicycle_Playarea* g = startBicycle(MiniGameEntry::CoinPopup);
        endRound(g, 30);
        h().step(wait);
        ASSERT_NE(g->rewardLabel(), nullptr);
        tapNode(button(g, minigame::kQuitTag));
        EXPECT_EQ(h().screenName(), "HostScreen");
        EXPECT_EQ(store().getInt(keys::TotalCoinsInGame), 35);
        // A credit still pending when the scene was left would arrive in this time and make the
        // total 60.
        h().step(2.0f);
        EXPECT_EQ(store().getInt(keys::TotalCoinsInGame), 35);
    }
}

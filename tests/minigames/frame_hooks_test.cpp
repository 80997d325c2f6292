// What the mini-game frame offers the games still to come, played through a small game of the tests'
// own: a start with no count-down (the rebuilt number-sums board), restart and quit extras, a clock that
// stops on pause while play runs on, a round that the game ends early, and leaving to the root scene.
#include "minigames_fixture.h"

#include "frame/ScreenFactory.h"

#include <engine/object.h>

using mgtest::MiniGamesTest;

namespace {

eng::Scene* hookGameScene(MiniGameEntry entry);

// Like number sums: its own help key and high score, a member clock of 1.0 s, a pause that stops only
// the clock, a round end that pauses only the layer, and quit to the root scene.
constexpr minigame::GameRules kHookRules{
    .className = "HookGame", .marker = 5, .helpKey = "HookGameHelp", .hintPicture = "Hint_Sumon.png",
    .highScoreKey = "HookGameHighScore", .scene = hookGameScene,
    .startDelay = 1.1f, .tick = 1.0f, .tickAfterPause = 1.0f,
    .pauseFreezesPlay = false, .endStopsEverything = false, .leave = minigame::Leave::PopToRoot,
    .target = 5,
};

struct HookLog {
    bool startsAtOnce = false;
    int starts = 0, restarts = 0, quits = 0;
};
HookLog gLog;

class HookGame : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub) { return sceneOf<HookGame>(entry); }
    explicit HookGame(MiniGameEntry entry = MiniGameEntry::Hub) : MiniGameFrame(kHookRules, entry) {}
    // Play of its own that a pause must not stop: a counter ticking every frame.
    void buildPlay() override { schedule("play", [this](float) { ++playTicks; }); }
    using MiniGameFrame::endRound;
    using MiniGameFrame::isOnPauseIcon;
    int playTicks = 0;

protected:
    void startOperation() override {
        beginPlay();
        ++gLog.starts;
        scheduleTimer(rules().tick);
    }
    bool startsAtOnce() const override { return gLog.startsAtOnce; }
    void onRestart() override { ++gLog.restarts; }
    void onQuit() override { ++gLog.quits; }
};

eng::Scene* hookGameScene(MiniGameEntry entry) { return HookGame::scene(entry); }

class FrameHooksTest : public MiniGamesTest {
protected:
    FrameHooksTest() { gLog = {}; }

    HookGame* openHookGame(bool help) {
        if (!hostScreen) showHost();
        store().setBool(kHookRules.helpKey, help);
        eng::Director::get().pushScene(HookGame::scene());
        h().frames(1);
        auto* g = h().screenAs<HookGame>();
        EXPECT_NE(g, nullptr);
        return g;
    }
    eng::Node* button(HookGame* g, int tag) { return h().findByTag(tag, g->pauseLayer()); }
    void pause() { h().tap(740, 718); }
};

}  // namespace

TEST_F(FrameHooksTest, AGameThatStartsAtOnceSkipsTheCountDownAndItsSound) {
    struct Case { bool atOnce; bool help; };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "at once " << c.atOnce << " help " << c.help);
        gLog = {};
        gLog.startsAtOnce = c.atOnce;
        showHost();
        h().clearSounds();
        HookGame* g = openHookGame(c.help);
        if (c.help) {
            // The hint still shows; the tap that ends it starts play.
            EXPECT_TRUE(h().isOnScreen(g->hintMenu()));
            EXPECT_EQ(gLog.starts, 0);
            tapNode(g->hintMenu()->children()[0]);
        }
        EXPECT_FALSE(g->hintMenu()->isVisible());
        if (c.atOnce) {
            EXPECT_EQ(gLog.starts, 1);
            EXPECT_EQ(g->countDownSprite(), nullptr);
            EXPECT_TRUE(g->isTouchEnabled());
            EXPECT_TRUE(h().effectsPlayed().empty());
            EXPECT_EQ(store().getBool(kHookRules.helpKey), c.help);   // the hint step never ran
            h().step(1.05f);
            EXPECT_EQ(g->timeLeft(), 59);
        } else {
            EXPECT_EQ(gLog.starts, 0);
            ASSERT_NE(g->countDownSprite(), nullptr);
            EXPECT_FALSE(g->isTouchEnabled());
            h().step(5.2f);   // four pictures a second apart, then 1.1 s
            EXPECT_EQ(gLog.starts, 1);
            EXPECT_EQ(effectCount("CountDown_SOund4.m4a"), 1);
        }
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(FrameHooksTest, PauseThatFreezesNothingStopsOnlyTheClock) {
    gLog.startsAtOnce = true;
    HookGame* g = openHookGame(false);
    h().step(0.5f);
    pause();
    ASSERT_TRUE(h().isOnScreen(g->pauseLayer()));
    const int time = g->timeLeft(), ticks = g->playTicks;
    h().step(3.0f);
    EXPECT_EQ(g->timeLeft(), time);
    EXPECT_GT(g->playTicks, ticks + 150);

    tapNode(button(g, minigame::kCloseTag));
    h().step(0.95f);
    EXPECT_EQ(g->timeLeft(), time);
    h().step(0.1f);
    EXPECT_EQ(g->timeLeft(), time - 1);
}

TEST_F(FrameHooksTest, RestartRunsTheGamesExtrasThenBuildsTheRowsScene) {
    gLog.startsAtOnce = true;
    HookGame* first = openHookGame(false);
    eng::Weak<eng::Node> old(first);
    pause();
    tapNode(button(first, minigame::kRestartTag));
    EXPECT_EQ(gLog.restarts, 1);
    EXPECT_EQ(gLog.quits, 0);
    h().step(0.6f);
    auto* fresh = h().screenAs<HookGame>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(eng::Director::get().sceneDepth(), 2u);
    EXPECT_EQ(fresh->timeLeft(), 60);   // a fresh clock, started at once
    h().step(0.5f);
    EXPECT_EQ(fresh->timeLeft(), 59);
}

TEST_F(FrameHooksTest, QuitRunsTheGamesExtrasAndLeavesToTheRootScene) {
    gLog.startsAtOnce = true;
    showHost();
    // A second screen between the host and the game: quit leaves past it.
    eng::Director::get().pushScene(eng::Scene::create());
    h().frames(1);
    HookGame* g = openHookGame(false);
    ASSERT_EQ(eng::Director::get().sceneDepth(), 3u);
    pause();
    tapNode(button(g, minigame::kQuitTag));
    EXPECT_EQ(gLog.quits, 1);
    EXPECT_EQ(gLog.restarts, 0);
    EXPECT_TRUE(store().getBool(kHookRules.helpKey));
    EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
    EXPECT_EQ(h().screenName(), "HostScreen");
}

TEST_F(FrameHooksTest, AGameCanEndTheRoundEarlyAndOnlyOnce) {
    gLog.startsAtOnce = true;
    HookGame* g = openHookGame(false);
    h().step(3.05f);
    ASSERT_EQ(g->timeLeft(), 57);
    h().clearSounds();
    g->endRound();
    EXPECT_TRUE(g->isGameOver());
    EXPECT_TRUE(h().isOnScreen(g->upperPanel()));
    EXPECT_TRUE(h().effectPlayed("pop up_2.mp3"));
    EXPECT_EQ(store().getInt(kHookRules.highScoreKey), 0);
    EXPECT_EQ(button(g, minigame::kQuitTag)->y(), 172);

    // The clock stops where it was, and a second end changes nothing.
    g->endRound();
    h().step(2.0f);
    EXPECT_EQ(g->timeLeft(), 57);
    EXPECT_EQ(effectCount("pop up_2.mp3"), 1);
}

TEST_F(FrameHooksTest, TheGameCanAskWhetherATouchIsOnThePauseIcon) {
    gLog.startsAtOnce = true;
    HookGame* g = openHookGame(false);
    auto touchAt = [](float x, float y) {
        eng::Touch t;
        t.location = {x, y};
        return t;
    };
    EXPECT_TRUE(g->isOnPauseIcon(touchAt(740, 718)));
    EXPECT_FALSE(g->isOnPauseIcon(touchAt(512, 384)));
    EXPECT_FALSE(g->isOnPauseIcon(touchAt(260, 720)));   // the clock beside it
}

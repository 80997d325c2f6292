// Number sums, played: the board from its draws, selection, a sum past the target, matches, the next
// target, the clock's two speeds, the board built again, and the ways out.
#include "box2d_fixture.h"

#include <engine/particles.h>

#include <functional>
#include <set>

using mgtest::Box2DGamesTest;

namespace {

// Eight 4s below (so the first target is 12 whatever the shuffle), 9, 3, 7, 1 on top.
const std::vector<int> kTwelves{4, 4, 4, 4, 4, 4, 4, 4, 9, 3, 7, 1};

class SumOnTest : public Box2DGamesTest {
protected:
    // Frames until the clock next moves (at most 10 s).
    int framesToNextTick() {
        const int before = gameState().round.var_timer;
        for (int n = 1; n <= 600; ++n) {
            h().frames(1);
            if (gameState().round.var_timer != before) return n;
        }
        return -1;
    }
    void pause() { h().tap(740, 718); }

    // Eight 1s and a 3 (target 3): the 3 alone, three 1s twice, then the last two 1s, each match
    // waiting out the touch block. Before the last tap `beforeLast` runs; half a second after it, once
    // the sparkles (which draw too) have burst, `next` gives the draws of the board built next.
    static std::vector<uint32_t> nineBoard() { return board(false, {1, 1, 1, 1, 1, 1, 1, 1, 3}); }
    void clearNineBoard(SumOn_Playarea* g, const std::function<void()>& beforeLast = {},
                        const std::vector<uint32_t>& next = board(true, kTwelves)) {
        for (const std::vector<int>& taps : {std::vector<int>{8}, {0, 1, 2}, {3, 4, 5}}) {
            for (int i : taps) tapBox(g, i);
            h().step(1.6f);
        }
        tapBox(g, 6);
        if (beforeLast) beforeLast();
        tapBox(g, 7);
        h().step(0.5f);
        eng::random::script(next);
    }
    // What opening the picker leaves for a fresh game.
    void freshGame() {
        store().setBool("isRestartSum", false);
        store().setInt("MyScoreSumOn", 0);
    }
    eng::Node* button(SumOn_Playarea* g, int tag) { return h().findByTag(tag, g->pauseLayer()); }
    static bool selected(SumOn_Playarea* g, int i) { return g->box(i)->opacity() == 100; }
    int sparkles() {
        return int(h().findAll([](eng::Node* n) {
                          auto* p = dynamic_cast<eng::ParticleSystem*>(n);
                          return p && p->file() == "Tap_on_number_particale.plist";
                      }).size());
    }
};

}  // namespace

TEST_F(SumOnTest, BoardIsLaidOutFromTheDrawsBottomRowFirst) {
    struct Case { bool wide; int columns; float x0, y0; };
    // The first column stands one box (128 x 150) right of the template's corner.
    for (Case c : {Case{true, 4, 263, 145}, Case{false, 3, 328, 150}}) {
        SCOPED_TRACE(c.columns);
        showHost();
        std::vector<int> numbers;
        for (int i = 0; i < c.columns * 3; ++i) numbers.push_back(i % 9 + 1);
        SumOn_Playarea* g = openSums(board(c.wide, numbers));
        ASSERT_EQ(g->columns(), c.columns);
        ASSERT_EQ(g->boxCount(), c.columns * 3);
        for (int i = 0; i < g->boxCount(); ++i) {
            SCOPED_TRACE(i);
            AddBox* b = g->box(i);
            const eng::Vec2 at{c.x0 + 128 * float(i % c.columns), c.y0 + 150 * float(i / c.columns)};
            EXPECT_EQ(b->tag(), 10001 + i);
            EXPECT_EQ(b->pictureName(), "Color_box1.png");
            EXPECT_EQ(b->position(), at);
            EXPECT_EQ(b->value(), i % 9 + 1);
            EXPECT_TRUE(b->isExist());
            EXPECT_EQ(g->numberLabel(i)->string(), std::to_string(i % 9 + 1));
            EXPECT_EQ(g->numberLabel(i)->fontFile(), "MyFont.fnt");
            EXPECT_EQ(physics::toPoints(b->getBody()->GetPosition()), at);
            EXPECT_TRUE(b->getBody()->IsBullet());

            eng::Node* ghost = h().findByTag(201 + i, g);
            ASSERT_EQ(ghost, g->ghost(i));
            EXPECT_EQ(ghost->position(), at);
            EXPECT_FALSE(ghost->isVisible());
        }
        EXPECT_EQ(gameState().round.var_timer, 60);
        EXPECT_TRUE(store().getBool("isRestartSum"));
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(SumOnTest, BoxesWaitForPlayThenFallAndSettleOnTheFloor) {
    SumOn_Playarea* g = openSums(board(true, kTwelves));
    const eng::Vec2 top = g->box(8)->position();
    h().step(4.5f);   // the count-down
    EXPECT_FALSE(g->isStarted());
    EXPECT_EQ(g->box(8)->position(), top);

    h().step(4.0f);
    ASSERT_TRUE(g->isStarted());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const b2Body* b = g->box(i)->getBody();
        EXPECT_LT(b->GetLinearVelocity().Length(), 0.01f);
        // Three boxes of 150.4 stacked on the floor at 90, each with a skin of 0.32 units.
        const float bottom = g->box(i)->y() - 75.2f;
        EXPECT_NEAR(bottom, 90 + float(i / 4) * 150.4f, 2.0f + float(i / 4));
        EXPECT_NEAR(g->box(i)->x(), 263 + 128 * float(i % 4), 3.0f);
    }
}

TEST_F(SumOnTest, FirstTargetComesFromTheLowerBoxesOnly) {
    // Ones where the target may come from and 9s where it may not: the target is 3 whatever the shuffle.
    struct Case { bool wide; int boxes; };
    for (Case c : {Case{false, 9}, Case{true, 12}}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << c.boxes << " boxes, shuffle " << seed);
            showHost();
            std::vector<int> numbers(size_t(c.boxes), 9);
            std::fill(numbers.begin(), numbers.begin() + 8, 1);
            std::vector<uint32_t> draws = board(c.wide, numbers);
            for (uint32_t k = 0; k < 7; ++k) draws.push_back(seed * 2654435761u + k * 40503u);
            SumOn_Playarea* g = openSums(draws);
            EXPECT_EQ(g->target(), 3);
            EXPECT_EQ(g->targetValueLabel()->string(), "3");
            eng::Director::get().popScene();
            h().frames(1);
        }
    }
    // With eight different numbers below, the target is three of them.
    std::set<int> targets;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        showHost();
        std::vector<uint32_t> draws = board(false, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (uint32_t k = 0; k < 7; ++k) draws.push_back(seed * 7919u + k * 104729u);
        SumOn_Playarea* g = openSums(draws);
        EXPECT_GE(g->target(), 1 + 2 + 3);
        EXPECT_LE(g->target(), 6 + 7 + 8);
        targets.insert(g->target());
        eng::Director::get().popScene();
        h().frames(1);
    }
    EXPECT_GT(targets.size(), 3u);
}

TEST_F(SumOnTest, TappedBoxDimsWithItsNumberAndSparkles) {
    SumOn_Playarea* g = playSums(board(true, kTwelves));
    h().clearSounds();
    tapBox(g, 8);   // the 9
    EXPECT_TRUE(selected(g, 8));
    EXPECT_EQ(drawnOpacity(g->box(8)), 100);
    EXPECT_EQ(drawnOpacity(g->numberLabel(8)), 100);
    EXPECT_EQ(drawnOpacity(g->numberLabel(9)), 255);
    EXPECT_EQ(g->selectionSum(), 9);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"number press.mp3"});
    EXPECT_EQ(sparkles(), 1);

    // A selected box is not selected twice.
    tapBox(g, 8);
    EXPECT_EQ(g->selectionSum(), 9);
    EXPECT_EQ(effectCount("number press.mp3"), 1);
    h().step(1.0f);
    EXPECT_EQ(sparkles(), 0);   // the sparkle is gone once it has burst
}

TEST_F(SumOnTest, SumPastTheTargetClearsTheWholeSelection) {
    struct Case { const char* name; std::vector<int> numbers; std::vector<int> taps; };
    const Case cases[] = {
        // Target 3 from the ones; the 9 alone is past it, and takes the 1 with it.
        {"a box past the target by itself", {1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9}, {0, 8}},
        // Target 12: 9 + 7.
        {"two boxes past the target", kTwelves, {8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showHost();
        freshGame();
        SumOn_Playarea* g = playSums(board(true, c.numbers));
        for (int i : c.taps) tapBox(g, i);
        EXPECT_EQ(g->selectionSum(), 0);
        for (int i = 0; i < 12; ++i) {
            EXPECT_FALSE(selected(g, i)) << i;
            EXPECT_EQ(drawnOpacity(g->numberLabel(i)), 255) << i;
            EXPECT_TRUE(g->isAlive(i)) << i;
        }
        EXPECT_EQ(gameState().round.var_score, 0);
        // The selection starts again from nothing.
        tapBox(g, c.taps.front());
        EXPECT_EQ(g->selectionSum(), g->box(c.taps.front())->value());
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(SumOnTest, TwelveIsMetByTwoBoxesOrThreeAndEveryBoxScoresTwo) {
    struct Case { const char* name; std::vector<int> taps; int score; };
    for (const Case& c : {Case{"9 + 3", {8, 9}, 4}, Case{"4 + 4 + 4", {0, 1, 2}, 6}}) {
        SCOPED_TRACE(c.name);
        showHost();
        freshGame();
        SumOn_Playarea* g = playSums(board(true, kTwelves));
        ASSERT_EQ(g->target(), 12);
        std::vector<eng::Vec2> where;
        for (int i : c.taps) where.push_back(g->box(i)->position());
        h().clearSounds();
        for (size_t k = 0; k + 1 < c.taps.size(); ++k) tapBox(g, c.taps[k]);
        // The last box's touch: the match happens as the finger comes down.
        const eng::Vec2 last = centreOf(g->box(c.taps.back()));
        h().down(last.x, last.y);
        for (size_t k = 0; k < c.taps.size(); ++k) {
            // Its ghost leaps from where the box was, in front of everything.
            eng::Sprite* ghost = g->ghost(c.taps[k]);
            EXPECT_TRUE(ghost->isVisible());
            EXPECT_EQ(ghost->zOrder(), 1000);
            EXPECT_EQ(ghost->position(), where[k]);
        }
        h().frames(1);
        h().up(last.x, last.y);
        h().frames(1);

        EXPECT_EQ(gameState().round.var_score, c.score);
        EXPECT_EQ(g->scoreLabel()->string(), std::to_string(c.score));
        EXPECT_EQ(g->selectionSum(), 0);
        EXPECT_EQ(effectCount("Partical.mp3"), int(c.taps.size()));
        for (size_t k = 0; k < c.taps.size(); ++k) {
            const int i = c.taps[k];
            SCOPED_TRACE(i);
            EXPECT_FALSE(g->isAlive(i));
            EXPECT_FALSE(g->box(i)->isExist());
            EXPECT_EQ(g->box(i)->getBody(), nullptr);
            EXPECT_FALSE(h().isOnScreen(g->box(i)));
        }
        EXPECT_EQ(g->physics().world().GetBodyCount(), 1 + 12 - int(c.taps.size()));   // the ground too

        // Half way, 500 up and 400 down; at the end 800 below, off the screen, one turn round.
        h().step(0.5f - 2.0f / 60);
        const eng::Sprite* ghost = g->ghost(c.taps.back());
        EXPECT_NEAR(ghost->y(), where.back().y + 100, 1.0f);
        h().step(0.55f);
        EXPECT_NEAR(ghost->y(), where.back().y - 800, 0.5f);
        EXPECT_NEAR(ghost->rotation(), 360, 0.5f);
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(SumOnTest, AfterAMatchTapsDoNothingForOnePointFiveSecondsButPauseWorks) {
    SumOn_Playarea* g = playSums(board(true, kTwelves));
    tapBox(g, 8);
    tapBox(g, 9);
    ASSERT_EQ(gameState().round.var_score, 4);
    EXPECT_FALSE(g->isTouchAllowed());

    h().step(0.5f);
    h().clearSounds();
    tapBox(g, 10);
    EXPECT_FALSE(selected(g, 10));
    EXPECT_FALSE(h().effectPlayed("number press.mp3"));

    pause();
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
    EXPECT_TRUE(h().effectPlayed("Button_Sound_5.mp3"));
    tapNode(button(g, minigame::kCloseTag));
    EXPECT_FALSE(g->pauseLayer()->isVisible());

    h().step(0.85f);   // 1.45 s since the match
    tapBox(g, 10);
    EXPECT_FALSE(selected(g, 10));
    h().step(0.1f);
    EXPECT_TRUE(g->isTouchAllowed());
    tapBox(g, 10);
    EXPECT_TRUE(selected(g, 10));
}

TEST_F(SumOnTest, ClockTicksEveryOnePointTwoSecondsUntilTheFirstMatchThenEverySecond) {
    SumOn_Playarea* g = playSums(board(true, kTwelves));
    framesToNextTick();
    EXPECT_EQ(framesToNextTick(), 72);
    EXPECT_EQ(framesToNextTick(), 72);

    tapBox(g, 8);
    tapBox(g, 9);
    framesToNextTick();   // the tick already on its way
    EXPECT_EQ(framesToNextTick(), 60);
    EXPECT_EQ(framesToNextTick(), 60);
}

TEST_F(SumOnTest, ClosingThePauseBringsTheOneSecondTickAndLeavesTheBoxesFalling) {
    SumOn_Playarea* g = playSums(board(true, kTwelves));
    framesToNextTick();
    tapBox(g, 0);
    tapBox(g, 1);
    tapBox(g, 2);   // the bottom row under the 9, 3 and 7 is gone
    const float before = g->box(8)->y();
    pause();
    ASSERT_TRUE(h().isOnScreen(g->pauseLayer()));
    const int time = gameState().round.var_timer;
    h().step(2.0f);
    EXPECT_EQ(gameState().round.var_timer, time);                  // the clock waits
    EXPECT_LT(g->box(8)->y(), before - 100);     // the physics does not
    tapNode(button(g, minigame::kCloseTag));
    EXPECT_EQ(framesToNextTick(), 60 - 1);       // the tap's second frame counts
    EXPECT_EQ(framesToNextTick(), 60);
}

TEST_F(SumOnTest, PauseBeforeAnyMatchAlsoBringsTheOneSecondTick) {
    SumOn_Playarea* g = playSums(board(true, kTwelves));
    framesToNextTick();
    EXPECT_EQ(framesToNextTick(), 72);
    pause();
    tapNode(button(g, minigame::kCloseTag));
    EXPECT_EQ(framesToNextTick(), 60 - 1);
    EXPECT_EQ(framesToNextTick(), 60);
}

TEST_F(SumOnTest, NextTargetComesFromTheBoxesLeftAndAnEmptyBoardIsBuiltAgain) {
    // Eight 1s and a 3: target 3. The 3 alone, then three 1s twice, then the last two 1s.
    SumOn_Playarea* g = playSums(board(false, {1, 1, 1, 1, 1, 1, 1, 1, 3}));
    ASSERT_EQ(g->target(), 3);
    struct Round { std::vector<int> taps; int nextTarget; };
    const Round rounds[] = {{{8}, 3}, {{0, 1, 2}, 3}, {{3, 4, 5}, 2}};
    for (const Round& r : rounds) {
        for (int i : r.taps) tapBox(g, i);
        h().step(1.05f);
        EXPECT_EQ(g->target(), r.nextTarget);
        EXPECT_EQ(g->targetValueLabel()->string(), std::to_string(r.nextTarget));
        h().step(0.3f);
        EXPECT_GT(g->targetValueLabel()->scale(), 0.55f);   // the target pulses as it changes
        h().step(0.5f);
        EXPECT_FLOAT_EQ(g->targetValueLabel()->scale(), 0.5f);
    }
    EXPECT_EQ(gameState().round.var_score, 14);

    // The last two clear the board; the next one is built from these draws (scripted once the
    // sparkles, which draw too, have burst).
    eng::Weak<eng::Node> first(g);
    tapBox(g, 6);
    tapBox(g, 7);
    EXPECT_EQ(gameState().round.var_score, 18);
    const int clock = gameState().round.var_timer;
    h().step(0.5f);
    eng::random::script(board(true, kTwelves));
    h().step(0.55f);
    EXPECT_FALSE(first);
    auto* next = h().screenAs<SumOn_Playarea>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(eng::Director::get().sceneDepth(), 2u);
    EXPECT_EQ(next->boxCount(), 12);
    EXPECT_EQ(next->target(), 12);
    EXPECT_EQ(store().getInt("MyScoreSumOn"), 18);
    EXPECT_EQ(gameState().round.var_score, 18);
    EXPECT_EQ(next->scoreLabel()->string(), "18");
    EXPECT_EQ(gameState().round.var_timer, clock - 1);   // one tick fell between the match and the empty board
    EXPECT_EQ(next->timeLabel()->string(), std::to_string(gameState().round.var_timer));
    // No hint and no count-down: play goes on at once, on the one-second tick.
    EXPECT_TRUE(next->isStarted());
    EXPECT_EQ(next->countDownSprite(), nullptr);
    EXPECT_FALSE(h().isOnScreen(next->hintMenu()));
    framesToNextTick();
    EXPECT_EQ(framesToNextTick(), 60);
    tapBox(next, 8);
    tapBox(next, 9);
    EXPECT_EQ(gameState().round.var_score, 22);
}

TEST_F(SumOnTest, BoardEmptiedWithLessThanTwoSecondsLeftIsNotBuiltAgain) {
    struct Case { int clockAtLastTap; bool rebuilt; };
    for (Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.clockAtLastTap);
        showHost();
        freshGame();
        SumOn_Playarea* g = playSums(nineBoard());
        clearNineBoard(g, [&] { gameState().round.var_timer = c.clockAtLastTap; });
        h().step(0.55f);   // one tick, then the empty board
        EXPECT_EQ(gameState().round.var_timer, c.clockAtLastTap - 1);
        EXPECT_EQ(h().screen() != g, c.rebuilt);
        if (!c.rebuilt) {
            EXPECT_EQ(g->target(), 0);
            EXPECT_EQ(g->targetValueLabel()->string(), "0");
            EXPECT_FALSE(g->isGameOver());
            h().step(1.0f);
            EXPECT_TRUE(g->isGameOver());
            EXPECT_EQ(gameState().round.var_timer, 0);
        }
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(SumOnTest, GameOverStopsThePhysicsButLetsTheGhostsFinish) {
    const int coins = store().getInt("TotalCoinsInGame");
    SumOn_Playarea* g = playSums(board(true, kTwelves), MiniGameEntry::CoinPopup);
    framesToNextTick();   // the next tick is 1.2 s away
    tapBox(g, 0);
    tapBox(g, 1);
    gameState().round.var_score = 56;
    gameState().round.var_timer = 1;
    const float ghostFrom = g->box(2)->y();
    tapBox(g, 2);   // 4 + 4 + 4 with a second left: 62, the boxes above start to fall
    ASSERT_EQ(gameState().round.var_score, 62);
    EXPECT_EQ(framesToNextTick(), 60 - 6);   // the match brought the one-second tick, six frames in
    EXPECT_TRUE(g->isGameOver());
    EXPECT_TRUE(h().isOnScreen(g->upperPanel()));
    EXPECT_EQ(store().getInt("SumOn_PlayareaHighScore"), 62);

    const float falling = g->box(8)->y();
    const float ghostY = g->ghost(2)->y();
    EXPECT_GT(ghostY, ghostFrom - 800 + 50);   // still in the air
    h().step(0.5f);
    EXPECT_EQ(g->box(8)->y(), falling);   // the boxes hang where the clock left them
    EXPECT_NEAR(g->ghost(2)->y(), ghostFrom - 800, 0.5f);
    h().step(2.0f);
    EXPECT_EQ(store().getInt("TotalCoinsInGame"), coins + 25);   // 60 or more in coin-popup mode
}

TEST_F(SumOnTest, QuitRestartAndBackLeaveTheKeysForTheNextGameAsTheyShould) {
    struct Case { const char* name; bool sumKeysCleared; size_t depthAfter; };
    // Host, a screen over it, the game: quit goes to the root, restart stays, back goes one down.
    for (Case c : {Case{"quit", true, 1}, Case{"restart", true, 3}, Case{"back", false, 2}}) {
        SCOPED_TRACE(c.name);
        showHost();
        eng::Director::get().pushScene(eng::Scene::create());
        h().frames(1);
        store().setInt("MyScoreSumOn", 8);
        store().setBool("isRestartSum", true);
        gameState().round.var_timer = 33;   // a game running on its second board
        SumOn_Playarea* g = playSums(board(true, kTwelves));
        EXPECT_EQ(gameState().round.var_score, 8);
        const std::string name = c.name;
        if (name == "back") {
            h().back();
            EXPECT_EQ(gameState().round.var_timer, 60);
            EXPECT_EQ(gameState().round.var_score, 0);
        } else {
            pause();
            tapNode(button(g, name == "quit" ? minigame::kQuitTag : minigame::kRestartTag));
            h().step(0.6f);
        }
        EXPECT_EQ(eng::Director::get().sceneDepth(), c.depthAfter);
        EXPECT_EQ(store().getInt("MyScoreSumOn"), c.sumKeysCleared ? 0 : 8);
        EXPECT_EQ(store().getBool("isRestartSum"), name != "quit");
        if (name == "quit") {
            EXPECT_EQ(h().screenName(), "HostScreen");
            EXPECT_TRUE(store().getBool("SumOnHelp"));
        }
        if (name == "restart") {
            auto* fresh = h().screenAs<SumOn_Playarea>();
            ASSERT_NE(fresh, nullptr);
            EXPECT_NE(fresh, g);
            EXPECT_EQ(gameState().round.var_timer, 60);
            EXPECT_EQ(gameState().round.var_score, 0);
            EXPECT_NE(fresh->countDownSprite(), nullptr);   // a fresh game counts down again
        }
        while (eng::Director::get().sceneDepth() > 1) eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(SumOnTest, EnteringAgainAfterTheBackKeyStartsFromTheLastBoardsScoreOnAFullClock) {
    SumOn_Playarea* g = playSums(nineBoard());
    clearNineBoard(g);
    h().step(0.55f);
    auto* second = h().screenAs<SumOn_Playarea>();
    ASSERT_NE(second, g);
    ASSERT_EQ(store().getInt("MyScoreSumOn"), 18);
    h().step(1.6f);
    tapBox(second, 8);
    tapBox(second, 9);
    ASSERT_EQ(gameState().round.var_score, 22);

    h().back();
    EXPECT_EQ(h().screenName(), "HostScreen");
    // The score stored when the board changed, a full clock, and a count-down again.
    SumOn_Playarea* again = openSums(board(true, kTwelves));
    EXPECT_EQ(gameState().round.var_score, 18);
    EXPECT_EQ(again->scoreLabel()->string(), "18");
    EXPECT_EQ(gameState().round.var_timer, 60);
    EXPECT_NE(again->countDownSprite(), nullptr);
}

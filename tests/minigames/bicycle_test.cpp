// The bicycle game: lanes, what the cart touches, watches, the speed boost and the score.
#include "minigames_fixture.h"

#include <engine/device.h>

using mgtest::MiniGamesTest;

namespace {

// Adds two button taps and a road-speed reading to the shared fixture. Tests that need an exact
// moment call fun_Check_InterSect themselves; the others let the game's own running check find the
// touch.
class BicycleTest : public MiniGamesTest {
protected:
    void pressUp() { h().tap(180, 175); }
    void pressDown() { h().tap(834, 175); }

    // How far the road moves in 0.95 s (five scroll ticks), read on a hurdle far out on the right.
    float roadTravel(Bicycle_Playarea* g) {
        // Measures one hurdle before and after, so nothing may touch or move it meanwhile. The
        // reading itself uses up 0.95 s of game time, which the boost tests have to count.
        eng::Sprite* far = g->hurdles().front();
        const float x0 = far->x();
        h().step(0.95f);
        return x0 - far->x();
    }
};

}  // namespace

TEST_F(BicycleTest, SetUpLaysOutTheRoadAndTheFirstHurdleFromTheRandomDraw) {
    mgtest::BootOptions o;
    o.randomScript = {6};   // 6 & 3 = 2: the third hurdle picture
    harness.reset();
    harness = std::make_unique<mgtest::Harness>(o);
    Bicycle_Playarea* g = openBicycle();
    ASSERT_EQ(g->hurdles().size(), 1u);
    eng::Sprite* first = g->hurdles()[0];
    EXPECT_EQ(first->pictureName(), "L10_Hurdle_3.png");
    EXPECT_EQ(first->tag(), Bicycle_Playarea::kFirstHurdleTag);
    EXPECT_EQ(first->position(), eng::Vec2(2024, 300));
    for (int i = 1; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g->tile(i)->x(), g->tile(i - 1)->x() + g->tile(i - 1)->boundingBox().size.width);
        EXPECT_EQ(g->tile(i)->isFlipX(), i % 2 == 1);
    }
    EXPECT_EQ(g->cart()->position(), eng::Vec2(263, 350));
    EXPECT_FALSE(g->bonusLabel()->isVisible());
    EXPECT_EQ(gameState().round.Current_Level_Score, 0);
    EXPECT_EQ(gameState().round.var_timer, 60);
}

TEST_F(BicycleTest, ButtonsMoveTheCartOneLaneUpToTheLimits) {
    Bicycle_Playarea* g = startBicycle();
    clearRoad(g);
    struct Press { bool up; int lane; float cartY; };
    // Lanes lie 140 apart: 350, 490, 630. The first and last presses go down from lane 1 and the
    // fourth goes up from lane 3; these leave the cart where it is but still make the button
    // sound.
    const Press presses[] = {{false, 1, 350}, {true, 2, 490}, {true, 3, 630}, {true, 3, 630},
                             {false, 2, 490}, {false, 1, 350}, {false, 1, 350}};
    int sounds = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << (p.up ? "up to " : "down to ") << p.lane);
        if (p.up) pressUp(); else pressDown();
        EXPECT_EQ(effectCount("number press.mp3"), ++sounds);
        EXPECT_EQ(g->lane(), p.lane);
        EXPECT_FLOAT_EQ(g->cart()->y(), p.cartY);
        for (int w = 0; w < 2; ++w) EXPECT_FLOAT_EQ(g->wheel(w)->y(), p.cartY - 60);
    }
    // The wheels still turn after the moves.
    const float turn = g->wheel(0)->rotation();
    // A lane change that stopped the wheels' turning would leave the angle as it was read after
    // the last press.
    h().step(0.2f);
    EXPECT_NE(g->wheel(0)->rotation(), turn);
}

TEST_F(BicycleTest, HurdleIsTouchedOnlyInsideTheLaneBand) {
    struct Case { int lane; float y; bool touched; };
    // Values on both sides of the band edges: lane 1 takes 300 to 354, lane 2 starts at 455 and
    // lane 3 at 605. The case of lane 1 with y 455 is a hurdle in the next lane, which must not
    // count.
    const Case cases[] = {{1, 299, false}, {1, 300, true}, {1, 354, true}, {1, 355, false},
                          {2, 454, false}, {2, 455, true}, {2, 505, true}, {1, 455, false},
                          {3, 604, false}, {3, 605, true}, {3, 656, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << " y " << c.y);
        showHost();
        Bicycle_Playarea* g = startBicycle();
        clearRoad(g);
        // The cart starts in lane 1, so lane 3 takes two presses.
        for (int l = 1; l < c.lane; ++l) pressUp();
        ASSERT_EQ(g->lane(), c.lane);
        h().clearSounds();

        eng::Sprite* hurdle = placeOnCart(g, 0, c.y);
        g->fun_Check_InterSect();
        EXPECT_EQ(effectCount("Cycle passing.mp3"), c.touched ? 1 : 0);
        EXPECT_EQ(hurdle->zOrder(), c.touched ? 15 : 3);
        if (c.touched) {
            h().step(0.15f);
            // The drop of 100 is more than a band's height: a hurdle hit at 354 ends at 254, below
            // 300, so later checks no longer find it.
            EXPECT_FLOAT_EQ(hurdle->y(), c.y - 100);   // knocked out of the band: touched once
            EXPECT_EQ(effectCount("Cycle passing.mp3"), 1);
        }
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(BicycleTest, WatchAddsFourSecondsEvenPastSixty) {
    struct Case { int before, after; };
    for (Case c : {Case{1, 5}, Case{59, 63}, Case{60, 64}}) {
        SCOPED_TRACE(c.before);
        showHost();
        Bicycle_Playarea* g = startBicycle();
        clearRoad(g);
        h().clearSounds();
        gameState().round.var_timer = c.before;
        eng::Sprite* watch = placeOnCart(g, 1, 300);
        const eng::Vec2 where = watch->position();
        g->fun_Check_InterSect();
        EXPECT_EQ(gameState().round.var_timer, c.after);
        EXPECT_EQ(g->timeLabel()->string(), std::to_string(c.after));
        EXPECT_TRUE(h().effectPlayed("time collect.mp3"));

        h().frames(3);
        EXPECT_FALSE(h().isOnScreen(watch));
        EXPECT_TRUE(h().isOnScreen(g->bonusLabel()));
        h().step(0.3f);
        if (c.before == 1) h().saveShot("bicycle_plus_four.png");   // outlined yellow over the road
        h().step(0.25f);
        EXPECT_NEAR(g->bonusLabel()->y(), where.y + 100, 0.01);
        h().step(0.2f);
        EXPECT_FALSE(g->bonusLabel()->isVisible());
        EXPECT_FALSE(g->isGameOver());
        EXPECT_EQ(effectCount("time collect.mp3"), 1);
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(BicycleTest, TwoArrowsTwoSecondsApartEndTheBoostFiveSecondsAfterTheFirst) {
    Bicycle_Playarea* g = startBicycle();
    clearRoad(g);
    const float normal = roadTravel(g);
    // Five ticks of 200 make 1000. The tolerance is a little over one tick, since the measured
    // span may catch one tick more or fewer.
    EXPECT_NEAR(normal, 5 * 200, 210);

    h().clearSounds();
    eng::Sprite* arrow = placeOnCart(g, 2, 300);
    g->fun_Check_InterSect();
    EXPECT_TRUE(g->isBoosting());
    EXPECT_TRUE(h().effectsPlayed().empty());   // arrows are silent
    h().frames(2);
    EXPECT_FALSE(h().isOnScreen(arrow));
    // Both ticks move the road during a boost: it runs about twice as fast.
    const float boosted = roadTravel(g);
    // Twice the speed would be about 2000; 1.8 leaves room for a tick that falls just outside the
    // span.
    EXPECT_GT(boosted, 1.8f * normal);

    // The 0.95 s of the reading and this 1.05 s make the 2 s.
    h().step(1.05f);   // 2 s after the first arrow
    placeOnCart(g, 2, 300);
    g->fun_Check_InterSect();
    // 2 + 2.85 = 4.85 s, just short of the end. If the second arrow restarted the five seconds,
    // the boost would run to about 7 s and the check at 5.15 s would fail.
    h().step(2.85f);   // 4.85 s
    EXPECT_TRUE(g->isBoosting());
    h().step(0.3f);    // 5.15 s
    EXPECT_FALSE(g->isBoosting());
    EXPECT_TRUE(g->isScheduled("fun_backGround_Move"));
    EXPECT_NEAR(roadTravel(g), normal, 210);
}

TEST_F(BicycleTest, HurdleEndsTheBoostButTheRoadKeepsMoving) {
    Bicycle_Playarea* g = startBicycle();
    clearRoad(g);
    placeOnCart(g, 2, 300);
    g->fun_Check_InterSect();
    ASSERT_TRUE(g->isBoosting());
    // Far less than the boost's five seconds, so its end can only come from the hurdle.
    h().step(1.0f);
    bringHurdleOntoCart(g, 300);
    g->fun_Check_InterSect();
    EXPECT_FALSE(g->isBoosting());
    EXPECT_TRUE(g->isScheduled("fun_backGround_Move"));
    h().step(0.5f);
    EXPECT_NEAR(roadTravel(g), 1000, 210);
}

TEST_F(BicycleTest, ScoreCountsTheHurdlesPastTheLeftEdgeKnockedOrNot) {
    Bicycle_Playarea* g = startBicycle();
    leaveHurdlesBehind(g, 3);
    EXPECT_EQ(gameState().round.Current_Level_Score, 3);
    EXPECT_EQ(g->scoreLabel()->string(), "3");

    // A hurdle the cart knocks over still scrolls past the edge and counts.
    h().clearSounds();
    g->hurdles().front()->setPosition(g->cart()->x(), 300);   // one still out on the right
    h().step(0.15f);
    EXPECT_EQ(effectCount("Cycle passing.mp3"), 1);
    h().step(1.0f);
    EXPECT_EQ(gameState().round.Current_Level_Score, 4);
    EXPECT_EQ(g->scoreLabel()->string(), "4");
}

TEST_F(BicycleTest, SpawnsFollowTheNewestHurdleFromTheRandomDraws) {
    mgtest::BootOptions o;
    // Set-up picture; then one spawn: lane draw, picture, watch draw (8 % 6 = 2), its offset and lane,
    // arrow draw (5 & 7 = 5), its offset and lane.
    o.randomScript = {0, 1, 3, 8, 0x80000000u, 2, 5, 0, 0};
    // The lane draws 1, 2 and 0 put the hurdle at 455, the watch at 300 and the arrow at 605. An
    // offset draw of 0 gives 200, and 0x80000000, half the 32-bit range, gives 200 + 300.
    harness.reset();
    harness = std::make_unique<mgtest::Harness>(o);
    Bicycle_Playarea* g = openBicycle();
    g->fun_Generate_Pattern();
    ASSERT_EQ(g->hurdles().size(), 2u);
    ASSERT_EQ(g->watches().size(), 1u);
    ASSERT_EQ(g->arrows().size(), 1u);
    eng::Sprite* hurdle = g->hurdles()[1];
    EXPECT_EQ(hurdle->tag(), 10001);
    // The new hurdle stands 1400 beyond the newest one at 2024, which makes 3424; the watch and
    // the arrow are placed from there. The sums are exact because the road has not scrolled yet.
    EXPECT_EQ(hurdle->position(), eng::Vec2(2024 + 1400, 455));
    EXPECT_EQ(hurdle->pictureName(), "L10_Hurdle_4.png");
    EXPECT_EQ(g->watches()[0]->tag(), 20000);
    EXPECT_EQ(g->watches()[0]->position(), eng::Vec2(3424 + 200 + 300, 300));
    EXPECT_EQ(g->arrows()[0]->tag(), 30000);
    EXPECT_EQ(g->arrows()[0]->position(), eng::Vec2(3424 + 200, 605));
}

TEST_F(BicycleTest, WhatHasLeftTheCanvasLeavesTheSceneAndPassedHurdlesStayInTheScore) {
    Bicycle_Playarea* g = startBicycle();
    while (g->hurdles().size() < 2) h().step(0.2f);
    clearRoad(g);
    // Hurdles 90 wide, watches 70 (at the base scale), arrows 96: at -100 they are wholly off the canvas.
    struct Case { int family; float x; bool leaves; };
    const Case cases[] = {{0, -100, true}, {0, -20, false}, {1, -100, true}, {1, -20, false},
                          {2, -100, true}, {2, 20, false}};
    eng::Sprite* oldest = g->hurdles().front();   // not the newest: spawns follow that one
    oldest->setX(-100);
    std::vector<eng::Weak<eng::Node>> handles;
    for (const Case& c : cases) {
        eng::Sprite* s = c.family == 0 && c.x == -100 ? oldest
            : g->addObstacle(c.family, c.family == 1 ? "L10_Watch.png" : c.family == 0 ? "L10_Hurdle_1.png"
                                                                                       : "L10_aRROW.png",
                             {c.x, 750}, c.family != 1);
        handles.emplace_back(s);
    }
    // The newest hurdle far out again, so nothing new reaches the left edge.
    g->addObstacle(0, "L10_Hurdle_3.png", {3e6f, 455}, true);
    g->fun_ProgressFill();   // the score pass, with the road standing where the cases put things
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "family " << cases[i].family << " at " << cases[i].x);
        const bool inScene = handles[i] && handles[i]->parent() == g;
        EXPECT_EQ(inScene, !cases[i].leaves);
    }
    for (const auto* list : {&g->hurdles(), &g->watches(), &g->arrows()})
        for (eng::Sprite* s : *list) EXPECT_EQ(s->parent(), g);
    // One hurdle gone, one still half on the canvas: both count, and so does the gone one next time.
    EXPECT_EQ(gameState().round.Current_Level_Score, 2);
    g->fun_ProgressFill();
    EXPECT_EQ(gameState().round.Current_Level_Score, 2);
    EXPECT_EQ(g->scoreLabel()->string(), "2");
}

TEST_F(BicycleTest, AWholeRoundKeepsTheSceneAsSmallAsItsStart) {
    Bicycle_Playarea* g = startBicycle();
    auto nodes = [&] { return h().findAll([](eng::Node*) { return true; }, g).size(); };
    h().step(10.0f);
    const size_t early = nodes();
    size_t most = 0;
    // The cart stays in its lane: it knocks hurdles, picks up watches and arrows as they come.
    for (int i = 0; i < 120 && !g->isGameOver(); ++i) {
        h().step(0.5f);
        most = std::max(most, nodes());
    }
    ASSERT_TRUE(g->isGameOver());
    // Some 45 hurdles go by in a round; a handful are ever on the road at once.
    EXPECT_GT(gameState().round.Current_Level_Score, 35);
    EXPECT_LE(most, early + 4);
    EXPECT_LE(g->hurdles().size(), 5u);
}

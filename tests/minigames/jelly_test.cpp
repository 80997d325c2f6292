// Shoot the jelly: the character turning towards touches above y 311, balls fired while the finger is
// held and dragged, one ball in flight until it passes y 450 or its flight ends, hits only below y 675,
// 2 points a jelly, the game ending at once when a jelly reaches y 250, and what is destroyed or landed leaving the scene.
#include "arcade_fixture.h"

#include <cmath>

using mgtest::ArcadeTest;
using eng::Vec2;

namespace {

// The character turns to face the touch as seen from its hair, at (1024 x 393/768, 768 x 169/1024).
constexpr Vec2 kHair{1024.0f * 393 / 768, 768.0f * 169 / 1024};
float turnFor(Vec2 touch) { return std::atan2(touch.x - kHair.x, touch.y - kHair.y) * 57.29578f; }

constexpr Vec2 kParked{64564, 564564};

class JellyTest : public ArcadeTest {
protected:
    // A jelly spawned now and held still at a point.
    eng::Sprite* jellyAt(ShootTheJelly_Playarea* g, Vec2 p) {
        g->Create_Jelly();
        eng::Sprite* j = g->jellies().back();
        j->stopAllActions();
        j->setPosition(p);
        return j;
    }
    // A ball fired straight up and held still at a point.
    eng::Sprite* ballAt(ShootTheJelly_Playarea* g, Vec2 p) {
        const int before = g->balls().empty() ? 0 : g->balls().back()->tag();
        h().tap(kHair.x, 600);
        eng::Sprite* b = g->balls().back();
        EXPECT_EQ(b->tag(), before + 1);   // a new ball
        b->stopAllActions();
        b->setPosition(p);
        return b;
    }
    bool parked(const eng::Node* n) { return n->position() == kParked && !n->isVisible(); }
    // Out of the scene for good (freed, or at least off the game layer).
    bool gone(const eng::Weak<eng::Node>& n, ShootTheJelly_Playarea* g) { return !n || n->parent() != g; }
    int kills() { return effectCount("Monster  kill (1).mp3") + effectCount("Monster  kill (2).mp3"); }
};

}  // namespace

TEST_F(JellyTest, JelliesFallFromTheDraws) {
    scriptRandom({4, 300, 3});   // picture 5, x 100 + 300, a fall of (3 % 6) + 7 = 10 s
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    EXPECT_TRUE(g->jellies().empty());   // the first comes 1.1 s into play
    h().step(1.1f);
    ASSERT_EQ(g->jellies().size(), 1u);
    eng::Sprite* j = g->jellies()[0];
    EXPECT_EQ(j->pictureName(), "jellie_5.png");
    EXPECT_EQ(j->tag(), 10000);
    EXPECT_NEAR(j->x(), 400, 0.01);
    EXPECT_NEAR(j->y(), 900, 0.5);
    h().step(5.0f);
    EXPECT_NEAR(j->y(), 900 - 850 / 2.0, 2);
    EXPECT_EQ(g->jellies().size(), 5u);
    EXPECT_EQ(g->jellies()[4]->tag(), 10004);
}

TEST_F(JellyTest, TouchesBelowY311NeitherTurnNorShoot) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().clearSounds();
    h().tap(700, 310);
    h().drag(700, 300, 200, 200);
    EXPECT_FLOAT_EQ(g->characterLayer()->rotation(), 0);
    EXPECT_TRUE(g->balls().empty());
    EXPECT_EQ(effectCount("gun shot.mp3"), 0);

    const Vec2 touch{700, 311};
    h().tap(touch.x, touch.y);
    EXPECT_NEAR(g->characterLayer()->rotation(), turnFor(touch), 0.01);
    ASSERT_EQ(g->balls().size(), 1u);
    EXPECT_EQ(g->balls()[0]->tag(), 1);
    EXPECT_EQ(effectCount("gun shot.mp3"), 1);
}

TEST_F(JellyTest, TheBallLeavesTheMuzzleForTheTurnedAimPoint) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().tap(300, 600);
    ASSERT_EQ(g->balls().size(), 1u);
    eng::Sprite* ball = g->balls()[0];
    // The character turns about (0.5, 0.1) of the canvas, and the aim point (512, 1125) with it.
    const float r = turnFor({300, 600}) * float(M_PI) / 180;
    const Vec2 pivot{512, 76.8f}, d = Vec2{512, 1125} - pivot;
    const Vec2 aim = pivot + Vec2{d.x * std::cos(r) + d.y * std::sin(r), -d.x * std::sin(r) + d.y * std::cos(r)};
    h().step(2.0f);
    EXPECT_NEAR(ball->x(), aim.x, 0.5);
    EXPECT_NEAR(ball->y(), aim.y, 0.5);
    EXPECT_LT(ball->x(), 512);   // off to the left, where the finger was
}

TEST_F(JellyTest, TheNextShotWaitsUntilTheBallHasPassedY450) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().tap(512, 600);
    ASSERT_EQ(g->balls().size(), 1u);
    eng::Sprite* ball = g->balls()[0];
    ball->stopAllActions();
    ball->runAction(eng::act::delay(60));   // still in flight, held where the test puts it
    for (float y : {300.0f, 449.0f}) {
        SCOPED_TRACE(y);
        ball->setY(y);
        h().tap(512, 600);
        EXPECT_EQ(g->balls().size(), 1u);
    }
    ball->setY(450);
    h().tap(512, 600);
    EXPECT_EQ(g->balls().size(), 2u);
    EXPECT_EQ(effectCount("gun shot.mp3"), 2);
}

TEST_F(JellyTest, ABallShotAtTheSteepestTurnStopsHoldingTheGunWhenItsFlightEnds) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().clearSounds();
    auto newest = [&] { return g->balls().empty() ? 0 : g->balls().back()->tag(); };
    // The lowest touches at the edges turn the character about 70 degrees: the aim point then ends
    // beside the canvas below y 450, so the ball never passes the line.
    for (float x : {0.0f, 1023.0f}) {
        SCOPED_TRACE(x);
        const int before = newest();
        h().tap(x, 311);
        ASSERT_EQ(newest(), before + 1);
        h().step(1.0f);
        h().tap(x, 311);   // still climbing: the gun waits
        EXPECT_EQ(newest(), before + 1);
        h().step(1.2f);
        EXPECT_LT(g->balls().back()->y(), 450);   // its flight is over, short of the line
        h().tap(x, 311);
        EXPECT_EQ(newest(), before + 2);
        h().step(2.5f);   // that one's flight ends too
    }
    EXPECT_EQ(effectCount("gun shot.mp3"), 4);
}

TEST_F(JellyTest, HoldingAndDraggingKeepsFiringOneBallAtATime) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().clearSounds();
    h().down(512, 600);
    h().frames(1);
    h().move(520, 600);
    for (int i = 0; i < 120; ++i) {
        h().frames(1);
        // Never two balls below the line at once.
        int low = 0;
        for (eng::Sprite* b : g->balls())
            if (b->y() < 450) ++low;
        ASSERT_LE(low, 1) << "frame " << i;
    }
    const int fired = effectCount("gun shot.mp3");
    EXPECT_GE(fired, 3);   // the finger stayed still after the move, and the gun went on
    h().up(520, 600);
    h().step(2.0f);
    EXPECT_EQ(effectCount("gun shot.mp3"), fired);
    // Landed far off the canvas, the balls have left the scene but the newest, which the gun waits on.
    ASSERT_EQ(g->balls().size(), 1u);
    EXPECT_EQ(g->balls()[0]->tag(), fired);
    EXPECT_EQ(h().findByPicture("Phase2_ball.png", g).size(), 1u);
}

TEST_F(JellyTest, TheFingerPutsTheCharacterInItsFiringPoseUntilItLifts) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    eng::Sprite* cloth = g->part(jelly::kCloth);
    eng::Sprite* gun = g->part(jelly::kGun);
    eng::Sprite* shoes = g->part(jelly::kShoes);
    EXPECT_EQ(cloth->numberOfRunningActions(), 1);
    h().down(512, 600);
    h().step(0.5f);
    EXPECT_EQ(cloth->numberOfRunningActions(), 2);   // the firing swell on top of the breathing
    EXPECT_EQ(gun->numberOfRunningActions(), 2);
    EXPECT_EQ(shoes->numberOfRunningActions(), 1);
    h().up(512, 600);
    h().frames(1);
    EXPECT_EQ(cloth->numberOfRunningActions(), 1);
    EXPECT_EQ(gun->numberOfRunningActions(), 1);
    EXPECT_NEAR(gun->x(), 1024.0f * 430 / 768, 0.01);
    EXPECT_NEAR(gun->y(), 768.0f * 271 / 1024, 3.01);   // back at rest, bobbing by up to 3
}

TEST_F(JellyTest, JelliesAreHitOnlyBelowY675) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    eng::Sprite* high = jellyAt(g, {300, 680});
    const eng::Weak<eng::Node> jelly = high;
    ballAt(g, {300, 680});
    h().frames(2);
    EXPECT_FALSE(gone(jelly, g));
    EXPECT_EQ(g->score(), 0);

    h().clearSounds();
    high->setY(674);
    g->balls().back()->setY(674);
    h().frames(1);
    EXPECT_TRUE(gone(jelly, g));
    EXPECT_TRUE(g->jellies().empty());
    // The ball is the newest, which the gun waits on: it stays, parked.
    EXPECT_TRUE(parked(g->balls().back()));
    EXPECT_EQ(g->score(), 2);
    EXPECT_EQ(g->scoreLabel()->string(), "2");
    EXPECT_EQ(kills(), 1);
}

TEST_F(JellyTest, OneBallDestroysOneJellyForTwoPoints) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    const eng::Weak<eng::Node> a = jellyAt(g, {400, 500});
    const eng::Weak<eng::Node> b = jellyAt(g, {410, 510});
    const eng::Weak<eng::Node> firstBall = ballAt(g, {405, 505});
    h().frames(1);
    EXPECT_EQ(g->score(), 2);
    EXPECT_NE(gone(a, g), gone(b, g));
    EXPECT_EQ(g->jellies().size(), 1u);
    EXPECT_EQ(kills(), 1);

    h().step(0.2f);
    ballAt(g, {405, 505});
    h().frames(1);
    EXPECT_EQ(g->score(), 4);
    EXPECT_TRUE(gone(a, g) && gone(b, g));
    // The first ball, no longer the newest, has gone too.
    EXPECT_TRUE(gone(firstBall, g));
    EXPECT_EQ(g->balls().size(), 1u);
}

TEST_F(JellyTest, AJellyReachingY250EndsTheGameWithItsScoreStanding) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    jellyAt(g, {400, 500});
    ballAt(g, {400, 500});
    h().frames(1);
    ASSERT_EQ(g->score(), 2);

    eng::Sprite* low = jellyAt(g, {700, 251});
    h().frames(2);
    EXPECT_FALSE(g->isGameOver());
    h().clearSounds();
    low->setY(250);
    h().frames(1);
    EXPECT_TRUE(g->isGameOver());
    EXPECT_GT(g->timeLeft(), 50);
    EXPECT_EQ(g->score(), 2);
    EXPECT_EQ(g->upperPanelLabel()->string(), "2");
    EXPECT_EQ(g->lowerPanelLabel()->string(), "2");   // the new best, outside coin-popup mode
    EXPECT_EQ(store().getInt("ShootTheJellyHighScore"), 2);
    EXPECT_TRUE(h().effectPlayed("character fall on floor.mp3"));
    for (eng::Sprite* j : g->jellies()) EXPECT_FALSE(j->isVisible());
    EXPECT_FALSE(g->isScheduled("Create_Jelly"));
    EXPECT_FALSE(g->isScheduled("TimerMethod"));
}

TEST_F(JellyTest, PauseIsTakenWhereTheTouchEnds) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    h().drag(740, 718, 600, 600);   // begins on the pause icon, ends beside it
    EXPECT_FALSE(g->pauseLayer()->isVisible());
    h().drag(600, 600, 740, 718);
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
    EXPECT_TRUE(h().effectPlayed("Button_Sound_5.mp3"));
}

TEST_F(JellyTest, AWholePlayedRoundKeepsTheSceneAsSmallAsAfterItsFirstTenSeconds) {
    ShootTheJelly_Playarea* g = start<ShootTheJelly_Playarea>();
    // A jelly every 1.1 s and balls as fast as the gun allows; destroyed or landed, each leaves.
    const mgtest::RoundNodes n = playRound(g, mgtest::jellyPlayer);
    EXPECT_EQ(g->timeLeft(), 0);   // no jelly got through: the clock ended it
    EXPECT_GE(g->score(), 40);
    EXPECT_LE(n.most, n.early + 8);
    EXPECT_LE(g->jellies().size(), 12u);   // at most 12 s of falling, one every 1.1 s
}

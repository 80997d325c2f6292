// Tea making as a child plays it: the twelve steps to the confetti, the drags that follow the step and
// not the finger's start, the put-backs on release, the pouring and the boiling.
#include "activities_fixture.h"

#include <engine/particles.h>

using mgtest::ActivitiesTest;
using namespace tea;

namespace {

// Plays tea making through real touches and checks the step, positions, sounds and drawing order
// after each. SetUp opens the unlocked screen at its first step, and the helpers then carry the
// game forward in a fixed order: gas, lid off, water, lid on, kettle. Each one asserts the step it
// should reach, so a test can start at a later phase by calling those before it. The last tests
// cover the boiling, the paid lock and leaving by the back key.
class TeaTest : public ActivitiesTest {
protected:
    void SetUp() override {
        ActivitiesTest::SetUp();
        t = openTeaUnlocked();
        ASSERT_NE(t, nullptr);
        h().step(1.1f);   // the hand shows the first step
    }

    // Presses on `s`, carries it towards `target` and lifts the finger there.
    void carry(eng::Sprite* s, eng::Vec2 target) {
        // Read at the moment of the press, because the pieces change place during the game.
        const eng::Vec2 from = centreOf(s);
        hold(from, target, 10);
        lift(target);
    }
    // Call this afresh for each drag: the zone sits at (468, 255) for the burner, (873, 338) for
    // the jug and (471, 269) for the kettle.
    eng::Vec2 zone() const { return centreOf(t->hitZone()); }

    // Needs the step to be TapLighter. As in the other helpers, a failed ASSERT leaves only the
    // helper, not the test that called it. The closing 1.1 s lets the timed moves finish before
    // the next piece is touched.
    void lightTheGas() {
        carry(t->lighter(), zone());
        ASSERT_EQ(t->step(), OpenLid);
        h().step(1.1f);
    }
    void openTheLid() {
        tapNode(t->lid());
        ASSERT_EQ(t->step(), TapJug);
        h().step(1.1f);
    }
    void pourTheWater() {
        carry(t->jug(), zone());
        ASSERT_EQ(t->step(), Pouring);
        // Pouring works in 0.8 s intervals: the water shows at the first and stops at the second,
        // 1.6 s in, so 1.7 s lands just after the step changes.
        h().step(1.7f);
        ASSERT_EQ(t->step(), CloseLid);
        h().step(1.1f);
    }
    void closeTheLid() {
        tapNode(t->lid());
        ASSERT_EQ(t->step(), TapKettle);
        h().step(1.1f);
    }
    // Returns right after the kettle is dropped, without stepping on, so callers begin with nearly
    // the whole 8 s of boiling ahead.
    void toBoiling() {
        lightTheGas();
        openTheLid();
        pourTheWater();
        closeTheLid();
        carry(t->kettle(), zone());
        ASSERT_EQ(t->step(), Boiling);
    }
    // Looks only at the screen's direct children and gives null while no confetti is there, so it
    // can prove absence as well as presence.
    eng::ParticleSystem* confetti() const {
        for (eng::Node* n : t->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(n); p && p->file() == "fallingConfeti.plist") return p;
        return nullptr;
    }

    TeaMakeing_View* t = nullptr;
};

}  // namespace

TEST_F(TeaTest, AChildPlaysAllTwelveStepsToTheConfetti) {
    EXPECT_EQ(t->step(), TapLighter);
    EXPECT_TRUE(t->hintHand()->isVisible());
    EXPECT_FALSE(t->hitZone()->isVisible());
    EXPECT_EQ(t->hitZone()->position(), (eng::Vec2{468, 255}));
    EXPECT_FALSE(t->flame()->isVisible());

    // 1 and 2: pick the lighter up and hold it to the burner.
    const eng::Vec2 lighter = centreOf(t->lighter());
    // The press and the move are sent apart to show that the press alone advances TapLighter to
    // DragLighter.
    h().down(lighter.x, lighter.y);
    h().frames(1);
    EXPECT_EQ(t->step(), DragLighter);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "switch on the gas.mp3"}));
    // Cleared so that sounds 0 and 1 below are the ones made by reaching the burner.
    h().clearSounds();
    moveTo(lighter, zone(), 10);
    // The gas lights during the move, while the finger is still down; the lift is not what
    // triggers it.
    EXPECT_EQ(t->step(), OpenLid);
    EXPECT_EQ(t->lighter()->zOrder(), 100);
    EXPECT_TRUE(t->flame()->isVisible());
    // An ASSERT, because the lines below index the list and would read past its end if a sound
    // were missing.
    ASSERT_GE(h().sounds().size(), 2u);
    EXPECT_EQ(h().sounds()[0].file, "Lighter.mp3");
    EXPECT_EQ(h().sounds()[1].file, "Gas burner.mp3");
    EXPECT_TRUE(h().sounds()[1].loop);
    // The hand is parked far off the screen until the next hint needs it.
    EXPECT_EQ(t->hintHand()->position(), (eng::Vec2{444454, 4454545}));
    h().up(zone().x, zone().y);
    h().step(1.6f);
    EXPECT_EQ(t->lighter()->position(), (eng::Vec2{249, 193}));
    EXPECT_FLOAT_EQ(t->lighter()->rotation(), 0);

    // 3: the hand hops at the lid; tap it off.
    EXPECT_FLOAT_EQ(t->hintHand()->rotation(), 40);
    EXPECT_NEAR(t->hintHand()->x(), 880, 0.01f);
    h().clearSounds();
    tapNode(t->lid());
    EXPECT_EQ(t->step(), TapJug);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Kettle cap close.mp3", "take some water.mp3"}));
    h().step(1.1f);
    EXPECT_EQ(t->lid()->position(), (eng::Vec2{795, 100}));
    EXPECT_EQ(t->hitZone()->position(), (eng::Vec2{873, 338}));

    // 4 to 6: the jug over the kettle, one pour.
    carry(t->jug(), zone());
    EXPECT_EQ(t->step(), Pouring);
    h().step(0.6f);
    EXPECT_EQ(t->jug()->position(), (eng::Vec2{780, 347}));
    EXPECT_FLOAT_EQ(t->jug()->rotation(), 40);
    // 0.6 s and 1.1 s make 1.7 s since the drop, just past the end of the pour at 1.6 s.
    h().step(1.1f);
    EXPECT_EQ(t->step(), CloseLid);
    // The pouring flag outlasts the water: it is still set here, although the step has moved on
    // and the water is hidden.
    EXPECT_TRUE(t->isPouring());
    EXPECT_FALSE(t->water()->isVisible());
    h().step(1.1f);
    EXPECT_EQ(t->jug()->position(), (eng::Vec2{79, 160}));

    // 7 and 8: the lid back on, then the kettle onto the flame.
    tapNode(t->lid());
    EXPECT_EQ(t->step(), TapKettle);
    h().step(1.1f);
    EXPECT_EQ(t->lid()->position(), (eng::Vec2{896, 259}));
    EXPECT_EQ(t->hitZone()->position(), (eng::Vec2{471, 269}));
    h().clearSounds();
    carry(t->kettle(), zone());
    EXPECT_EQ(t->step(), Boiling);
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "Timer.mp3", "Put it for boiling.mp3"}));
    EXPECT_FALSE(t->isTouchEnabled());
    h().step(0.6f);
    EXPECT_EQ(t->kettle()->position(), (eng::Vec2{481, 362}));
    EXPECT_EQ(t->lid()->position(), (eng::Vec2{481, 362}));

    // 10 and 11: the timer goes round in 8 s, then the hand points at the kettle.
    h().step(7.0f);
    // 0.6 s and 7.0 s make 7.6 s, still short of the 8 s round; the next 0.6 s brings it to 8.2 s
    // and past the end.
    EXPECT_EQ(t->step(), Boiling);
    h().step(0.6f);
    EXPECT_EQ(t->step(), TakeKettle);
    EXPECT_TRUE(t->isTouchEnabled());
    EXPECT_NEAR(t->timerHand()->rotation(), 360, 0.01f);
    h().clearSounds();
    tapNode(t->kettle());
    EXPECT_EQ(t->step(), Done);
    EXPECT_EQ(stopAllCount(), 1) << "the burner's loop ends";
    EXPECT_FALSE(t->flame()->isVisible());
    // The step is Done at once, but the celebration is delayed, so there must be no confetti yet.
    EXPECT_EQ(confetti(), nullptr);

    // 12: the celebration a second later.
    h().step(1.05f);
    EXPECT_EQ(t->kettle()->position(), (eng::Vec2{896, 259}));
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "good job.mp3", "Ribbon taking.mp3"}));
    ASSERT_NE(confetti(), nullptr);
    EXPECT_EQ(confetti()->position(), (eng::Vec2{512, 768}));
    EXPECT_EQ(confetti()->zOrder(), 200);
    h().step(0.1f);
    // Two samples 0.1 s apart show that the scale is moving without tying the test to the pulse's
    // exact size.
    const float a = t->nextButton()->scaleX();
    h().step(0.1f);
    EXPECT_NE(t->nextButton()->scaleX(), a) << "the next button pulses";
}

TEST_F(TeaTest, AMoveInStepTwoCarriesTheLighterWhereverTheTouchBegan) {
    const eng::Vec2 lighter = centreOf(t->lighter());
    h().down(lighter.x, lighter.y);
    h().frames(1);
    const eng::Vec2 away = at(t, {650, 600});
    lift(away);   // lifted off the lighter without a move: it stays picked
    h().frames(1);
    ASSERT_EQ(t->step(), DragLighter);

    const eng::Vec2 start = at(t, {700, 650}), to = at(t, {760, 560});
    hold(start, to);
    // The points given to at() are in the screen's own coordinates, so the lighter must stand
    // exactly at the 760, 560 where the finger is, with no offset from where the touch began.
    EXPECT_NEAR(t->lighter()->x(), 760, 0.01f);
    EXPECT_NEAR(t->lighter()->y(), 560, 0.01f);
    // Both buttons hide during a drag and return on the lift.
    EXPECT_FALSE(t->nextButton()->isVisible());
    EXPECT_FALSE(t->homeButton()->isVisible());
    lift(to);
    EXPECT_TRUE(t->nextButton()->isVisible());
    EXPECT_TRUE(t->homeButton()->isVisible());
}

TEST_F(TeaTest, ReleasingTheLighterTheJugOrTheKettleOnItselfPutsItBack) {
    // The lighter: back to step 1.
    const eng::Vec2 lighter = centreOf(t->lighter());
    // (250, 450) is well away from the burner's zone at (468, 255), so the release counts as a
    // miss.
    hold(lighter, at(t, {250, 450}));
    EXPECT_EQ(t->lighter()->zOrder(), 100);
    lift(at(t, {250, 450}));
    EXPECT_EQ(t->step(), TapLighter);
    EXPECT_EQ(t->lighter()->position(), (eng::Vec2{249, 193}));
    EXPECT_EQ(t->lighter()->zOrder(), 0);
    // Position and drawing order return at once, but the tilt takes a moment to turn back.
    h().step(0.25f);
    EXPECT_FLOAT_EQ(t->lighter()->rotation(), 0);

    lightTheGas();
    openTheLid();
    // The jug: back to step 4.
    const eng::Vec2 jug = centreOf(t->jug());
    h().down(jug.x, jug.y);
    h().frames(1);
    ASSERT_EQ(t->step(), DragJug);
    moveTo(jug, at(t, {300, 450}));
    EXPECT_EQ(t->jug()->zOrder(), 105);
    lift(at(t, {300, 450}));
    EXPECT_EQ(t->step(), TapJug);
    EXPECT_EQ(t->jug()->position(), (eng::Vec2{79, 160}));
    EXPECT_EQ(t->jug()->zOrder(), 0);

    pourTheWater();
    closeTheLid();
    // The kettle: back at its place, but still in hand for the next move.
    const eng::Vec2 kettle = centreOf(t->kettle());
    h().down(kettle.x, kettle.y);
    h().frames(1);
    ASSERT_EQ(t->step(), DragKettle);
    moveTo(kettle, at(t, {750, 500}));
    EXPECT_EQ(t->kettle()->zOrder(), 200);
    // The lid is a sprite of its own, so it has to follow the kettle both on the way out and on
    // the way back.
    EXPECT_EQ(t->lid()->position(), (eng::Vec2{750, 500}));
    lift(at(t, {750, 500}));
    // Unlike the lighter and the jug, the kettle does not fall back to its Tap step when released.
    EXPECT_EQ(t->step(), DragKettle);
    EXPECT_EQ(t->kettle()->position(), (eng::Vec2{896, 259}));
    EXPECT_EQ(t->lid()->position(), (eng::Vec2{896, 259}));
    EXPECT_EQ(t->kettle()->zOrder(), 0);
    EXPECT_EQ(t->lid()->zOrder(), 0);
    // This touch starts away from the kettle at (896, 259), yet the kettle jumps to the finger,
    // because the step decides what a move carries.
    const eng::Vec2 a = at(t, {650, 650}), b = at(t, {700, 600});
    hold(a, b);
    EXPECT_EQ(t->kettle()->position(), (eng::Vec2{700, 600}));
    lift(b);
}

TEST_F(TeaTest, TheWaterPoursForExactlyOneInterval) {
    lightTheGas();
    openTheLid();
    carry(t->jug(), zone());
    ASSERT_EQ(t->step(), Pouring);
    h().clearSounds();
    int shown = 0;
    // 150 frames are 2.5 s, long enough to include a third interval at 2.4 s, so a pour that
    // repeated would raise the count above 48.
    for (int f = 0; f < 150; ++f) {
        h().frames(1);
        // Adds 1 for each frame in which the water is visible; stepping frame by frame is what
        // makes the count exact.
        shown += t->water()->isVisible();
    }
    EXPECT_EQ(shown, 48) << "0.8 s of 1/60 s frames, from the first interval to the second";
    EXPECT_EQ(effectCount("Water pouring.mp3"), 1);
    EXPECT_EQ(t->step(), CloseLid);
    EXPECT_FALSE(t->isScheduled("stopPouring"));
}

TEST_F(TeaTest, WhileItBoilsTouchesDoNothingButTheButtonsStillWork) {
    toBoiling();
    EXPECT_TRUE(t->nextButton()->isVisible()) << "the buttons come back though the lift never reaches the screen";
    EXPECT_TRUE(t->homeButton()->isVisible());
    h().step(1.0f);
    // Cleared after the drop's own sounds, so the empty list below speaks only for the touches
    // made while boiling.
    h().clearSounds();
    tapNode(t->kettle());
    const eng::Vec2 a = at(t, {300, 600}), b = at(t, {400, 500});
    hold(a, b);
    lift(b);
    EXPECT_EQ(t->step(), Boiling);
    EXPECT_TRUE(h().effectsPlayed().empty());
    EXPECT_EQ(t->kettle()->position(), (eng::Vec2{481, 362}));
    EXPECT_TRUE(t->faceRig()->isScheduled("RandomExpression")) << "friend 1 does not follow the finger";

    EXPECT_TRUE(t->homeButton()->isEnabled());
    // The button has to answer even though the screen's own touch handling is off during the boil.
    tapNode(t->nextButton());
    ASSERT_FALSE(h().effectsPlayed().empty());
    EXPECT_EQ(h().effectsPlayed().front(), "Other button.mp3");
    h().step(0.6f);
    EXPECT_EQ(h().screenName(), "CookieMaking_View");
}

// Built on ActivitiesTest because TeaTest's SetUp would open the screen already unlocked.
TEST_F(ActivitiesTest, TeaMakingLockedKeepsItsHandHiddenUntilTheUnlock) {
    TeaMakeing_View* t = openTea(60);
    ASSERT_NE(t, nullptr);
    h().step(1.1f);
    EXPECT_FALSE(t->hintHand()->isVisible());
    // The lock takes every touch: the lighter under it is not picked up.
    tapNode(t->lighter());
    EXPECT_EQ(t->step(), TapLighter);
    EXPECT_FALSE(t->isLocked()) << "the tap went to the lock and paid";
    EXPECT_TRUE(t->hintHand()->isVisible());
    // The lock costs 50: 60 coins less 50 leaves 10.
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 10);
}

TEST_F(TeaTest, LeavingByTheBackKeyWhileItBoilsEndsTheBurner) {
    toBoiling();
    // The loop's id is taken before leaving, so that the check follows this very sound; 0 means
    // that none is looping.
    const int burner = loopingEffect("Gas burner.mp3");
    ASSERT_NE(burner, 0) << "the burner loops from the moment the gas is lit";
    EXPECT_TRUE(backKeyStops(burner)) << "the looping burner does not follow the child out";
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

// Cookie making as a child plays it: the four stages to the confetti, the done presses, the drags that
// stay where they were let go, the rolling, the cutter that cuts two at once, the oven that answers its
// pointing hand, the lock, and screenshots of every stage.
#include "activities_fixture.h"

#include "activities/CookieMaking_View.h"
#include "activities/Dressup_View.h"

#include <engine/particles.h>

#include <cmath>
#include <functional>

using mgtest::ActivitiesTest;
using namespace cookie;

namespace {

bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

class CookieTest : public ActivitiesTest {
protected:
    CookieMaking_View* openCookie(int coins = 0) { return openAs<CookieMaking_View>(3, coins); }
    // Cookie making with its lock paid, the way there forgotten, the first stage in.
    void openUnlocked() {
        h().store().setBool("isPurchase2", true);
        c = openCookie();
        ASSERT_NE(c, nullptr);
        h().step(1.05f);   // stage 1 is in
        h().clearSounds();
        h().clearHostCalls();
    }

    eng::Sprite* s(Id id) const { return c->sprite(id); }
    eng::Vec2 centre(Id id) const { return centreOf(s(id)); }
    // Presses on `from`, carries the finger towards `to` until the step changes (the drop) or `to` is
    // reached, and lifts it there.
    void carry(eng::Vec2 from, eng::Vec2 to, int steps = 12) {
        const int before = c->step();
        h().down(from.x, from.y);
        h().frames(1);
        const int picked = c->step();
        eng::Vec2 p = from;
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            p = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            h().move(p.x, p.y);
            h().frames(1);
            if (c->step() != picked && c->step() != before) break;
        }
        lift(p);
    }
    void tapHand() { tapNode(c->hintHand()); }
    eng::ParticleSystem* particle(const std::string& file) const {
        const auto all = particlesOf(c, file);
        return all.empty() ? nullptr : all.front();
    }
    int particles(const std::string& file) const { return int(particlesOf(c, file).size()); }
    bool handAway() { return !h().isOnScreen(c->hintHand()); }

    // --- the stages, played as a child plays them ---
    void mixTheDough() {
        h().step(1.1f);
        carry(centre(Dish1), centre(kBowl));            // press on the egg's dish, bring the egg over
        ASSERT_EQ(c->step(), CrackEgg);
        h().step(0.6f);
        tapNode(s(Egg));
        ASSERT_EQ(c->step(), TapButter);
        h().step(2.1f);
        carry(centre(Dish6), centre(kBowl));
        ASSERT_EQ(c->step(), TapMilk);
        h().step(0.6f);
        carry(centre(Dish4), centre(kBowl));
        ASSERT_EQ(c->step(), PourMilk);
        h().step(1.5f);
        ASSERT_EQ(c->step(), TapMixer);
        h().step(1.1f);
        carry(centre(Dish12), centre(kBowl));
        ASSERT_EQ(c->step(), Mixed);
        h().step(1.6f);
        ASSERT_EQ(c->step(), MixDone);
    }
    void toRolling() {
        tapNode(c->doneButton());
        ASSERT_EQ(c->step(), Roll);
        h().step(2.1f);
    }
    // Down onto the dough and back and forth with the pin until the rolling ends; the moves that counted,
    // with the dough's scale before each.
    int rollTheDough(std::vector<float>* scales = nullptr) {
        const eng::Vec2 pin = centre(Pin);
        h().down(pin.x, pin.y);
        h().frames(1);
        float y = pin.y;
        int counted = 0;
        for (int i = 0; i < 300 && c->step() == Roll; ++i) {
            y = y > 480 ? y - 10 : y + ((i % 2) ? 8.0f : -8.0f);
            const float before = s(Dough)->scaleX();
            h().move(pin.x, y);
            h().frames(1);
            if (s(Dough)->scaleX() == before && c->step() == Roll) continue;
            ++counted;
            if (scales) scales->push_back(before);
        }
        lift({pin.x, y});
        return counted;
    }
    // The cutter onto each free place in turn, each cut with a touch.
    void cutTheCookies() {
        h().step(0.6f);
        tapNode(s(Cutter));
        ASSERT_EQ(c->step(), DragCutter);
        for (Id place : kCookies) {
            carry(centreOf(s(Cutter)), centre(place), 10);
            ASSERT_EQ(c->step(), Cut);
            h().step(0.6f);
            h().tap(150, 120);
        }
        ASSERT_EQ(c->step(), CutDone);
    }
    void toBaking() {
        h().step(0.6f);
        tapNode(c->doneButton());
        ASSERT_EQ(c->step(), Bake);
        h().step(2.1f);
        ASSERT_EQ(c->step(), OvenOn);
    }
    // From the build to the oven, its switch pressed and the door open.
    void toTheOpenOven() {
        mixTheDough();
        toRolling();
        rollTheDough();
        cutTheCookies();
        toBaking();
        tapHand();
        h().step(0.6f);
    }

    CookieMaking_View* c = nullptr;
};

}  // namespace

TEST_F(CookieTest, AChildPlaysAllFourStagesToTheConfetti) {
    openUnlocked();
    // The build: stage 1 slides in from the right, the others wait on the left; no friend.
    EXPECT_EQ(c->faceRig(), nullptr);
    EXPECT_EQ(c->stage(1)->position(), (eng::Vec2{0, 0})) << "in after 1.0 s";
    for (int n : {2, 3, 4}) EXPECT_EQ(c->stage(n)->position(), (eng::Vec2{-1100, 0}));
    EXPECT_EQ(c->step(), TapEgg);
    EXPECT_EQ(c->hintHand()->zOrder(), 100);
    EXPECT_FALSE(h().isOnScreen(c->doneButton()));
    for (Id check : kChecks) EXPECT_FALSE(s(check)->isVisible());
    EXPECT_EQ(s(BowlDough)->opacity(), 0);

    // Step 0: the hand loops from the egg to the bowl, 2.0 s after the build.
    h().step(0.9f);
    EXPECT_TRUE(h().effectsPlayed().empty());
    h().step(0.1f);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Take some eggs.mp3"});
    EXPECT_TRUE(near(c->hintHand()->position(), {155, 622}, 20)) << "the loop starts at the egg";
    h().step(1.5f);
    EXPECT_TRUE(near(c->hintHand()->position(), {560, 330}, 1)) << "and reaches the bowl after 1.5 s";

    // Steps 1 and 2: the egg is carried to the bowl; the hand keeps pointing until it is dropped.
    const eng::Vec2 dish1 = centre(Dish1);
    h().down(dish1.x, dish1.y);
    h().frames(1);
    EXPECT_EQ(c->step(), DragEgg);
    moveTo(dish1, {400, 500}, 4);
    EXPECT_EQ(s(Dish1)->pictureName(), "1_egg_plate.png");
    EXPECT_TRUE(near(s(Egg)->position(), {400, 500}));
    EXPECT_FALSE(handAway());
    EXPECT_FALSE(c->nextButton()->isVisible());
    moveTo({400, 500}, centre(kBowl), 8);
    EXPECT_EQ(c->step(), CrackEgg);
    EXPECT_TRUE(handAway());
    lift(centre(kBowl));
    h().step(0.55f);
    EXPECT_TRUE(near(s(Egg)->position(), {529, 340}));
    EXPECT_TRUE(near(c->hintHand()->position(), {520, 433}, 11)) << "the hand hops at the egg";
    EXPECT_FLOAT_EQ(c->hintHand()->rotation(), 40);

    // Step 2: the egg breaks into the bowl.
    h().clearSounds();
    tapNode(s(Egg));
    EXPECT_EQ(c->step(), TapButter);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"egg breaking.mp3"});
    EXPECT_TRUE(s(Check1)->isVisible());
    ASSERT_NE(particle("Pink_Star_Explosion_Particle.plist"), nullptr);
    EXPECT_EQ(particle("Pink_Star_Explosion_Particle.plist")->position(), (eng::Vec2{240, 252}));
    EXPECT_EQ(particle("Pink_Star_Explosion_Particle.plist")->zOrder(), 200);
    h().step(1.1f);
    EXPECT_EQ(s(Egg)->pictureName(), "cookie_egg_04.png");
    EXPECT_FLOAT_EQ(s(Check1)->scaleX(), 1.0f);
    h().step(0.5f);
    EXPECT_EQ(s(BowlDough)->opacity(), 255) << "the dough faded in over 1.5 s";

    // Steps 3 to 5: the butter.
    h().step(0.5f);
    EXPECT_TRUE(h().effectPlayed("Take some butter.mp3"));
    carry(centre(Dish6), centre(kBowl));
    EXPECT_EQ(c->step(), TapMilk);
    EXPECT_EQ(s(Dish6)->pictureName(), "empty_plate.png");
    h().step(0.75f);
    EXPECT_TRUE(near(s(Butter)->position(), {549, 269}));
    EXPECT_TRUE(near(s(BowlDough)->position(), {554, 261.5f}));
    EXPECT_TRUE(h().effectPlayed("pour some milk.mp3"));

    // Steps 5 to 7: the milk carton ticks the second box and pours over the bowl.
    const eng::Vec2 dish4 = centre(Dish4);
    h().down(dish4.x, dish4.y);
    h().frames(1);
    EXPECT_EQ(c->step(), DragMilk);
    EXPECT_TRUE(s(Check2)->isVisible());
    EXPECT_EQ(particles("Pink_Star_Explosion_Particle.plist"), 2);
    lift(dish4);
    h().clearSounds();
    carry(dish4, centre(kBowl));
    EXPECT_EQ(c->step(), PourMilk);
    EXPECT_EQ(s(Dish4)->zOrder(), 10);
    h().step(0.55f);
    EXPECT_TRUE(near(s(Dish4)->position(), {610, 398}));
    EXPECT_FLOAT_EQ(s(Dish4)->rotation(), -100);
    EXPECT_FALSE(s(Milk)->isVisible());
    EXPECT_TRUE(h().effectsPlayed().empty());
    h().step(0.1f);
    EXPECT_TRUE(s(Milk)->isVisible());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Milk pouring.mp3"});
    h().step(0.65f);
    EXPECT_EQ(c->step(), PourMilk);
    h().step(0.1f);
    EXPECT_EQ(c->step(), TapMixer);
    EXPECT_EQ(s(Milk)->pictureName(), "cookie_milk_04.png");
    EXPECT_TRUE(s(Check3)->isVisible());
    h().step(0.55f);
    EXPECT_TRUE(near(s(Dish4)->position(), {855, 645}));
    EXPECT_FLOAT_EQ(s(Dish4)->rotation(), 0);
    h().step(0.5f);
    EXPECT_TRUE(h().effectPlayed("mix it well.mp3"));

    // Steps 8 to 11: the mixer leaves its place, mixes, and the done button pops up.
    const eng::Vec2 dish12 = centre(Dish12);
    h().down(dish12.x, dish12.y);
    h().frames(1);
    EXPECT_EQ(c->step(), DragMixer);
    moveTo(dish12, centre(kBowl), 12);
    EXPECT_EQ(c->step(), Mixed);
    EXPECT_FALSE(h().isOnScreen(s(Dish12)));
    EXPECT_EQ(s(Mixer)->zOrder(), 51);
    EXPECT_TRUE(h().effectPlayed("Grinder.mp3"));
    lift(centre(kBowl));
    h().step(1.05f);
    EXPECT_TRUE(near(s(Mixer)->position(), {582, 348}));
    EXPECT_EQ(s(Butter)->opacity(), 0);
    EXPECT_EQ(s(Milk)->opacity(), 0);
    EXPECT_NEAR(s(BowlDough)->scaleX(), 1.05f, 1e-4);
    EXPECT_NEAR(s(BowlDough)->y(), 254 + 7.5f + 11.25f, 0.01f);
    h().step(0.5f);
    EXPECT_EQ(c->step(), MixDone);
    EXPECT_EQ(s(Dish12)->position(), (eng::Vec2{807, 261}));
    EXPECT_EQ(c->doneButton()->position(), (eng::Vec2{940, 145}));
    h().step(0.2f);
    EXPECT_FALSE(h().isOnScreen(s(Mixer)));

    // Step 12: the done press sends stage 1 off to the right and calls stage 2 in from the left.
    h().clearSounds();
    tapNode(c->doneButton());
    EXPECT_EQ(c->step(), Roll);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "let me roll it.mp3"}));
    h().step(2.05f);
    EXPECT_EQ(c->stage(1)->position(), (eng::Vec2{1500, 0}));
    EXPECT_EQ(c->stage(2)->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(c->doneButton()->position(), (eng::Vec2{1124, -100}));
    EXPECT_TRUE(near(c->hintHand()->position(), {538, 671}, 30)) << "the hand shows the rolling";

    // Rolling: about fifty moves of the pin over the dough.
    std::vector<float> scales;
    const int moves = rollTheDough(&scales);
    EXPECT_EQ(c->step(), TapCutter);
    EXPECT_GE(moves, 50);
    EXPECT_LE(moves, 52);
    EXPECT_GE(scales.back(), 1.5f);
    EXPECT_LE(scales.back(), 1.6f);
    EXPECT_LT(scales[scales.size() - 2], 1.5f) << "the first move at 1.5 or more ends it";
    EXPECT_EQ(s(Dough)->pictureName(), "cookie_03.png");
    EXPECT_NEAR(s(Dough)->scaleX(), 1.01f, 1e-5);
    h().clearSounds();
    h().step(0.55f);
    EXPECT_TRUE(near(s(Cutter)->position(), {201, 219}));
    EXPECT_TRUE(near(s(Pin)->position(), {517, -100}));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"make good shapes now.mp3"});
    EXPECT_TRUE(near(c->hintHand()->position(), {201, 219}, 45)) << "the hand starts at the cutter";

    // Steps 13 to 16: three cookies cut, one place at a time.
    tapNode(s(Cutter));
    ASSERT_EQ(c->step(), DragCutter);
    carry(centreOf(s(Cutter)), centre(Cookie1), 10);
    EXPECT_EQ(c->step(), Cut);
    h().step(0.6f);
    EXPECT_TRUE(near(s(Cutter)->position(), {461, 465}));
    EXPECT_TRUE(near(c->hintHand()->position(), {461, 502.5f}, 11)) << "it hops above the cutter";
    h().tap(150, 120);
    EXPECT_EQ(c->step(), DragCutter);
    EXPECT_TRUE(s(Cookie1)->isVisible());
    EXPECT_FALSE(s(Cookie2)->isVisible());
    for (Id place : {Cookie2, Cookie3}) {
        carry(centreOf(s(Cutter)), centre(place), 10);
        ASSERT_EQ(c->step(), Cut);
        h().step(0.6f);
        h().tap(150, 120);
    }
    EXPECT_EQ(c->step(), CutDone);
    for (Id place : kCookies) EXPECT_TRUE(s(place)->isVisible());
    EXPECT_EQ(c->doneButton()->position(), (eng::Vec2{940, 145}));
    h().step(0.55f);
    EXPECT_TRUE(near(s(Cutter)->position(), {-201, 219}));

    // Step 16 and 160: stage 3 comes in and the hand points at the oven's switch.
    h().clearSounds();
    tapNode(c->doneButton());
    EXPECT_EQ(c->step(), Bake);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "Let us bake that.mp3"}));
    h().step(2.05f);
    EXPECT_EQ(c->step(), OvenOn);
    EXPECT_EQ(c->stage(2)->position(), (eng::Vec2{1500, 0}));
    EXPECT_EQ(c->stage(3)->position(), (eng::Vec2{0, 0}));
    EXPECT_TRUE(h().effectPlayed("switch on the oven.mp3"));
    EXPECT_TRUE(near(c->hintHand()->position(), {595, 280}, 11));
    EXPECT_FLOAT_EQ(c->hintHand()->rotation(), 0);

    // Steps 17 to 21: the door opens, the tray goes in, the door shuts and the timer turns once.
    h().clearSounds();
    tapHand();
    EXPECT_EQ(c->step(), TapTray);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Microwave Door close.mp3"});
    EXPECT_EQ(c->hintHand()->position(), (eng::Vec2{121212, 232323}));
    EXPECT_EQ(s(OvenDoor)->pictureName(), "cookie_oven_02.png");
    h().step(0.55f);
    ASSERT_FALSE(h().sounds().empty());
    EXPECT_EQ(h().sounds().back().file, "Microwave Working.mp3");
    EXPECT_TRUE(h().sounds().back().loop);
    EXPECT_EQ(c->ovenPoint()->position(), (eng::Vec2{456, 298}));
    EXPECT_TRUE(near(c->hintHand()->position(), {506, 611}, 30)) << "the hand starts at the tray";
    carry(centre(Tray), {466, 300});
    EXPECT_EQ(c->step(), CloseOven);
    h().step(0.55f);
    EXPECT_TRUE(near(s(Tray)->position(), {466, 300}));
    h().clearSounds();
    tapHand();
    EXPECT_EQ(c->step(), Baking);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Timer.mp3"});
    EXPECT_TRUE(handAway());
    EXPECT_EQ(s(OvenDoor)->pictureName(), "cookie_oven_03.png");
    EXPECT_TRUE(s(TimerFace)->isVisible());
    EXPECT_TRUE(s(TimerHand)->isVisible());
    h().step(7.9f);
    EXPECT_EQ(stopAllCount(), 0);
    h().step(0.2f);
    EXPECT_NEAR(s(TimerHand)->rotation(), 360, 0.01f);
    EXPECT_EQ(stopAllCount(), 1) << "the bell ends the oven's hum";
    EXPECT_TRUE(h().effectPlayed("Microwave bell.mp3"));
    EXPECT_EQ(s(Tray)->pictureName(), "cookies_panel_02.png");
    EXPECT_EQ(c->doneButton()->position(), (eng::Vec2{940, 145}));
    h().step(0.55f);
    EXPECT_TRUE(near(s(TimerFace)->position(), {1224, 300}));

    // Steps 21 and 22: stage 4 serves the cookies, then the confetti.
    h().clearSounds();
    tapNode(c->doneButton());
    EXPECT_EQ(c->step(), Served);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(particle("fallingConfeti.plist"), nullptr);
    h().step(2.05f);
    EXPECT_EQ(c->stage(3)->position(), (eng::Vec2{1500, 0}));
    EXPECT_EQ(c->stage(4)->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(s(ServingDish)->pictureName(), "cookie_dish_02.png");
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "so delicious it looks.mp3", "Ribbon taking.mp3"}));
    ASSERT_NE(particle("fallingConfeti.plist"), nullptr);
    EXPECT_EQ(particle("fallingConfeti.plist")->position(), (eng::Vec2{512, 768}));
    EXPECT_EQ(particle("fallingConfeti.plist")->zOrder(), 200);
    h().step(0.1f);
    const float a = c->nextButton()->scaleX();
    h().step(0.1f);
    EXPECT_NE(c->nextButton()->scaleX(), a) << "the next button pulses";
    // Nothing more happens but the frame's buttons.
    h().tap(512, 400);
    EXPECT_EQ(c->step(), Served);
}

TEST_F(CookieTest, InStepElevenATouchBesideTheDoneButtonOnlyMovesOnAndALaterPressStartsTheRolling) {
    openUnlocked();
    mixTheDough();
    h().clearSounds();
    h().tap(300, 400);
    EXPECT_EQ(c->step(), Roll);
    EXPECT_TRUE(h().effectsPlayed().empty());
    h().step(1.2f);
    EXPECT_EQ(c->stage(1)->position(), (eng::Vec2{0, 0})) << "stage 1 stays";
    EXPECT_EQ(c->stage(2)->position(), (eng::Vec2{-1100, 0}));

    // The hidden pin does not roll the dough before its stage has been called in.
    const eng::Vec2 pin{517, 675};   // where the pin waits in its stage
    hold(pin, {pin.x, 470}, 30);
    for (int i = 0; i < 60; ++i) {
        h().move(pin.x, 470.0f + float(i % 2) * 8);
        h().frames(1);
    }
    lift({pin.x, 470});
    EXPECT_EQ(c->step(), Roll);
    EXPECT_FLOAT_EQ(s(Dough)->scaleX(), 1.0f);
    EXPECT_EQ(s(Pin)->position(), (eng::Vec2{517, 675}));

    tapNode(c->doneButton());
    EXPECT_EQ(c->step(), Roll);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "let me roll it.mp3"}));
    h().step(2.1f);
    EXPECT_EQ(c->stage(2)->position(), (eng::Vec2{0, 0}));
    rollTheDough();
    EXPECT_EQ(c->step(), TapCutter);
}

TEST_F(CookieTest, ADonePressThatIsAlsoTheTouchOfStepElevenEndsTheFirstStage) {
    openUnlocked();
    mixTheDough();
    h().clearSounds();
    tapNode(c->doneButton());
    EXPECT_EQ(c->step(), Roll);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "let me roll it.mp3"}));
    EXPECT_TRUE(c->isRollingOpen());
}

TEST_F(CookieTest, RollingCountsOnlyMovesOnThePinAboveTwoHundred) {
    openUnlocked();
    mixTheDough();
    toRolling();
    // Off the pin: nothing moves, nothing grows.
    hold({150, 470}, {160, 480}, 10);
    lift({160, 480});
    EXPECT_EQ(s(Pin)->position(), (eng::Vec2{517, 675}));
    EXPECT_FLOAT_EQ(s(Dough)->scaleX(), 1.0f);
    EXPECT_TRUE(c->nextButton()->isVisible());

    // On the pin but over the dough: each move counts once, and hides the buttons meanwhile.
    const eng::Vec2 pin = centre(Pin);
    hold(pin, {pin.x, 480}, 20);
    EXPECT_FALSE(c->nextButton()->isVisible());
    EXPECT_FALSE(c->homeButton()->isVisible());
    EXPECT_NEAR(s(Pin)->y(), 480, 0.01f);
    const float grown = s(Dough)->scaleX();
    EXPECT_GT(grown, 1.0f);
    EXPECT_LT(grown, 1.2f) << "only the moves that met the middle place counted";
    lift({pin.x, 480});
    EXPECT_TRUE(c->nextButton()->isVisible());

    // Down to the bottom of the board: at y 200 and below the pin stays where it was.
    hold({pin.x, 480}, {pin.x, 210}, 27);
    EXPECT_NEAR(s(Pin)->y(), 210, 0.01f);
    const float atLow = s(Dough)->scaleX();
    for (float y : {200.0f, 195.0f, 180.0f}) {
        h().move(pin.x, y);
        h().frames(1);
    }
    EXPECT_NEAR(s(Pin)->y(), 210, 0.01f);
    EXPECT_FLOAT_EQ(s(Dough)->scaleX(), atLow);
    lift({pin.x, 180});
    EXPECT_EQ(c->step(), Roll);
}

TEST_F(CookieTest, ACutterThatMeetsTwoFreePlacesCutsBothWithOneTouch) {
    openUnlocked();
    mixTheDough();
    toRolling();
    rollTheDough();
    h().step(0.6f);
    tapNode(s(Cutter));
    ASSERT_EQ(c->step(), DragCutter);
    // Down from above the middle of places 1 and 2: the cutter meets both at once.
    const float between = (461 + 578) / 2.0f;
    hold({between, 700}, {between, 560}, 14);
    ASSERT_EQ(c->step(), Cut);
    lift({between, 560});
    h().tap(150, 120);
    EXPECT_TRUE(s(Cookie1)->isVisible());
    EXPECT_TRUE(s(Cookie2)->isVisible());
    EXPECT_FALSE(s(Cookie3)->isVisible());
    EXPECT_EQ(c->step(), DragCutter);

    // The last free place; a shown place no longer takes the cutter.
    h().step(0.2f);
    carry(centreOf(s(Cutter)), centre(Cookie3), 10);
    ASSERT_EQ(c->step(), Cut);
    h().step(0.2f);
    EXPECT_TRUE(near(s(Cutter)->position(), {517, 345}));
    h().tap(150, 120);
    EXPECT_EQ(c->step(), CutDone);
}

TEST_F(CookieTest, TheOvenAnswersItsPointingHandNotItsPicture) {
    openUnlocked();
    mixTheDough();
    toRolling();
    rollTheDough();
    cutTheCookies();
    toBaking();
    // Step 17: the oven and its door do nothing.
    for (Id id : {Oven, OvenDoor}) tapNode(s(id));
    h().tap(400, 250);
    EXPECT_EQ(c->step(), OvenOn);
    EXPECT_EQ(s(OvenDoor)->pictureName(), "cookie_oven_03.png");
    tapHand();
    EXPECT_EQ(c->step(), TapTray);
    h().step(0.6f);
    carry(centre(Tray), {466, 300});
    ASSERT_EQ(c->step(), CloseOven);
    h().step(0.6f);
    // Step 20: the same.
    for (Id id : {Oven, OvenDoor, Tray}) tapNode(s(id));
    EXPECT_EQ(c->step(), CloseOven);
    EXPECT_FALSE(s(TimerFace)->isVisible());
    tapHand();
    EXPECT_EQ(c->step(), Baking);
}

TEST_F(CookieTest, TheTrayDropsOnlyWhenItCoversTheOvensPoint) {
    openUnlocked();
    toTheOpenOven();
    // Over the oven but not yet around its point: the tray is only carried.
    carry(centre(Tray), {700, 400});
    EXPECT_EQ(c->step(), DragTray);
    EXPECT_TRUE(near(s(Tray)->position(), {700, 400}));
    carry({700, 400}, {640, 330}, 6);
    EXPECT_EQ(c->step(), DragTray) << "its left edge is still right of the point";
    carry({640, 330}, {600, 320}, 4);
    EXPECT_EQ(c->step(), CloseOven);
}

TEST_F(CookieTest, AReleasedItemStaysAndTheNextMoveCarriesItToTheFinger) {
    openUnlocked();
    h().step(1.1f);
    // The egg, let go halfway.
    carry(centre(Dish1), {380, 560}, 4);
    ASSERT_EQ(c->step(), DragEgg);
    h().step(0.5f);
    EXPECT_TRUE(near(s(Egg)->position(), {380, 560}));
    EXPECT_TRUE(c->nextButton()->isVisible()) << "the buttons come back with the lift";
    // A new touch far from the egg: its first move takes the egg to the finger.
    hold({800, 500}, {780, 480}, 1);
    EXPECT_TRUE(near(s(Egg)->position(), {780, 480}));
    moveTo({780, 480}, centre(kBowl), 10);
    EXPECT_EQ(c->step(), CrackEgg);
    lift(centre(kBowl));
    h().step(0.6f);
    tapNode(s(Egg));
    h().step(2.1f);

    // The butter, dropped on the floor of the panel and picked up again from elsewhere.
    carry(centre(Dish6), {300, 250}, 5);
    ASSERT_EQ(c->step(), DragButter);
    h().step(0.3f);
    EXPECT_TRUE(near(s(Butter)->position(), {300, 250}));
    EXPECT_EQ(s(Dish6)->pictureName(), "empty_plate.png");
    hold({850, 300}, {860, 310}, 1);
    EXPECT_TRUE(near(s(Butter)->position(), {860, 310}));
    lift({860, 310});
}

TEST_F(CookieTest, TheLockKeepsTheHandHiddenUntilAHundredCoinsArePaid) {
    c = openCookie(99);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isLocked());
    EXPECT_EQ(c->badge()->pictureName(), "coin_100.png");
    h().step(2.1f);
    EXPECT_FALSE(c->hintHand()->isVisible());
    EXPECT_TRUE(h().effectPlayed("Take some eggs.mp3")) << "the steps run behind the lock";
    // The lock takes every touch: the egg's dish is not picked, the popup opens.
    tapNode(s(Dish1));
    EXPECT_EQ(c->step(), TapEgg);
    EXPECT_NE(c->coinPopup(), nullptr);
    EXPECT_EQ(android_chk_mini_level, 2);
    h().step(2.0f);
    h().back();
    ASSERT_EQ(c->coinPopup(), nullptr);

    h().store().setInt(keys::TotalCoinsInGame, 100);
    totalGameCoin = 100;
    tapNode(c->lockItem());
    EXPECT_FALSE(c->isLocked());
    EXPECT_TRUE(c->hintHand()->isVisible());
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
    tapNode(s(Dish1));
    EXPECT_EQ(c->step(), DragEgg);
}

TEST_F(CookieTest, LeavingWhileTheOvenHumsEndsTheHum) {
    openUnlocked();
    toTheOpenOven();
    int hum = 0;
    for (const auto& e : h().sounds())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == "Microwave Working.mp3") hum = e.id;
    ASSERT_NE(hum, 0);
    h().clearSounds();
    h().back();
    h().frames(2);
    EXPECT_EQ(h().screenName(), "LevelSelection");
    bool stopped = false;
    for (const auto& e : h().sounds())
        stopped = stopped || (e.kind == eng::AudioEvent::Kind::StopEffect && e.id == hum);
    EXPECT_TRUE(stopped) << "the looping hum does not follow the child out";
}

TEST_F(CookieTest, TeaLeadsToCookiesAndCookiesToDressUp) {
    h().store().setBool("isPurchase1", true);
    TeaMakeing_View* tea = openTea();
    ASSERT_NE(tea, nullptr);
    tapNode(tea->nextButton());
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.6f);
    auto* cookies = h().screenAs<CookieMaking_View>();
    ASSERT_NE(cookies, nullptr) << h().screenName();
    EXPECT_TRUE(h().effectPlayed("I wish to give them cookies.mp3"));
    tapNode(cookies->nextButton());
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.6f);
    EXPECT_EQ(h().screenName(), "Dressup_View");
    EXPECT_TRUE(h().effectPlayed("Change my clothes plz.mp3"));
}

TEST_F(CookieTest, ScreenshotsOfEveryStage) {
    c = openCookie(0);
    ASSERT_NE(c, nullptr);
    h().step(0.8f);
    h().saveShot("cookie_0_locked.png");
    h().store().setInt(keys::TotalCoinsInGame, 100);
    totalGameCoin = 100;
    tapNode(c->lockItem());
    h().step(1.6f);
    h().saveShot("cookie_1_mixing.png");
    carry(centre(Dish1), centre(kBowl));
    h().step(0.6f);
    tapNode(s(Egg));
    h().step(0.5f);
    h().saveShot("cookie_2_egg.png");
    h().step(1.6f);
    carry(centre(Dish6), centre(kBowl));
    h().step(0.6f);
    carry(centre(Dish4), centre(kBowl));
    h().step(0.9f);
    h().saveShot("cookie_3_milk.png");
    h().step(1.7f);
    const eng::Vec2 dish12 = centre(Dish12);
    hold(dish12, {700, 420}, 5);
    h().saveShot("cookie_4_mixer_carried.png");
    moveTo({700, 420}, centre(kBowl), 5);
    lift(centre(kBowl));
    h().step(0.6f);
    h().saveShot("cookie_5_mixing.png");
    h().step(1.2f);
    h().saveShot("cookie_6_mixed.png");
    toRolling();
    h().saveShot("cookie_7_rolling.png");
    const eng::Vec2 pin = centre(Pin);
    hold(pin, {pin.x, 480}, 20);
    for (int i = 0; i < 24; ++i) {
        h().move(pin.x, 480.0f - float(i % 2) * 8);
        h().frames(1);
    }
    h().saveShot("cookie_8_half_rolled.png");
    lift({pin.x, 480});
    rollTheDough();
    h().step(0.6f);
    h().saveShot("cookie_9_rolled.png");
    tapNode(s(Cutter));
    carry(centreOf(s(Cutter)), centre(Cookie1), 10);
    h().step(0.6f);
    h().saveShot("cookie_10_cutter.png");
    h().tap(150, 120);
    for (Id place : {Cookie2, Cookie3}) {
        carry(centreOf(s(Cutter)), centre(place), 10);
        h().step(0.6f);
        h().tap(150, 120);
    }
    h().step(0.6f);
    h().saveShot("cookie_11_cut.png");
    toBaking();
    h().saveShot("cookie_12_oven.png");
    tapHand();
    h().step(0.6f);
    h().saveShot("cookie_13_oven_open.png");
    carry(centre(Tray), {466, 300});
    h().step(0.6f);
    h().saveShot("cookie_14_tray_in.png");
    tapHand();
    h().step(4.0f);
    h().saveShot("cookie_15_baking.png");
    h().step(4.7f);
    h().saveShot("cookie_16_baked.png");
    tapNode(c->doneButton());
    h().step(3.0f);
    h().saveShot("cookie_17_served.png");
    EXPECT_EQ(c->step(), Served);
}

// Cookie making played through as a child plays it: the four stages to the confetti, with the pointing
// hand, the sounds and the parts of every step.
#include "cookie_fixture.h"

using mgtest::CookieTest;
using namespace cookie;

// The whole game runs as one test because each step starts from what the last one left: positions,
// step value, recorded sounds and elapsed time all carry over. Adding or removing a wait early on
// shifts the timing checks that follow it, and the ASSERT lines stop the run where going on would
// mean nothing.
TEST_F(CookieTest, AChildPlaysAllFourStagesToTheConfetti) {
    openUnlocked();
    // The build: stage 1 slides in from the right, the others wait on the left; no friend.
    EXPECT_EQ(c->faceRig(), nullptr);
    EXPECT_EQ(c->stage(1)->position(), (eng::Vec2{0, 0})) << "in after 1.0 s";
    // Waiting stages sit at x -1100 and finished ones end at x 1500, so the two can be told apart
    // by position alone.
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
    // The finger pressed above is still down and stops half way, so the checks below see the egg
    // in mid-carry, with the plate's picture already changed.
    moveTo(dish1, {400, 500}, 4);
    EXPECT_EQ(s(Dish1)->pictureName(), "1_egg_plate.png");
    EXPECT_TRUE(near(s(Egg)->position(), {400, 500}));
    EXPECT_FALSE(handAway());
    EXPECT_FALSE(c->nextButton()->isVisible());
    moveTo({400, 500}, centre(kBowl), 8);
    // The step changes on reaching the bowl, while the finger is still down; the lift comes only
    // afterwards.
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
    // This must be an ASSERT, since the next lines use the pointer and a missing particle would
    // crash the test instead of failing it.
    ASSERT_NE(particle("Pink_Star_Explosion_Particle.plist"), nullptr);
    EXPECT_EQ(particle("Pink_Star_Explosion_Particle.plist")->position(), (eng::Vec2{240, 252}));
    EXPECT_EQ(particle("Pink_Star_Explosion_Particle.plist")->zOrder(), 200);
    h().step(1.1f);
    EXPECT_EQ(s(Egg)->pictureName(), "cookie_egg_04.png");
    EXPECT_FLOAT_EQ(s(Check1)->scaleX(), 1.0f);
    // 1.1 + 0.5 = 1.6 s have passed since the tap, just beyond the 1.5 s fade, so full opacity is
    // due.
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
    // The dough's y of 261.5 is 254 + 7.5, the lift it has after the butter; the mixing check
    // further down builds on this same sum.
    EXPECT_TRUE(near(s(BowlDough)->position(), {554, 261.5f}));
    EXPECT_TRUE(h().effectPlayed("pour some milk.mp3"));

    // Steps 5 to 7: the milk carton ticks the second box and pours over the bowl.
    const eng::Vec2 dish4 = centre(Dish4);
    const int sparkles = particles("Pink_Star_Explosion_Particle.plist");   // the egg's, if still bursting
    h().down(dish4.x, dish4.y);
    h().frames(1);
    EXPECT_EQ(c->step(), DragMilk);
    EXPECT_TRUE(s(Check2)->isVisible());
    EXPECT_EQ(particles("Pink_Star_Explosion_Particle.plist"), sparkles + 1) << "the second check mark sparkles";
    // Letting go over the dish does not lose the carton: the carry below picks it up again from
    // the same place and still reaches the pour.
    lift(dish4);
    h().clearSounds();
    carry(dish4, centre(kBowl));
    EXPECT_EQ(c->step(), PourMilk);
    EXPECT_EQ(s(Dish4)->zOrder(), 10);
    // Counted from the end of the carry, the milk and its sound are absent at 0.55 s and there at
    // 0.65 s; the step is still PourMilk at 1.3 s and has moved on by 1.4 s. Each pair of checks
    // holds one moment to a tenth of a second.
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
    // Two sprites share the mixer's role: Dish12 is what the child drags, and at the bowl it goes
    // out of view while Mixer does the mixing. Once the mixing is done, Dish12 is back at its
    // place and Mixer leaves the screen.
    EXPECT_FALSE(h().isOnScreen(s(Dish12)));
    EXPECT_EQ(s(Mixer)->zOrder(), 51);
    EXPECT_TRUE(h().effectPlayed("Grinder.mp3"));
    lift(centre(kBowl));
    h().step(1.05f);
    EXPECT_TRUE(near(s(Mixer)->position(), {582, 348}));
    EXPECT_EQ(s(Butter)->opacity(), 0);
    EXPECT_EQ(s(Milk)->opacity(), 0);
    EXPECT_NEAR(s(BowlDough)->scaleX(), 1.05f, 1e-4);
    // Mixing adds 11.25 to the 7.5 from the butter: 254 + 7.5 + 11.25 = 272.75.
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
    // The step changes with the press itself, before the stages have moved; the 2.05 s wait below
    // is only for the slide.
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
    // Together the three scale checks fix the end of the rolling: the last move reaches 1.5
    // without passing 1.6, and the one before it was still under 1.5.
    EXPECT_GE(scales.back(), 1.5f);
    EXPECT_LE(scales.back(), 1.6f);
    EXPECT_LT(scales[scales.size() - 2], 1.5f) << "the first move at 1.5 or more ends it";
    EXPECT_EQ(s(Dough)->pictureName(), "cookie_03.png");
    // The finished dough gets a new picture and its scale falls back to 1.01, so the final rolling
    // scale can be read only from the recorded list.
    EXPECT_NEAR(s(Dough)->scaleX(), 1.01f, 1e-5);
    h().clearSounds();
    h().step(0.55f);
    EXPECT_TRUE(near(s(Cutter)->position(), {201, 219}));
    EXPECT_TRUE(near(s(Pin)->position(), {517, -100}));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"make good shapes now.mp3"});
    EXPECT_TRUE(near(c->hintHand()->position(), {201, 219}, 45)) << "the hand starts at the cutter";

    // Steps 13 to 16: three cookies cut, one place at a time.
    tapNode(s(Cutter));
    ASSERT_EQ(c->step(), TapCutter) << "a tap alone leaves it in its place";
    // The cutter's place is read afresh for each carry because it stays where the last cut left
    // it, not at its starting point.
    carry(centreOf(s(Cutter)), centre(Cookie1), 10);
    EXPECT_EQ(c->step(), Cut);
    h().step(0.6f);
    EXPECT_TRUE(near(s(Cutter)->position(), {461, 465}));
    EXPECT_TRUE(near(c->hintHand()->position(), {461, 502.5f}, 11)) << "it hops above the cutter";
    // The tap that cuts need not hit the cutter, which is at about (461, 465) here.
    h().tap(150, 120);
    EXPECT_EQ(c->step(), TapCutter) << "the cut ends the touch: the cutter waits to be picked up";
    EXPECT_TRUE(s(Cookie1)->isVisible());
    EXPECT_FALSE(s(Cookie2)->isVisible());
    for (Id place : {Cookie2, Cookie3}) {
        carry(centreOf(s(Cutter)), centre(place), 10);
        ASSERT_EQ(c->step(), Cut);
        h().step(0.6f);
        h().tap(150, 120);
    }
    // The third cut leads to CutDone instead of back to TapCutter, which ends the round of picking
    // up and cutting.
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
    // Bake turns into OvenOn without any touch, by the time the stage has slid in.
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
    // The hand is put away by moving it far outside the view, so its position is checked and not
    // its visibility.
    EXPECT_EQ(c->hintHand()->position(), (eng::Vec2{121212, 232323}));
    EXPECT_EQ(s(OvenDoor)->pictureName(), "cookie_oven_02.png");
    h().step(0.55f);
    // Reading the last element of an empty list is undefined, hence the ASSERT. The full sound
    // record is used because the list of names does not tell whether a sound loops.
    ASSERT_FALSE(h().sounds().empty());
    EXPECT_EQ(h().sounds().back().file, "Microwave Working.mp3");
    EXPECT_TRUE(h().sounds().back().loop);
    EXPECT_EQ(c->ovenPoint()->position(), (eng::Vec2{456, 298}));
    EXPECT_TRUE(near(c->hintHand()->position(), {506, 611}, 30)) << "the hand starts at the tray";
    // The drop point is 10 to the right of the oven point and 2 above it, so the tray need not
    // land on it exactly.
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
    // At 7.9 s the hum must still be running, and by 8.1 s it has been stopped once. One full turn
    // of the hand ends in that gap, and its rotation reads 360, not 0.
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
    EXPECT_GT(s(ServingDish)->contentSize().width, 300) << "the pack has the serving dish";
    // The button's sound is still in the list from the press, so this also proves the order: the
    // voice and the ribbon come after it, during the slide.
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "so delicious it looks.mp3", "Ribbon taking.mp3"}));
    ASSERT_NE(particle("fallingConfeti.plist"), nullptr);
    EXPECT_EQ(particle("fallingConfeti.plist")->position(), (eng::Vec2{512, 768}));
    EXPECT_EQ(particle("fallingConfeti.plist")->zOrder(), 200);
    h().step(0.1f);
    // Two samples 0.1 s apart show movement without fixing the pulse's size or speed.
    const float a = c->nextButton()->scaleX();
    h().step(0.1f);
    EXPECT_NE(c->nextButton()->scaleX(), a) << "the next button pulses";
    // Nothing more happens but the frame's buttons.
    h().tap(512, 400);
    EXPECT_EQ(c->step(), Served);
}

// Cookie making's steps where a child strays: the done presses, the drags that stay where they were let
// go, the rolling, the cutter that cuts two at once, the oven that answers its pointing hand, the lock,
// the hum that ends when the child leaves, the way on, and screenshots of every stage.
#include "cookie_fixture.h"

using mgtest::CookieTest;
using namespace cookie;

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
    // Down from above the middle of places 1 and 2: the cutter meets both at once.
    const float between = (461 + 578) / 2.0f;
    // Up the left side first, clear of every place.
    const eng::Vec2 cutter = centreOf(s(Cutter));
    hold(cutter, {cutter.x, 700}, 14);
    moveTo({cutter.x, 700}, {between, 700}, 14);
    ASSERT_EQ(c->step(), DragCutter);
    moveTo({between, 700}, {between, 560}, 14);
    ASSERT_EQ(c->step(), Cut);
    lift({between, 560});
    h().tap(150, 120);
    EXPECT_TRUE(s(Cookie1)->isVisible());
    EXPECT_TRUE(s(Cookie2)->isVisible());
    EXPECT_FALSE(s(Cookie3)->isVisible());
    EXPECT_EQ(c->step(), TapCutter) << "the cut ends the touch: the cutter waits to be picked up";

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
    const eng::Vec2 from = centre(Tray);
    hold(from, {700, 400}, 12);
    EXPECT_EQ(c->step(), DragTray);
    EXPECT_TRUE(near(s(Tray)->position(), {700, 400}));
    moveTo({700, 400}, {640, 330}, 6);
    EXPECT_EQ(c->step(), DragTray) << "its left edge is still right of the point";
    moveTo({640, 330}, {600, 320}, 4);
    EXPECT_EQ(c->step(), CloseOven);
    lift({600, 320});
}

// A thing let go near where it belongs goes in; let go farther it flies home into its dish and the step
// starts again; either way the next drag, wherever it begins, carries nothing that was let go.
TEST_F(CookieTest, AnIngredientLetGoNearTheBowlsRimGoesInAndFartherGoesHome) {
    openUnlocked();
    h().step(1.1f);
    const eng::Vec2 waiting{11212, 768 / 1.78f};   // where the egg and the butter wait off the panel
    struct Ingredient {
        Id dish, carried;
        int retry, dropped;
        const char* full;
    };
    for (const Ingredient& k : {Ingredient{Dish1, Egg, TapEgg, CrackEgg, "cookie_dish_1.png"},
                                Ingredient{Dish6, Butter, TapButter, TapMilk, "cookie_dish_6.png"}}) {
        SCOPED_TRACE(k.full);
        // Let go halfway, over the panel.
        carry(centre(k.dish), {380, 560}, 4);
        EXPECT_EQ(c->step(), k.retry) << "let go, the step starts again";
        EXPECT_TRUE(c->nextButton()->isVisible()) << "the buttons come back with the lift";
        h().step(0.4f);
        EXPECT_EQ(s(k.carried)->position(), waiting) << "home, not hanging where the finger left it";
        EXPECT_EQ(s(k.dish)->pictureName(), k.full) << "its dish shows it again";
        // A drag that begins elsewhere carries nothing.
        hold({800, 500}, {780, 480}, 3);
        lift({780, 480});
        EXPECT_EQ(s(k.carried)->position(), waiting);
        EXPECT_EQ(c->step(), k.retry);

        // Let go just outside the bowl's rim, its edge a little left of the bowl's: it goes in.
        const eng::Vec2 bowl = centre(kBowl);
        const float bowlLeft = bowl.x - s(kBowl)->contentSize().width / 2;
        hold(centre(k.dish), {bowlLeft - 300, bowl.y + 40}, 6);
        const float half = s(k.carried)->contentSize().width / 2;
        const eng::Vec2 rim{bowlLeft - half - 20, bowl.y + 40};
        moveTo({bowlLeft - 300, bowl.y + 40}, rim, 6);
        ASSERT_EQ(c->step(), k.retry + 1) << "still carried: the pictures do not meet yet";
        lift(rim);
        EXPECT_EQ(c->step(), k.dropped) << "near the rim it goes in";
        h().step(0.6f);
        if (k.carried == Egg) {
            EXPECT_TRUE(near(s(Egg)->position(), {529, 340}));
            tapNode(s(Egg));
            h().step(2.1f);
        }
    }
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
    EXPECT_EQ(gameState().overlays.top(), c->coinPopup());
    h().step(2.0f);
    h().back();
    ASSERT_EQ(c->coinPopup(), nullptr);

    h().store().setInt(keys::TotalCoinsInGame, 100);
    tapNode(c->lockItem());
    EXPECT_FALSE(c->isLocked());
    EXPECT_TRUE(c->hintHand()->isVisible());
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
    // The dish answers the finger now.
    const eng::Vec2 dish = centre(Dish1);
    h().down(dish.x, dish.y);
    h().frames(1);
    EXPECT_EQ(c->step(), DragEgg);
    lift(dish);
}

TEST_F(CookieTest, LeavingWhileTheOvenHumsEndsTheHum) {
    openUnlocked();
    toTheOpenOven();
    const int hum = loopingEffect("Microwave Working.mp3");
    ASSERT_NE(hum, 0);
    EXPECT_TRUE(backKeyStops(hum)) << "the looping hum does not follow the child out";
    EXPECT_EQ(h().screenName(), "LevelSelection");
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

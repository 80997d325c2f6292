// Screenshots of every phase of card making and tea making, for looking at.
#include "activities_fixture.h"

using mgtest::ActivitiesTest;

namespace {
// Plays card making and then tea making from start to end through the fixture's harness, saving a
// numbered picture at each stop. Each test is one ordered script: taps and drags move the activity
// on, and the steps between them let its timed changes run before the next tap or picture. The
// pictures are compared with nothing; beyond the null checks, only the last tea step is asserted.
class ActivityShotsTest : public ActivitiesTest {};
}  // namespace

TEST_F(ActivityShotsTest, EveryPhaseOfCardMaking) {
    Card_View* card = openCard();
    ASSERT_NE(card, nullptr);
    h().step(0.6f);
    h().saveShot("card_1_start.png");
    h().step(1.6f);
    tapNode(card->itemButton(1));
    tapNode(card->categoryButton(2));
    h().step(0.7f);
    tapNode(card->itemButton(3));
    tapNode(card->categoryButton(3));
    h().step(0.7f);
    tapNode(card->itemButton(1));
    tapNode(card->categoryButton(4));
    h().step(0.7f);
    tapNode(card->itemButton(2));
    h().step(0.8f);
    h().saveShot("card_2_decorated.png");

    tapNode(card->doneButton());
    h().step(0.5f);
    h().saveShot("card_3_envelope.png");
    h().step(1.2f);
    h().saveShot("card_4_gift_message.png");

    h().tap(500, 300);
    h().step(1.6f);
    for (int k : {1, 2, 3}) {
        tapNode(card->itemButton(k));
        h().step(0.3f);
    }
    h().step(0.5f);
    h().saveShot("card_5_chocolates.png");
    tapNode(card->itemButton(4));
    // Each pair is a category and then an item in it: {2, 5} taps category 2, waits 0.7 s and taps
    // item 5.
    for (auto [category, item] : {std::pair{1, 2}, std::pair{2, 5}, std::pair{4, 3}}) {
        tapNode(card->categoryButton(category));
        h().step(0.7f);
        tapNode(card->itemButton(item));
    }
    h().step(0.8f);
    h().saveShot("card_6_bag_closed.png");

    tapNode(card->doneButton());
    h().step(2.5f);
    h().saveShot("card_7_confetti.png");
}

TEST_F(ActivityShotsTest, EveryPhaseOfTeaMaking) {
    // Fifty coins just cover the lock: the locked test in tea_test.cpp opens with 60 and has 10
    // left after paying.
    TeaMakeing_View* t = openTea(50);
    ASSERT_NE(t, nullptr);
    h().step(0.8f);
    h().saveShot("tea_1_locked.png");
    tapNode(t->lockItem());
    h().step(1.4f);
    h().saveShot("tea_2_hint.png");

    const eng::Vec2 lighter = centreOf(t->lighter());
    const eng::Vec2 zone = centreOf(t->hitZone());
    // Stops halfway across to the burner and 60 higher, with the finger still down, so the picture
    // shows the lighter in hand. Lifting here would put it back.
    hold(lighter, {lighter.x + (zone.x - lighter.x) * 0.5f, lighter.y + 60}, 6);
    h().saveShot("tea_3_lighter.png");
    moveTo({lighter.x + (zone.x - lighter.x) * 0.5f, lighter.y + 60}, zone, 6);
    lift(zone);
    h().step(1.6f);
    h().saveShot("tea_4_flame_and_lid.png");

    tapNode(t->lid());
    h().step(1.2f);
    const eng::Vec2 jug = centreOf(t->jug());
    // The one hit zone moves from step to step, so its centre is read again before each drag.
    const eng::Vec2 jugZone = centreOf(t->hitZone());
    hold(jug, jugZone, 12);
    lift(jugZone);
    h().step(1.0f);
    h().saveShot("tea_5_pouring.png");
    h().step(1.8f);
    tapNode(t->lid());
    h().step(1.2f);
    h().saveShot("tea_6_kettle_hint.png");

    const eng::Vec2 kettle = centreOf(t->kettle());
    const eng::Vec2 flame = centreOf(t->hitZone());
    hold(kettle, flame, 12);
    lift(flame);
    h().step(4.0f);
    h().saveShot("tea_7_boiling.png");
    // With the 4.0 s before, this makes 8.5 s, past the timer's 8 s round; until then the kettle
    // ignores taps.
    h().step(4.5f);
    h().saveShot("tea_8_take_the_kettle.png");
    tapNode(t->kettle());
    h().step(2.5f);
    h().saveShot("tea_9_confetti.png");
    EXPECT_EQ(t->step(), tea::Done);
}

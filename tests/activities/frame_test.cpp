// The activity frame, shown through tea making (it has every part: the lock, friend 1, both buttons):
// the back key, the coin lock and its popup, the unlock that lasts, the bookkeeping, the buttons, the
// capture; and the eight rows of the party chain.
#include "activities_fixture.h"

#include "activities/ActivityTable.h"

#include <engine/files.h>
#include <engine/particles.h>

#include <cmath>
#include <filesystem>

using mgtest::ActivitiesTest;

namespace {

// Adds no members. As a type of its own it gives these tests their own suite name, while the
// set-up and the helpers come from ActivitiesTest.
class ActivityFrameTest : public ActivitiesTest {};

// Compares each axis by itself with a strict limit, so a difference of exactly eps already fails.
// It serves places such as 898.67, which no float holds exactly.
bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

}  // namespace

TEST_F(ActivityFrameTest, LevelSelectionOpensTeaMakingBuiltInTheFramesOrder) {
    // The store has no coins before level selection comes up, and nothing is bought here, so tea
    // making opens shut and its lock, badge and hidden hand can be looked at below.
    h().store().setInt(keys::TotalCoinsInGame, 0);
    LevelSelection* levels = toLevelSelection();
    ASSERT_NE(levels, nullptr);
    h().step(2.1f);
    // The drag goes 300 units to the left in level selection's own coordinates, which world()
    // turns into places on the screen. It moves the selection on by one picture: without it the
    // tap on the centre opens card making, as in the mini-game test below.
    const eng::Vec2 a = world(levels, {700.5f, 384}), b = world(levels, {400.5f, 384});
    h().drag(a.x, a.y, b.x, b.y);
    h().step(0.4f);
    const eng::Vec2 centre = world(levels, {512, 384});
    h().tap(centre.x, centre.y);
    // Cleared after the tap and before the step, so the lists hold what the opening of tea making
    // sends and plays. Clearing after the step would lose the voice-over and the host calls.
    h().clearHostCalls();
    h().clearSounds();
    h().step(1.0f);

    auto* tea = h().screenAs<TeaMakeing_View>();
    ASSERT_NE(tea, nullptr) << h().screenName();
    EXPECT_EQ(gameState().var_which_level, 3);
    // Tea making tells the host before its analytics report.
    const auto& calls = h().hostCalls();
    size_t report = 0;
    while (report < calls.size() && calls[report].method != "sendScreen") ++report;
    ASSERT_LT(report, calls.size());
    // report is unsigned, so with fewer than two calls ahead of it report - 2 would wrap round to
    // a huge index. The two asserts end the test before the list is read out of bounds.
    ASSERT_GE(report, 2u);
    EXPECT_EQ(calls[report].args, std::vector<std::string>{"Marbleglen_TeaMakeing_View"});
    EXPECT_EQ(calls[report - 2].method, "mainScreenFalse");
    EXPECT_EQ(calls[report - 1].method, "hideMore");
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Let me prepare tea for the friends.mp3"});
    EXPECT_EQ(stopAllCount(), 0) << "tea making lets the level selection's sounds ring on";

    // The frame's parts, where they stand.
    EXPECT_EQ(tea->coins()->zOrder(), 1000000);
    EXPECT_EQ(tea->coins()->background()->position(), (eng::Vec2{251, 718}));
    eng::MenuItemImage* next = tea->nextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->tag(), 504);
    EXPECT_EQ(next->normalImage()->pictureName(), "Setting_next-button.png");
    // The parts stack as coin counter 1000000, button menus 500000, lock 100000, so the closed
    // lock covers the activity but lies beneath the buttons and the counter.
    EXPECT_EQ(next->parent()->zOrder(), 500000);
    // The button sits in a menu, so its own position is relative to that parent. The world
    // position is the one to hold against the place given in the row.
    EXPECT_TRUE(near(h().worldPosition(next), {898.67f, 712}));
    EXPECT_FLOAT_EQ(next->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(next->scaleY(), 1.0f);
    eng::MenuItemImage* home = tea->homeButton();
    EXPECT_EQ(home->tag(), 1001);
    EXPECT_EQ(home->normalImage()->pictureName(), "Setting_menu-button.png");
    EXPECT_EQ(home->parent()->position(), (eng::Vec2{70, 700}));
    EXPECT_EQ(home->parent()->zOrder(), 500000);
    // Closed: the lock covers the canvas, the badge tells the price, the hint hand waits.
    ASSERT_NE(tea->lockItem(), nullptr);
    EXPECT_EQ(tea->lockItem()->parent()->zOrder(), 100000);
    EXPECT_EQ(tea->lockItem()->contentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(tea->badge()->pictureName(), "coin_50.png");
    EXPECT_EQ(tea->badge()->position(), (eng::Vec2{516, 238}));
    EXPECT_FLOAT_EQ(tea->badge()->scaleX(), 1.5f);
    EXPECT_FALSE(tea->hintHand()->isVisible());
}

// The entry already takes 0.1 s, so the presses fall at about 0.1, 1.9 and 2.1 s. The first two
// are swallowed and do not start the wait again: if the press at 1.9 s did, the one at 2.1 s would
// come too early to leave.
TEST_F(ActivityFrameTest, BackKeyWaitsTwoSecondsThenLeavesForLevelSelection) {
    TeaMakeing_View* tea = openTea();
    ASSERT_NE(tea, nullptr);
    h().back();
    h().step(1.8f);   // 1.9 s after the entry
    h().back();
    // Compares the pointer and not the name, so a second tea screen put in place of the first
    // would not pass as staying.
    EXPECT_EQ(h().screen(), tea);
    h().step(0.2f);
    h().back();
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

TEST_F(ActivityFrameTest, TooFewCoinsOpenTheCoinPopupThatTheBackKeyClosesFirst) {
    // One coin below the price of 50, the highest balance that must be refused.
    TeaMakeing_View* tea = openTea(49);
    ASSERT_NE(tea, nullptr);
    // Goes beyond the two seconds in which the back key is ignored, so the presses at the end show
    // the popup's rule and not that wait.
    h().step(2.1f);
    h().clearSounds();
    tapNode(tea->lockItem());

    // The weak handle turns empty when the node is freed. A raw pointer would dangle once the
    // popup is closed and could not be tested.
    eng::Weak<eng::Node> popup = tea->coinPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), tea);
    // Far above the coin counter's 1000000, so the popup is drawn over the frame's other parts.
    // The value still fits a signed 32-bit int.
    EXPECT_EQ(popup->zOrder(), 1410065408);
    EXPECT_EQ(popup->x(), 0);
    // The back key goes to the top of this stack first. While the popup is there a press closes
    // it, and with the stack empty the press belongs to the screen.
    EXPECT_EQ(gameState().overlays.top(), popup.get());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 49) << "nothing is spent";
    EXPECT_FALSE(h().store().getBool("isPurchase1"));
    EXPECT_TRUE(tea->isLocked());

    h().back();
    EXPECT_FALSE(popup) << "closed and freed";
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_EQ(h().screen(), tea);
    h().back();
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

// Both ways of closing must leave the stack empty. If the popup's button freed it but left its
// entry behind, the next back key would be spent on a popup that is gone.
TEST_F(ActivityFrameTest, ThePopupsOwnCloseButtonTakesItOffTheStackSoTheBackKeyLeaves) {
    TeaMakeing_View* tea = openTea(0);
    ASSERT_NE(tea, nullptr);
    h().step(2.1f);
    tapNode(tea->lockItem());
    eng::Weak<eng::Node> popup = tea->coinPopup();
    ASSERT_TRUE(popup);
    h().step(0.7f);   // its rows have grown in
    // The handle knows the popup as a plain Node, so a cast is needed to reach closeItem().
    // static_cast checks nothing at run time: it holds as long as the coin popup is a Shop_Popup.
    tapNode(static_cast<Shop_Popup*>(popup.get())->closeItem());
    h().frames(1);
    EXPECT_FALSE(popup);
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    h().back();   // nothing is open: the screen's own rule
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

TEST_F(ActivityFrameTest, ExactlyThePriceUnlocksLeavesNoCoinsAndShowsTheHand) {
    // Exactly the price is enough: 50 - 50 leaves 0. Together with the 49 coins above, which open
    // the popup, this pins the limit from both sides.
    TeaMakeing_View* tea = openTea(50);
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(gameState().coins.balance(), 50);
    tapNode(tea->lockItem());

    EXPECT_EQ(tea->coinPopup(), nullptr);
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
    EXPECT_TRUE(h().store().getBool("isPurchase1"));
    EXPECT_FALSE(tea->isLocked());
    // Unlocking parks the lock and the badge far off the canvas and does not delete them, so both
    // pointers stay usable on this screen. On a screen opened after the purchase they are null.
    EXPECT_EQ(tea->lockItem()->position(), (eng::Vec2{45454256, 4545454}));
    EXPECT_EQ(tea->badge()->position(), (eng::Vec2{45454256, 4545454}));
    EXPECT_FALSE(h().isOnScreen(tea->lockItem()));
    EXPECT_FALSE(h().isOnScreen(tea->badge()));
    EXPECT_TRUE(tea->hintHand()->isVisible());
    // The store holds the new amount straight after the tap. The counter follows it frame by
    // frame, so one frame runs before its balance and label are read.
    h().frames(1);
    EXPECT_EQ(gameState().coins.balance(), 0);
    EXPECT_EQ(tea->coins()->label()->string(), "0");

    // Stored on disk at once: a new process finds it.
    const auto text = eng::Files::read(eng::Files::get().writablePath("marbleglen.store"));
    ASSERT_TRUE(text);
    // Looks for the key, a space and the value in the raw text of the file, so the check does not
    // lean on the store that wrote it.
    EXPECT_NE(text->find("isPurchase1 1"), std::string::npos);
    // Another tap on where the lock was only plays the click.
    h().clearSounds();
    // Called directly, because the parked lock is out of reach of a tap. No second purchase is
    // tried: the 0 coins left would not pay for one, yet the click is the single sound.
    tea->lockChecker();
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
}

TEST_F(ActivityFrameTest, AnOpenedActivityStaysOpenAfterLeavingAndAfterARestart) {
    // 120 coins less the price of 50 leave 70. The same 70 must be there after the restart, which
    // shows that opening the activity again costs nothing.
    TeaMakeing_View* tea = openTea(120);
    ASSERT_NE(tea, nullptr);
    tapNode(tea->lockItem());
    ASSERT_FALSE(tea->isLocked());
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 70);

    tapNode(tea->homeButton());
    ASSERT_EQ(h().screenName(), "LevelSelection");
    h().step(3.0f);
    auto* levels = h().screenAs<LevelSelection>();
    const eng::Vec2 a = world(levels, {700.5f, 384}), b = world(levels, {400.5f, 384});
    h().drag(a.x, a.y, b.x, b.y);
    h().step(0.4f);
    const eng::Vec2 centre = world(levels, {512, 384});
    h().tap(centre.x, centre.y);
    h().step(1.0f);
    auto* again = h().screenAs<TeaMakeing_View>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->lockItem(), nullptr);
    EXPECT_EQ(again->badge(), nullptr);
    EXPECT_TRUE(again->hintHand()->isVisible());
    // Searches the screen by picture as well, so a lock or badge that the accessors do not know
    // about would be found too.
    EXPECT_EQ(h().findByPicture("Lock_.png").size(), 0u);
    EXPECT_EQ(h().findByPicture("coin_50.png").size(), 0u);

    // From here on just what the store has kept is left. Pointers such as again belong to the game
    // before the relaunch and must not be used any more.
    h().relaunch();
    auto* reopened = openActivity(2);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->isLocked());
    EXPECT_EQ(reopened->lockItem(), nullptr);
    EXPECT_EQ(h().findByPicture("Lock_.png").size(), 0u);
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 70);
}

TEST_F(ActivityFrameTest, AMiniGameStartedSinceLaunchIsCountedOnceOnEntry) {
    h().store().setInt(keys::RemainingMinigameToPlay, 6);
    LevelSelection* levels = toLevelSelection();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(gameState().RemainingMinigameToPlay, 6);
    // Level selection would count it too; the key is set to 1 right before the activity comes up.
    h().step(2.1f);
    const eng::Vec2 centre = world(levels, {512, 384});
    h().tap(centre.x, centre.y);
    h().step(0.9f);
    h().store().setInt("RemainingMiniGameToPlay_4", 1);
    h().step(0.1f);
    ASSERT_EQ(h().screenName(), "Card_View");
    // The key's value is the state: 1 is played but not yet counted, 2 is counted. Counting turns
    // 1 into 2 and takes one off the total, 6 to 5, in memory and in the store. As the key is then
    // 2, the frames of the next second take nothing more.
    EXPECT_EQ(h().store().getInt("RemainingMiniGameToPlay_4"), 2);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 5);
    EXPECT_EQ(h().store().getInt(keys::RemainingMinigameToPlay), 5);
    h().step(1.0f);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 5) << "counted once";

    // Every frame: a game played while the activity is up is counted too.
    h().store().setInt("RemainingMiniGameToPlay_1", 1);
    h().frames(1);
    EXPECT_EQ(h().store().getInt("RemainingMiniGameToPlay_1"), 2);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 4);
}

TEST_F(ActivityFrameTest, HomeButtonStopsTheSoundsAndReturnsToLevelSelectionAtOnce) {
    TeaMakeing_View* tea = openTeaUnlocked();
    ASSERT_NE(tea, nullptr);
    eng::MenuItemImage* home = tea->homeButton();
    const eng::Vec2 p = centreOf(home);
    // Pressed and released by hand, with no frame run after the release, so the old screen's
    // switches are read at the moment the new screen is already the current one.
    h().down(p.x, p.y);
    h().frames(1);
    h().up(p.x, p.y);
    // The button, the touches and the back key are all off after the first press, so a second one
    // cannot start another way out.
    EXPECT_FALSE(home->isEnabled());
    EXPECT_FALSE(tea->isTouchEnabled());
    EXPECT_FALSE(tea->isBackKeyEnabled());
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_FALSE(eng::Director::get().inTransition());
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

TEST_F(ActivityFrameTest, NextButtonBouncesAndMovesTheNextActivityInFromTheRight) {
    Card_View* card = openCard();
    ASSERT_NE(card, nullptr);
    h().clearSounds();
    tapNode(card->nextButton());
    // Card making stops the voice-over first; the tea's opening is heard while the transition runs.
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_TRUE(eng::Director::get().inTransition());
    // Tea making is built at the start of the transition and not at its end, so its voice-over is
    // listed before the steps below. The stop has to come earlier still, or it would cut that
    // voice-over off.
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "Let me prepare tea for the friends.mp3"}));
    // The row's transition lasts 0.5 s: at 0.45 s it must still be running and at 0.55 s it must
    // be over.
    h().step(0.45f);
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.1f);
    EXPECT_FALSE(eng::Director::get().inTransition());
    EXPECT_EQ(h().screenName(), "TeaMakeing_View");
}

TEST_F(ActivityFrameTest, WhereTheNextScreenIsNotBuiltTheNextButtonOnlyClicksAndBounces) {
    // A row whose next screen is not in the game yet.
    static constexpr activity::ActivityRules kNowhere{.className = "Nowhere_View", .nextClass = "Later_View",
                                                      .nextAt = activity::kNextUsual};
    // About the smallest screen the frame can run: a row and no content, so what is seen comes
    // from the frame itself. The row is static, so this local struct can name it and it stays
    // alive as long as the screen.
    struct Nowhere : ActivityFrame {
        Nowhere() : ActivityFrame(kNowhere) {}
        static Nowhere* create() { return createScreen<Nowhere>(); }
        void buildContent() override {}
    };
    Nowhere* screen = mgtest::showScreen<Nowhere>(h());
    h().clearSounds();
    eng::MenuItemImage* next = screen->nextButton();
    tapNode(next);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    // Samples the bounce twice: about 0.9 after 0.15 s, and back at 1.0 after 0.35 s.
    h().step(0.15f);
    EXPECT_NEAR(next->scaleX(), 0.9f, 0.02f);
    h().step(0.2f);
    EXPECT_NEAR(next->scaleX(), 1.0f, 0.01f);
    EXPECT_EQ(h().screen(), screen);
}

TEST_F(ActivityFrameTest, FriendOneIsTheFaceRigWithTheActivitysOptions) {
    TeaMakeing_View* tea = openTeaUnlocked();
    ASSERT_NE(tea, nullptr);
    Characters* rig = tea->faceRig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->parent(), tea);
    EXPECT_EQ(rig->friendNumber(), 1);
    EXPECT_EQ(rig->body()->pictureName(), "dress_cha_01.png");
    EXPECT_EQ(rig->dress()->pictureName(), "dress_01.png");
    EXPECT_EQ(rig->tintedCap(), nullptr) << "no caps in the activities";
    EXPECT_FLOAT_EQ(rig->eyeFollowFactor(), 0.02f);
    // Friend 1's places moved by (-367, 53); her body at (213, 223).
    EXPECT_EQ(rig->body()->position(), (eng::Vec2{213, 223}));
    EXPECT_EQ(rig->dress()->position(), (eng::Vec2{213, 218}));
    EXPECT_EQ(rig->face()->position(), (eng::Vec2{209, 531}));
    EXPECT_EQ(rig->lips()->position(), (eng::Vec2{210, 472}));
    EXPECT_TRUE(rig->isScheduled("RandomExpression"));

    // The finger moves her eyes by 0.02 of the way; the touch end brings the expressions back every 8 s.
    const eng::Vec2 eye = rig->restPosition(Characters::Part::EyeballL);
    const eng::Vec2 p = at(tea, {700, 600});
    h().down(p.x, p.y);
    h().frames(1);
    // The move ends where the finger went down, so it is the finger's place that counts and not
    // the way it travelled. With an eye resting at x 200, a finger at 700 would give 200 + 500 *
    // 0.02 = 210.
    h().move(p.x, p.y);
    h().frames(1);
    const eng::Vec2 moved = rig->part(Characters::Part::EyeballL)->position();
    EXPECT_NEAR(moved.x, eye.x + (700 - eye.x) * 0.02f, 0.01f);
    EXPECT_NEAR(moved.y, eye.y + (600 - eye.y) * 0.02f, 0.01f);
    EXPECT_FALSE(rig->isScheduled("RandomExpression"));
    h().up(p.x, p.y);
    h().frames(1);
    EXPECT_TRUE(rig->isScheduled("RandomExpression"));
    // The 8 s count from the release: nothing at 7.9 s, an expression by 8.1 s. It is known by its
    // trace, since an expression that runs schedules NormalExpression.
    h().step(7.9f);
    EXPECT_FALSE(rig->isScheduled("NormalExpression"));
    h().step(0.2f);
    EXPECT_TRUE(rig->isScheduled("NormalExpression")) << "an expression ran 8 s after the touch end";
}

TEST_F(ActivityFrameTest, TheCaptureSavesTheScreenWithoutButtonsLockBadgeAndCoinCounter) {
    TeaMakeing_View* tea = openTea(0);   // still locked
    ASSERT_NE(tea, nullptr);
    h().step(0.5f);
    const std::string file = eng::Files::get().writablePath("Image_Save.png");
    // A file of that name is already there and is not even a picture, so a PNG that loads
    // afterwards proves that the capture replaced it.
    ASSERT_TRUE(eng::Files::write(file, "an older picture"));

    ASSERT_TRUE(tea->captureScreen());
    eng::Image saved = eng::Image::loadPNG(file);
    ASSERT_EQ(saved.width, 1024);
    ASSERT_EQ(saved.height, 768);
    EXPECT_FALSE(std::filesystem::exists(file + ".part")) << "no temporary file is left behind";
    for (eng::Node* n : std::initializer_list<eng::Node*>{tea->nextButton()->parent(), tea->homeButton()->parent(),
                                                          tea->lockItem()->parent(), tea->badge(), tea->coins()})
        EXPECT_TRUE(n->isVisible()) << "shown again";

    // The same frame drawn with those parts hidden by hand is the saved picture; with them it is not.
    eng::Image with = h().screenshot();
    for (eng::Node* n : std::initializer_list<eng::Node*>{tea->nextButton()->parent(), tea->homeButton()->parent(),
                                                          tea->lockItem()->parent(), tea->badge(), tea->coins()})
        n->setVisible(false);
    eng::Image without = h().screenshot();
    // Takes the widest gap over the three upper bytes of the pixel; the lowest byte is not
    // compared. Gaps of up to 8 of 255 count as equal. The bytes become int before the
    // subtraction, because 10 - 12 in uint32_t would wrap to a huge number.
    auto differs = [](const eng::Image& a, const eng::Image& b, int x, int y) {
        const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
        int d = 0;
        for (int s = 8; s < 32; s += 8) d = std::max(d, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
        return d > 8;
    };
    int mismatches = 0;
    // Every eighth pixel in both directions gives 128 by 96, or 12288 samples, of which fewer than
    // 20 may differ.
    for (int y = 0; y < 768; y += 8)
        for (int x = 0; x < 1024; x += 8) mismatches += differs(saved, without, x, y);
    EXPECT_LT(mismatches, 20) << "the saved picture is the screen without the buttons, the lock, the badge and the coins";
    // Top to bottom as the screen: the home button (70, 700) and the badge (516, 238) show only in `with`.
    EXPECT_TRUE(differs(with, saved, 70, 768 - 700));
    EXPECT_TRUE(differs(with, saved, 516, 768 - 238));
    // Image rows count from the top and the screen's y from the bottom, so y 712 is row 56. The x
    // of 898.67 is rounded to 899.
    EXPECT_TRUE(differs(with, saved, 899, 768 - 712));
}

// The eight rows against the party chain as it is told to the players and the host.
TEST(ActivityRows, EveryActivityOfTheChainHasItsRow) {
    using namespace activity;
    // One expected row, written out by hand apart from the table, so a change there fails until it
    // is made here too. A null voice or badge means the row has none, and counterAt counts only
    // with counterMoved.
    struct Want {
        const char* cls;
        const char* next;
        float transition;
        const char* voice;
        int purchase, price;
        const char* badge;
        eng::Vec2 nextAt;
        bool counterMoved;
        eng::Vec2 counterAt;
        bool rig;
    };
    // Must keep the order of kActivities, because the loop pairs the two by index. Each next is
    // the cls of the row after it, and the last leads out of the eight. The purchase number is the
    // one in the store's key: tea making has 1 and isPurchase1. Card making has 0 and no price.
    const Want want[8] = {
        {"Card_View", "TeaMakeing_View", 0.5f, "Let me make a nice card for them.mp3", 0, 0, nullptr,
         {898.67f, 712}, true, {251, 718}, true},
        {"TeaMakeing_View", "CookieMaking_View", 0.5f, "Let me prepare tea for the friends.mp3", 1, 50, "coin_50.png",
         {898.67f, 712}, true, {251, 718}, true},
        {"CookieMaking_View", "Dressup_View", 0.5f, "I wish to give them cookies.mp3", 2, 100, "coin_100.png",
         {898.67f, 712}, false, {}, false},
        {"Dressup_View", "TableDecorate_View", 0.5f, "Change my clothes plz.mp3", 3, 100, "coin_100.png",
         {618.67f, 712}, true, {799, 718}, true},
        {"TableDecorate_View", "HatDecoration_View", 0.5f, "Let me decorate for the tea party.mp3", 4, 200,
         "coin_200.png", {978.67f, 515.25f}, true, {367, 593}, true},
        {"HatDecoration_View", "Eating_View", 0.5f, nullptr, 5, 200, "coin_200.png", {898.67f, 712}, false, {},
         false},
        {"Eating_View", "Camera_View", 0.7f, "Welcome friends.mp3", 6, 100, "coin_100.png", {898.67f, 712}, true,
         {214, 718}, false},
        {"Camera_View", "Design_Lanscape", 0.5f, "Lets take some pictures.mp3", 7, 50, "coin_50.png",
         {898.67f, 712}, false, {}, false},
    };
    for (size_t i = 0; i < 8; ++i) {
        const ActivityRules& r = *kActivities[i];
        const Want& w = want[i];
        SCOPED_TRACE(w.cls);
        EXPECT_STREQ(r.className, w.cls);
        EXPECT_EQ(std::string(r.analyticsName), std::string("Marbleglen_") + w.cls);
        EXPECT_STREQ(r.nextClass, w.next);
        EXPECT_FLOAT_EQ(r.nextTransition, w.transition);
        if (w.voice) {
            EXPECT_STREQ(r.voiceOver, w.voice);
        } else {
            EXPECT_EQ(r.voiceOver, nullptr);
        }
        EXPECT_EQ(r.purchase, w.purchase);
        EXPECT_EQ(r.price, w.price);
        if (w.badge) {
            EXPECT_STREQ(r.badge, w.badge);
        }
        EXPECT_NEAR(r.nextAt.x, w.nextAt.x, 0.01f);
        EXPECT_NEAR(r.nextAt.y, w.nextAt.y, 0.01f);
        EXPECT_EQ(r.coinCounterAt.has_value(), w.counterMoved);
        // An EXPECT that fails does not end the test, so the optional is asked again here: reading
        // it while empty would be undefined behaviour.
        if (w.counterMoved && r.coinCounterAt) {
            EXPECT_EQ(*r.coinCounterAt, w.counterAt);
        }
        EXPECT_EQ(r.rig != nullptr, w.rig);
    }
    // Tea and cookie making, hat decoration and eating show their hint hand on unlock.
    EXPECT_EQ(kTea.reveal, Reveal::HintHand);
    EXPECT_EQ(kCookie.reveal, Reveal::HintHand);
    EXPECT_EQ(kDressup.reveal, Reveal::Nothing);
    EXPECT_TRUE(kCamera.captureBeforeNext);
    // This flag lifts the two-second wait of the back key; the hat decoration tests press the key
    // right after the entry.
    EXPECT_TRUE(kHat.backKeyAtOnce);
    // The rigs' timers and their choices of expression.
    EXPECT_FLOAT_EQ(kCard.rig->expressionEvery, 9.0f);
    EXPECT_FLOAT_EQ(kDressup.rig->expressionEvery, 7.0f);
    EXPECT_FLOAT_EQ(kDressup.rig->eyeFollow, 0.03f);
    EXPECT_EQ(kCard.rig->expressions.size(), 4u);
    EXPECT_EQ(kTea.rig->expressions.size(), 3u);
    EXPECT_EQ(kCard.rig->leftGlanceEyebrow, 6);
    EXPECT_EQ(kCard.rig->rightGlanceEyebrow, 5);
    EXPECT_EQ(kTable.rig->rightGlanceEyebrow, 5);
    // Written with all its digits because EXPECT_EQ compares the floats exactly; 577.99 would
    // fail.
    EXPECT_EQ(kTable.rig->layout->body, (eng::Vec2{577.986084f, 168.288788f}));
    EXPECT_EQ(kDressup.rig->layout->face, (eng::Vec2{271, 593}));
}

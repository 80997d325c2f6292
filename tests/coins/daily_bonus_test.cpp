// The daily care bonus: which days open it, which box is today's, what it pays, and how it looks.
#include "coins_fixture.h"

#include "frame/ZelMultiLanguage.h"
#include "popups/ZelRewards.h"

#include <engine/device.h>
#include <engine/label.h>

using coinstest::CoinsTest;
using coinstest::ProbeScreen;

namespace {

// The month counts from 1, as firstLaunchOn and the fixed device date take it; the store keeps it
// from 0.
struct Date { int year, month, day; };

// Drives the bonus as the main screen would. A test writes the window with firstLaunchOn, then
// calls visitOn for each day; the store carries over between visits while the screen is new each
// time. The other helpers work on the screen of the latest visit.
class DailyBonusTest : public CoinsTest {
protected:
    explicit DailyBonusTest(mgtest::BootOptions o = {}) : CoinsTest(o) {}

    // The main screen being built on `d`: a fresh screen, then its daily check.
    ZelRewards* visitOn(Date d) {
        // The date has to be fixed before openIfDue, which decides by today's day. The result is
        // null when no bonus is due, so callers check it before use. A popup from an earlier visit
        // belongs to the screen that was replaced and should not be used again.
        eng::device::setFixedDate(d.year, d.month, d.day);
        screen = showScreen();
        ZelRewards* popup = ZelRewards::openIfDue(screen);
        h().frames(1);
        return popup;
    }

    std::vector<ZelRewards*> popupsOnScreen() const {
        std::vector<ZelRewards*> out;
        // The popup is attached directly to the screen, so its direct children are enough.
        // Children of other types fail the cast and are skipped.
        for (eng::Node* n : screen->children())
            if (auto* r = dynamic_cast<ZelRewards*>(n)) out.push_back(r);
        return out;
    }

    // Taps every box but today's, each at a point of its picture that today's box does not cover.
    void tapOtherBoxes(ZelRewards* popup) {
        const eng::MenuItem* today = popup->dayItem(popup->todayIndex());
        for (int i = 0; i < ZelRewards::kDays; ++i) {
            if (i == popup->todayIndex()) continue;
            const eng::MenuItem* box = popup->dayItem(i);
            const eng::Size s = box->contentSize();
            bool tapped = false;
            // Tries up to twelve points per box, the centre first, then points to the sides, above
            // and below. They are fractions of the box's own size turned into world points,
            // because the boxes are rotated and overlap.
            for (float fy : {0.5f, 0.7f, 0.3f, 0.9f}) {
                for (float fx : {0.5f, 0.3f, 0.7f}) {
                    const eng::Vec2 p = box->toWorldSpace({s.width * fx, s.height * fy});
                    // A point under today's box would open today's gift and spoil the test, and a
                    // point outside the box would test nothing.
                    if (today->hit(p) || !box->hit(p)) continue;
                    h().tap(p.x, p.y);
                    tapped = true;
                    break;
                }
                // The inner break leaves just the fx loop. This one ends the search, so each box
                // is tapped once.
                if (tapped) break;
            }
            // Without this a box with no free point would be skipped silently and the test would
            // pass without having tried it.
            EXPECT_TRUE(tapped) << "box " << i << " lies wholly under today's box";
        }
    }

    // Null until the first visitOn, so popupsOnScreen must not be called before it.
    ProbeScreen* screen = nullptr;
};

// Outside the box indices 0 to 4, so it can't be mistaken for a box.
constexpr int kNone = -1;

struct Visit {
    Date date;
    int today;   // today's box, or kNone when no popup opens
};
// The visits run in order on one store, so a day opened by an earlier visit counts as used for the
// later ones.
struct Scenario {
    const char* name;
    Date firstLaunch;
    std::vector<Visit> visits;
};

}  // namespace

// Each visit opens today's box and checks that exactly its gift arrives.
TEST_F(DailyBonusTest, WindowOfFiveDaysOverTheCalendar) {
    // A launch on 30 April gives the days 30, 1, 2, 3, 4 and LastDate 4. So 5 May is past the
    // window, and 2 June stays shut because day 2 was used in May. A launch on 10 March gives 10
    // to 14: 3 May is not past 14 and opens, but no box was written for day 3, so it shows box 0.
    // 15 May is too late.
    const Scenario scenarios[] = {
        {"first launch on 30 April",
         {2026, 4, 30},
         {{{2026, 4, 30}, 0},
          {{2026, 5, 1}, 1},
          {{2026, 5, 2}, 2},
          {{2026, 5, 3}, 3},
          {{2026, 5, 4}, 4},
          {{2026, 5, 5}, kNone},
          {{2026, 5, 30}, kNone},
          {{2026, 6, 2}, kNone},
          {{2026, 6, 30}, kNone}}},
        {"first launch on the 10th, back on the 3rd of a later month",
         {2026, 3, 10},
         {{{2026, 3, 10}, 0}, {{2026, 5, 3}, 0}, {{2026, 5, 15}, kNone}}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        // Day flags are stored by day of the month alone, so those left by one scenario would shut
        // days of the next.
        store().clear();
        firstLaunchOn(sc.firstLaunch.year, sc.firstLaunch.month, sc.firstLaunch.day);
        // Running totals for one scenario, matching the zero balance and zero NoofDay that
        // firstLaunchOn writes.
        int coins = 0, opened = 0;
        for (const Visit& v : sc.visits) {
            SCOPED_TRACE(testing::Message() << v.date.day << "/" << v.date.month);
            ZelRewards* popup = visitOn(v.date);
            if (v.today == kNone) {
                EXPECT_EQ(popup, nullptr);
                EXPECT_TRUE(popupsOnScreen().empty());
                continue;
            }
            ASSERT_NE(popup, nullptr);
            ++opened;
            EXPECT_EQ(popup->parent(), screen);
            EXPECT_EQ(popup->zOrder(), 20000);
            EXPECT_EQ(popup->todayIndex(), v.today);
            // The day is marked as used and counted when the popup opens, before any box is
            // tapped.
            EXPECT_TRUE(store().getBool(numberedKey(keys::isRewardsOpenToday_D, v.date.day)));
            EXPECT_EQ(store().getInt(keys::NoofDay), opened);
            for (int i = 0; i < ZelRewards::kDays; ++i) {
                EXPECT_EQ(popup->dayItem(i)->isEnabled(), i == v.today) << "box " << i;
                EXPECT_EQ(popup->dayItem(i)->normalImage()->pictureName(),
                          i == v.today ? "Rewards_TODAY.png" : "Rewards_DAY1.png");
            }

            tapNode(popup->dayItem(v.today));
            // The gift must be there right after the tap, not after the celebration. For the first
            // scenario the balance goes 10, 35, 85 over the first three visits.
            coins += ZelRewards::kGift[v.today];
            EXPECT_EQ(gameState().coins.balance(), coins);
            // Two seconds outlast the celebration and the closing, so a second payment from a
            // delayed action would show up here.
            h().step(2.0f);
            EXPECT_EQ(gameState().coins.balance(), coins);
        }
    }
}

TEST_F(DailyBonusTest, SecondVisitOnTheSameDayShowsNothing) {
    firstLaunchOn(2026, 4, 30);
    // The box is not tapped on this visit: opening the popup is enough to use up the day, and
    // NoofDay stays at 1.
    ASSERT_NE(visitOn({2026, 4, 30}), nullptr);
    EXPECT_EQ(visitOn({2026, 4, 30}), nullptr);
    EXPECT_TRUE(popupsOnScreen().empty());
    EXPECT_EQ(store().getInt(keys::NoofDay), 1);
}

TEST_F(DailyBonusTest, NoWindowNoPopup) {
    // A store with no window keys (LastDate reads 0) never opens the bonus.
    EXPECT_EQ(visitOn({2026, 4, 1}), nullptr);
    // A check that opens nothing must not mark the day either, or a window written later would
    // find it used.
    EXPECT_FALSE(store().has(numberedKey(keys::isRewardsOpenToday_D, 1)));
}

TEST_F(DailyBonusTest, OnlyTodaysBoxOpensAndPaysOnce) {
    firstLaunchOn(2026, 4, 30);
    // 30 April is box 0, 1 May box 1 and 2 May box 2.
    ZelRewards* popup = visitOn({2026, 5, 2});   // Day 3, 50 coins
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->todayIndex(), 2);
    // Drops the sounds made while the popup opened, so the counts below start from zero.
    h().clearSounds();

    tapOtherBoxes(popup);
    EXPECT_EQ(gameState().coins.balance(), 0);
    EXPECT_TRUE(h().effectsPlayed().empty());
    EXPECT_EQ(screen->touches, 0) << "the popup's blocker swallows what misses the boxes";

    eng::MenuItem* today = popup->dayItem(2);
    tapNode(today);
    EXPECT_EQ(gameState().coins.balance(), 50);
    EXPECT_EQ(effectCount("Other button.mp3"), 1);
    EXPECT_FALSE(today->isEnabled());
    // One tap straight after the first and one 0.3 s later. Both come before the popup closes, so
    // it is the disabled box that has to refuse them.
    tapNode(today);
    h().step(0.3f);
    tapNode(today);
    EXPECT_EQ(gameState().coins.balance(), 50);
    EXPECT_EQ(effectCount("Other button.mp3"), 1);
}

TEST_F(DailyBonusTest, OpeningTheBoxCelebratesAndThenShrinksThePopup) {
    firstLaunchOn(2026, 4, 30);
    ZelRewards* popup = visitOn({2026, 5, 1});   // Day 2
    ASSERT_NE(popup, nullptr);
    // The boxes must be turned away from their resting angles at the tap, or the rotation check
    // below would prove nothing.
    h().step(0.7f);   // the boxes are mid-wiggle
    // Forgets the calls from opening the popup, so showMore and hideMore are counted from just
    // before the tap.
    hostRec.calls.clear();

    eng::MenuItem* box = popup->dayItem(1);
    tapNode(box);
    // The wiggle stops and every box is back at its resting angle.
    const float rest[] = {-40, -20, 0, 20, 40};
    // The boxes fan out in steps of 20 degrees around the upright middle box.
    for (int i = 0; i < ZelRewards::kDays; ++i) EXPECT_FLOAT_EQ(popup->dayItem(i)->rotation(), rest[i]);
    EXPECT_EQ(popup->coinBurst()->position(), eng::Vec2(341, 517));
    EXPECT_TRUE(popup->coinBurst()->isActive());
    EXPECT_EQ(popup->flyingAmount()->string(), "25");

    h().step(0.5f);
    EXPECT_GT(popup->flyingAmount()->y(), 429);   // rising towards the top
    EXPECT_GT(popup->coinBurst()->particleCount(), 0);
    h().saveShot("coins_daily_bonus_opened.png");
    // Half a second after the tap the popup is still up, so the promotion button must not have
    // come back yet.
    EXPECT_EQ(hostCount("showMore"), 0);
    const int hidesBefore = hostCount("hideMore");
    EXPECT_GT(hidesBefore, 0) << "the promotion button is kept hidden while the popup is up";

    // This makes 1.1 s since the tap, just past the 1.0 s at which ClosePopup runs. The next half
    // second covers the 0.3 s shrink as well.
    h().step(0.6f);   // ClosePopup has run
    EXPECT_EQ(hostCount("showMore"), 1);
    h().step(0.5f);
    EXPECT_EQ(popup->parent(), screen) << "it stays attached";
    EXPECT_FALSE(h().isOnScreen(popup->dayItem(1)));
    // Taken after the popup has closed. If the count grows during the next second, something is
    // still hiding the button on every frame.
    const int hidesAfter = hostCount("hideMore");
    h().step(1.0f);
    EXPECT_EQ(hostCount("hideMore"), hidesAfter) << "no more hiding once it has closed";

    // The main screen is usable again.
    h().tap(512, 384);
    // While the popup was up its blocker swallowed such taps, so a touch that reaches the screen
    // shows that the blocker has let go.
    EXPECT_GT(screen->touches, 0);
}

// Once the gift is taken the popup shrinks into its own middle, not into a corner of the screen.
TEST_F(DailyBonusTest, ThePopupShrinksToItsOwnCentre) {
    firstLaunchOn(2026, 4, 30);
    ZelRewards* popup = visitOn({2026, 4, 30});
    ASSERT_NE(popup, nullptr);
    eng::Sprite* picture = h().firstByPicture("Rewards_POPUP.png", popup);
    ASSERT_NE(picture, nullptr);
    // Measures again on each call, because the picture's place in the world changes as the popup
    // scales.
    auto centre = [&] { return centreOf(picture); };
    const eng::Vec2 start = centre();
    EXPECT_NEAR(start.x, 512, 1);
    EXPECT_NEAR(start.y, 414, 1);
    tapNode(popup->dayItem(popup->todayIndex()));
    h().step(1.15f);   // ClosePopup ran at 1.0 s: half way through the 0.3 s shrink
    // About half size is expected here. The wide limits prove that the shrink is under way without
    // depending on the exact frame.
    EXPECT_GT(popup->scaleX(), 0.05f);
    EXPECT_LT(popup->scaleX(), 0.95f);
    EXPECT_NEAR(centre().x, start.x, 1);
    EXPECT_NEAR(centre().y, start.y, 1);
    h().step(0.3f);
    // The shrink ended at about 1.3 s. At scale 0 the whole popup falls together in the point it
    // scales around, so the centre check below shows directly where that point is.
    EXPECT_EQ(popup->scaleX(), 0);
    EXPECT_NEAR(centre().x, start.x, 1);
    EXPECT_NEAR(centre().y, start.y, 1);
}

TEST_F(DailyBonusTest, CloseButtonPaysNothingAndTheDayStaysUsed) {
    firstLaunchOn(2026, 4, 30);
    ZelRewards* popup = visitOn({2026, 5, 3});
    ASSERT_NE(popup, nullptr);
    // The button must take a tap while it is still moving, not just once it has come to rest.
    h().step(0.25f);   // the close button is mid-animation
    hostRec.calls.clear();
    h().clearSounds();

    tapNode(popup->closeItem());
    EXPECT_EQ(gameState().coins.balance(), 0);
    EXPECT_TRUE(h().effectPlayed("Other button.mp3"));
    // No step is needed first: the close button brings the promotion back at once, whereas a taken
    // gift waits for ClosePopup.
    EXPECT_EQ(hostCount("showMore"), 1);
    // 3 May is the fourth day of the window, so box 3 is today's.
    EXPECT_FALSE(h().isOnScreen(popup->dayItem(3)));
    EXPECT_EQ(popup->parent(), screen);
    h().tap(512, 384);
    EXPECT_GT(screen->touches, 0);
    const int hides = hostCount("hideMore");
    h().step(1.0f);
    EXPECT_EQ(hostCount("hideMore"), hides);

    // Closing without a gift doesn't give the day back: the flag was set on opening, so the second
    // visit finds nothing due.
    EXPECT_TRUE(store().getBool(numberedKey(keys::isRewardsOpenToday_D, 3)));
    EXPECT_EQ(visitOn({2026, 5, 3}), nullptr);
    EXPECT_EQ(gameState().coins.balance(), 0);
}

TEST_F(DailyBonusTest, DamagedTodayKeyFallsBackToTheFirstBox) {
    firstLaunchOn(2026, 4, 30);
    // Written after firstLaunchOn, which stores 1 for this day. 9 is no box index, so the popup
    // must fall back to box 0 and pay its 10 coins instead of the 25 of box 1.
    store().setInt(numberedKey(keys::isEnabled_D, 1), 9);
    ZelRewards* popup = visitOn({2026, 5, 1});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->todayIndex(), 0);
    tapNode(popup->dayItem(0));
    EXPECT_EQ(gameState().coins.balance(), 10);
}

TEST_F(DailyBonusTest, DamagedStoredLanguageShowsTheEnglishTexts) {
    firstLaunchOn(2026, 4, 30);
    store().setBool(keys::IsLocalAppLanguage, true);
    // One id below and one above the range of languages, both of which must end in the English
    // texts.
    for (int id : {-3, 42}) {
        SCOPED_TRACE(id);
        store().setInt(keys::MyMultiLanguageID, id);
        // The first round marks 1 May as used. Without this reset the second round would get no
        // popup.
        store().setBool(numberedKey(keys::isRewardsOpenToday_D, 1), false);
        resolveLanguageID();   // as the main screen does before its daily check
        ZelRewards* popup = visitOn({2026, 5, 1});
        ASSERT_NE(popup, nullptr);
        auto* title = dynamic_cast<eng::BitmapLabel*>(popup->title());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->string(), "D a i l y  C a r e  B o n u s");
        auto* day = dynamic_cast<eng::BitmapLabel*>(popup->dayLabel(1));
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->string(), "D a y\n 2");
        tapNode(popup->dayItem(1));
        // Lets the popup finish closing before the next round puts a new screen in place.
        h().step(1.5f);
    }
    // Box 1 pays 25 in each of the two rounds.
    EXPECT_EQ(gameState().coins.balance(), 50);
}

// --- texts by language ---

namespace {

// Reads the text from either label class, so one comparison serves all languages. Any other node,
// or null, gives a text that matches no expectation and reads clearly in the failure message.
std::string textOf(const eng::Node* n) {
    if (auto* l = dynamic_cast<const eng::Label*>(n)) return l->string();
    if (auto* b = dynamic_cast<const eng::BitmapLabel*>(n)) return b->string();
    return "<not a label>";
}

// device is the language the game is booted with and id is the LanguageID the test sets; the three
// texts are compared in full, spaces and line breaks included.
struct LanguageCase {
    const char* device;
    int id;
    bool bitmap;   // English draws title, days and footer in bitmap fonts
    const char* title;
    const char* day3;
    const char* footer;
};

class DailyBonusLanguageTest : public DailyBonusTest, public testing::WithParamInterface<LanguageCase> {
protected:
    DailyBonusLanguageTest() : DailyBonusTest(boot()) {}
    // Static because it runs while the argument for the base class is being made, before the
    // fixture exists. GetParam can be used this early, since googletest sets the parameter before
    // it builds the fixture.
    static mgtest::BootOptions boot() {
        mgtest::BootOptions o;
        o.language = GetParam().device;
        return o;
    }
};

}  // namespace

TEST_P(DailyBonusLanguageTest, TextsOfTheLanguage) {
    const LanguageCase& c = GetParam();
    // Must come before visitOn, because the popup picks its texts and label classes while it is
    // built.
    gameState().LanguageID = c.id;
    firstLaunchOn(2026, 4, 30);
    ZelRewards* popup = visitOn({2026, 5, 2});
    ASSERT_NE(popup, nullptr);
    h().step(0.5f);

    EXPECT_EQ(textOf(popup->title()), c.title);
    EXPECT_EQ(textOf(popup->dayLabel(2)), c.day3);
    EXPECT_EQ(textOf(popup->footer()), c.footer);
    // The class of the label is checked along with its text: bitmap fonts for the rows that show
    // English, ordinary labels for the others.
    EXPECT_EQ(dynamic_cast<eng::BitmapLabel*>(popup->title()) != nullptr, c.bitmap);
    EXPECT_EQ(dynamic_cast<eng::BitmapLabel*>(popup->dayLabel(2)) != nullptr, c.bitmap);
    EXPECT_EQ(dynamic_cast<eng::BitmapLabel*>(popup->footer()) != nullptr, c.bitmap);
    for (int i = 0; i < ZelRewards::kDays; ++i)
        EXPECT_EQ(popup->amountLabel(i)->string(), std::to_string(ZelRewards::kGift[i]));
    if (!c.bitmap) {
        EXPECT_EQ(dynamic_cast<eng::Label*>(popup->title())->color(), (eng::Color3{255, 0, 0}));
    }
    EXPECT_TRUE(h().isOnScreen(popup->title()));
    EXPECT_TRUE(h().isOnScreen(popup->footer()));

    // The id keeps the pictures apart: Arabic is saved as coins_daily_bonus_8.png. An empty result
    // from saveShot fails the test.
    const std::string shot = std::string("coins_daily_bonus_") + std::to_string(c.id) + ".png";
    EXPECT_FALSE(h().saveShot(shot).empty());
}

// The pt row expects the English texts, as there are none in Portuguese. The lambda names each
// test after its device code, so the codes must be unique and use characters googletest allows in
// a test name.
INSTANTIATE_TEST_SUITE_P(
    Languages, DailyBonusLanguageTest,
    testing::Values(
        LanguageCase{"en", 10, true, "D a i l y  C a r e  B o n u s", "D a y\n 3", "Play everyday to get\nbigger reward !"},
        LanguageCase{"pt", 11, true, "D a i l y  C a r e  B o n u s", "D a y\n 3", "Play everyday to get\nbigger reward !"},
        LanguageCase{"ar", 8, false, "مكافأة الرعاية اليومية", "يوم\n 3", "تلعب كل يوم للحصول على\nأكبر مكافأة !"},
        LanguageCase{"ja", 6, false, "毎日のケアのボーナス", "日\n 3", "取得するために日常の再生\n大きな報酬 !"},
        LanguageCase{"fr", 1, false, "bonus de soins quotidiens", "jour\n 3",
                     "Jouez tous les jours pour obtenir\nplus grand récompense !"},
        LanguageCase{"hi", 9, false, "दैनिक देखभाल बोनस", "दिन\n 3", "प्राप्त करने के लिए हर रोज खेलो\nबड़ा इनाम !"}),
    [](const testing::TestParamInfo<LanguageCase>& i) { return std::string(i.param.device); });

// A first launch whose window runs past the month's end opens the days before the turn only while that
// window lasts; in later months those days follow the rule ("LastDate" >= today) and stay shut. The
// first launches never reach the main screen, so every one of their window days is still unopened.
TEST(DailyBonusLaunchTest, DaysBeforeTheMonthTurnsOpenOnlyInTheFirstWindow) {
    struct Case {
        const char* name;
        Date firstLaunch, visit;
        int today;   // today's box, or kNone
    };
    // Back on 2 June opens box 2: the window of 30 April ends at 4, day 2 was never opened, and
    // its stored index is 2. In the leap year the window is 28, 29, 1, 2, 3, so the 29th is box 1
    // on the next day, but on 29 March it lies past LastDate 3.
    const Case cases[] = {
        {"30 April, on the day itself", {2026, 4, 30}, {2026, 4, 30}, 0},
        {"30 April, back on 30 June", {2026, 4, 30}, {2026, 6, 30}, kNone},
        {"30 April, back on 30 May", {2026, 4, 30}, {2026, 5, 30}, kNone},
        {"30 April, back on 2 June", {2026, 4, 30}, {2026, 6, 2}, 2},
        {"28 February, on the day itself", {2026, 2, 28}, {2026, 2, 28}, 0},
        {"28 February, back on 28 March", {2026, 2, 28}, {2026, 3, 28}, kNone},
        {"28 February of a leap year, on the 29th", {2028, 2, 28}, {2028, 2, 29}, 1},
        {"28 February of a leap year, back on 29 March", {2028, 2, 28}, {2028, 3, 29}, kNone},
        {"31 December, on the day itself", {2026, 12, 31}, {2026, 12, 31}, 0},
        {"31 December, back on 31 January", {2026, 12, 31}, {2027, 1, 31}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgtest::BootOptions o;
        o.year = c.firstLaunch.year, o.month = c.firstLaunch.month, o.day = c.firstLaunch.day;
        // A new harness per case, so no case sees the window or the used days of another.
        mgtest::GameHarness game(o);   // the first launch writes the window; nobody plays on
        o.year = c.visit.year, o.month = c.visit.month, o.day = c.visit.day;
        // Starts the game again on the visit's date with the store the first launch wrote; the
        // popup has nothing but that window to go by.
        game.relaunch(o);
        eng::Layer* screen = mgtest::showScreen<ProbeScreen>(game);
        ZelRewards* popup = ZelRewards::openIfDue(screen);
        if (c.today == kNone) {
            EXPECT_EQ(popup, nullptr);
            // A refused visit must leave the store as it was: the day is not marked and NoofDay
            // stays at 0.
            EXPECT_FALSE(game.store().getBool(numberedKey(keys::isRewardsOpenToday_D, c.visit.day)));
            EXPECT_EQ(game.store().getInt(keys::NoofDay), 0);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->todayIndex(), c.today);
        EXPECT_EQ(game.store().getInt(keys::NoofDay), 1);
    }
}

// The window as the real first launch writes it, and a relaunch on the next day of the next month.
TEST(DailyBonusLaunchTest, RealFirstLaunchOnThe30thOpensDayOneThenDayTwo) {
    mgtest::BootOptions o;
    o.year = 2026, o.month = 4, o.day = 30;
    mgtest::GameHarness game(o);
    // Does the work of visitOn for a test without the fixture. The scene is made current and runs
    // one frame before the daily check, so the popup opens on a live screen.
    auto openOnFreshScreen = [&game]() -> ZelRewards* {
        eng::Scene* s = eng::Scene::create();
        eng::Layer* screen = ProbeScreen::create();
        s->addChild(screen);
        eng::Director::get().replaceScene(s);
        game.frames(1);
        return ZelRewards::openIfDue(screen);
    };

    ZelRewards* first = openOnFreshScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->todayIndex(), 0);

    // The year stays 2026. 1 May is the second day of the window that began on 30 April, so box 1
    // is due.
    o.month = 5, o.day = 1;
    game.relaunch(o);
    ZelRewards* second = openOnFreshScreen();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->todayIndex(), 1);
    const eng::Size sz = second->dayItem(1)->contentSize();
    const eng::Vec2 p = second->dayItem(1)->toWorldSpace({sz.width / 2, sz.height / 2});
    game.tap(p.x, p.y);
    // 25 from box 1 alone: the first popup was opened but its box was never tapped, so its 10
    // coins are not in the balance.
    EXPECT_EQ(gameState().coins.balance(), 25);
    EXPECT_TRUE(game.hostCalled("hideMore"));
}

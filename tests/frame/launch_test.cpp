// Start-up as the host drives it: library load, renderer start, first and later launches, lifecycle.
#include "frame/CalendarDate.h"
#include "GameApplication.h"
#include "frame/GameState.h"
#include "frame/MiniGameCounter.h"
#include "host/GoogleAnalytics.h"
#include "support/game_harness.h"

#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/label.h>

#include <gtest/gtest.h>

#include <cstdlib>

using mgtest::BootOptions;
using mgtest::GameHarness;

namespace {

// Pins the launch to a fixed date. The month here counts from 1, while the game stores and returns
// it counting from 0, so April goes in as 4 and is expected back as 3.
BootOptions onDate(int year, int month, int day) {
    BootOptions o;
    o.year = year;
    o.month = month;
    o.day = day;
    return o;
}

// One launch date with what it must produce: windowDays[k] is the day of the month whose isEnabled
// key must hold k, and lastDate is the value of LastDate, equal to the fifth window day.
struct WindowCase {
    const char* name;
    int year, month, day;
    int windowDays[5];
    int lastDate;
};

// Mostly dates whose window runs into the next month, where the day number must restart at 1. From
// 28 February 2024 it runs 28, 29, 1, 2, 3, but in 2023 day 29 is left out and the window ends on
// 4.
const WindowCase kWindowCases[] = {
    {"thirtieth_of_april", 2026, 4, 30, {30, 1, 2, 3, 4}, 4},
    {"february_of_a_year_divisible_by_4", 2024, 2, 28, {28, 29, 1, 2, 3}, 3},
    {"february_of_another_year", 2023, 2, 28, {28, 1, 2, 3, 4}, 4},
    {"thirty_first_of_january", 2026, 1, 31, {31, 1, 2, 3, 4}, 4},
    {"middle_of_a_month", 2026, 7, 10, {10, 11, 12, 13, 14}, 14},
};

// Empty on purpose: it only gives TEST_P a parameter type, so that GetParam() returns a
// WindowCase.
class FirstLaunchWindow : public ::testing::TestWithParam<WindowCase> {};

}  // namespace

// The harness constructor performs the launch, so the store is examined without asking for a frame
// first.
TEST_P(FirstLaunchWindow, WritesTheFiveDayWindowAndTheFirstLaunchValues) {
    const WindowCase& c = GetParam();
    GameHarness h(onDate(c.year, c.month, c.day));
    eng::Store& s = h.store();

    // The stored value is the position in the window, not the date: for 30 April, day 30 holds 0,
    // day 1 holds 1 and day 4 holds 4. The default of -1 keeps a missing key from passing as
    // position 0.
    for (int k = 0; k < 5; ++k) {
        const int d = c.windowDays[k];
        EXPECT_EQ(s.getInt(numberedKey(keys::isEnabled_D, d), -1), k) << "day " << d;
        // Presence is asserted apart from the value, and the read below defaults to true, so an
        // absent flag cannot be mistaken for a stored false.
        ASSERT_TRUE(s.has(numberedKey(keys::isRewardsOpenToday_D, d))) << "day " << d;
        EXPECT_FALSE(s.getBool(numberedKey(keys::isRewardsOpenToday_D, d), true));
    }
    // Only the five window days are written.
    int enabledKeys = 0;
    // has() adds 1 for each key present. Going through 1 to 31 covers every possible day number,
    // so a total of 5 rules out any day outside the window.
    for (int d = 1; d <= 31; ++d) enabledKeys += s.has(numberedKey(keys::isEnabled_D, d));
    EXPECT_EQ(enabledKeys, 5);
    EXPECT_EQ(s.getInt(keys::LastDate), c.lastDate);

    EXPECT_EQ(s.getInt(keys::RewardDate), c.day);
    // The stored month counts from 0, unlike the day and year beside it: a launch in April stores
    // 3.
    EXPECT_EQ(s.getInt(keys::RewardMonth), c.month - 1);
    EXPECT_EQ(s.getInt(keys::RewardYear), c.year);
    EXPECT_TRUE(s.getBool(keys::isGameLaunchFirstTime));
    // Zero coins must really be written, not merely read back as a default; hence the has() check
    // and the -1 default on the next read.
    EXPECT_TRUE(s.has(keys::TotalCoinsInGame));
    EXPECT_EQ(s.getInt(keys::TotalCoinsInGame, -1), 0);
    EXPECT_EQ(s.getInt(keys::RemainingMinigameToPlay), 6);
    EXPECT_EQ(s.getInt(keys::CurrentLevel), 1);
    EXPECT_EQ(s.getInt(keys::NoofDay, -1), 0);
    EXPECT_FLOAT_EQ(s.getFloat(keys::Scale_Ratio), 1.0f);
    EXPECT_TRUE(s.getBool(keys::Ad_Gravity_Bottom));
    EXPECT_EQ(gameState().coins.balance(), 0);
    EXPECT_EQ(h.screenName(), "SplashActivity");
}

// The case names become part of the test names, for which GoogleTest accepts only letters, digits
// and underscores. Keep to these when adding a row.
INSTANTIATE_TEST_SUITE_P(Dates, FirstLaunchWindow, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The variable is cleared before the harness exists because the launch inside its constructor
// already sends the identifier to the host.
TEST(Launch, TellsTheTrackerFirstThenShowsTheSplash) {
    unsetenv("MARBLEGLEN_TRACKING_ID");
    GameHarness h;
    ASSERT_GE(h.hostCalls().size(), 2u);
    EXPECT_EQ(h.hostCalls()[0].method, "setTrackerWithTrackingId");
    EXPECT_EQ(h.hostCalls()[0].cls, host::kAnalyticsClass);
    EXPECT_EQ(h.hostCalls()[0].args, std::vector<std::string>{GoogleAnalytics::configuredTrackingId()});
    // Compares the whole list, so an additional host call during launch, or the same two in the
    // other order, fails here.
    EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"setTrackerWithTrackingId", "hideMore"}));
    EXPECT_EQ(marbleglen_bridgeVersion(), 65540);
    EXPECT_DOUBLE_EQ(eng::Director::get().animationInterval(), 1.0 / 60);
    EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
}

// The first frame is shown before the launch's store is written, but inside that same frame: a game
// ended right after its first frame still finds itself launched next time.
TEST(Launch, TheFirstFrameLeavesTheLaunchOnDisk) {
    // The path is copied from the store, and the file is then read directly, so a value held only
    // in memory would not satisfy the test. A failed read becomes an empty string, and both
    // searches then fail.
    GameHarness h(onDate(2026, 4, 30));
    const std::string path = h.store().path();
    ASSERT_FALSE(path.empty());
    h.frames(1);
    const std::string onDisk = eng::Files::read(path).value_or("");
    // The leading space and the trailing newline pin both ends of the entry: a longer key ending
    // in the same word, or a value such as 300 in place of 30, would not match.
    EXPECT_NE(onDisk.find(" isGameLaunchFirstTime 1\n"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find(" RewardDate 30\n"), std::string::npos) << onDisk;
}

TEST(Launch, TrackingIdentifierComesFromTheSetting) {
    // Set only around the launch. It is removed before the first assertion that can leave the test
    // early, so the setting cannot leak into later tests in the same process.
    setenv("MARBLEGLEN_TRACKING_ID", "UA-12345-6", 1);
    GameHarness h;
    unsetenv("MARBLEGLEN_TRACKING_ID");
    ASSERT_FALSE(h.hostCalls().empty());
    EXPECT_EQ(h.hostCalls()[0].args, std::vector<std::string>{"UA-12345-6"});
    // Without the setting the built-in default is used, and it is not empty.
    EXPECT_FALSE(GoogleAnalytics::configuredTrackingId().empty());
    // The identifier is looked up again on this call: with the variable gone, the value used at
    // launch must not linger.
    EXPECT_NE(GoogleAnalytics::configuredTrackingId(), "UA-12345-6");
}

// Spoils one entry in several of the cap arrays, then launches again. Entries 1 to 5 must all
// return to 255 for the colour channels and 0 for the cap colour and flower; entry 0 is not
// examined.
TEST(Launch, CapStateIsResetAtLaunch) {
    GameHarness h;
    gameState().party.R[2] = 10;
    gameState().party.var_cap_color[3] = 4;
    gameState().party.var_cap_flower[1] = 2;
    h.relaunch();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(gameState().party.R[i], 255);
        EXPECT_EQ(gameState().party.G[i], 255);
        EXPECT_EQ(gameState().party.B[i], 255);
        EXPECT_EQ(gameState().party.var_cap_color[i], 0);
        EXPECT_EQ(gameState().party.var_cap_flower[i], 0);
    }
}

// Plays a first launch on 30 April, changes the store as a session would, and launches again on 2
// May, which lies inside the first window of 30, 1, 2, 3, 4.
TEST(Launch, SecondLaunchKeepsCoinsWindowAndDaysButResetsTheMiniGameMarks) {
    GameHarness h(onDate(2026, 4, 30));
    eng::Store& s = h.store();
    s.setInt(keys::TotalCoinsInGame, 175);
    s.setInt(keys::NoofDay, 2);
    s.setBool(numberedKey(keys::isRewardsOpenToday_D, 30), true);
    s.setInt(keys::RemainingMinigameToPlay, 4);
    // n % 3 gives 1, 2, 0, 1, 2, 0, so the reset is tried on marks of every value the counter
    // works with. The flush then puts them on disk before the next launch.
    for (int n = 1; n <= 6; ++n) s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, n), n % 3);
    s.flush();

    // A window begun afresh on 2 May would cover 2 to 6. That day 6 has no key, day 30 still holds
    // 0 and LastDate is still 4 shows that the old window was left alone.
    h.relaunch(onDate(2026, 5, 2));
    eng::Store& after = h.store();
    EXPECT_EQ(after.getInt(keys::TotalCoinsInGame), 175);
    EXPECT_EQ(gameState().coins.balance(), 175);
    EXPECT_EQ(after.getInt(keys::NoofDay), 2);
    EXPECT_TRUE(after.getBool(numberedKey(keys::isRewardsOpenToday_D, 30)));
    EXPECT_EQ(after.getInt(numberedKey(keys::isEnabled_D, 30), -1), 0);
    EXPECT_EQ(after.getInt(numberedKey(keys::isEnabled_D, 4)), 4);
    EXPECT_FALSE(after.has(numberedKey(keys::isEnabled_D, 6)));   // no new window on 2 May
    EXPECT_EQ(after.getInt(keys::LastDate), 4);
    EXPECT_EQ(after.getInt(keys::RewardDate), 30);
    // The total of games left survives the launch although the six marks are cleared: the two are
    // separate values, and the total is not worked out again from the marks.
    EXPECT_EQ(after.getInt(keys::RemainingMinigameToPlay), 4);
    for (int n = 1; n <= 6; ++n) {
        const std::string key = numberedKey(keys::RemainingMiniGameToPlay_N, n);
        ASSERT_TRUE(after.has(key));
        EXPECT_EQ(after.getInt(key, -1), 0) << key;
    }
    EXPECT_EQ(h.screenName(), "SplashActivity");
}

// The constructor has already launched the game, so this second surface call must reuse the
// application, the scene and the screen. Comparing pointers shows they are the same objects, not
// equal replacements.
TEST(Launch, RecreatedSurfaceDoesNotRelaunch) {
    GameHarness h;
    GameApplication* app = gameApplication();
    ASSERT_NE(app, nullptr);
    eng::Node* splash = h.screen();
    const size_t callsBefore = h.hostCalls().size();
    const unsigned postedBefore = eng::notify::postedCount("event_come_to_foreground");
    const std::string played = numberedKey(keys::RemainingMiniGameToPlay_N, 1);
    h.store().setInt(played, 1);   // a launch clears every mini-game's mark

    marbleglen_surfaceCreated(800, 600);
    h.frames(2);

    EXPECT_EQ(gameApplication(), app);
    EXPECT_EQ(eng::Application::instance(), app);
    EXPECT_EQ(h.screen(), splash);
    EXPECT_EQ(h.screenName(), "SplashActivity");
    EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
    EXPECT_EQ(h.hostCalls().size(), callsBefore);
    EXPECT_EQ(h.store().getInt(played), 1);
    // Exactly one more notification: the new surface counts as a return to the foreground, not as
    // a launch.
    EXPECT_EQ(eng::notify::postedCount("event_come_to_foreground"), postedBefore + 1);
}

namespace {
// music is the game's sound setting, 1 for on and 0 for off; expectVolumes says whether volume
// changes must appear with it.
struct LifecycleCase {
    const char* name;
    int music;
    bool expectVolumes;
};
class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Drops every other audio event but keeps the order, so the tests also check that music volume is
// set before effects volume.
std::vector<std::pair<eng::AudioEvent::Kind, float>> volumeEvents(const std::vector<eng::AudioEvent>& events) {
    std::vector<std::pair<eng::AudioEvent::Kind, float>> out;
    for (const auto& e : events)
        if (e.kind == eng::AudioEvent::Kind::MusicVolume || e.kind == eng::AudioEvent::Kind::EffectsVolume)
            out.push_back({e.kind, e.volume});
    return out;
}
}  // namespace

// Animation stops and resumes whatever the sound setting is; only the volume changes depend on it.
// With sound off neither step may touch the volumes, or returning to the game would turn the sound
// up to 10.
TEST_P(Lifecycle, BackgroundSilencesAndForegroundRestoresOnlyWithSoundOn) {
    const LifecycleCase& c = GetParam();
    GameHarness h;
    gameState().music = c.music;
    h.clearSounds();
    using K = eng::AudioEvent::Kind;

    gameApplication()->onEnterBackground();
    EXPECT_FALSE(eng::Director::get().isAnimating());
    if (c.expectVolumes)
        EXPECT_EQ(volumeEvents(h.sounds()), (std::vector<std::pair<K, float>>{{K::MusicVolume, 0.0f}, {K::EffectsVolume, 0.0f}}));
    else
        EXPECT_TRUE(volumeEvents(h.sounds()).empty());

    // Forgets the zero volumes of the background step, so that what follows holds only what the
    // foreground step did.
    h.clearSounds();
    gameApplication()->onEnterForeground();
    EXPECT_TRUE(eng::Director::get().isAnimating());
    if (c.expectVolumes)
        EXPECT_EQ(volumeEvents(h.sounds()), (std::vector<std::pair<K, float>>{{K::MusicVolume, 10.0f}, {K::EffectsVolume, 10.0f}}));
    else
        EXPECT_TRUE(volumeEvents(h.sounds()).empty());
}

INSTANTIATE_TEST_SUITE_P(Sound, Lifecycle,
                         ::testing::Values(LifecycleCase{"sound_on", 1, true}, LifecycleCase{"sound_off", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the date helper ---

TEST(CalendarDate, DaysOfEachMonthWithTheEveryFourYearsRule) {
    // Months count from 1 here. Every year divisible by 4 gives February 29 days, with no
    // exception for centuries, so 2000 and 2100 are both expected to have 29.
    struct Case { int month, year, days; };
    const Case cases[] = {
        {1, 2026, 31}, {2, 2026, 28}, {2, 2024, 29}, {2, 2100, 29}, {2, 2000, 29}, {3, 2026, 31},
        {4, 2026, 30}, {5, 2026, 31}, {6, 2026, 30}, {7, 2026, 31}, {8, 2026, 31}, {9, 2026, 30},
        {10, 2026, 31}, {11, 2026, 30}, {12, 2026, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarDate::daysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

// Shows the two ways of counting side by side: getMonth() counts from 0, so December is 11, while
// getNoofDays() takes a month counted from 1, so 2 means February. Weekdays count from Sunday as
// 0.
TEST(CalendarDate, ReadsTheFixedDateThroughTheSeam) {
    GameHarness h(onDate(2024, 12, 31));
    CalendarDate* d = CalendarDate::createWithCurrentTime();
    EXPECT_EQ(d->getDay(), 31);
    EXPECT_EQ(d->getMonth(), 11);
    EXPECT_EQ(d->getYear(), 2024);
    EXPECT_EQ(d->getNoofDays(2), 29);
    EXPECT_EQ(d->getWeekday(), 2);   // a Tuesday
}

// --- the mini-game counter ---

TEST(MiniGameCounter, CountsEachStartedGameOnceAndHidesTheBadgeAtZero) {
    // A mark of 1 means started but not yet counted, and 2 means counted. Each call turns every 1
    // into 2 and lowers the total by one for each, so games 2 and 5 take the total from 3 to 1.
    GameHarness h;
    eng::Store& s = h.store();
    gameState().RemainingMinigameToPlay = 3;
    s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 2), 1);
    s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 5), 1);
    s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 6), 2);   // counted before: not again
    eng::Node* badge = eng::Node::create();
    eng::Label* label = eng::Label::create("3", "Babycakes", 20);
    h.screen()->addChild(badge);
    badge->addChild(label);
    // Remembered so that the test can tell that the new counts were flushed, not just set in
    // memory.
    const unsigned flushes = s.flushCount();

    MiniGameCounter(badge, label);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 1);
    EXPECT_EQ(label->string(), "1");
    EXPECT_EQ(s.getInt(keys::RemainingMinigameToPlay), 1);
    EXPECT_EQ(s.getInt(numberedKey(keys::RemainingMiniGameToPlay_N, 2)), 2);
    EXPECT_EQ(s.getInt(numberedKey(keys::RemainingMiniGameToPlay_N, 5)), 2);
    EXPECT_EQ(s.getInt(numberedKey(keys::RemainingMiniGameToPlay_N, 6)), 2);
    EXPECT_GT(s.flushCount(), flushes);
    EXPECT_TRUE(badge->isVisible());

    MiniGameCounter(badge, label);   // nothing new: every frame after is a no-op
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 1);

    // One more started game brings the total from 1 to 0, the only point at which the badge is
    // hidden.
    s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 1), 1);
    MiniGameCounter(badge, label);
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 0);
    EXPECT_EQ(label->string(), "0");
    EXPECT_FALSE(badge->isVisible());

    // Screens without a badge (the activities) only keep the books.
    gameState().RemainingMinigameToPlay = 5;
    // Called without a badge or label, the counter must still take the total from 5 to 4 and store
    // it.
    s.setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 3), 1);
    MiniGameCounter();
    EXPECT_EQ(gameState().RemainingMinigameToPlay, 4);
    EXPECT_EQ(s.getInt(keys::RemainingMinigameToPlay), 4);
}

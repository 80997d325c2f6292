// The device seams: language, the local date and clock, random draws and notifications.
#include <engine/device.h>

#include <gtest/gtest.h>

// The director's per-frame clock feed, driven by hand here: the engine's private header.
#include "device_internal.h"

#include <cstdlib>
#include <set>

namespace dev = eng::device;

TEST(DeviceLanguage, OverrideWinsAndIsReducedToTheLanguageCode) {
    struct Case { const char* set; const char* want; };
    // The code ends at the first "_", "-" or "." and is put in lower case, so "pt_BR" gives "pt"
    // and "DE" gives "de".
    const Case cases[] = {{"fr", "fr"}, {"pt_BR", "pt"}, {"zh-Hans", "zh"}, {"DE", "de"}, {"ar.UTF-8", "ar"}};
    for (const Case& c : cases) {
        dev::setLanguageOverride(c.set);
        EXPECT_EQ(dev::language(), c.want) << c.set;
    }
    // The override is global, so it is cleared for the tests that follow.
    dev::setLanguageOverride("");
}

TEST(DeviceLanguage, WithoutOverrideTheSystemLocaleDecides) {
    dev::setLanguageOverride("");
    struct Case { const char* lang; const char* want; };
    const Case cases[] = {{"ja_JP.UTF-8", "ja"}, {"pt_BR.UTF-8", "pt"}, {"C", "en"}, {"", "en"}};
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG in the usual locale rules.
        // They are emptied or unset so that the value under test decides, whatever the machine has
        // set.
        setenv("LANGUAGE", "", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        // "C" and an empty LANG name no language, and both give "en".
        EXPECT_EQ(dev::language(), c.want) << "LANG=" << c.lang;
    }
}

TEST(DeviceClock, AFixedDateStartsAtLocalMidnightAndAdvancesWithTheClock) {
    dev::setFixedDate(2024, 2, 28);
    std::tm t = dev::localTime();
    EXPECT_EQ(t.tm_year + 1900, 2024);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 28);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_min, 0);
    const std::int64_t midnight = dev::epochSeconds();

    for (int i = 0; i < 90; ++i) dev::advanceClock(1.0 / 60.0);   // a second and a half of frames
    // 90 frames of 1/60 second make 1.5 seconds. The clock reports whole seconds, so it moves by 1
    // and the half stays in the sum.
    EXPECT_EQ(dev::epochSeconds(), midnight + 1);
    dev::advanceClock(24 * 3600.0);
    t = dev::localTime();
    EXPECT_EQ(t.tm_mday, 29) << "2024 is a leap year";
    // The 1.5 seconds from before are still there after adding a day, so the time is 00:00:01 on
    // the 29th.
    EXPECT_EQ(t.tm_sec, 1);
    dev::advanceClock(24 * 3600.0);
    t = dev::localTime();
    // One more day leads from 29 February to 1 March; months count from 0, so March is 2.
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 1);

    // Setting the date again starts over from that midnight.
    dev::setFixedDate(2026, 4, 30);
    t = dev::localTime();
    EXPECT_EQ(t.tm_mday, 30);
    EXPECT_EQ(t.tm_mon, 3);
    EXPECT_EQ(t.tm_hour, 0);

    dev::clearFixedDate();
    const std::int64_t now = std::int64_t(std::time(nullptr));
    // Two seconds of slack cover the time that passes between the two readings.
    EXPECT_LE(std::llabs(dev::epochSeconds() - now), 2);
    dev::advanceClock(3600);   // the real clock ignores the engine's time
    EXPECT_LE(std::llabs(dev::epochSeconds() - now), 2);
}

TEST(DeviceRandom, ScriptedValuesComeFirstThenTheSeededSequence) {
    namespace rnd = eng::random;
    rnd::seed(42);
    // Keeps the first eight draws after seed 42, to be compared with the same seed run again
    // further down.
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(rnd::next());
    EXPECT_GT(std::set<uint32_t>(first.begin(), first.end()).size(), 6u) << "draws should vary";

    rnd::seed(42);
    // Scripted values are handed out before any seeded draw, in the order given.
    rnd::script({7, 0, 0xFFFFFFFFu});
    EXPECT_EQ(rnd::next(), 7u);
    EXPECT_EQ(rnd::next(), 0u);
    // unit takes one draw and divides it by 2^32, so even the largest, 0xFFFFFFFF, stays just
    // below 1.
    EXPECT_DOUBLE_EQ(rnd::unit(), 4294967295.0 / 4294967296.0);
    // The three scripted values used up nothing of the seeded sequence: the next draw is still its
    // first.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rnd::next(), first[size_t(i)]) << "draw " << i;

    rnd::seed(43);
    EXPECT_NE(rnd::next(), first[0]) << "another seed, another sequence";

    rnd::script({0});
    EXPECT_EQ(rnd::unit(), 0.0);
    rnd::seed(1);
    for (int i = 0; i < 1000; ++i) {
        double u = rnd::unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(DeviceNotify, ObserversHearTheirNameAndMayRemoveThemselvesWhileCalled) {
    namespace nt = eng::notify;
    nt::reset();
    std::vector<std::string> heard;
    int selfRemoving = 0;
    // The lambda captures the handle by reference, because observe returns it only after the
    // lambda has been built. By the time post runs, the variable holds the real handle.
    selfRemoving = nt::observe("event_come_to_foreground", [&](eng::Object*) {
        heard.push_back("once");
        nt::remove(selfRemoving);
    });
    int other = nt::observe("event_come_to_foreground", [&](eng::Object* o) {
        heard.push_back(o == nullptr ? "always" : "payload");
    });
    // Listens under another name, so any "wrong" in the list would mean that a post reached the
    // wrong observers.
    nt::observe("something else", [&](eng::Object*) { heard.push_back("wrong"); });

    nt::post("event_come_to_foreground");
    nt::post("event_come_to_foreground");
    // The first post calls both observers and the first removes itself, so the second post reaches
    // just the other: "once", "always", then "always". Removing itself must not make the running
    // post skip its neighbour.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "always", "always"}));
    // Counts posts and not calls: two posts led to three calls.
    EXPECT_EQ(nt::postedCount("event_come_to_foreground"), 2u);
    EXPECT_EQ(nt::postedCount("never"), 0u);

    // An observer that removes a later one while being called: the later one is not called.
    heard.clear();
    int later = 0;
    // Observers are called in the order they were added, so this one runs first and removes the
    // other before its turn.
    nt::observe("x", [&](eng::Object*) { heard.push_back("first"); nt::remove(later); });
    later = nt::observe("x", [&](eng::Object*) { heard.push_back("later"); });
    nt::post("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));

    nt::remove(other);
    nt::remove(12345);   // an unknown handle is harmless
    heard.clear();
    nt::post("event_come_to_foreground");
    EXPECT_TRUE(heard.empty());

    nt::reset();
    EXPECT_EQ(nt::postedCount("event_come_to_foreground"), 0u);
    // The observer of this name was never removed by hand, so the silence shows that reset drops
    // observers as well as the counts.
    nt::post("something else");
    EXPECT_TRUE(heard.empty());
}

// The services inside a booted engine: the store across restarts, the clock driven by frames, and the
// sounds asked for before the sound device opens (it opens once the first frame is shown).
#include <engine/audio.h>
#include <engine/device.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/store.h>

#include <support/harness.h>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace {
// Makes the harness's reboot callable from a test. It passes the harness's own options_ again, so
// the engine comes back with the same setup and the store finds its file.
class RestartingHarness : public mgtest::Harness {
public:
    void restart() { rebootEngine(options_); }
};
}  // namespace

TEST(BootedServices, TheStoreOutlivesARestartAndADamagedOneDoesNotStopTheBoot) {
    eng::setLogQuiet(true);
    RestartingHarness h;
    h.store().setInt("TotalCoinsInGame", 150);
    h.store().setBool("isPurchase2", true);
    h.store().setFloat("Scale_Ratio", 1.25f);
    // Flushed and checked first, so the values read after the restart are known to have reached
    // the file.
    ASSERT_TRUE(h.store().flush());
    h.restart();
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 150);
    EXPECT_TRUE(h.store().getBool("isPurchase2"));
    EXPECT_EQ(h.store().getFloat("Scale_Ratio"), 1.25f);

    const std::string path = h.store().path();
    ASSERT_FALSE(path.empty());
    // rfind with start 0 can match at the beginning only, which makes this a prefix test.
    EXPECT_EQ(path.rfind(h.dataDir(), 0), 0u) << "the store lives in the data folder";
    ASSERT_TRUE(eng::Files::write(path, "MGSTORE 1\ni 16 TotalCoinsInGame 9999\n"));   // cut off mid-write
    h.restart();
    // The 9999 in the damaged file is not salvaged; both keys fall back to 0 and false.
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 0);
    EXPECT_FALSE(h.store().getBool("isPurchase2"));
    // The unreadable file is kept beside the store under a new name, not deleted.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    h.frames(3);   // and the game runs on
    h.store().setInt("TotalCoinsInGame", 25);
    ASSERT_TRUE(h.store().flush());
    h.restart();
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 25);
}

TEST(BootedServices, TheFixedDateAdvancesWithTheFrames) {
    mgtest::BootOptions o;
    o.year = 2026, o.month = 4, o.day = 30;
    mgtest::Harness h(o);
    const std::int64_t start = eng::device::epochSeconds();
    std::tm t = eng::device::localTime();
    EXPECT_EQ(t.tm_mday, 30);
    // tm_mon counts from 0, so April is 3.
    EXPECT_EQ(t.tm_mon, 3);
    EXPECT_EQ(t.tm_hour, 0);
    h.step(3.0f);
    // epochSeconds gives whole seconds, so frames that add up to slightly less than 3.0 may show
    // as 2. The tolerance of one second allows for that.
    EXPECT_NEAR(double(eng::device::epochSeconds() - start), 3.0, 1.0);
}

namespace {
int effectChannelsPlaying() {
    int n = 0;
    for (int ch = 0; ch < 32; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

struct EarlySoundCase {
    const char* name;
    std::function<void(eng::Audio&)> before;   // asked for after boot, before the first frame
    bool music;                                // music plays after the first frame
    int effects;                               // effects sounding after the first frame
};

const EarlySoundCase kEarlySounds[] = {
    {"music", [](eng::Audio& a) { a.playMusic("BG.mp3", true); }, true, 0},
    {"a_looping_effect", [](eng::Audio& a) { a.playEffect("Other button.mp3", true); }, false, 1},
    {"music_and_two_effects_in_order",
     [](eng::Audio& a) {
         a.playEffect("Other button.mp3", true);
         a.playMusic("BG.mp3", true);
         a.playEffect("Button_Sound_5.mp3", true);
     },
     true, 2},
    {"an_effect_stopped_again",
     [](eng::Audio& a) {
         a.playEffect("Button_Sound_5.mp3", true);
         const int id = a.playEffect("Other button.mp3", true);
         a.stopEffect(id);
     },
     false, 1},
    {"every_effect_stopped", [](eng::Audio& a) { a.playEffect("Other button.mp3", true); a.stopAllEffects(); }, false, 0},
    {"music_stopped", [](eng::Audio& a) { a.playMusic("BG.mp3", true); a.stopMusic(); }, false, 0},
    {"music_replaced", [](eng::Audio& a) { a.playMusic("no such tune.mp3", true); a.playMusic("BG.mp3", true); }, true, 0},
};

void PrintTo(const EarlySoundCase& c, std::ostream* os) { *os << c.name; }

class EarlySounds : public ::testing::TestWithParam<EarlySoundCase> {};
}  // namespace

// A sound asked for before the device opens is not lost: it starts when the device does, after the
// first frame; one stopped before then never starts.
TEST_P(EarlySounds, StartWhenTheDeviceOpensAfterTheFirstFrame) {
    const EarlySoundCase& c = GetParam();
    eng::setLogQuiet(true);
    mgtest::Harness h;
    eng::Audio& a = eng::Audio::get();
    c.before(a);
    EXPECT_EQ(a.isMusicPlaying(), c.music) << "as asked for, before the device is there";
    h.frames(1);
    EXPECT_EQ(Mix_PlayingMusic() != 0, c.music);
    EXPECT_EQ(a.isMusicPlaying(), c.music);
    EXPECT_EQ(effectChannelsPlaying(), c.effects);
    // What started from the wait stops like any other sound.
    a.stopAllEffects();
    a.stopMusic();
    EXPECT_EQ(effectChannelsPlaying(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

INSTANTIATE_TEST_SUITE_P(BeforeTheFirstFrame, EarlySounds, ::testing::ValuesIn(kEarlySounds),
                         [](const auto& info) { return std::string(info.param.name); });

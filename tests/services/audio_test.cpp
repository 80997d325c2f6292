// Audio under SDL's dummy driver: what is played, stopped and recorded, and how bad files are skipped.
#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using eng::Audio;
using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

namespace {

// A mono 16-bit WAV of a soft tone; the pack stores such data under ".mp3" names too.
std::string wav(double seconds) {
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { out += char(v & 0xFF); out += char(v >> 8); };
    out += "RIFF"; u32(36 + bytes); out += "WAVEfmt "; u32(16);
    u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out += "data"; u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(3000 * std::sin(i * 0.05))));
    return out;
}

int linesMentioning(const std::string& word) {
    const auto& lines = eng::logLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(word) != std::string::npos; }));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
        char tmpl[] = "/tmp/mg-audio-XXXXXX";
        pack = mkdtemp(tmpl);
        put("BG.mp3", wav(2.0));
        put("Other button.mp3", wav(0.05));
        put("pour (loop).m4a", wav(0.3));
        put("broken.mp3", "ID3 this is no sound at all");
        eng::Files::get().setPackDir(pack.string());
    }
    void TearDown() override {
        Audio& a = Audio::get();
        a.close();
        a.clearHistory();
        a.setListener(nullptr);
        eng::Files::get().setPackDir("");
        fs::remove_all(pack);
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(eng::Files::write((pack / name).string(), bytes));
    }
    fs::path pack;
};

}  // namespace

TEST_F(AudioTest, MusicLoopsFromBytesWhateverTheFileIsNamed) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.playMusic("BG.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(linesMentioning("BG.mp3"), 0);
    // Playing it again replaces the running music rather than stacking it.
    a.playMusic("BG.mp3", false);
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    ASSERT_EQ(a.history().size(), 3u);
    EXPECT_EQ(a.history()[0].kind, Kind::PlayMusic);
    EXPECT_EQ(a.history()[0].file, "BG.mp3");
    EXPECT_TRUE(a.history()[0].loop);
    EXPECT_FALSE(a.history()[1].loop);
    EXPECT_EQ(a.history()[2].kind, Kind::StopMusic);
}

TEST_F(AudioTest, EffectsGetRisingIdsAndStopOneOrAll) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    std::vector<AudioEvent> heard;
    a.setListener([&](const AudioEvent& e) { heard.push_back(e); });

    const int pourA = a.playEffect("pour (loop).m4a", true);
    const int pourB = a.playEffect("pour (loop).m4a", true);
    EXPECT_GT(pourA, 0);
    EXPECT_LT(pourA, pourB);
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.stopEffect(pourA);
    EXPECT_EQ(Mix_Playing(-1), 1);

    const int click = a.playEffect("Other button.mp3");
    EXPECT_GT(click, pourB);
    EXPECT_EQ(a.cachedEffects(), 2u) << "loaded once per name";
    for (int waited = 0; Mix_Playing(-1) > 1 && waited < 3000; waited += 10) SDL_Delay(10);
    ASSERT_EQ(Mix_Playing(-1), 1) << "the short click has ended";
    // The click's channel now plays a new loop; stopping the old ids must leave it alone.
    const int pourC = a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.stopEffect(click);
    a.stopEffect(pourA);
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.stopEffect(pourC);
    EXPECT_EQ(Mix_Playing(-1), 1);
    a.playEffect("pour (loop).m4a", true);
    a.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    const std::vector<std::pair<Kind, int>> want = {
        {Kind::PlayEffect, pourA}, {Kind::PlayEffect, pourB}, {Kind::StopEffect, pourA},
        {Kind::PlayEffect, click}, {Kind::PlayEffect, pourC}, {Kind::StopEffect, click},
        {Kind::StopEffect, pourA}, {Kind::StopEffect, pourC}, {Kind::PlayEffect, pourC + 1},
        {Kind::StopAllEffects, 0}};
    ASSERT_EQ(a.history().size(), want.size());
    ASSERT_EQ(heard.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(a.history()[i].kind, want[i].first) << i;
        EXPECT_EQ(a.history()[i].id, want[i].second) << i;
        EXPECT_EQ(heard[i].kind, want[i].first) << i;
        EXPECT_EQ(heard[i].id, want[i].second) << i;
    }
    EXPECT_TRUE(a.history()[0].loop);
    EXPECT_EQ(a.history()[0].file, "pour (loop).m4a");
    EXPECT_FALSE(a.history()[3].loop);
    EXPECT_EQ(a.history()[3].file, "Other button.mp3");
}

TEST_F(AudioTest, VolumesAboveOneAreFullAndBelowZeroAreSilent) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    struct Case { float asked, applied; };
    const Case cases[] = {{10.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-3.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        a.setMusicVolume(c.asked);
        a.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(a.musicVolume(), c.applied) << c.asked;
        EXPECT_FLOAT_EQ(a.effectsVolume(), c.applied) << c.asked;
        EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
        EXPECT_EQ(Mix_Volume(0, -1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
        EXPECT_EQ(Mix_Volume(31, -1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
    }
    ASSERT_EQ(a.history().size(), 2 * std::size(cases));
    EXPECT_EQ(a.history()[0].kind, Kind::MusicVolume);
    EXPECT_EQ(a.history()[0].volume, 10.0f) << "the record keeps what was asked";
    EXPECT_EQ(a.history()[1].kind, Kind::EffectsVolume);
}

TEST_F(AudioTest, MissingOrBrokenFilesAreRecordedLoggedOnceAndSkipped) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    const char* bad[] = {"missing.mp3", "broken.mp3"};
    for (const char* name : bad) {
        const int first = a.playEffect(name);
        const int second = a.playEffect(name, true);
        EXPECT_GT(first, 0) << name;
        EXPECT_GT(second, first) << name;
        EXPECT_EQ(linesMentioning(name), 1) << name;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(a.cachedEffects(), 0u);
    a.playMusic("missing music.mp3");
    a.playMusic("broken.mp3");
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(linesMentioning("missing music.mp3"), 1);
    EXPECT_EQ(linesMentioning("broken.mp3"), 1);
    EXPECT_EQ(a.history().size(), 6u);
    // A good file still plays after the bad ones.
    a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, WithoutADeviceEverythingIsStillRecorded) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio& a = Audio::get();
    const bool opened = a.open();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(opened);

    a.playMusic("BG.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
    const int id = a.playEffect("Other button.mp3", true);
    EXPECT_GT(id, 0);
    a.stopEffect(id);
    a.setMusicVolume(10.0f);
    EXPECT_FLOAT_EQ(a.musicVolume(), 1.0f);
    a.playEffect("missing without device.mp3");
    EXPECT_EQ(linesMentioning("missing without device.mp3"), 1);
    EXPECT_EQ(a.history().size(), 5u);
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
}

TEST_F(AudioTest, CloseFreesEverythingAndTheMixerOpensAgain) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.playMusic("BG.mp3");
    a.playEffect("pour (loop).m4a", true);
    a.setEffectsVolume(0.0f);
    EXPECT_EQ(a.cachedEffects(), 1u);
    a.close();
    EXPECT_EQ(a.cachedEffects(), 0u);
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_FLOAT_EQ(a.effectsVolume(), 1.0f) << "a new boot starts at full volume";

    ASSERT_TRUE(a.open());
    a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    a.playMusic("BG.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
}

// Audio under SDL's dummy driver: what is played, stopped and recorded, and how bad files are skipped.
#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>

#include "support/wav.h"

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

// A soft tone; the pack stores such data under ".mp3" names too.
std::string wav(double seconds) { return mgtest::toneWav(seconds); }

// Counts the lines that hold the word anywhere inside them, so a name contained in a longer one
// would match too. "missing.mp3" does not match a line about "missing music.mp3", which lets the
// tests count the two apart.
int linesMentioning(const std::string& word) {
    const auto& lines = eng::logLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(word) != std::string::npos; }));
}

class AudioTest : public ::testing::Test {
protected:
    // Each test gets its own temporary pack and an emptied log, so counts taken with
    // linesMentioning cover that test's lines and no earlier ones.
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
        // mkdtemp writes the final name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/mg-audio-XXXXXX";
        pack = mkdtemp(tmpl);
        put("BG.mp3", wav(2.0));
        put("Other button.mp3", wav(0.05));
        put("pour (loop).m4a", wav(0.3));
        // This file exists and resolves but cannot be decoded, a different failure from a name
        // that is not found at all.
        put("broken.mp3", "ID3 this is no sound at all");
        eng::Files::get().setPackDir(pack.string());
    }
    // Audio and Files are reached through get() and keep their state between tests. The history
    // has to be emptied here because the tests index it from 0 and check its exact size. The
    // listener is dropped because a test's lambda captures that test's locals by reference.
    void TearDown() override {
        Audio& a = Audio::get();
        a.close();
        a.clearHistory();
        a.setListener(nullptr);
        eng::Files::get().setPackDir("");
        fs::remove_all(pack);
    }
    // ASSERT_TRUE returns from this helper and not from its caller, so after a failed write the
    // test is marked failed but runs on.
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
    // The pack holds WAV bytes under an ".mp3" name. No log line about the file shows that it was
    // recognised by its content, without a complaint about the mismatch.
    EXPECT_EQ(linesMentioning("BG.mp3"), 0);
    // Playing it again replaces the running music rather than stacking it.
    a.playMusic("BG.mp3", false);
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    // Two plays and one stop make three records. Replacing the running music adds no StopMusic of
    // its own, so the second play sits at index 1 and the stop at index 2.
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
    // The listener collects the events as they happen, to be compared with the history entry by
    // entry at the end.
    a.setListener([&](const AudioEvent& e) { heard.push_back(e); });

    // Looping effects are used so that the channel counts below cannot change because a sound ran
    // out in the meantime.
    const int pourA = a.playEffect("pour (loop).m4a", true);
    const int pourB = a.playEffect("pour (loop).m4a", true);
    EXPECT_GT(pourA, 0);
    EXPECT_LT(pourA, pourB);
    // With -1, Mix_Playing returns how many channels are playing. The same file started twice
    // takes two channels, and each play has its own id.
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.stopEffect(pourA);
    EXPECT_EQ(Mix_Playing(-1), 1);

    const int click = a.playEffect("Other button.mp3");
    EXPECT_GT(click, pourB);
    // Three plays of two different names leave two loaded effects, as both pours share one.
    EXPECT_EQ(a.cachedEffects(), 2u) << "loaded once per name";
    // The click lasts 0.05 seconds and pourB loops on, so the count falls from 2 to 1 when the
    // click ends. Polling in 10 ms steps returns soon after that, and the 3000 ms limit keeps a
    // click that never ends from hanging the test.
    for (int waited = 0; Mix_Playing(-1) > 1 && waited < 3000; waited += 10) SDL_Delay(10);
    ASSERT_EQ(Mix_Playing(-1), 1) << "the short click has ended";
    // The click's channel now plays a new loop; stopping the old ids must leave it alone.
    const int pourC = a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Neither id has a sound any more: the click ran out and pourA was stopped earlier. An id
    // therefore has to name one play and not the channel it used, or stopping the click would
    // silence pourC.
    a.stopEffect(click);
    a.stopEffect(pourA);
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.stopEffect(pourC);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The id is not kept here; the expected list below finds it as pourC + 1, since ids go up by
    // one per play.
    a.playEffect("pour (loop).m4a", true);
    a.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The list is in call order. Stops of sounds that had already ended are recorded like the
    // others, with the id that was asked for, and StopAllEffects carries id 0 because it concerns
    // no single play.
    const std::vector<std::pair<Kind, int>> want = {
        {Kind::PlayEffect, pourA}, {Kind::PlayEffect, pourB}, {Kind::StopEffect, pourA},
        {Kind::PlayEffect, click}, {Kind::PlayEffect, pourC}, {Kind::StopEffect, click},
        {Kind::StopEffect, pourA}, {Kind::StopEffect, pourC}, {Kind::PlayEffect, pourC + 1},
        {Kind::StopAllEffects, 0}};
    // Both sizes are asserted before the loop, since it indexes the two lists by the expected
    // count.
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
    // Requests outside 0 to 1 are clamped, so 10 becomes 1 and -3 becomes 0. NAN compares false
    // with everything, so a clamp made of plain comparisons could let it through; here it has to
    // come out as silence.
    const Case cases[] = {{10.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-3.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        a.setMusicVolume(c.asked);
        a.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(a.musicVolume(), c.applied) << c.asked;
        EXPECT_FLOAT_EQ(a.effectsVolume(), c.applied) << c.asked;
        // A volume of -1 asks SDL_mixer for the current value without changing it. MIX_MAX_VOLUME
        // is 128, so a request of 0.5 must show up as 64.
        EXPECT_EQ(Mix_VolumeMusic(-1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
        // Channels 0 and 31 stand for the two ends of a 32-channel range, to show that the effects
        // volume is not set on the first channel alone.
        EXPECT_EQ(Mix_Volume(0, -1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
        EXPECT_EQ(Mix_Volume(31, -1), int(std::lround(c.applied * MIX_MAX_VOLUME))) << c.asked;
    }
    // Each case sets the music volume and then the effects volume, so six cases give twelve
    // records, with music at the even indexes and effects at the odd ones.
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
        // A failed effect still gets a fresh, rising id, so callers can keep and stop it like one
        // that plays. The second try must not add another log line.
        const int first = a.playEffect(name);
        const int second = a.playEffect(name, true);
        EXPECT_GT(first, 0) << name;
        EXPECT_GT(second, first) << name;
        EXPECT_EQ(linesMentioning(name), 1) << name;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A failed load leaves no entry among the cached effects.
    EXPECT_EQ(a.cachedEffects(), 0u);
    a.playMusic("missing music.mp3");
    a.playMusic("broken.mp3");
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(linesMentioning("missing music.mp3"), 1);
    // The effect calls above already logged this name, so the count stays at 1: music and effects
    // share the once-per-name rule.
    EXPECT_EQ(linesMentioning("broken.mp3"), 1);
    // Two bad names played twice as effects make four records, and the two music calls bring them
    // to six.
    EXPECT_EQ(a.history().size(), 6u);
    // A good file still plays after the bad ones.
    a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioTest, WithoutADeviceEverythingIsStillRecorded) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the environment changes.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio& a = Audio::get();
    const bool opened = a.open();
    // The driver is restored before the assertion, which leaves the test when it fails and would
    // otherwise pass the bad driver on to later tests. A variable that was unset is unset again,
    // not made empty.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(opened);

    a.playMusic("BG.mp3");
    // No sound comes out, but the state still follows the calls, so game code that asks whether
    // music is playing gets the same answer as with a device.
    EXPECT_TRUE(a.isMusicPlaying());
    const int id = a.playEffect("Other button.mp3", true);
    EXPECT_GT(id, 0);
    a.stopEffect(id);
    a.setMusicVolume(10.0f);
    EXPECT_FLOAT_EQ(a.musicVolume(), 1.0f);
    a.playEffect("missing without device.mp3");
    // The file is looked up even without a device, so a missing one is still reported.
    EXPECT_EQ(linesMentioning("missing without device.mp3"), 1);
    // The five records are the music, the looping effect, its stop, the volume and the missing
    // effect. stopMusic comes after this check.
    EXPECT_EQ(a.history().size(), 5u);
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
}

TEST_F(AudioTest, CloseFreesEverythingAndTheMixerOpensAgain) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.playMusic("BG.mp3");
    a.playEffect("pour (loop).m4a", true);
    // Set away from the default so that the check after close can tell a reset volume from one
    // that was never touched.
    a.setEffectsVolume(0.0f);
    EXPECT_EQ(a.cachedEffects(), 1u);
    a.close();
    EXPECT_EQ(a.cachedEffects(), 0u);
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_FLOAT_EQ(a.effectsVolume(), 1.0f) << "a new boot starts at full volume";

    ASSERT_TRUE(a.open());
    // close dropped the loaded effect, so this play has to load it from its file again for the
    // reopened mixer.
    a.playEffect("pour (loop).m4a", true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    a.playMusic("BG.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
}

// --- voices per language ---

class VoiceFolderTest : public AudioTest {
protected:
    // The base SetUp runs first because put writes below the pack folder that it creates.
    void SetUp() override {
        AudioTest::SetUp();
        // The pack: two lines in English, one of them also in French; a drop-in folder of real
        // recordings holds the other line in French and its own English take of the first.
        put("hello.mp3", wav(0.2));
        put("bye.mp3", wav(0.2));
        put("voices/fr/hello.mp3", wav(0.3));
        char tmpl[] = "/tmp/mg-art-XXXXXX";
        art = mkdtemp(tmpl);
        fs::create_directories(art / "voices/fr");
        ASSERT_TRUE(eng::Files::write((art / "voices/fr/bye.mp3").string(), wav(0.4)));
        ASSERT_TRUE(eng::Files::write((art / "hello.mp3").string(), wav(0.25)));
        eng::Files::get().addOverrideDir(art.string());
    }
    // Clearing the override folders before removing art keeps Files from searching a folder that
    // is gone. The base TearDown comes last, as it closes the audio and removes the pack.
    void TearDown() override {
        eng::Files::get().clearOverrideDirs();
        fs::remove_all(art);
        AudioTest::TearDown();
    }
    // Hides the base version rather than overriding it, so AudioTest::SetUp still calls its own.
    // Names such as "voices/fr/hello.mp3" need their folders made first, because Files::write does
    // not create them.
    void put(const std::string& name, const std::string& bytes) {
        fs::create_directories((pack / name).parent_path());
        AudioTest::put(name, bytes);
    }
    // The file the last sound was played from.
    std::string lastPath() const { return Audio::get().history().back().path; }
    // Registered as an override folder, so a file in it wins over one of the same name in the
    // pack.
    fs::path art;
};

TEST_F(VoiceFolderTest, TheLanguagesFolderComesFirstThenThePlainName) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    struct Case { const char* language; const char* file; fs::path want; };
    const Case cases[] = {
        {"", "hello.mp3", art / "hello.mp3"},                  // no language: the plain name, drop-ins first
        {"fr", "hello.mp3", pack / "voices/fr/hello.mp3"},     // the pack's French beats an English drop-in
        {"fr", "bye.mp3", art / "voices/fr/bye.mp3"},          // a French drop-in beats the plain name
        {"fr", "Other button.mp3", pack / "Other button.mp3"}, // nothing French: the plain name
        {"de", "hello.mp3", art / "hello.mp3"},                // a language with no recordings at all
        {"en", "bye.mp3", pack / "bye.mp3"},
    };
    // The language folder is tried in both places before the plain name is tried in either. For
    // "fr" and "hello.mp3", art has no voices/fr/hello.mp3 but the pack has, so the search ends
    // there and art/hello.mp3 is not reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.file);
        a.setVoiceLanguage(c.language);
        EXPECT_EQ(a.voiceLanguage(), c.language);
        a.playEffect(c.file);
        EXPECT_EQ(lastPath(), c.want.string());
        EXPECT_EQ(a.history().back().file, c.file) << "the game's name for the sound stays as it is";
        EXPECT_EQ(Mix_Playing(-1), 1) << "it decoded and plays";
        // Stopped so that the next case again finds exactly one channel playing.
        a.stopAllEffects();
    }
    // Music goes by the same rule.
    a.setVoiceLanguage("fr");
    a.playMusic("BG.mp3");
    EXPECT_EQ(lastPath(), (pack / "BG.mp3").string());
    EXPECT_TRUE(a.isMusicPlaying());
}

TEST_F(VoiceFolderTest, ASwitchCountsFromTheNextLineAndFreesTheOldLanguagesLines) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.setVoiceLanguage("fr");
    a.playEffect("hello.mp3");
    a.playEffect("bye.mp3");
    a.stopAllEffects();
    a.playEffect("Other button.mp3");
    // Loaded are two French lines and the click, which has no French take and came from its plain
    // path.
    EXPECT_EQ(a.cachedEffects(), 3u);
    a.setVoiceLanguage("fr");
    EXPECT_EQ(a.cachedEffects(), 3u) << "the same language again keeps what is loaded";
    // Sounds still playing are kept through a switch, as the second half of this test shows, so
    // they are stopped before counting what the switch frees.
    a.stopAllEffects();
    a.setVoiceLanguage("");
    EXPECT_EQ(a.cachedEffects(), 1u) << "only the plain click stays loaded";
    a.playEffect("hello.mp3");
    EXPECT_EQ(lastPath(), (art / "hello.mp3").string());

    // A line still playing when the language changes plays on to its end.
    a.stopAllEffects();
    a.setVoiceLanguage("fr");
    a.playEffect("bye.mp3", true);
    // Taken as a reading rather than a fixed number: what matters is that the switch frees nothing
    // while the French line loops.
    const size_t loaded = a.cachedEffects();
    a.setVoiceLanguage("de");
    EXPECT_EQ(Mix_Playing(-1), 1);
    // SDL_mixer halts a channel when the chunk it plays is freed, so the old line has to stay
    // loaded for as long as it sounds.
    EXPECT_EQ(a.cachedEffects(), loaded);
    a.playEffect("bye.mp3");
    EXPECT_EQ(lastPath(), (pack / "bye.mp3").string());
}

TEST_F(VoiceFolderTest, ALanguageCodeIsAPlainNameNeverAPath) {
    // A French line one folder further down, which "fr/deep" would reach.
    put("voices/fr/deep/hello.mp3", wav(0.1));
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    for (const char* bad : {"..", "../..", "fr/../..", "fr/deep", "/tmp", "fr/", "f r", "fr\\..", "fr\n", "a-very-long-language-code"}) {
        SCOPED_TRACE(bad);
        // Set to a valid code in each round, so the empty language afterwards comes from the
        // refusal and not from the round before.
        a.setVoiceLanguage("fr");
        EXPECT_FALSE(a.setVoiceLanguage(bad));
        EXPECT_EQ(a.voiceLanguage(), "") << "a refused code turns the voice folder off";
        a.playEffect("hello.mp3");
        // The plain drop-in is played, neither the French take of the code set just before nor the
        // deeper file that "fr/deep" would name.
        EXPECT_EQ(lastPath(), (art / "hello.mp3").string());
    }
    EXPECT_GE(linesMentioning("not a language code"), 1);
    // Hyphens, underscores and capital letters are accepted, so region and script forms remain
    // usable.
    for (const char* good : {"fr", "pt-BR", "zh_Hans", "en"}) EXPECT_TRUE(a.setVoiceLanguage(good)) << good;
}

TEST_F(VoiceFolderTest, ANewBootHearsPlainNamesUntilTheGameSaysItsLanguage) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.setVoiceLanguage("fr");
    a.close();
    // close resets the language as it resets the volumes, so the next open does not inherit "fr".
    EXPECT_EQ(a.voiceLanguage(), "");
    ASSERT_TRUE(a.open());
    a.playEffect("hello.mp3");
    EXPECT_EQ(lastPath(), (art / "hello.mp3").string());
}

TEST_F(VoiceFolderTest, AMissingSoundIsRecordedWithNoPath) {
    Audio& a = Audio::get();
    ASSERT_TRUE(a.open());
    a.setVoiceLanguage("fr");
    a.playEffect("nowhere.mp3");
    // The path is cleared for a sound that is not found, so a record never shows where some
    // earlier sound came from.
    EXPECT_EQ(lastPath(), "");
    // The name is tried in the language folder and then plain, yet the miss is logged once.
    EXPECT_EQ(linesMentioning("nowhere.mp3"), 1);
}

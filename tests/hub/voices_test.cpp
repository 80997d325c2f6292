// The friends speak the game's language: the story heard in French and in Japanese, a language switched
// in the pop-up from the next line on, and the plain (English) recording wherever a language lacks one.
#include "main_hub_fixture.h"

#include "frame/ZelMultiLanguage.h"
#include "hub/Story_View.h"

#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using mgtest::BootOptions;
using mgtest::HubTest;

namespace {

const fs::path kPack = MG_TEST_PACK_DIR;
const std::vector<std::string> kStoryLines = {"Hi I want to invite you in my tea party.mp3", "Thats lovely.mp3",
                                              "We will be there in an hour.mp3"};

BootOptions onDevice(const std::string& language) {
    BootOptions o;
    o.language = language;
    return o;
}

class VoicesTest : public HubTest {
protected:
    void bootOn(const std::string& language) {
        harness.reset();   // one engine at a time
        boot(onDevice(language));
    }
    void TearDown() override {
        eng::Files::get().clearOverrideDirs();
        if (!scratch.empty()) fs::remove_all(scratch);
    }

    // From the main screen, the play button; the story then plays to its end. Returns, for each story
    // line heard, the file it was played from.
    std::map<std::string, std::string> hearTheStory(Main_screen* m) {
        h().step(2.5f);                  // the play button has landed
        h().clearSounds();
        tapNode(m->playButton());
        h().step(1.5f);
        EXPECT_EQ(h().screenName(), "Story_View");
        h().step(7.0f);
        return storyLinesHeard();
    }
    std::map<std::string, std::string> storyLinesHeard() const {
        std::map<std::string, std::string> out;
        for (const eng::AudioEvent& e : harness->sounds())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect &&
                std::find(kStoryLines.begin(), kStoryLines.end(), e.file) != kStoryLines.end())
                out[e.file] = e.path;
        return out;
    }
    static std::string recording(const std::string& code, const std::string& line) {
        return (code.empty() ? kPack / line : kPack / "voices" / code / line).string();
    }
    void expectStoryIn(const std::map<std::string, std::string>& heard, const std::string& code) {
        ASSERT_EQ(heard.size(), kStoryLines.size()) << "every story line is heard";
        for (const std::string& line : kStoryLines) EXPECT_EQ(heard.at(line), recording(code, line)) << line;
        for (const std::string& l : eng::logLines())
            EXPECT_EQ(l.find("cannot play sound"), std::string::npos) << "the mixer decodes every recording: " << l;
    }
    fs::path scratch;
};

}  // namespace

TEST_F(VoicesTest, TheStoryIsSpokenInFrenchOnAFrenchDevice) {
    bootOn("fr");
    expectStoryIn(hearTheStory(toMainScreen()), "fr");
}

TEST_F(VoicesTest, JapaneseChosenInThePopUpSpeaksFromTheNextLineOn) {
    // An English device: the story starts in English.
    Main_screen* m = toMainScreen();
    h().step(2.5f);
    h().clearSounds();
    tapNode(m->playButton());
    h().step(1.5f + 1.2f);           // the first line has begun
    auto first = storyLinesHeard();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.begin()->second, recording("", kStoryLines[0]));

    // Back to the main screen, Japanese in the language pop-up, and the story again.
    h().back();                      // level selection
    h().step(2.1f);                  // its back key wakes up
    h().back();
    m = h().screenAs<Main_screen>();
    ASSERT_NE(m, nullptr) << h().screenName();
    h().step(2.5f);
    tapNode(m->languageButton());
    auto* popup = dynamic_cast<LanguageSelection*>(Main_screen::lastLanguagePopup());
    ASSERT_NE(popup, nullptr);
    tapNode(popup->languageItem(6));
    h().frames(1);
    m = h().screenAs<Main_screen>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title()->pictureName(), "Title_Japanese.png");
    expectStoryIn(hearTheStory(m), "ja");

    // The choice outlives a restart on the English device.
    harness->relaunch();
    expectStoryIn(hearTheStory(toMainScreen()), "ja");
}

TEST_F(VoicesTest, EnglishAndOtherDeviceLanguagesHearThePlainNames) {
    for (const char* device : {"en", "pt"}) {
        SCOPED_TRACE(device);
        bootOn(device);
        expectStoryIn(hearTheStory(toMainScreen()), "");
    }
}

TEST_F(VoicesTest, ALanguageWithoutARecordingOfALineFallsBackToThePlainName) {
    // The same pack, but its French folder lacks the third story line.
    scratch = fs::temp_directory_path() / ("mg-voices-pack-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "voices" / "fr");
    for (const auto& entry : fs::directory_iterator(kPack))
        if (entry.path().filename() != "voices") fs::create_symlink(entry.path(), scratch / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(kPack / "voices" / "fr"))
        if (entry.path().filename() != kStoryLines[2])
            fs::create_symlink(entry.path(), scratch / "voices" / "fr" / entry.path().filename());
    bootOn("fr");
    eng::Files::get().setPackDir(scratch.string());

    auto heard = hearTheStory(toMainScreen());
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[kStoryLines[0]], (scratch / "voices/fr" / kStoryLines[0]).string());
    EXPECT_EQ(heard[kStoryLines[1]], (scratch / "voices/fr" / kStoryLines[1]).string());
    EXPECT_EQ(heard[kStoryLines[2]], (scratch / kStoryLines[2]).string());
}

TEST_F(VoicesTest, ARealRecordingDroppedInForALanguageWinsOverTheGeneratedOne) {
    scratch = fs::temp_directory_path() / ("mg-voices-art-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "voices" / "ja");
    fs::copy_file(kPack / "voices/ja" / kStoryLines[1], scratch / "voices/ja" / kStoryLines[1]);
    bootOn("ja");
    eng::Files::get().addOverrideDir(scratch.string());

    auto heard = hearTheStory(toMainScreen());
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[kStoryLines[0]], recording("ja", kStoryLines[0]));
    EXPECT_EQ(heard[kStoryLines[1]], (scratch / "voices/ja" / kStoryLines[1]).string());
    EXPECT_EQ(heard[kStoryLines[2]], recording("ja", kStoryLines[2]));
}

TEST(VoiceLanguage, EveryLanguageIdPointsTheVoicesAtItsFolder) {
    mgtest::GameHarness h;
    const char* codes[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en", "en"};
    for (int id = 0; id <= 11; ++id) {
        setLanguageID(id);
        EXPECT_EQ(gameState().LanguageID, id);
        EXPECT_EQ(eng::Audio::get().voiceLanguage(), codes[id]) << id;
    }
    // A stored id no language has (a damaged or foreign store) speaks English rather than nothing.
    setLanguageID(57);
    EXPECT_EQ(eng::Audio::get().voiceLanguage(), "en");
}

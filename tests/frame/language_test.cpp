// Languages: device code, stored choice, and the text lookup with its fallbacks.
#include "frame/GameState.h"
#include "popups/LanguageSelection.h"
#include "frame/ZelMultiLanguage.h"
#include "support/game_harness.h"

#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using mgtest::BootOptions;
using mgtest::GameHarness;

namespace {

BootOptions onDevice(const std::string& language) {
    BootOptions o;
    o.language = language;
    return o;
}

// A small table of our own, dropped in front of the pack: "Score" in all eleven languages, "Gap" with
// no Japanese text, "Short" with only three entries (no English either).
std::string writeTable(const std::string& dir) {
    // The raw string ends inside an open array, so the loop below supplies its entries. An entry's
    // position is the language id and its text repeats that id, so "Score-6" shows that entry 6
    // was read.
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Score</key><array>)";
    for (int id = 0; id <= 10; ++id) xml += "<string>Score-" + std::to_string(id) + "</string>";
    xml += "</array>\n<key>Gap</key><array>";
    // Entry 6 is an integer, not a string, so Japanese has no text while the array keeps eleven
    // slots. Leaving the entry out would move 7 to 10 down by one, and English would no longer be
    // at 10.
    for (int id = 0; id <= 10; ++id) xml += id == 6 ? "<integer>6</integer>" : "<string>Gap-" + std::to_string(id) + "</string>";
    xml += "</array>\n<key>Short</key><array><string>S0</string><string>S1</string><string>S2</string></array>\n";
    xml += "</dict></plist>\n";
    const std::string folder = dir + "/texts";
    std::filesystem::create_directories(folder);
    std::string path = folder + "/MultiLanguage.plist";
    EXPECT_TRUE(eng::Files::write(path, xml));
    // The lookups of a test read this table only after this call, so each test calls writeTable
    // before its first lookup. The harness has to exist by then, since the folder lies in its
    // dataDir().
    eng::Files::get().addOverrideDir(folder);
    return path;
}

}  // namespace

TEST(Language, DeviceCodesMapToIds) {
    struct Case { const char* code; int id; };
    // Ids 0 to 10 are the positions in a table array; 11 stands for every other code, the empty
    // one included. Case and region do not count: "FR" gives 1 and "zh-CN" gives 0.
    const Case cases[] = {
        {"zh", 0}, {"fr", 1}, {"de", 2}, {"es", 3}, {"ru", 4}, {"ko", 5}, {"ja", 6}, {"nl", 7}, {"ar", 8},
        {"hi", 9}, {"en", 10}, {"pt", 11}, {"it", 11}, {"", 11}, {"FR", 1}, {"zh-CN", 0}, {"pt_BR", 11},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIdForCode(c.code), c.id) << "'" << c.code << "'";
}

TEST(Language, PortugueseDeviceWithoutChoiceIsElevenWithEnglishTexts) {
    GameHarness h(onDevice("pt"));
    EXPECT_EQ(gameState().LanguageID, 11);
    writeTable(h.dataDir());
    // Id 11 lies one past the last entry of an array, so the lookup has to read entry 10 instead
    // of indexing with the id.
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Score-10");
    EXPECT_EQ(gameState().LanguageID, 11);   // the lookup re-resolves but keeps 11; only the text falls back
}

TEST(Language, StoredFrenchChoiceWinsOverAGermanDeviceAfterRestart) {
    GameHarness h(onDevice("en"));
    EXPECT_EQ(gameState().LanguageID, 10);
    auto* popup = LanguageSelection::create();
    h.screen()->addChild(popup, 100000);
    h.frames(1);
    // The tap goes to wherever item 1 is on the screen, so the choice is made through the popup's
    // own touch handling and not by writing the store.
    h.tap(h.worldPosition(popup->languageItem(1)).x, h.worldPosition(popup->languageItem(1)).y);

    // The options are copied from the running harness, so only the device language differs in the
    // second launch.
    BootOptions german = h.options();
    german.language = "de";
    h.relaunch(german);
    EXPECT_TRUE(h.store().getBool(keys::IsLocalAppLanguage));
    EXPECT_EQ(h.store().getInt(keys::MyMultiLanguageID), 1);
    EXPECT_EQ(gameState().LanguageID, 1);
    writeTable(h.dataDir());
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Score-1");
}

TEST(Language, DeviceLanguageCountsWhenNothingIsStored) {
    GameHarness h(onDevice("de"));
    EXPECT_EQ(gameState().LanguageID, 2);
    // Following the device must not be recorded as a choice, since a stored choice would win over
    // a later change of the device language.
    EXPECT_FALSE(h.store().has(keys::IsLocalAppLanguage));
}

namespace {
// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct LookupCase {
    const char* name;
    const char* device;
    const char* key;
    const char* text;
};
// For "ja" the id is 6: "Gap" has no string there, so entry 10 is read; "Short" ends at entry 2
// and has neither 6 nor 10, so the key itself comes back.
const LookupCase kLookups[] = {
    {"present", "ja", "Score", "Score-6"},
    {"other_language_reads_english", "pt", "Gap", "Gap-10"},
    {"missing_entry_falls_back_to_english", "ja", "Gap", "Gap-10"},
    {"short_array_without_english_gives_the_key", "ja", "Short", "Short"},
    {"missing_key_gives_the_key", "fr", "hi, i want to invite you?", "hi, i want to invite you?"},
};
class Lookup : public ::testing::TestWithParam<LookupCase> {};
}  // namespace

TEST_P(Lookup, ReturnsTheTextOrAFallbackInsteadOfFailing) {
    const LookupCase& c = GetParam();
    GameHarness h(onDevice(c.device));
    writeTable(h.dataDir());
    EXPECT_STREQ(ZelMultiLanguageString(c.key), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Lookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Language, MissingKeyIsLoggedOnce) {
    GameHarness h;
    writeTable(h.dataDir());
    // Cleared after the setup, so the count covers the two lookups alone.
    eng::clearLog();
    ZelMultiLanguageString("Nope");
    ZelMultiLanguageString("Nope");
    const auto& lines = eng::logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\"Nope\"") != std::string::npos; }),
              1);
}

TEST(Language, TextsStayValidUntilTheFrameEndsAndTheTableIsReadAfresh) {
    GameHarness h(onDevice("es"));
    const std::string path = writeTable(h.dataDir());
    const char* first = ZelMultiLanguageString("Score");
    const char* second = ZelMultiLanguageString("Gap");
    // These extra lookups would overwrite a single shared buffer or a small ring of them; the two
    // earlier pointers must still read their own text. No frame is run in between, because the
    // texts need only last until the frame ends.
    for (int i = 0; i < 50; ++i) ZelMultiLanguageString("Score");
    EXPECT_STREQ(first, "Score-3");
    EXPECT_STREQ(second, "Gap-3");

    // A changed table is seen by the very next lookup.
    auto xml = eng::Files::read(path);
    ASSERT_TRUE(xml);
    std::string changed = *xml;
    // The new text has seven characters like the old one, so the file keeps its size and a check
    // of the size alone would miss the change.
    changed.replace(changed.find("Score-3"), 7, "Puntos!");
    eng::Files::write(path, changed);
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Puntos!");
}

TEST(Language, StoredChoiceIsReadAgainByEveryLookup) {
    GameHarness h(onDevice("en"));
    writeTable(h.dataDir());
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Score-10");
    h.store().setBool(keys::IsLocalAppLanguage, true);
    h.store().setInt(keys::MyMultiLanguageID, 8);
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Score-8");
    // The lookup also writes the id it resolved back to the game state, without a restart.
    EXPECT_EQ(gameState().LanguageID, 8);
}

TEST(Language, ThePackedTableHasEveryKeyTheGameLooksUpInEveryLanguage) {
    const char* kKeys[] = {
        "PlayMiniGame", "Score", "Target", "Restart", "Quit", "Target Score", "High Score", "your score",
        "seconds", "Choose Your Stickers", "hi, i want to invite you", "to my tea party.", "thats lovely!",
        "we will be there in an hour.", "lets eat some cookies!!", "lets make hat!",
    };
    GameHarness h(onDevice("pt"));
    for (int id = 0; id <= 10; ++id) {
        h.store().setBool(keys::IsLocalAppLanguage, true);
        h.store().setInt(keys::MyMultiLanguageID, id);
        for (const char* key : kKeys) {
            // Cleared for each key, so a line found below comes from this lookup. A missing key is
            // logged, which an unchanged text alone would not reveal, as the key is also the
            // fallback.
            eng::clearLog();
            const std::string text = ZelMultiLanguageString(key);
            EXPECT_FALSE(text.empty()) << key << " in " << id;
            // The message is built only when the check fails, so front() is not called on an empty
            // log.
            EXPECT_TRUE(eng::logLines().empty()) << key << " in " << id << ": " << eng::logLines().front();
        }
    }
    // The English texts are the keys' own words (Portuguese reads them too).
    h.store().setBool(keys::IsLocalAppLanguage, false);
    // The last pass left id 10 in the store, but with the flag off it is ignored and the device's
    // "pt" gives 11 again.
    EXPECT_STREQ(ZelMultiLanguageString("Score"), "Score");
    EXPECT_EQ(gameState().LanguageID, 11);
}

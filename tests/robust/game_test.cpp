// The whole game over bad files, bad stores, extreme windows and a scene scaled to nothing: every
// screen of the road is still reached and drawn, what was saved stays saved, and what was wrong is said.
#include "game_fixture.h"

#include "hub/LevelSelection.h"
#include "hub/PagedScrollLayer.h"
#include "frame/HostEvents.h"

#include <climits>

namespace {

using robust::GameTest;

struct Spoilt {
    const char* what;
    const char* file;                            // in the artwork folder, over the pack's own
    std::string (*bytes)(const std::string& good);
    const char* language;
    bool said = true;   // false: what is left of the file still serves (a shorter tune, fewer glyphs)
};

// Test names and failure messages name the case, not its bytes.
void PrintTo(const Spoilt& s, std::ostream* os) { *os << s.what << " (" << s.file << ")"; }

std::string garbage(const std::string&) { return std::string("\x00\xff\x13 no file of any kind \x89PNG\r\n", 30); }
std::string truncated(const std::string& good) { return good.substr(0, good.size() / 3); }
std::string empty(const std::string&) { return ""; }

// Each file the road reads, spoilt one at a time: pictures, fonts, sounds, bitmap fonts, particle
// descriptions and the translation table (the languages pick the files that are read).
const Spoilt kSpoilt[] = {
    {"garbage picture", "Main_play.png", garbage, "en"},
    {"truncated picture", "Main_Title.png", truncated, "en"},
    {"empty picture", "Rewards_POPUP.png", empty, "en"},
    {"garbage font", "fonts/NotoSansDisplay-Bold.ttf", garbage, "fr"},
    {"truncated font", "fonts/NotoSans-Regular.ttf", truncated, "de", false},
    {"garbage font map", "fonts.map", garbage, "es"},
    {"garbage sound", "Other button.mp3", garbage, "en"},
    {"truncated music", "BG.mp3", truncated, "en", false},
    {"garbage bitmap font", "font.fnt", garbage, "en"},
    {"truncated bitmap font", "font3.fnt", truncated, "en"},
    {"garbage particles", "ParticleCoinTap.plist", garbage, "en"},
    {"truncated particles", "tea_particale.plist", truncated, "en"},
    {"truncated translations", "MultiLanguage.plist", truncated, "nl"},
    {"garbage translations", "MultiLanguage.plist", garbage, "ja"},
};

class SpoiltFile : public GameTest, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(SpoiltFile, TheRoadPlaysOnAndSaysWhichFile) {
    const Spoilt& s = GetParam();
    put(s.file, s.bytes(packFile(s.file)));
    mgtest::BootOptions o;
    o.language = s.language;
    boot(o);
    EXPECT_EQ(playTheRoad(), kWholeRoad) << s.what;
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 10) << s.what << ": the bonus box paid";
    const std::string name = std::filesystem::path(s.file).filename().string();
    if (s.said) {
        EXPECT_TRUE(logged(name)) << s.what << ": nothing said about " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SpoiltFile, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// Stores that a crash, a full disk, a hand edit or an older build could leave.
TEST_F(GameTest, AnEmptyOrGarbageStoreIsSetAsideAndTheGameStartsAfresh) {
    for (const std::string& bytes : {std::string(), std::string("\x7f" "ELF\x02\x01\x01\0garbage\n", 16)}) {
        std::filesystem::remove_all(root / "data");
        put("marbleglen.store", bytes, "data");
        boot();
        EXPECT_EQ(playTheRoad(), kWholeRoad);
        EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 10);
        EXPECT_TRUE(h().store().getBool(keys::isGameLaunchFirstTime));
        EXPECT_TRUE(std::filesystem::exists(root / "data" / "marbleglen.store.damaged"));
        EXPECT_TRUE(logged("is damaged; moved to"));
        harness.reset();
    }
}

TEST_F(GameTest, AHugeStoreLoadsWholeAndKeepsEveryKey) {
    std::map<std::string, eng::Store::Value> v{{keys::TotalCoinsInGame, 340}, {"isPurchase3", true}};
    for (int k = 0; k < 100000; ++k) v["a key from somewhere else " + std::to_string(k)] = k;
    put("marbleglen.store", storeLaunchedToday(v), "data");
    boot();
    EXPECT_EQ(playTheRoad(), kWholeRoad);
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 350);
    EXPECT_TRUE(h().store().getBool("isPurchase3"));
    harness.reset();
    eng::Store& s = eng::Store::get();
    s.open((root / "data" / "marbleglen.store").string());
    EXPECT_EQ(s.getInt("a key from somewhere else 99999"), 99999);
    EXPECT_EQ(s.getInt(keys::TotalCoinsInGame), 350);
}

// A store with a good checksum can still hold any number: each key is read into its range and the
// coin sums stop at the largest int instead of wrapping to a negative total.
TEST_F(GameTest, NumbersAtTheEdgesOfAnIntNeitherWrapNorGoNegative) {
    struct Case {
        int coins, noofDay, remaining;
        int coinsAfter;   // after the day's bonus box (10)
    };
    const Case cases[] = {
        {INT_MAX - 7, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX},
        {-5000, INT_MIN, -1, 10},
        {INT_MIN, 0, 7, 10},
    };
    for (const Case& c : cases) {
        harness.reset();
        std::filesystem::remove_all(root / "data");
        put("marbleglen.store",
            storeLaunchedToday({{keys::TotalCoinsInGame, c.coins}, {keys::NoofDay, c.noofDay},
                                {keys::RemainingMinigameToPlay, c.remaining}}),
            "data");
        boot();
        EXPECT_EQ(playTheRoad(), kWholeRoad) << c.coins;
        eng::Store& s = h().store();
        EXPECT_EQ(s.getInt(keys::TotalCoinsInGame), c.coinsAfter) << c.coins;
        EXPECT_GE(gameState().coins.balance(), 0);
        // The bonus counted its day; a count at the top stays there.
        EXPECT_EQ(s.getInt(keys::NoofDay), c.noofDay >= INT_MAX - 1 ? INT_MAX : 1) << c.noofDay;
        // The badge count was read as 0..6 and counted down from there.
        EXPECT_GE(gameState().RemainingMinigameToPlay, -6) << c.remaining;
        EXPECT_LE(gameState().RemainingMinigameToPlay, 6) << c.remaining;
    }
}

// A store that cannot be replaced (here its folder is taken away once it has been read, a plain file
// in its place): the game plays on with what it earns in memory, says so once, and the file on disk
// stays as it was.
TEST_F(GameTest, AStoreThatCannotBeWrittenLosesNothingAlreadySaved) {
    const std::string saved = storeLaunchedToday({{keys::TotalCoinsInGame, 340}, {"isPurchase1", true}});
    put("marbleglen.store", saved, "data");
    boot();
    std::filesystem::rename(root / "data", root / "data.away");
    std::ofstream(root / "data") << "not a folder";
    EXPECT_EQ(playTheRoad(), kWholeRoad);
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 350);
    EXPECT_TRUE(logged("cannot write"));
    harness.reset();
    std::filesystem::remove(root / "data");
    std::filesystem::rename(root / "data.away", root / "data");
    std::ifstream in(root / "data" / "marbleglen.store", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "marbleglen.store.damaged"));
}

TEST_F(GameTest, TheRoadPlaysInATinyAndAHugeWindow) {
    for (const auto& [w, ht] : {std::pair{1, 1}, std::pair{5000, 5000}}) {
        harness.reset();
        std::filesystem::remove_all(root / "data");
        mgtest::BootOptions o;
        o.windowWidth = w;
        o.windowHeight = ht;
        boot(o);
        EXPECT_EQ(playTheRoad(), kWholeRoad) << w << "x" << ht;
        const eng::Image shot = h().screenshot();
        EXPECT_EQ(shot.width, w);
        EXPECT_EQ(shot.height, ht);
    }
}

// The host's banner scale can squash the scene to nothing: touches then have no point in it at all,
// so the paged strip (whose drag works in whole units) is never handed one; a sane scale brings
// touches back.
TEST_F(GameTest, ASceneScaledToNothingGetsNoTouchesUntilItIsScaledBack) {
    boot();
    h().store().setBool(numberedKey(keys::isRewardsOpenToday_D, 30), true);
    h().tap(538, 203);
    h().step(3.5f);
    auto* m = h().screenAs<Main_screen>();
    ASSERT_NE(m, nullptr);
    tapNode(m->playButton());
    h().step(1.5f);
    h().back();
    h().step(2.0f);
    auto* l = h().screenAs<LevelSelection>();
    ASSERT_NE(l, nullptr);
    PagedScrollLayer* strip = l->strip();
    // The host can no longer ask for it ("-2" is refused): flattened by hand, as a buggy action could.
    for (const char* flat : {"0"}) {
        eng::Director::get().runningScene()->setScale(1.0f, 0.0f);
        h().step(1.0f);
        ASSERT_FALSE(eng::Director::get().runningScene()->nodeToWorld().invertible()) << flat;
        h().drag(900, 384, 100, 384, 12);
        h().step(1.0f);
        EXPECT_EQ(strip->currentPage(), 1) << flat;
        EXPECT_EQ(strip->dragState(), PagedScrollLayer::Idle) << flat << ": the strip was handed a touch";
    }
    host::ScaleMyView("98");
    h().step(1.0f);
    h().drag(900, 384, 100, 384, 12);
    h().step(1.0f);
    EXPECT_EQ(strip->currentPage(), 2) << "touches are back";
}

}  // namespace

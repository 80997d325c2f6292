// The main screen as a child meets it: what it resets and tells the host, the title, the settings panel,
// sharing, the badge, the overlays and the back key.
#include "main_hub_fixture.h"
#include "support/saved_notice.h"

#include "frame/LabelCoins.h"
#include "hub/MainScreenTables.h"
#include "minigames/MiniGame_LevelScreen.h"

#include <engine/audio.h>
#include <engine/files.h>
#include <engine/image.h>
#include <engine/log.h>
#include <engine/picture_writer.h>
#include <engine/particles.h>

#include <cstdlib>

using mgtest::BootOptions;
using mgtest::HubTest;
using mgtest::labelsOf;
using mgtest::savedNotice;

namespace {

// Checks the direct parent only, so a deeper descendant gives false. A null node also gives false
// rather than a crash, which lets callers pass a node that may have failed to appear.
bool isChildOf(const eng::Node* n, const eng::Node* parent) { return n && n->parent() == parent; }

// Searches the recorded sound events for one of this kind at exactly this volume. Exact float
// comparison is enough because the callers ask for 0 and 10, which a float holds exactly. Neither
// the order nor the number of matches is checked, so a caller clears the record first when older
// events could match.
bool volumeSet(const mgtest::GameHarness& h, eng::AudioEvent::Kind kind, float v) {
    for (const auto& e : h.sounds())
        if (e.kind == kind && e.volume == v) return true;
    return false;
}

}  // namespace

// Builds the main screen by two routes: from the splash on visit 0, and by level selection's back
// key on visit 1. Before each build the state is filled with values that differ from the expected
// ones (4 against 1, 17 against 255, 3 against 0), so a reset that is skipped shows up as a
// failure.
TEST_F(HubTest, EveryBuildResetsThePartyAndGreetsTheHost) {
    for (int visit = 0; visit < 2; ++visit) {
        // Adds the visit number to a failure message, since both routes run the same checks.
        SCOPED_TRACE(visit);
        // Choices left over from a party.
        gameState().var_which_level = 2;
        gameState().party.var_tablecloth = gameState().party.var_kettle = gameState().party.var_flower = gameState().party.var_bullon = gameState().party.var_selected_dress = 4;
        gameState().party.var_chk_flower = gameState().party.var_chk_kettle = true;
        // Slots count from 1 to 5; index 0 is neither filled nor checked.
        for (int slot = 1; slot <= 5; ++slot) {
            gameState().party.R[slot] = gameState().party.G[slot] = gameState().party.B[slot] = 17;
            gameState().party.var_cap_color[slot] = gameState().party.var_cap_flower[slot] = 3;
        }
        gameState().Which_Phase = 2;

        Main_screen* m = nullptr;
        if (visit == 0) {
            h().clearHostCalls();
            h().clearSounds();
            m = toMainScreen();
        } else {
            // Level selection's back key builds a fresh main screen.
            eng::Director::get().replaceScene(LevelSelection::scene());
            // Level selection ignores its back key for the first two seconds. Pressed earlier, the
            // key would leave that screen up and the cast to Main_screen below would give null.
            h().step(2.1f);
            // Cleared after level selection is built, because its own "sendScreen" call would
            // otherwise appear in the list compared below, which must hold the main screen's name
            // and nothing else.
            h().clearHostCalls();
            h().clearSounds();
            h().back();
            m = h().screenAs<Main_screen>();
        }
        ASSERT_NE(m, nullptr);

        EXPECT_EQ(gameState().var_which_level, 3);
        EXPECT_EQ(gameState().Which_Phase, 1);
        for (int v : {gameState().party.var_tablecloth, gameState().party.var_kettle, gameState().party.var_flower, gameState().party.var_bullon, gameState().party.var_selected_dress}) EXPECT_EQ(v, 1);
        EXPECT_FALSE(gameState().party.var_chk_flower);
        EXPECT_FALSE(gameState().party.var_chk_kettle);
        for (int slot = 1; slot <= 5; ++slot) {
            // One sum stands for three checks: with channels of at most 255, only 255 + 255 + 255
            // reaches 765, which is white.
            EXPECT_EQ(gameState().party.R[slot] + gameState().party.G[slot] + gameState().party.B[slot], 3 * 255) << slot;
            EXPECT_EQ(gameState().party.var_cap_color[slot] + gameState().party.var_cap_flower[slot], 0) << slot;
        }
        EXPECT_TRUE(m->isBackKeyEnabled());
        EXPECT_TRUE(m->isTouchEnabled());
        EXPECT_EQ(hostArgs("sendScreen"), std::vector<std::string>{"Marbleglen_Main_screen"});
        EXPECT_TRUE(h().hostCalled("mainScreenTrue"));
        // An exact count, not just a check that it happened: a build that asks the host once or
        // three times fails here.
        EXPECT_EQ(h().hostCallCount("showMore"), 2);
        EXPECT_EQ(hostArgs("call_multilang"), std::vector<std::string>{"10"});
        // The title's sound belongs to the build itself; nothing has touched the title yet.
        EXPECT_EQ(effectCount("marbleglen.mp3"), 1);
        ASSERT_NE(m->coins(), nullptr);
        EXPECT_TRUE(isChildOf(m->coins(), m));
        EXPECT_EQ(m->coins()->zOrder(), 1000000);
    }
}

// Steps through the entrance animations on one running clock: 2.0, 2.3, 2.8 and 7.8 seconds after
// the build. Positions are in the layer's own space, so the layer's scale does not alter the
// expected numbers.
TEST_F(HubTest, ControlsLandWhereTheyBelongAndTheLayerLeansRight) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    // The button starts 600 units above its resting place (868 against 268) and drops from there.
    EXPECT_EQ(m->playButton()->position(), (eng::Vec2{394, 868}));
    h().step(2.0f);
    EXPECT_EQ(m->playButton()->position(), (eng::Vec2{394, 268}));
    EXPECT_EQ(m->miniGamesButton()->position(), (eng::Vec2{840, 755}));
    EXPECT_EQ(m->table()->position(), (eng::Vec2{811, 134}));
    EXPECT_EQ(m->title()->position(), (eng::Vec2{416, 323}));
    h().step(0.3f);
    EXPECT_EQ(m->languageButton()->position(), (eng::Vec2{962, 755}));
    h().step(0.5f);   // 2.8 s: every friend has peeked in
    EXPECT_EQ(m->eyes(0)->position(), (eng::Vec2{655, 217}));
    EXPECT_EQ(m->eyes(1)->position(), (eng::Vec2{816, 217}));
    EXPECT_EQ(m->eyes(2)->position(), (eng::Vec2{971, 217}));
    h().step(5.0f);   // 7.8 s: every star is out and shrunk
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(m->star(i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(m->star(i)->scaleX(), 1.0f) << i;
    }
    // The layer shrinks towards the right edge, and the background still covers the screen.
    EXPECT_FLOAT_EQ(m->scaleX(), 0.93f);
    // The bounding box is in the layer's space, so its edges go through world() before they are
    // compared with the screen. With scale 0.93 and the right edge held at 1024, a local x of 0
    // lands at 1024 - 0.93 * 1024 = 71.68. The background must therefore start at about -77.1 or
    // further left to reach the screen's left edge.
    const eng::Rect bg = m->background()->boundingBox();
    const eng::Vec2 left = world(m, {bg.minX(), 0}), right = world(m, {bg.maxX(), 0});
    EXPECT_LE(left.x, 0.0f);
    EXPECT_GE(right.x, 1024.0f);
    // The right edge is the fixed point of the scaling: local 1024 stays at world 1024.
    EXPECT_NEAR(world(m, {1024, 384}).x, 1024.0f, 0.01f);
}

namespace {
// One row per way of settling the language: the device's own, a device language without a title of
// its own, which falls back to English, and a stored choice, which beats the device. The code is
// the text the host gets through "call_multilang"; for a stored choice it is the stored number, so
// 6 becomes "6".
struct TitleCase {
    const char* name;
    const char* device;
    int stored;   // -1: no stored choice
    const char* picture;
    const char* code;
};
const TitleCase kTitles[] = {
    {"english_device", "en", -1, "Main_Title.png", "10"},
    {"other_device_language", "pt", -1, "Main_Title.png", "10"},
    {"french_device", "fr", -1, "Title_French.png", "1"},
    {"stored_japanese_wins", "de", 6, "Title_Japanese.png", "6"},
    {"stored_chinese", "en", 0, "Title_Chinese(Simplified).png", "0"},
};
class MainTitle : public HubTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    // Does not call HubTest::SetUp, which would boot a game with default options. The device
    // language has to be in the options before the one boot.
    void SetUp() override {
        BootOptions o;
        o.language = GetParam().device;
        boot(o);
    }
};
}  // namespace

TEST_P(MainTitle, ShowsTheCurrentLanguageAndTellsTheHost) {
    const TitleCase& c = GetParam();
    // A stored choice takes two keys, the flag that a choice exists and its number. Both are
    // written before the main screen is built, since the title is checked straight after the
    // build. A 0 is a real choice (Chinese), hence -1 for none.
    if (c.stored >= 0) {
        h().store().setBool(keys::IsLocalAppLanguage, true);
        h().store().setInt(keys::MyMultiLanguageID, c.stored);
    }
    h().clearHostCalls();
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title()->pictureName(), c.picture);
    EXPECT_EQ(hostArgs("call_multilang"), std::vector<std::string>{c.code});
}

INSTANTIATE_TEST_SUITE_P(Languages, MainTitle, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, TitleIgnoresTouchesForTwoSecondsAfterAWobbleStarts) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(3.0f);   // landed, the first wobble is over
    // On the title, clear of the play button below it.
    const eng::Vec2 onTitle = world(m, {416 + 250, 560});
    // Drops the title sound the build itself played, so the counts below start at zero.
    h().clearSounds();

    h().tap(onTitle.x, onTitle.y);
    EXPECT_EQ(effectCount("marbleglen.mp3"), 1);
    EXPECT_TRUE(m->isTitleBusy());
    h().step(0.1f);
    EXPECT_NE(m->title()->scaleX(), 1.0f) << "the title wobbles";

    // 0.1 + 1.7 = 1.8 seconds after the first tap, still inside the two-second lock, so the second
    // tap must add no sound.
    h().step(1.7f);   // 1.8 s after the touch
    h().tap(onTitle.x, onTitle.y);
    EXPECT_EQ(effectCount("marbleglen.mp3"), 1);

    // 2.1 seconds after the first tap. The ignored tap at 1.8 must not have restarted the lock, or
    // the title would still be busy here.
    h().step(0.3f);   // past 2.0 s
    EXPECT_FALSE(m->isTitleBusy());
    h().tap(onTitle.x, onTitle.y);
    EXPECT_EQ(effectCount("marbleglen.mp3"), 2);
    // Long enough for the second wobble to end; both axes must come back to exactly full size.
    h().step(1.0f);
    EXPECT_FLOAT_EQ(m->title()->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(m->title()->scaleY(), 1.0f);
}

TEST_F(HubTest, PlayButtonWorksWhereItIsWhileDroppingAndLeadsToTheStory) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(1.4f);   // mid-drop
    // Between 268 and 768 the button is still moving but already below the screen's top edge, so a
    // tap at its current centre can reach it.
    const float y = m->playButton()->y();
    ASSERT_GT(y, 268.0f);
    ASSERT_LT(y, 768.0f);
    h().clearSounds();
    tapNode(m->playButton());
    EXPECT_TRUE(h().effectPlayed("Play button.mp3"));
    // The burst is looked up among the layer's children by its particle file. If several matched,
    // the last one's z-order would decide.
    bool burst = false;
    for (eng::Node* c : m->children())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->file() == "Play_btn_particale.plist") burst = p->zOrder() == 100;
    EXPECT_TRUE(burst);
    // The story waits 1.0 second and then fades in over 0.3: at 0.9 the main screen is still up,
    // at 1.5 the change is complete.
    h().step(0.9f);
    EXPECT_EQ(h().screenName(), "Main_screen");
    h().step(0.6f);
    EXPECT_EQ(h().screenName(), "Story_View");
}

// The delayed enabling is the subtle part: opening the panel starts a one-second wait, and closing
// it must cancel that wait. Each tap on the gear flips the panel between open and closed.
TEST_F(HubTest, SettingsPanelOpensClosesAndEnablesAfterOneSecond) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(0.5f);
    eng::MenuItemImage* sound = m->soundItem();
    eng::MenuItemImage* share = m->shareItem();
    EXPECT_FALSE(sound->isEnabled());
    EXPECT_FALSE(share->isEnabled());

    // Open, and close again within the second: nothing becomes pressable.
    tapNode(m->gearItem());
    EXPECT_TRUE(m->isPanelOpen());
    h().step(0.5f);
    EXPECT_FALSE(sound->isEnabled());
    tapNode(m->gearItem());
    EXPECT_FALSE(m->isPanelOpen());
    // Now 1.7 seconds after the panel was opened. A wait left running by the close would have
    // enabled the buttons by this point.
    h().step(1.2f);
    EXPECT_FALSE(sound->isEnabled());
    EXPECT_FALSE(share->isEnabled());
    EXPECT_EQ(sound->position(), (eng::Vec2{80, 438}));

    // Open and wait: sound and share slide out beside the gear and work after 1.0 s.
    tapNode(m->gearItem());
    h().step(0.9f);
    EXPECT_FALSE(sound->isEnabled());
    // 1.1 seconds after the second opening, so the wait counts from this opening and not from the
    // first.
    h().step(0.2f);
    EXPECT_TRUE(sound->isEnabled());
    EXPECT_TRUE(share->isEnabled());
    EXPECT_EQ(sound->position(), (eng::Vec2{80 + 95, 438}));
    EXPECT_EQ(share->position(), (eng::Vec2{80 + 190, 438}));

    // Sound off, then on again.
    h().clearSounds();
    tapNode(sound);
    EXPECT_EQ(gameState().music, 0);
    // The pressed picture has to change along with the normal one, or the button would show the
    // old state while a finger is on it.
    EXPECT_EQ(sound->normalImage()->pictureName(), "Setting_sound-off-button.png");
    EXPECT_EQ(sound->selectedImage()->pictureName(), "Setting_sound-off-button.png");
    EXPECT_TRUE(volumeSet(h(), eng::AudioEvent::Kind::MusicVolume, 0.0f));
    EXPECT_TRUE(volumeSet(h(), eng::AudioEvent::Kind::EffectsVolume, 0.0f));
    tapNode(sound);
    EXPECT_EQ(gameState().music, 1);
    EXPECT_EQ(sound->normalImage()->pictureName(), "Setting_sound-on--button.png");
    EXPECT_TRUE(volumeSet(h(), eng::AudioEvent::Kind::MusicVolume, 10.0f));
    EXPECT_TRUE(volumeSet(h(), eng::AudioEvent::Kind::EffectsVolume, 10.0f));
}

TEST_F(HubTest, SoundButtonShowsOffWhenTheScreenIsBuiltWithSoundOff) {
    skipTodaysBonus();
    // Set before the play tap, because the button's picture has to be right as soon as the screen
    // is built, without any tap on it.
    gameState().music = 0;
    Main_screen* m = tapSplashPlay();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->soundItem()->normalImage()->pictureName(), "Setting_sound-off-button.png");
}

// Compares the saved picture with the live frame pixel by pixel, then follows the two-second lock
// that a share puts on the panel and the screen.
TEST_F(HubTest, ShareSavesThePartyWithoutTheButtonsAndLocksForTwoSeconds) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(3.5f);   // everything has landed
    tapNode(m->gearItem());
    h().step(1.1f);
    const std::string path = eng::Files::get().writablePath("Image_Save.png");
    // With no file there beforehand, finding one later proves that this share wrote it.
    ASSERT_FALSE(eng::Files::exists(path));
    // Taken before the share, while the buttons are at rest; the same points are later read from
    // both pictures.
    const eng::Vec2 play = centreOf(m->playButton());
    const eng::Vec2 miniGames = centreOf(m->miniGamesButton());
    h().clearHostCalls();

    tapNode(m->shareItem());
    const eng::Image live = h().screenshot();
    // Written beside the game thread; the host hears of it once the file is whole.
    eng::pictures::waitUntilWritten();
    h().frames(1);
    ASSERT_TRUE(eng::Files::exists(path));
    const eng::Image saved = eng::Image::loadPNG(path);
    ASSERT_EQ(saved.width, 1024);
    ASSERT_EQ(saved.height, 768);
    // The buttons are in the live frame, not in the picture (points on their coloured rims); the
    // room is in both.
    for (eng::Vec2 p : {play + eng::Vec2{-60, 0}, miniGames + eng::Vec2{-40, 0}}) {
        // World y grows upwards while picture rows count down from the top, so world y 0 is row
        // 767 of a 768-row picture.
        const int x = int(p.x), y = 767 - int(p.y);
        EXPECT_NE(saved.pixel(x, y), live.pixel(x, y)) << p.x << "," << p.y;
    }
    const eng::Vec2 room = world(m, {150, 520});
    // The shift drops the lowest 8 bits of each pixel, so a difference in those bits alone does
    // not count.
    EXPECT_EQ(saved.pixel(int(room.x), 767 - int(room.y)) >> 8, live.pixel(int(room.x), 767 - int(room.y)) >> 8);
    // The buttons are missing from the saved picture only; on the screen they must be visible
    // again.
    EXPECT_TRUE(m->playButton()->isVisible());
    EXPECT_TRUE(m->shareItem()->isVisible());
    EXPECT_EQ(hostArgs("SaveImageAndroidJNI"), std::vector<std::string>{"Image_Save.png"});
    EXPECT_TRUE(h().hostCalled("hideMore"));

    // For two seconds neither the panel nor the screen answers.
    EXPECT_FALSE(m->isTouchEnabled());
    h().step(0.6f);
    EXPECT_TRUE(h().hostCalled("showMore"));
    // Both taps fall inside the lock. An accepted tap on the gear would have closed the panel, so
    // a panel that is still open shows the tap was ignored.
    tapNode(m->shareItem());
    tapNode(m->gearItem());
    EXPECT_TRUE(m->isPanelOpen());
    h().clearSounds();
    tapNode(m->playButton());
    EXPECT_FALSE(h().effectPlayed("Play button.mp3"));
    h().step(1.0f);   // 1.7 s after the share
    tapNode(m->shareItem());
    EXPECT_EQ(h().hostCallCount("SaveImageAndroidJNI"), 1);

    h().step(0.4f);   // past 2.0 s
    EXPECT_TRUE(m->isTouchEnabled());
    // After the lock a share works again without reopening the panel, and the host's count goes
    // from 1 to 2.
    tapNode(m->shareItem());
    eng::pictures::waitUntilWritten();
    h().frames(1);
    EXPECT_EQ(h().hostCallCount("SaveImageAndroidJNI"), 2);
}

// The share says on screen that the picture is kept, and where for the parent, once the file is whole;
// the words are the child's language's. The notice fades and is no part of the next picture.
struct ShareNoticeCase {
    const char* language;
    const char* text;
};
// HubTest::SetUp has already booted a game with default options by the time the test body runs, so
// the body replaces it with one in the wanted language.
class ShareNoticeTest : public HubTest, public ::testing::WithParamInterface<ShareNoticeCase> {};

TEST_P(ShareNoticeTest, ShareSaysOnScreenThatThePictureIsSavedAndWhere) {
    BootOptions o;
    o.language = GetParam().language;
    harness.reset();   // one engine at a time
    boot(o);
    // The place the host reports for saved pictures; the notice must repeat it word for word as
    // its second label.
    h().host().place = "/home/parent/Pictures";
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(3.5f);
    tapNode(m->gearItem());
    h().step(1.1f);
    h().clearSounds();
    tapNode(m->shareItem());
    eng::pictures::waitUntilWritten();
    h().frames(1);
    eng::Node* shown = savedNotice();
    ASSERT_NE(shown, nullptr) << "the child sees it saved";
    EXPECT_EQ(labelsOf(shown), (std::vector<std::string>{GetParam().text, "/home/parent/Pictures"}));
    EXPECT_TRUE(h().effectPlayed("Screen shot.mp3"));
    h().step(1.0f);
    EXPECT_NE(savedNotice(), nullptr) << "long enough to read";
    // 2.5 seconds after the notice was first seen, it must be gone from the screen, not just
    // faded.
    h().step(1.5f);
    EXPECT_EQ(savedNotice(), nullptr) << "gone after a couple of seconds";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShareNoticeTest,
                         ::testing::Values(ShareNoticeCase{"en", "Picture saved!"},
                                           ShareNoticeCase{"ar", "تم حفظ الصورة!"},
                                           ShareNoticeCase{"ja", "えをほぞんしたよ！"}),
                         [](const auto& info) { return std::string(info.param.language); });

// A share whose file cannot be written opens no share sheet and shows no "saved": the one-line notice
// the store gives instead.
TEST_F(HubTest, AShareThatCannotBeWrittenSaysSoOnceAndSharesNothing) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(3.5f);
    tapNode(m->gearItem());
    h().step(1.1f);
    // Cleared so that the count at the end covers this share alone.
    eng::clearLog();
    h().clearHostCalls();
    // Stands in for a full disk: it writes nothing, gives a reason and reports failure. The reason
    // has to reach the log line, which is checked for both halves of the text.
    eng::pictures::setWriter([](const std::string& path, const std::string&, std::string* why) {
        *why = "cannot write " + path + ": No space left on device";
        return false;
    });
    tapNode(m->shareItem());
    eng::pictures::waitUntilWritten();
    h().frames(1);
    // Put back only after the wait. The write runs beside the game thread, so changing the writer
    // sooner could let the share miss the failing one.
    eng::pictures::setWriter({});
    EXPECT_EQ(h().hostCallCount("SaveImageAndroidJNI"), 0);
    EXPECT_EQ(savedNotice(), nullptr);
    const auto& log = eng::logLines();
    // Both phrases must be in the same line, and exactly one such line may exist: none would mean
    // a silent failure, two a repeated notice.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) {
                  return l.find("progress will not be saved: cannot write") != std::string::npos &&
                         l.find("No space left on device") != std::string::npos;
              }),
              1);
}

namespace {
// The label is stored minus started: 6 stored with 2 started shows "4", while 1 stored with 1
// started shows "0" and hides the badge.
struct BadgeCase {
    const char* name;
    int stored;      // "RemainingMinigameToPlay"
    int started;     // mini-game markers at 1 (started, not yet counted)
    bool visible;
    const char* label;
};
const BadgeCase kBadges[] = {
    {"none_left", 0, 0, false, "0"},
    {"last_one_just_played", 1, 1, false, "0"},
    {"four_left", 4, 0, true, "4"},
    {"two_just_played", 6, 2, true, "4"},
};
class MainBadge : public HubTest, public ::testing::WithParamInterface<BadgeCase> {};
}  // namespace

TEST_P(MainBadge, CountsPlayedGamesAndHidesBelowOne) {
    const BadgeCase& c = GetParam();
    h().store().setInt(keys::RemainingMinigameToPlay, c.stored);
    // Markers are numbered from 1. All of them are set before the main screen is built, because
    // the build does the counting.
    for (int n = 1; n <= c.started; ++n) h().store().setInt(numberedKey(keys::RemainingMiniGameToPlay_N, n), 1);
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    // Already after the build, before any frame has run the counter again.
    EXPECT_EQ(m->badge()->isVisible(), c.visible);
    EXPECT_EQ(m->badgeLabel()->string(), c.label);
    EXPECT_EQ(m->badge()->parent(), m->miniGamesButton());
    // The lower number is written back to the store, not only shown on the label.
    EXPECT_EQ(h().store().getInt(keys::RemainingMinigameToPlay), c.stored - c.started);
    // Counting moves a marker from 1 to 2, so the same game is not subtracted again the next time
    // the counter runs.
    for (int n = 1; n <= c.started; ++n)
        EXPECT_EQ(h().store().getInt(numberedKey(keys::RemainingMiniGameToPlay_N, n)), 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, MainBadge, ::testing::ValuesIn(kBadges),
                         [](const auto& info) { return std::string(info.param.name); });

// The first back key closes the pop-up and must not reach the host; the second, with nothing open,
// must. "getInstance" is the host call that tells the two apart.
TEST_F(HubTest, BackKeyClosesTheLanguagePopupFirstThenAsksTheHost) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(2.5f);
    tapNode(m->languageButton());
    // A weak reference turns false once the node is freed, so it can be tested after the close,
    // when a plain pointer would dangle.
    eng::Weak<eng::Node> popup = Main_screen::lastLanguagePopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(isChildOf(popup.get(), m));
    // Far above the coin display at 1000000 and the mini-game picker at 10000000, so the pop-up
    // covers both.
    EXPECT_EQ(popup->zOrder(), 200000000);
    EXPECT_EQ(gameState().overlays.top(), popup.get());
    EXPECT_TRUE(h().hostCalled("hideMore"));
    // Forgets the calls made while building and opening, so the checks below see only what the
    // back key caused.
    h().clearHostCalls();

    h().back();
    EXPECT_FALSE(popup) << "removed and freed";
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_EQ(h().screen(), m);
    EXPECT_FALSE(h().hostCalled("getInstance"));
    EXPECT_TRUE(h().hostCalled("mainScreenTrue"));
    EXPECT_TRUE(h().hostCalled("showMore"));

    h().back();
    EXPECT_EQ(h().hostCallCount("getInstance"), 1);
    EXPECT_EQ(h().screen(), m);
}

TEST_F(HubTest, BackKeyClosesThePickerAndNeverTouchesOneThatClosedItself) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(2.5f);

    // Open the picker and let the back key close it.
    tapNode(m->miniGamesButton());
    eng::Weak<eng::Node> picker = Main_screen::lastPicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(isChildOf(picker.get(), m));
    EXPECT_EQ(picker->zOrder(), 10000000);
    EXPECT_EQ(gameState().overlays.top(), picker.get());
    h().clearHostCalls();
    h().back();
    EXPECT_FALSE(picker);
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_FALSE(h().hostCalled("getInstance"));

    // A picker closed by its own button frees itself; a later back key (with the language pop-up
    // open) must leave the freed picker alone.
    tapNode(m->miniGamesButton());
    // The weak reference is pointed at the second picker; the first is already gone.
    picker = Main_screen::lastPicker();
    ASSERT_TRUE(picker);
    tapNode(h().findByTag(57, picker.get()));
    // The picker removes itself rather than being removed by the back key, so it gets two frames
    // to finish before the reference is checked.
    h().frames(2);
    EXPECT_FALSE(picker) << "the picker removed itself";
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    tapNode(m->languageButton());
    ASSERT_NE(Main_screen::lastLanguagePopup(), nullptr);
    h().back();
    EXPECT_EQ(Main_screen::lastLanguagePopup(), nullptr);
    EXPECT_EQ(h().screen(), m);
    // Closing the pop-up made host calls of its own; from here only the last back key counts, and
    // with every overlay closed it must ask the host exactly once.
    h().clearHostCalls();
    h().back();
    EXPECT_EQ(h().hostCallCount("getInstance"), 1);
}

TEST_F(HubTest, ChoosingALanguageRebuildsTheMainScreenInIt) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(2.5f);
    tapNode(m->languageButton());
    auto* popup = dynamic_cast<LanguageSelection*>(Main_screen::lastLanguagePopup());
    ASSERT_NE(popup, nullptr);
    // Watches the old screen through the rebuild. Once it is freed, m and popup must not be used,
    // so the checks that follow go through a freshly fetched screen.
    eng::Weak<eng::Node> old = m;
    tapNode(popup->languageItem(2));
    h().frames(1);
    EXPECT_FALSE(old);
    auto* again = h().screenAs<Main_screen>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->title()->pictureName(), "Title_German.png");
    // The pop-up was still open when its screen was replaced, so this shows that the overlay list
    // does not keep an entry for the freed node.
    EXPECT_EQ(gameState().overlays.top(), nullptr);
}

// The mini-game picker over a host screen: what it writes when it opens, its entries and its close.
#include "minigames_fixture.h"

#include <engine/menu.h>
#include <engine/object.h>

using mgtest::MiniGamesTest;

namespace {

class PickerTest : public MiniGamesTest {
protected:
    eng::Node* entry(MiniGame_LevelScreen* p, int tag) { return h().findByTag(tag, p); }
    std::string marker(int n) { return numberedKey(keys::RemainingMiniGameToPlay_N, n); }
};

}  // namespace

TEST_F(PickerTest, OpeningResetsHintsAndNumberSumsAndAsksForAnAdvertOffLevelSelection) {
    struct Case { int whichLevel; bool advert; };
    for (Case c : {Case{3, true}, Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.whichLevel);
        showHost();
        hostRec.calls.clear();
        for (const auto& g : minigame::kGames) store().setBool(g.helpKey, false);
        store().setInt("MyScoreSumOn", 12);
        store().setBool("isRestartSum", true);
        var_which_level = c.whichLevel;
        const unsigned flushes = store().flushCount();

        MiniGame_LevelScreen* p = openPicker();
        for (const auto& g : minigame::kGames) EXPECT_TRUE(store().getBool(g.helpKey)) << g.helpKey;
        EXPECT_EQ(store().getInt("MyScoreSumOn"), 0);
        EXPECT_FALSE(store().getBool("isRestartSum"));
        EXPECT_GT(store().flushCount(), flushes);
        EXPECT_EQ(hostCount("hideMore"), 1);
        EXPECT_EQ(hostCount("showInterstitialAd"), c.advert ? 1 : 0);
        EXPECT_FLOAT_EQ(p->scale(), 0.9f);
        for (const auto& e : minigame::kPickerEntries) {
            SCOPED_TRACE(e.picture);
            auto* item = dynamic_cast<eng::MenuItemImage*>(entry(p, e.tag));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->normalImage()->pictureName(), e.picture);
            EXPECT_TRUE(h().isOnScreen(item));
        }
    }
}

TEST_F(PickerTest, BlockerKeepsTouchesFromTheHostScreen) {
    openPicker();
    h().tap(20, 20);
    h().tap(512, 384);
    EXPECT_EQ(hostScreen->touches, 0);
    EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
}

// The hub screens shrink themselves towards their right edge; the picker over them must still dim and
// block the whole canvas, the bare strip at the left edge included.
TEST_F(PickerTest, BlockerCoversTheCanvasOverAShrunkHostScreen) {
    struct Case { float shrinkX; };
    for (Case c : {Case{0.0f}, Case{0.07f}, Case{0.08f}}) {
        SCOPED_TRACE(c.shrinkX);
        showHost();
        hostScreen->setIgnoreAnchorForPosition(false);
        hostScreen->setAnchor({1.0f, 0.5f});
        hostScreen->setPosition(1024, 384);
        hostScreen->setScaleX(1.0f - c.shrinkX);
        h().frames(1);
        openPicker();
        for (eng::Vec2 p : {eng::Vec2{2, 2}, eng::Vec2{2, 384}, eng::Vec2{40, 766}, eng::Vec2{1022, 2},
                            eng::Vec2{1022, 766}, eng::Vec2{512, 384}})
            h().tap(p.x, p.y);
        EXPECT_EQ(hostScreen->touches, 0);
        EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
    }
}

TEST_F(PickerTest, BicycleEntryMarksTheGameOnlyWhenUnplayedAndPushesIt) {
    struct Case { int before, after; };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.before);
        showHost();
        store().setInt(marker(3), c.before);
        MiniGame_LevelScreen* p = openPicker();
        hostRec.calls.clear();
        h().clearSounds();

        tapNode(entry(p, 53));
        EXPECT_EQ(store().getInt(marker(3)), c.after);
        EXPECT_EQ(h().effectsPlayed().front(), "Other button.mp3");
        EXPECT_EQ(hostCount("hideMore"), 1);
        EXPECT_EQ(h().screenName(), "Bicycle_Playarea");
        EXPECT_EQ(eng::Director::get().sceneDepth(), 2u);

        // Leaving the game shows the host again, picker still open.
        h().back();
        EXPECT_EQ(h().screenName(), "HostScreen");
        EXPECT_EQ(p->parent(), hostScreen);
    }
}

TEST_F(PickerTest, EntriesOfGamesNotBuiltYetOnlyClickAndMark) {
    for (const auto& e : minigame::kPickerEntries) {
        if (e.game <= 0) continue;   // the bicycle and the close button
        SCOPED_TRACE(e.picture);
        const int n = minigame::kGames[size_t(e.game)].marker;
        showHost();
        MiniGame_LevelScreen* p = openPicker();
        h().clearSounds();
        tapNode(entry(p, e.tag));
        EXPECT_EQ(store().getInt(marker(n)), 1);
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
        EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
    }
}

TEST_F(PickerTest, CloseClearsTheMarksAndCoinModeAndRemovesThePicker) {
    struct Case { int phase; const char* popup; };
    for (Case c : {Case{1, "mainScreenTrue"}, Case{2, "mainScreenFalse"}}) {
        SCOPED_TRACE(c.phase);
        showHost();
        MiniGame_LevelScreen* picker = openPicker();
        eng::Weak<eng::Node> p(picker);
        android_chk_mini_level = 1;
        android_chk_shop_levelmini = 1;
        isComeFromToolsShopScreen = true;
        Which_Phase = c.phase;
        hostRec.calls.clear();
        h().clearSounds();

        tapNode(entry(picker, minigame::kPickerCloseTag));
        EXPECT_EQ(android_chk_mini_level, 0);
        EXPECT_EQ(android_chk_shop_levelmini, 0);
        EXPECT_FALSE(isComeFromToolsShopScreen);
        EXPECT_EQ(hostCount("showMore"), 1);
        EXPECT_EQ(hostCount(c.popup), 1);
        EXPECT_TRUE(h().effectsPlayed().empty());
        h().frames(2);
        EXPECT_FALSE(p);
        EXPECT_TRUE(hostScreen->children().empty());

        // A game opened afterwards is out of coin-popup mode: no target panel, no reward.
        Bicycle_Playarea* g = openBicycle();
        EXPECT_EQ(g->targetLabel(), nullptr);
        eng::Director::get().popScene();
        h().frames(1);
    }
}

// The mini-game picker over a host screen: what it writes when it opens, its entries and its close.
#include "minigames_fixture.h"

#include <engine/menu.h>
#include <engine/object.h>

#include <set>

using mgtest::MiniGamesTest;

namespace {

// The picker's items as the game's design gives them: tag, picture, place, and the game behind it
// (its class and the N of its "RemainingMiniGameToPlay_N" marker). Written out here, never read from the
// game's own tables, so two swapped rows fail.
struct Entry {
    int tag;
    const char* picture;
    eng::Vec2 pos;
    const char* game;   // null for the close button
    int marker;
};
// The last row is the close button: its null game tells a loop over the games to skip it, and its
// marker 0 is never looked up.
const Entry kEntries[] = {
    {51, "MiniGameLevel_fall-down.png", {225, 500}, "Boo_Slide", 1},
    {52, "MiniGameLevel_jumping-pig.png", {510, 500}, "Matching", 2},
    {53, "MiniGameLevel_cycle.png", {795, 500}, "Bicycle_Playarea", 3},
    {54, "MiniGameLevel_shoot-balloon.png", {225, 250}, "Bubblel_Shooter", 4},
    {55, "MiniGameLevel_sumon].png", {510, 250}, "SumOn_Playarea", 5},
    {56, "MiniGameLevel_shoot-jellys.png", {795, 250}, "ShootTheJelly_Playarea", 6},
    {57, "MiniGameLevel_close.png", {115, 700}, nullptr, 0},
};
// The tests store false under each of these before opening the picker, so a true read afterwards
// can only come from the opening itself.
const char* const kHelpKeys[] = {"BicycleHelp", "SlidingHelp", "BubbleHelp", "ShootJellyHelp", "SumOnHelp",
                                 "MatchingHelp"};

class PickerTest : public MiniGamesTest {
protected:
    eng::Node* entry(MiniGame_LevelScreen* p, int tag) { return h().findByTag(tag, p); }
    // Builds the store key of one game's marker. The tests pass 1 to 6, the same numbers as in the
    // marker column of kEntries.
    std::string marker(int n) { return numberedKey(keys::RemainingMiniGameToPlay_N, n); }
};

}  // namespace

TEST_F(PickerTest, OpeningResetsHintsAndNumberSumsAndAsksForAnAdvertOffLevelSelection) {
    struct Case { int whichLevel; bool advert; };
    // Only 2 must hold the advert back. Both 3 and 0 are tried on the other side, so a picker that
    // asks for one at a single level value fails.
    for (Case c : {Case{3, true}, Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.whichLevel);
        showHost();
        // Cleared after the host is up, so the exact counts below belong to the opening alone.
        hostRec.calls.clear();
        for (const char* key : kHelpKeys) store().setBool(key, false);
        // Both sum values start out opposite to what is expected, 12 against 0 and true against
        // false, so a picker that leaves them untouched fails.
        store().setInt("MyScoreSumOn", 12);
        store().setBool("isRestartSum", true);
        gameState().var_which_level = c.whichLevel;
        // Taken after the setup writes; the count must grow during the opening, which shows that
        // the resets were flushed and not just set.
        const unsigned flushes = store().flushCount();

        MiniGame_LevelScreen* p = openPicker();
        for (const char* key : kHelpKeys) EXPECT_TRUE(store().getBool(key)) << key;
        EXPECT_EQ(store().getInt("MyScoreSumOn"), 0);
        EXPECT_FALSE(store().getBool("isRestartSum"));
        EXPECT_GT(store().flushCount(), flushes);
        EXPECT_EQ(hostCount("hideMore"), 1);
        EXPECT_EQ(hostCount("showInterstitialAd"), c.advert ? 1 : 0);
        EXPECT_FLOAT_EQ(p->scale(), 0.9f);
        for (const Entry& e : kEntries) {
            SCOPED_TRACE(e.picture);
            // The cast gives null for a missing tag and for a node of another kind alike, so the
            // assert has to stop the test before the item is read.
            auto* item = dynamic_cast<eng::MenuItemImage*>(entry(p, e.tag));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->normalImage()->pictureName(), e.picture);
            // An item's position is in its parent's units, so the picker's 0.9 scale does not
            // change the numbers expected here.
            EXPECT_EQ(item->position(), e.pos);
            EXPECT_TRUE(h().isOnScreen(item));
        }
    }
}

TEST_F(PickerTest, BlockerKeepsTouchesFromTheHostScreen) {
    openPicker();
    h().tap(20, 20);
    h().tap(512, 384);
    EXPECT_EQ(hostScreen->touches, 0);
    // The depth rules out the other way for the host to stay untouched: a tap that landed on an
    // entry and pushed a game.
    EXPECT_EQ(eng::Director::get().sceneDepth(), 1u);
}

// The hub screens shrink themselves towards their right edge; the picker over them must still dim and
// block the whole canvas, the bare strip at the left edge included.
TEST_F(PickerTest, BlockerCoversTheCanvasOverAShrunkHostScreen) {
    // The share of the width taken off at the left. On the 1024-wide canvas 0.07 bares about 72
    // units and 0.08 about 82, so the taps at x = 2 and x = 40 fall in the strip; 0 is the
    // unshrunk case.
    struct Case { float shrinkX; };
    for (Case c : {Case{0.0f}, Case{0.07f}, Case{0.08f}}) {
        SCOPED_TRACE(c.shrinkX);
        showHost();
        // With the anchor honoured, (1024, 384) pins the middle of the right edge, so scaling x
        // pulls in the left edge only.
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
    // The 2 is there to catch a picker that writes 1 on every tap or counts upwards: only a 0 may
    // change.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.before);
        showHost();
        store().setInt(marker(3), c.before);
        MiniGame_LevelScreen* p = openPicker();
        // Opening the picker calls hideMore once by itself, so without this the count after the
        // tap would be 2.
        hostRec.calls.clear();
        h().clearSounds();

        tapNode(entry(p, 53));
        EXPECT_EQ(store().getInt(marker(3)), c.after);
        // Only the first sound is checked, as the game that opens may play its own after the
        // click.
        EXPECT_EQ(h().effectsPlayed().front(), "Other button.mp3");
        EXPECT_EQ(hostCount("hideMore"), 1);
        EXPECT_EQ(h().screenName(), "Bicycle_Playarea");
        EXPECT_EQ(eng::Director::get().sceneDepth(), 2u);

        // Leaving the game shows the host again, picker still open.
        h().back();
        // The game was pushed over the host scene and did not replace it, so going back finds the
        // same host with the picker still its child.
        EXPECT_EQ(h().screenName(), "HostScreen");
        EXPECT_EQ(p->parent(), hostScreen);
    }
}

// Every game entry marks its own game and opens it; the games not built yet stop at the click.
TEST_F(PickerTest, EachEntryMarksAndOpensItsOwnGame) {
    for (const Entry& e : kEntries) {
        if (!e.game) continue;
        SCOPED_TRACE(e.game);
        const minigame::GameRules* rules = MiniGame_LevelScreen::gameOf(e.tag);
        ASSERT_NE(rules, nullptr);
        EXPECT_STREQ(rules->className, e.game);
        EXPECT_EQ(rules->marker, e.marker);

        showHost();
        MiniGame_LevelScreen* p = openPicker();
        // Markers outlive a pass of the loop, so all six are zeroed. A tap on tag 54 must then
        // leave 1 in marker 4 and 0 in the other five.
        for (int n = 1; n <= 6; ++n) store().setInt(marker(n), 0);
        h().clearSounds();
        tapNode(entry(p, e.tag));
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(store().getInt(marker(n)), n == e.marker ? 1 : 0) << n;
        EXPECT_EQ(h().effectsPlayed().front(), "Other button.mp3");
        const std::set<std::string> builtGames{"Bicycle_Playarea", "SumOn_Playarea", "Matching", "Boo_Slide",
                                               "Bubblel_Shooter", "ShootTheJelly_Playarea"};
        // Decides what the tap must lead to: a listed game on screen at depth 2, or for an
        // unlisted one the host still at depth 1 with nothing heard but the click.
        const bool built = builtGames.count(e.game) != 0;
        EXPECT_EQ(eng::Director::get().sceneDepth(), built ? 2u : 1u);
        EXPECT_EQ(h().screenName(), built ? e.game : "HostScreen");
        if (built) {
            h().back();
        } else {
            EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
        }
    }
    // The close button has no rules, so looking up its tag gives null and not some game's row.
    EXPECT_EQ(MiniGame_LevelScreen::gameOf(57), nullptr);
}

namespace {

// A game's row as the game's design gives it, one column of its per-game table each.
struct GameValues {
    // Texts are held as std::string so that the comparison is by content; two const char* would be
    // compared by address.
    std::string helpKey, hint, start;
    float startDelay;
    minigame::Counter time;
    float tick;
    minigame::Counter score;
    int target;
    std::string highScoreKey;
    float rewardDelay;
    bool pauseAtTouchEnd;
    std::vector<std::string> overSounds;
    minigame::Leave leave;
    // Compares every field, so a single wrong column fails the row. A field added to the struct
    // joins the comparison, but has to be added to valuesOf and to the expected rows as well.
    bool operator==(const GameValues&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GameValues. It shows a failed row as readable values; of the sounds it gives only the number, so
// two rows that differ in a sound's name print alike.
void PrintTo(const GameValues& v, std::ostream* os) {
    *os << v.helpKey << " " << v.hint << " " << v.start << " " << v.startDelay << " time " << int(v.time) << " tick "
        << v.tick << " score " << int(v.score) << " target " << v.target << " " << v.highScoreKey << " reward "
        << v.rewardDelay << " touch end " << v.pauseAtTouchEnd << " sounds "
        << v.overSounds.size() << " leave " << int(v.leave);
}

GameValues valuesOf(const minigame::GameRules& g) {
    std::vector<std::string> sounds;
    // Unused sound slots are null and are left out, while the order of the rest is kept: a game
    // with one sound gives a list of one, and a game with none an empty list.
    for (const char* s : g.overSounds)
        if (s) sounds.push_back(s);
    // The values are matched to the fields by position, so this order must follow the declaration
    // of GameValues.
    return {g.helpKey, g.hintPicture, g.startName, g.startDelay, g.time, g.tick, g.score, g.target,
            g.highScoreKey, g.rewardDelay, g.pauseAtTouchEnd, sounds, g.leave};
}

}  // namespace

// Each game's row against the values the game's design gives it. The count-down, the clock and the
// reward all read these; a row copied onto the wrong game fails here.
TEST_F(PickerTest, EachGamesRowHoldsItsOwnValues) {
    using minigame::Counter;
    using minigame::Leave;
    const std::string pop = "pop up_2.mp3", fall = "character fall on floor.mp3";
    // Each row is keyed by the picker tag and fetched through gameOf, so a tag that leads to
    // another game's rules fails too.
    const std::pair<int, GameValues> rows[] = {
        {53, {"BicycleHelp", "Hint_Bycicle.png", "START_THE_GAME", 1.2f, Counter::VarTimer, 0.7f,
              Counter::CurrentLevelScore, 30, "PlayareaHighScore", 0.0f, false, {pop}, Leave::Pop}},
        {51, {"SlidingHelp", "Hint_FallDown.png", "startGame", 1.2f, Counter::Member, 1.0f, Counter::Member, 15,
              "Boo_SlideHighScore", 0.5f, true, {pop}, Leave::Pop}},
        {54, {"BubbleHelp", "Hint_BaloonHit.png", "START_THE_GAME", 1.1f, Counter::Member, 0.7f, Counter::Member,
              30, "BubbleShooterHighScore", 0.0f, false, {fall, pop}, Leave::Pop}},
        {56, {"ShootJellyHelp", "Hint_ShootTheJellys.png", "START_THE_GAME", 1.1f, Counter::Member, 0.7f,
              Counter::Member, 60, "ShootTheJellyHighScore", 0.5f, true, {fall, pop}, Leave::Pop}},
        {55, {"SumOnHelp", "Hint_Sumon.png", "START_THE_GAME", 1.1f, Counter::VarTimer, 1.2f, Counter::VarScore, 60,
              "SumOn_PlayareaHighScore", 0.5f, false, {pop}, Leave::PopToRoot}},
        {52, {"MatchingHelp", "Hint_Jumping Pig.png", "startGame", 1.2f, Counter::Member, 1.0f, Counter::Member,
              400, "MatchingHighScore", 0.5f, true, {}, Leave::Pop}},
    };
    for (const auto& [tag, expected] : rows) {
        SCOPED_TRACE(tag);
        const minigame::GameRules* g = MiniGame_LevelScreen::gameOf(tag);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(valuesOf(*g), expected);
    }
}

TEST_F(PickerTest, CloseTakesItOffTheOverlayStackAndRemovesThePicker) {
    struct Case { int phase; const char* popup; };
    // The phase picks which of the two popup calls the host must get on closing.
    for (Case c : {Case{1, "mainScreenTrue"}, Case{2, "mainScreenFalse"}}) {
        SCOPED_TRACE(c.phase);
        showHost();
        MiniGame_LevelScreen* picker = openPicker();
        // The picker is gone before the test ends, so a weak handle is kept: it turns false once
        // the picker is freed, where the raw pointer would dangle.
        eng::Weak<eng::Node> p(picker);
        // Without this the null check after the tap would also pass for a picker that had never
        // been on the stack.
        ASSERT_EQ(gameState().overlays.top(), picker);
        gameState().Which_Phase = c.phase;
        hostRec.calls.clear();
        h().clearSounds();

        tapNode(entry(picker, minigame::kPickerCloseTag));
        // The stack must be empty straight after the tap, before the two frames that the picker is
        // given to leave the tree.
        EXPECT_EQ(gameState().overlays.top(), nullptr) << "closed while it moves away";
        EXPECT_EQ(hostCount("showMore"), 1);
        EXPECT_EQ(hostCount(c.popup), 1);
        EXPECT_TRUE(h().effectsPlayed().empty());
        h().frames(2);
        EXPECT_FALSE(p);
        EXPECT_TRUE(hostScreen->children().empty());

        // A game opened afterwards is out of coin-popup mode: no target panel, no reward.
        Bicycle_Playarea* g = openBicycle();
        EXPECT_EQ(g->targetLabel(), nullptr);
        // Takes the game off again, so the next phase starts without it on the scene stack.
        eng::Director::get().popScene();
        h().frames(1);
    }
}

// Level selection as a child plays it: the strip and its snapping, taps on the pictures, the buttons,
// the overlays and the back key.
#include "main_hub_fixture.h"

#include "frame/LabelCoins.h"
#include "hub/LevelSelectionTables.h"
#include "hub/PagedScrollLayer.h"
#include "hub/ZelScrollingMenuNew.h"
#include "minigames/MiniGame_LevelScreen.h"

#include <engine/particles.h>

using mgtest::HubTest;

namespace {

class LevelsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        levels = toLevelSelection();
        ASSERT_NE(levels, nullptr);
        strip = levels->strip();
        h().step(1.1f);   // the pictures have come in; the buttons are still on their way
        h().clearHostCalls();
        h().clearSounds();
    }

    // Settled on page n: the strip at its place and that page's picture full size.
    void expectSettledOn(int page) {
        EXPECT_EQ(strip->currentPage(), page);
        EXPECT_EQ(strip->x(), float(-662 * (page - 1)));
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(strip->items()[size_t(i)]->scaleX(), i == page - 1 ? 1.0f : 0.8f) << "item " << i;
    }

    // A sideways drag by dx, measured in the screen layer's space where the strip counts it. The
    // half units keep the whole-number start and end exact.
    void swipe(float dx) {
        const float x0 = dx < 0 ? 700.5f : 300.5f;
        const eng::Vec2 a = world(levels, {x0, 384}), b = world(levels, {x0 + dx, 384});
        h().drag(a.x, a.y, b.x, b.y);
        h().step(0.4f);   // the snap is over
    }
    void goToPage(int page) {
        while (strip->currentPage() < page) swipe(-300);
    }

    LevelSelection* levels = nullptr;
    PagedScrollLayer* strip = nullptr;
};

}  // namespace

TEST_F(HubTest, LevelSelectionIsBuiltInOrderAndTellsTheHost) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    gameState().overlays.push(m, Overlay::LanguagePopup, [] {});   // left open on the screen before
    h().clearHostCalls();
    eng::Director::get().replaceScene(LevelSelection::scene());
    h().frames(1);
    auto* l = h().screenAs<LevelSelection>();
    ASSERT_NE(l, nullptr);

    EXPECT_EQ(hostArgs("sendScreen"), std::vector<std::string>{"Marbleglen_LevelSelection"});
    EXPECT_EQ(gameState().Which_Phase, 2);
    EXPECT_EQ(gameState().var_which_level, 2);
    EXPECT_EQ(gameState().overlays.top(), nullptr) << "a fresh level selection has no pop-up open";
    const std::vector<std::string> expected{"sendScreen", "mainScreenFalse", "showMore", "showInterstitialAd"};
    EXPECT_EQ(h().hostMethods(), expected);
    EXPECT_EQ(l->coins()->zOrder(), 1000000);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_FALSE(l->isBackKeyEnabled());

    ASSERT_EQ(l->items().size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        auto* item = dynamic_cast<eng::MenuItemImage*>(l->items()[size_t(k - 1)]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tag(), 1000 + k);
        EXPECT_EQ(item->normalImage()->pictureName(), "phase" + std::to_string(k) + ".png");
        EXPECT_EQ(item->position(), (eng::Vec2{float(662 * (k - 1)), 0}));
    }
    PagedScrollLayer* strip = l->strip();
    EXPECT_EQ(strip->pageWidth(), 1324);
    EXPECT_EQ(strip->currentPage(), 1);
    EXPECT_FLOAT_EQ(l->scaleX(), 0.92f);
    EXPECT_FLOAT_EQ(l->background()->scaleX(), 1.2f);

    // The pictures come in from the far left; the buttons drop from above the top edge.
    EXPECT_LT(strip->menu()->x(), -5000.0f);
    h().step(2.3f);
    EXPECT_EQ(strip->menu()->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ(l->backButton()->position(), (eng::Vec2{56, 700}));
    EXPECT_EQ(l->languageButton()->position(), (eng::Vec2{962, 700}));
    EXPECT_EQ(l->miniGamesButton()->position(), (eng::Vec2{840, 700}));
    EXPECT_NE(l->miniGamesButton()->rotation(), 0.0f) << "the mini-games button rocks";
    EXPECT_EQ(l->badge()->parent(), l->miniGamesButton());
    h().saveShot("levels_built.png");
}

namespace {
struct SwipeCase {
    const char* name;
    int page;        // where the swipe starts
    float dx;        // towards the left is negative
    int expected;
};
const SwipeCase kSwipes[] = {
    {"exactly_220_left_stays", 1, -220, 1},
    {"221_left_moves_on", 1, -221, 2},
    {"exactly_220_right_stays", 2, 220, 2},
    {"221_right_moves_back", 2, 221, 1},
    {"right_past_the_first_page_snaps_back", 1, 300, 1},
    {"left_past_the_last_page_snaps_back", 8, -300, 8},
    {"left_from_the_middle", 4, -400, 5},
};
class StripSwipe : public LevelsTest, public ::testing::WithParamInterface<SwipeCase> {};
}  // namespace

TEST_P(StripSwipe, SnapsToThePageTheSwipeEarns) {
    const SwipeCase& c = GetParam();
    goToPage(c.page);
    expectSettledOn(c.page);
    swipe(c.dx);
    expectSettledOn(c.expected);
    EXPECT_EQ(strip->dragState(), PagedScrollLayer::Ended);
    EXPECT_FALSE(h().effectPlayed("dress changing.mp3")) << "a swipe opens nothing";
    EXPECT_EQ(levels->chosenActivity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Swipes, StripSwipe, ::testing::ValuesIn(kSwipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsTest, StripFollowsTheFingerAndDrawsEveryPictureSmallWhileMoving) {
    const eng::Vec2 a = world(levels, {700.5f, 384}), b = world(levels, {600.5f, 384});
    h().down(a.x, a.y);
    h().frames(1);
    h().move(b.x, b.y);
    h().frames(1);
    EXPECT_EQ(strip->dragState(), PagedScrollLayer::Dragging);
    // The start counts in whole units, the finger as it is.
    EXPECT_FLOAT_EQ(strip->x(), -99.5f);
    for (eng::MenuItem* item : strip->items()) EXPECT_FLOAT_EQ(item->scaleX(), 0.8f);
    h().up(b.x, b.y);
    h().step(0.4f);
    expectSettledOn(1);
}

TEST_F(LevelsTest, DragsAreIgnoredWhileTheLanguagePopupIsOpen) {
    h().step(1.2f);
    tapNode(levels->languageButton());
    auto* popup = dynamic_cast<LanguageSelection*>(LevelSelection::lastLanguagePopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gameState().overlays.top(), popup);
    EXPECT_EQ(popup->zOrder(), 2000000);
    EXPECT_TRUE(h().hostCalled("hideMore"));
    h().saveShot("levels_language_popup.png");

    swipe(-400);
    expectSettledOn(1);

    // Closed by its button: the strip moves again.
    tapNode(popup->closeItem());
    EXPECT_FALSE(gameState().overlays.isOpen(Overlay::LanguagePopup));
    swipe(-400);
    expectSettledOn(2);

    // Closed by the back key: the strip moves again too.
    tapNode(levels->languageButton());
    ASSERT_TRUE(gameState().overlays.isOpen(Overlay::LanguagePopup));
    h().back();
    EXPECT_EQ(LevelSelection::lastLanguagePopup(), nullptr);
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    swipe(-400);
    expectSettledOn(3);
}

namespace {
// World x of the touch's start, its one move (or none) and its end, at the strip's height.
struct TapCase {
    const char* name;
    float b;
    float m;         // equal to b: no move at all
    float e;
    bool opens;
};
// On page 1 the first picture covers about 295..810 on screen, the second peeks in beyond 956.
const TapCase kTaps[] = {
    {"still_tap_in_the_middle", 512, 512, 512, true},
    {"still_tap_on_the_neighbour_at_the_edge", 1000, 1000, 1000, false},
    {"still_tap_on_the_picture_outside_the_band", 760, 760, 760, false},
    {"small_move_right", 500, 505, 510, true},
    {"move_right_by_the_slack", 500, 508, 515, false},
    {"small_move_left", 520, 515, 510, true},
    {"move_left_and_back_to_the_start", 520, 500, 520, true},
    {"ends_on_the_band_edge", 700, 705, 712, false},
    {"ends_inside_the_band_edge", 700, 705, 711, true},
};
class PictureTap : public LevelsTest, public ::testing::WithParamInterface<TapCase> {};
}  // namespace

TEST_P(PictureTap, OpensOnlyWhenItEndsInTheCentreBand) {
    const TapCase& c = GetParam();
    const float y = world(levels, {512, 384}).y;
    ASSERT_NE(strip->menu()->itemAt({c.b, y}), nullptr) << "the touch begins on a picture";
    h().down(c.b, y);
    h().frames(1);
    if (c.m != c.b) {
        h().move(c.m, y);
        h().frames(1);
    }
    h().up(c.e, y);
    h().frames(1);
    EXPECT_EQ(h().effectPlayed("dress changing.mp3"), c.opens);
    EXPECT_EQ(levels->chosenActivity(), c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, PictureTap, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollingMenuTap, RuleForEveryDirection) {
    struct Case { float b, m, e; bool tap; };
    const Case cases[] = {
        {500, 500, 500, true},  {500, 500, 900, false}, {500, 510, 514.9f, true}, {500, 510, 515, false},
        {500, 510, 300, false}, {500, 490, 500, true},  {500, 490, 486, true},    {500, 490, 485, false},
        {320, 310, 312, false}, {320, 310, 313, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZelScrollingMenuNew::isTap(c.b, c.m, c.e), c.tap) << c.b << " " << c.m << " " << c.e;
}

TEST_F(LevelsTest, PickingAPictureLocksTheScreenAndOpensThatActivityLater) {
    h().step(2.1f);
    ASSERT_TRUE(levels->isBackKeyEnabled());
    goToPage(2);
    const eng::Vec2 centre = world(levels, {512, 384});
    h().clearSounds();
    h().tap(centre.x, centre.y);

    EXPECT_EQ(levels->chosenActivity(), 2);
    EXPECT_FALSE(levels->isBackKeyEnabled());
    EXPECT_FALSE(levels->isTouchEnabled());
    const std::vector<std::string> sounds{"Other button.mp3", "dress changing.mp3"};
    EXPECT_EQ(h().effectsPlayed(), sounds);
    EXPECT_TRUE(h().hostCalled("hideMore"));
    bool burst = false;
    for (eng::Node* n : levels->children())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n))
            burst = burst || (p->file() == "Play_btn_particale.plist" && p->zOrder() == 50 &&
                              p->position() == eng::Vec2{512, 384});
    EXPECT_TRUE(burst);

    // Only after the burst has had its moment does the chosen activity open.
    h().step(0.9f);
    EXPECT_EQ(h().screen(), levels);
    h().step(0.2f);
    EXPECT_EQ(h().screenName(), "TeaMakeing_View");
}

// A picture that opens no screen (today: a tag past the eighth activity, the same path as an activity whose
// screen is missing or fails to build) must not leave the child on a dead screen.
TEST_F(LevelsTest, APictureWithoutAScreenGivesTheScreenBack) {
    h().step(1.0f);   // the back key works and the buttons have landed
    ASSERT_TRUE(levels->isBackKeyEnabled());
    eng::MenuItemImage* nowhere = eng::MenuItemImage::create("phase1.png", "phase1.png");
    nowhere->setTag(levelselection::kItemTagBase + 9);
    levels->Level_Method(nowhere);
    ASSERT_FALSE(levels->isTouchEnabled());
    h().clearHostCalls();
    h().step(1.1f);   // past the moment an activity would have opened
    ASSERT_EQ(h().screen(), levels);
    EXPECT_TRUE(levels->isTouchEnabled());
    EXPECT_TRUE(levels->isBackKeyEnabled());
    EXPECT_TRUE(h().hostCalled("showMore")) << "the promotion button the tap hid comes back";

    // The buttons answer: the mini-games button opens the picker and the back key closes it...
    tapNode(levels->miniGamesButton());
    eng::Weak<eng::Node> picker = LevelSelection::lastPicker();
    ASSERT_TRUE(picker);
    h().back();
    EXPECT_FALSE(picker);
    EXPECT_EQ(h().screen(), levels);
    // ...a real picture can be chosen and opens its activity...
    const eng::Vec2 centre = world(levels, {512, 384});
    h().clearSounds();
    h().tap(centre.x, centre.y);
    EXPECT_TRUE(h().effectPlayed("dress changing.mp3"));
    h().step(1.1f);
    EXPECT_EQ(h().screenName(), "Card_View");
}

TEST_F(LevelsTest, BackKeyWaitsTwoSecondsThenClosesThePickerThenLeaves) {
    h().back();       // 1.1 s after the build
    EXPECT_EQ(h().screen(), levels);
    h().step(0.8f);
    h().back();       // 1.9 s
    EXPECT_EQ(h().screen(), levels);
    h().step(0.3f);   // past 2.0 s
    ASSERT_TRUE(levels->isBackKeyEnabled());

    tapNode(levels->miniGamesButton());
    eng::Weak<eng::Node> picker = LevelSelection::lastPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->parent(), levels);
    EXPECT_EQ(picker->zOrder(), 10000000);
    EXPECT_EQ(gameState().overlays.top(), picker.get());
    EXPECT_FALSE(h().hostCalled("showInterstitialAd")) << "no advert over level selection";
    h().saveShot("levels_picker.png");
    h().clearHostCalls();

    h().back();
    EXPECT_FALSE(picker);
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_EQ(h().screen(), levels);
    EXPECT_TRUE(h().hostCalled("showMore"));

    h().back();
    EXPECT_EQ(h().screenName(), "Main_screen");
}

TEST_F(LevelsTest, BackKeyAfterThePickerClosedItselfLeavesAtOnce) {
    h().step(2.1f);
    tapNode(levels->miniGamesButton());
    eng::Weak<eng::Node> picker = LevelSelection::lastPicker();
    ASSERT_TRUE(picker);
    tapNode(h().findByTag(57, picker.get()));
    h().frames(2);
    EXPECT_FALSE(picker);
    h().back();
    EXPECT_EQ(h().screenName(), "Main_screen");
}

TEST_F(LevelsTest, BackButtonFadesToTheMainScreen) {
    h().step(2.0f);
    tapNode(levels->backButton());
    EXPECT_TRUE(h().effectPlayed("Other button.mp3"));
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.6f);
    EXPECT_EQ(h().screenName(), "Main_screen");
}

TEST_F(HubTest, LevelSelectionBadgeCountsTheLastGameAndHides) {
    h().store().setInt(keys::RemainingMinigameToPlay, 1);
    LevelSelection* l = toLevelSelection();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->badge()->isVisible());
    EXPECT_EQ(l->badgeLabel()->string(), "1");
    // The last mini-game is started (from a picker) and counted on the next frame.
    h().store().setInt(numberedKey(keys::RemainingMiniGameToPlay_N, 4), 1);
    h().frames(1);
    EXPECT_FALSE(l->badge()->isVisible());
    EXPECT_EQ(l->badgeLabel()->string(), "0");
    EXPECT_EQ(h().store().getInt(keys::RemainingMinigameToPlay), 0);
}

// Table decoration played as a child plays it: the host behind the bare table, the four menus that slide
// down under the top bar, the back tab, every choice with its global, picture, sound, cheer and sparkle,
// the lock, and the next button on to the hat decoration.
#include "party_fixture.h"

#include "Routes.h"
#include "activities/ActivityTable.h"
#include "hub/LevelSelectionTables.h"

#include <cmath>

using mgtest::PartyTest;
using namespace tabledeco;

namespace {

class TableDecorateTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        t = openTable();
        ASSERT_NE(t, nullptr);
        h().step(0.5f);
        h().clearSounds();
    }
    bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) const {
        return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
    }
    // The tableware: shown or hidden all together, as the marks say.
    void expectTeaSet(bool shown) const {
        EXPECT_EQ(t->table().teaSet()->isVisible(), shown);
        for (auto* s : t->table().dishes()) EXPECT_EQ(s->isVisible(), shown);
        for (auto* s : t->table().spoons()) EXPECT_EQ(s->isVisible(), shown);
    }
    void expectFlowers(bool shown) const {
        for (auto* s : t->table().vases()) EXPECT_EQ(s->isVisible(), shown);
    }
    int childIndex(const eng::Node* n) const {
        const auto& kids = t->children();
        return int(std::find(kids.begin(), kids.end(), n) - kids.begin());
    }
    TableDecorate_View* t = nullptr;
};

}  // namespace

TEST_F(TableDecorateTest, TheHostStandsBehindTheBareTableUnderTheTopBar) {
    const PartyTable& table = t->table();
    EXPECT_EQ(t->coins()->background()->position(), (eng::Vec2{367, 593}));
    EXPECT_TRUE(near(h().worldPosition(t->nextButton()), {978.67f, 515.25f}));
    EXPECT_EQ(h().firstByPicture("TableDecoration_bg.png", t)->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ(h().firstByPicture("TableDecoration_bg_02.png", t)->position(), (eng::Vec2{81, 414}));
    EXPECT_EQ(t->topBar()->position(), (eng::Vec2{512, 706}));

    // Three chairs, the one on the left mirrored; two bunches of balloons tied at (0.6, 0.1).
    const eng::Vec2 chairs[] = {{872, 327}, {576, 376}, {320, 333}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.chairs()[size_t(i)]->position(), chairs[i]);
        EXPECT_EQ(table.chairs()[size_t(i)]->isFlipX(), i == 2);
    }
    EXPECT_EQ(table.balloons()[0]->position(), (eng::Vec2{283, 268}));
    EXPECT_EQ(table.balloons()[1]->position(), (eng::Vec2{869, 268}));
    for (auto* b : table.balloons()) {
        EXPECT_EQ(b->anchor(), (eng::Vec2{0.6f, 0.1f}));
        EXPECT_EQ(b->pictureName(), "baloons_01.png");
    }
    EXPECT_EQ(table.cloth()->pictureName(), "table_01.png");
    EXPECT_EQ(table.cloth()->position(), (eng::Vec2{606, 115}));
    EXPECT_EQ(table.teaSet()->position(), (eng::Vec2{613, 216}));
    EXPECT_EQ(table.teaSet()->zOrder(), 5);

    // The main screen reset the marks: cloth, chairs and balloons only.
    expectTeaSet(false);
    expectFlowers(false);
    for (auto* c : table.chairs()) EXPECT_TRUE(h().isOnScreen(c));

    // The host: friend 1 in the chosen dress, drawn after the chairs and before the top bar and the cloth.
    Characters* host = t->faceRig();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->body()->pictureName(), "dress_cha_01.png");
    EXPECT_TRUE(near(host->body()->position(), {577.986084f, 168.288788f}, 1e-4f));
    EXPECT_EQ(host->dress()->position(), (eng::Vec2{580, 165}));
    EXPECT_EQ(host->tintedCap(), nullptr);
    EXPECT_FLOAT_EQ(host->eyeFollowFactor(), 0.02f);
    EXPECT_LT(childIndex(table.chairs()[2]), childIndex(host));
    EXPECT_LT(childIndex(host), childIndex(t->topBar()));
    EXPECT_LT(childIndex(t->topBar()), childIndex(table.cloth()));
    EXPECT_LT(childIndex(table.cloth()), childIndex(table.dishes()[0]));

    // The category menu: four thumbnails in a row, 10 apart, around (521, 701); the item menus wait off
    // screen; the back tab is shrunk to nothing.
    eng::Menu* categories = t->categoryMenu();
    EXPECT_EQ(categories->position(), (eng::Vec2{521, 701}));
    const char* thumbs[] = {"thumb_table_1.png", "thumb_tea_1.png", "thumb_flower_1.png", "thumb_bullon_1.png"};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(t->categoryItem(k)->tag(), 500 + k);
        EXPECT_EQ(t->categoryItem(k)->normalImage()->pictureName(), thumbs[k - 1]);
        if (k > 1) {
            EXPECT_NEAR(t->categoryItem(k)->boundingBox().minX() - t->categoryItem(k - 1)->boundingBox().maxX(), 10, 0.01f);
        }
        EXPECT_EQ(t->itemMenu(k)->position(), (eng::Vec2{5112, 701}));
    }
    EXPECT_NEAR(t->categoryItem(1)->boundingBox().minX() + t->categoryItem(4)->boundingBox().maxX(), 0, 0.01f);
    EXPECT_EQ(t->backTab()->position(), (eng::Vec2{176, 560}));
    EXPECT_EQ(t->backTab()->scaleX(), 0);
    EXPECT_EQ(t->categoryFlag(), 1);
}

TEST(TableDecorationRoutes, DressUpsNextButtonAndPictureFiveLeadToTheTable) {
    mgtest::GameHarness h;
    for (routes::SceneFactory route : {activity::kDressup.next, levelselection::kActivityScreens[4].scene}) {
        ASSERT_NE(route, nullptr);
        eng::Strong<eng::Scene> scene(route());
        ASSERT_EQ(scene->children().size(), 1u);
        EXPECT_NE(dynamic_cast<TableDecorate_View*>(scene->children()[0]), nullptr);
    }
}

TEST_F(TableDecorateTest, ACategoryBringsItsItemsDownAndTheBackTabTakesThemAway) {
    tapNode(t->categoryItem(Flowers));
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "lets arrange some flowers.mp3"}));
    EXPECT_EQ(t->categoryFlag(), 0);
    EXPECT_FALSE(t->categoryMenu()->isEnabled());
    EXPECT_EQ(t->backTab()->position(), (eng::Vec2{70, 560}));
    EXPECT_EQ(t->itemMenu(Flowers)->position(), (eng::Vec2{512, 901}));
    h().step(0.45f);
    EXPECT_EQ(t->categoryMenu()->position(), (eng::Vec2{521, 701})) << "it waits 0.5 s";
    h().step(0.6f);
    EXPECT_NEAR(t->categoryMenu()->y(), 901, 0.01f);
    EXPECT_EQ(t->backTab()->scaleX(), 0);
    h().step(0.3f);
    EXPECT_NEAR(t->itemMenu(Flowers)->y(), 701, 0.01f);
    EXPECT_NEAR(t->backTab()->scaleX(), 1, 0.01f) << "grown 1.2 s after the tap, over 0.1 s";
    // Six thumbnails in a row with no gap, around the menu.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(t->item(Flowers, n)->tag(), n);
        EXPECT_EQ(t->item(Flowers, n)->normalImage()->pictureName(), "thumb_flower_" + std::to_string(n) + ".png");
        if (n > 1) {
            EXPECT_NEAR(t->item(Flowers, n)->boundingBox().minX(), t->item(Flowers, n - 1)->boundingBox().maxX(), 0.01f);
        }
    }
    for (int k : {Cloth, TeaSet, Balloons}) EXPECT_EQ(t->itemMenu(k)->position(), (eng::Vec2{5112, 701}));

    // The back tab: with the flag at 0 everything goes back.
    h().clearSounds();
    tapNode(t->backTab());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(t->backTab()->scaleX(), 0);
    EXPECT_TRUE(t->categoryMenu()->isEnabled());
    EXPECT_EQ(t->categoryFlag(), 1);
    h().step(0.45f);
    EXPECT_NEAR(t->categoryMenu()->y(), 901, 0.01f) << "the categories wait 0.5 s";
    h().step(0.6f);
    EXPECT_NEAR(t->categoryMenu()->y(), 701, 0.01f);
    EXPECT_EQ(t->itemMenu(Flowers)->position(), (eng::Vec2{512, 901}));
    EXPECT_EQ(t->itemMenu(Cloth)->position(), (eng::Vec2{5112, 901})) << "each keeps its x";
    EXPECT_EQ(t->backTab()->position(), (eng::Vec2{70, 560}));

    // Another category brings its own menu down.
    tapNode(t->categoryItem(Cloth));
    h().step(1.4f);
    EXPECT_NEAR(t->itemMenu(Cloth)->y(), 701, 0.01f);
    EXPECT_NEAR(t->categoryMenu()->y(), 901, 0.01f);
}

// The tab, touched while it still grows, finishes growing over the categories: touched again with the
// flag at 1 it only clicks, hides and enables the categories; nothing moves.
TEST_F(TableDecorateTest, TheBackTabWithTheFlagAtOneOnlyClicksAndHides) {
    // Before any category the tab is shrunk to nothing at (176, 560): a touch there is nobody's.
    h().tap(176, 560);
    EXPECT_TRUE(h().effectsPlayed().empty());

    tapNode(t->categoryItem(TeaSet));
    h().step(1.25f);
    const float growing = t->backTab()->scaleX();
    ASSERT_GT(growing, 0);
    ASSERT_LT(growing, 1);
    h().clearSounds();
    h().tap(70, 560);
    EXPECT_EQ(t->categoryFlag(), 1);
    h().step(1.5f);
    EXPECT_NEAR(t->backTab()->scaleX(), 1, 0.01f) << "it finished growing";
    EXPECT_NEAR(t->categoryMenu()->y(), 701, 0.01f);
    const eng::Vec2 items = t->itemMenu(TeaSet)->position();

    h().clearSounds();
    t->categoryMenu()->setEnabled(false);
    h().tap(70, 560);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(t->backTab()->scaleX(), 0);
    EXPECT_TRUE(t->categoryMenu()->isEnabled());
    EXPECT_EQ(t->categoryFlag(), 1);
    h().step(1.5f);
    EXPECT_NEAR(t->categoryMenu()->y(), 701, 0.01f);
    EXPECT_EQ(t->itemMenu(TeaSet)->position(), items);
    EXPECT_EQ(t->backTab()->position(), (eng::Vec2{70, 560}));
}

TEST_F(TableDecorateTest, EachChoiceStoresItsGlobalAndDrawsItAtOnceWithASparkle) {
    struct Case {
        int kind, n;
        int* global;
        bool* mark;
        const char* sound;
        const char* sparkle;
        std::vector<eng::Vec2> sparkleAt;
        std::function<void()> drawn;
    };
    const PartyTable& table = t->table();
    const Case cases[] = {
        {Cloth, 4, &gameState().party.var_tablecloth, nullptr, "Clipart taking.mp3", "curedParticles.plist", {{601, 286}},
         [&] { EXPECT_EQ(table.cloth()->pictureName(), "table_04.png"); }},
        {TeaSet, 2, &gameState().party.var_kettle, &gameState().party.var_chk_kettle, "Text changing.mp3", "curedParticles.plist", {{603, 267}},
         [&] {
             expectTeaSet(true);
             EXPECT_EQ(table.teaSet()->pictureName(), "tea_02.png");
             for (auto* d : table.dishes()) EXPECT_EQ(d->pictureName(), "dis_02.png");
             for (auto* s : table.spoons()) EXPECT_EQ(s->pictureName(), "Table_spoon.png");
             expectFlowers(false);
         }},
        {Flowers, 6, &gameState().party.var_flower, &gameState().party.var_chk_flower, "Ribbon taking.mp3", "curedParticles.plist",
         {{265, 231}, {471, 333}, {715, 331}, {910, 215}},
         [&] {
             expectFlowers(true);
             for (auto* v : table.vases()) EXPECT_EQ(v->pictureName(), "flowers06.png");
         }},
        {Balloons, 5, &gameState().party.var_bullon, nullptr, "Card taking.mp3", "bullon_particale.plist", {{582, 397}},
         [&] {
             for (auto* b : table.balloons()) EXPECT_EQ(b->pictureName(), "baloons_05.png");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        openKind(t, c.kind);
        h().clearSounds();
        eng::MenuItemImage* thumb = t->item(c.kind, c.n);
        choose(t, c.kind, c.n);
        EXPECT_EQ(*c.global, c.n);
        if (c.mark) {
            EXPECT_TRUE(*c.mark);
        }
        c.drawn();
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{c.sound});
        for (size_t v = 0; v < c.sparkleAt.size(); ++v) {
            eng::ParticleSystem* s = particleAt(t, c.sparkle, c.sparkleAt[v]);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->zOrder(), 200);
            EXPECT_EQ(t->lastSparkle(c.kind, int(v) + 1), s);
        }
        if (c.kind == Balloons) {
            EXPECT_FLOAT_EQ(t->lastSparkle(Balloons)->description().duration, 0.5f);
        }
        // The thumbnail wiggles to 10, -10 and back, 0.1 s each.
        const Range turn = over(24, [&] { return thumb->rotation(); });
        EXPECT_NEAR(turn.high, 10, 0.01f);
        EXPECT_NEAR(turn.low, -10, 0.01f);
        EXPECT_NEAR(thumb->rotation(), 0, 0.01f);
        tapNode(t->backTab());
        h().step(1.1f);
    }
    // The choices stay what the next screens read.
    EXPECT_EQ(gameState().party.var_tablecloth, 4);
    EXPECT_EQ(gameState().party.var_kettle, 2);
    EXPECT_EQ(gameState().party.var_flower, 6);
    EXPECT_EQ(gameState().party.var_bullon, 5);
}

// Each cheer comes one draw in n, whatever the draw's value: over 2n consecutive draws exactly twice.
TEST_F(TableDecorateTest, CheersFollowTheirChances) {
    struct Case {
        int kind;
        const char* cheer;
        int oneIn;
        bool first;   // the cheer comes before the choice's sound
    };
    const Case cases[] = {
        {Cloth, "good one.mp3", 8, false},
        {TeaSet, "ahaa.mp3", 5, false},
        {Flowers, "ahaa.mp3", 8, false},
        {Balloons, "wow.mp3", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cheer);
        openKind(t, c.kind);
        int cheers = 0;
        for (uint32_t draw = 0; draw < uint32_t(2 * c.oneIn); ++draw) {
            h().clearSounds();
            std::vector<uint32_t> draws{draw};
            if (c.kind == Flowers) draws.insert(draws.end(), {1, 1, 1, 1});   // the vases stay quiet
            choose(t, c.kind, 1 + int(draw % 6), draws);
            const auto played = h().effectsPlayed();
            ASSERT_FALSE(played.empty());
            if (played.size() == 2) {
                ++cheers;
                EXPECT_EQ(played[c.first ? 0 : 1], c.cheer);
            } else {
                EXPECT_EQ(played.size(), 1u);
            }
            h().step(0.7f);   // the sparkle has stopped drawing numbers of its own
        }
        EXPECT_EQ(cheers, 2);
        tapNode(t->backTab());
        h().step(1.1f);
    }

    // Each vase has its own 1 in 6 before its sparkle: here the second and the fourth.
    openKind(t, Flowers);
    h().clearSounds();
    choose(t, Flowers, 3, {1, 1, 0, 1, 6});
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Ribbon taking.mp3", "wow its beautiful now.mp3",
                                                              "wow its beautiful now.mp3"}));
}

// Quick taps leave every sparkle running; once finished they free themselves, so tapping on and on
// does not grow the screen.
TEST_F(TableDecorateTest, SparklesRunTogetherAndFreeThemselvesWhenDone) {
    openKind(t, Cloth);
    choose(t, Cloth, 2);
    h().frames(2);
    choose(t, Cloth, 3);
    EXPECT_EQ(particles(t, "curedParticles.plist"), 2);
    h().step(3.0f);
    EXPECT_EQ(particles(t, "curedParticles.plist"), 0);
    EXPECT_EQ(t->lastSparkle(Cloth), nullptr);

    const size_t before = t->children().size();
    for (int tap = 0; tap < 60; ++tap) {
        choose(t, Cloth, 1 + tap % 6);
        h().step(1.0f);
    }
    h().step(3.0f);
    EXPECT_EQ(t->children().size(), before);
}

TEST_F(TableDecorateTest, PlacedThingsShowOnReturnUntilTheMainScreenResetsThem) {
    decorate(t, 6);
    EXPECT_TRUE(gameState().party.var_chk_kettle);
    EXPECT_TRUE(gameState().party.var_chk_flower);

    // Back by level selection: all there at once.
    auto* again = dynamic_cast<TableDecorate_View*>(reopen(t, 5));
    ASSERT_NE(again, nullptr);
    t = again;
    expectTeaSet(true);
    expectFlowers(true);
    EXPECT_EQ(t->table().cloth()->pictureName(), "table_06.png");
    EXPECT_EQ(t->table().teaSet()->pictureName(), "tea_06.png");
    EXPECT_EQ(t->table().dishes()[1]->pictureName(), "dis_06.png");
    EXPECT_EQ(t->table().vases()[3]->pictureName(), "flowers06.png");
    EXPECT_EQ(t->table().balloons()[0]->pictureName(), "baloons_06.png");

    // By the main screen: the party starts over.
    tapNode(t->homeButton());
    h().frames(1);
    auto* levels = h().screenAs<LevelSelection>();
    ASSERT_NE(levels, nullptr);
    h().step(2.1f);
    h().back();
    h().frames(1);
    auto* main = h().screenAs<Main_screen>();
    ASSERT_NE(main, nullptr) << h().screenName();
    h().step(2.5f);
    tapNode(main->playButton());
    h().step(1.5f);
    h().back();
    h().frames(1);
    levels = h().screenAs<LevelSelection>();
    ASSERT_NE(levels, nullptr) << h().screenName();
    t = dynamic_cast<TableDecorate_View*>(pickActivity(levels, 5));
    ASSERT_NE(t, nullptr);
    expectTeaSet(false);
    expectFlowers(false);
    EXPECT_EQ(t->table().cloth()->pictureName(), "table_01.png");
}

TEST_F(TableDecorateTest, TheNextButtonMovesTheHatDecorationInFromTheRight) {
    tapNode(t->nextButton());
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.45f);
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.1f);
    EXPECT_EQ(h().screenName(), "HatDecoration_View");
}

// The host is friend 1 with this screen's differences: every expression, the right glance with
// eyebrow 5, an expression every 9 s and 8 s after a touch end.
TEST_F(TableDecorateTest, TheHostsExpressions) {
    Characters* host = t->faceRig();
    ASSERT_NE(host, nullptr);
    h().step(8.0f);
    EXPECT_FALSE(host->isScheduled("NormalExpression"));
    eng::random::script({0});   // RightEyeExpression
    h().step(0.6f);
    ASSERT_TRUE(host->isScheduled("NormalExpression")) << "an expression 9 s after the entry";
    EXPECT_EQ(host->part(Characters::Part::EyebrowL)->pictureName(), "char1_eyebrow_L_5.png");
    EXPECT_EQ(host->lips()->pictureName(), "char1_lips_15.png");

    const eng::Vec2 p = at(t, {600, 500});
    h().down(p.x, p.y);
    h().frames(1);
    h().move(p.x + 5, p.y);
    h().frames(1);
    EXPECT_FALSE(host->isScheduled("RandomExpression"));
    h().up(p.x + 5, p.y);
    h().frames(1);
    h().step(7.9f);
    EXPECT_FALSE(host->isScheduled("NormalExpression"));
    eng::random::script({4});   // SadExpression: the fifth of five
    h().step(0.2f);
    EXPECT_TRUE(host->isScheduled("NormalExpression"));
    EXPECT_EQ(host->lips()->pictureName(), "char1_lips_5.png");
}

// Matching, played on a heap the real physics has built: how it settles, the neighbours, groups and
// what they score, taps that do nothing, the pause icon over a piece, and the colours.
#include "box2d_fixture.h"

#include <set>

using mgtest::Box2DGamesTest;

namespace {

using Place = mgtest::HeapPlace;

class MatchingTest : public Box2DGamesTest {
protected:
    // Where each piece comes to rest. The heap falls the same way whatever its colours, so one
    // settled heap tells where the pieces of every later heap will lie.
    const Layout& layout() {
        static Layout cached;
        static bool known = false;
        if (!known) {
            Matching* g = playMatching(heapDraws({}));
            cached = layoutOf(g);
            known = true;
            eng::Director::get().popScene();
            h().frames(1);
        }
        return cached;
    }

    // A heap, red except for the green places, played until it has settled.
    Matching* playWithGreens(const std::set<Place>& greens) {
        std::map<Place, int> g;
        for (const Place& p : greens) g[p] = 1;
        Matching* game = playMatching(heapDraws(byPiece(layout(), g)));
        EXPECT_EQ(layoutOf(game), layout()) << "the heap fell differently this time";
        return game;
    }

    Matching::Cell cellAt(Place p) { return at(layout(), p); }
    void tapPlace(Matching* g, Place p) { tapPiece(g, cellAt(p)); }

    // Frame by frame until the clock has one second left.
    void runClockDownToOne(Matching* g) {
        for (int n = 0; n < 70 * 60 && g->timeLeft() > 1; ++n) h().frames(1);
        ASSERT_EQ(g->timeLeft(), 1);
    }
    // The "+n" label of a match, if there is one.
    eng::Label* scoreFlash(int n) {
        auto found = h().findAll([&](eng::Node* node) {
            auto* l = dynamic_cast<eng::Label*>(node);
            return l && l->string() == "+" + std::to_string(n);
        });
        return found.empty() ? nullptr : static_cast<eng::Label*>(found.front());
    }
    static int count(Matching* g, eng::Color3 c) {
        int n = 0;
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j) n += g->piece(i, j)->color() == c;
        return n;
    }
};

}  // namespace

TEST_F(MatchingTest, PiecesStartInElevenColumnsAndPopInFromTheDraws) {
    Colours c{};
    c[0][3] = 1;
    c[5][10] = 1;
    std::vector<uint32_t> draws = heapDraws(c);
    draws[1] = uint32_t(0.5 * 4294967296.0);   // piece (0, 0) waits 1.5 s
    showHost();
    eng::random::script(draws);
    // Looked at as built, before its first step pushes the pieces apart.
    eng::Scene* scene = Matching::scene();
    auto* g = dynamic_cast<Matching*>(scene->children().front());
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const b2Body* b = g->body(i, j);
            EXPECT_EQ(b->GetType(), b2_dynamicBody);
            EXPECT_TRUE(b->IsFixedRotation());
            EXPECT_FLOAT_EQ(b->GetLinearDamping(), 2);
            EXPECT_EQ(physics::toPoints(b->GetPosition()), eng::Vec2(220 + 76 * float(j), 500));
            EXPECT_EQ(g->piece(i, j)->pictureName(), "collecting chart.png");
            EXPECT_EQ(g->piece(i, j)->scale(), 0);
            EXPECT_EQ(g->piece(i, j)->color(), c[size_t(i)][size_t(j)] ? kGreen : kRed);
        }
    store().setBool("MatchingHelp", false);
    eng::Director::get().pushScene(scene);
    h().frames(1);
    h().step(1.0f + 0.2f + 2.0f / 60);
    EXPECT_FLOAT_EQ(g->piece(0, 1)->scale(), 1);
    EXPECT_EQ(g->piece(0, 0)->scale(), 0);
    h().step(0.5f);
    EXPECT_FLOAT_EQ(g->piece(0, 0)->scale(), 1);
}

TEST_F(MatchingTest, HeapSettlesIntoSixRowsOfElevenAndTheGapsAreMeasuredFromIt) {
    Matching* g = openMatching(heapDraws({}));
    h().step(1.9f);
    // Before the gaps are measured nothing is anybody's neighbour.
    EXPECT_EQ(g->horizontalGap(), 0);
    EXPECT_TRUE(g->Get_Right(0, 0).none());
    EXPECT_TRUE(g->Get_Up(0, 0).none());
    EXPECT_EQ(g->findGroup(0, 0).size(), 1u);
    h().step(0.2f);
    // The pieces are 88 x 78 and lie side by side: a gap a little over each, so a neighbour is in
    // and a diagonal (118 away) is not.
    EXPECT_GT(g->horizontalGap(), 88 + 2);
    EXPECT_LT(g->horizontalGap(), 88 + 2 + 1);
    EXPECT_GT(g->verticalGap(), 78 + 2);
    EXPECT_LT(g->verticalGap(), 78 + 2 + 1);

    std::set<Place> places;
    const Layout l = layoutOf(g);
    for (const auto& row : l)
        for (const Place& p : row) {
            EXPECT_GE(p.row, 0);
            EXPECT_LT(p.row, 6);
            EXPECT_GE(p.column, 0);
            EXPECT_LT(p.column, 11);
            places.insert(p);
        }
    EXPECT_EQ(places.size(), 66u);   // every place of the heap taken once
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j)
            EXPECT_LT(g->body(i, j)->GetLinearVelocity().Length(), 0.01f) << i << "," << j;
    // Between the walls at 21 and 1004, on the floor at 101.
    float lowest = 1e9f, left = 1e9f, right = -1e9f;
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j) {
            const eng::Rect r = g->piece(i, j)->boundingBox();
            lowest = std::min(lowest, r.minY());
            left = std::min(left, r.minX());
            right = std::max(right, r.maxX());
        }
    EXPECT_NEAR(lowest, 101, 1);
    EXPECT_GE(left, 21);
    EXPECT_LE(right, 1004);
}

TEST_F(MatchingTest, NeighboursAreLeftRightUpAndDownOnlyAndNoneAtTheEdges) {
    Matching* g = playWithGreens({});
    struct Case { Place of; bool left, right, up, down; };
    const Case cases[] = {
        {{2, 5}, true, true, true, true},
        {{0, 0}, false, true, true, false},
        {{5, 10}, true, false, false, true},
        {{0, 10}, true, false, true, false},
        {{5, 0}, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.of.row << " column " << c.of.column);
        const Matching::Cell p = cellAt(c.of);
        auto expect = [&](Matching::Cell got, bool has, Place want) {
            if (has) EXPECT_EQ(got, cellAt(want));
            else EXPECT_TRUE(got.none());
        };
        expect(g->Get_Left(p.i, p.j), c.left, {c.of.row, c.of.column - 1});
        expect(g->Get_Right(p.i, p.j), c.right, {c.of.row, c.of.column + 1});
        expect(g->Get_Up(p.i, p.j), c.up, {c.of.row + 1, c.of.column});
        expect(g->Get_Down(p.i, p.j), c.down, {c.of.row - 1, c.of.column});
    }
}

TEST_F(MatchingTest, GroupsOfThreeOrMoreScoreTheirSizeAndGoBackUpInNewColours) {
    struct Case { const char* name; std::vector<Place> greens; Place tap; };
    const std::vector<Place> snake{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}};
    const Case cases[] = {
        {"three in a row", {{1, 4}, {1, 5}, {1, 6}}, {1, 4}},
        {"three round a corner", {{3, 7}, {4, 7}, {4, 8}}, {4, 8}},
        {"ten winding, from one end", snake, {0, 0}},
        {"ten winding, from the other", snake, {4, 1}},
        {"ten winding, from the middle", snake, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showHost();
        Matching* g = playWithGreens({c.greens.begin(), c.greens.end()});
        const int size = int(c.greens.size());
        // The new colours of the thrown pieces: purple, cyan, then purple again.
        std::vector<uint32_t> recolour;
        for (int k = 0; k < size; ++k) recolour.push_back(k % 2 ? 3 : 2);
        eng::random::script(recolour);
        h().clearSounds();
        const eng::Vec2 touch = centreOf(g->piece(cellAt(c.tap).i, cellAt(c.tap).j));
        tapPlace(g, c.tap);

        EXPECT_EQ(g->score(), size);
        EXPECT_EQ(g->scoreLabel()->string(), std::to_string(size));
        EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"tap.mp3", "when match slides aways.mp3"}));
        std::set<Place> grouped;
        for (const Matching::Cell& m : g->group()) grouped.insert(layout()[size_t(m.i)][size_t(m.j)]);
        EXPECT_EQ(grouped, std::set<Place>(c.greens.begin(), c.greens.end()));
        EXPECT_EQ(int(g->group().size()), size);
        EXPECT_EQ(count(g, kGreen), 0);
        EXPECT_EQ(count(g, kPurple), (size + 1) / 2);
        EXPECT_EQ(count(g, kCyan), size / 2);
        for (const Place& p : c.greens) {
            const Matching::Cell m = cellAt(p);
            // Over the heap (its top row lies below 600), pushed down into it.
            EXPECT_GT(physics::toPoints(g->body(m.i, m.j)->GetPosition()).y, 600);
        }

        // "+n" in the tapped piece's colour rises from the touch and fades.
        // Held, as it removes and frees itself once it has faded.
        eng::Strong<eng::Label> label(scoreFlash(size));
        ASSERT_NE(label.get(), nullptr);
        EXPECT_EQ(label->color(), kGreen);
        EXPECT_EQ(label->zOrder(), 30);
        EXPECT_NEAR(label->x(), touch.x, 0.01f);
        h().step(1.0f);
        EXPECT_NEAR(label->y(), touch.y + 150, 3);
        EXPECT_LT(label->opacity(), 10);

        // They fall back into the heap.
        h().step(2.0f);
        float top = 0;
        for (const Place& p : c.greens) top = std::max(top, g->piece(cellAt(p).i, cellAt(p).j)->y());
        EXPECT_LT(top, 600);
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(MatchingTest, PieceWithFewerThanTwoLikeNeighboursOnlyClicks) {
    struct Case { const char* name; std::vector<Place> greens; Place tap; };
    const Case cases[] = {
        {"alone", {{2, 5}}, {2, 5}},
        {"a pair", {{2, 5}, {2, 6}}, {2, 6}},
        {"three on a diagonal", {{1, 1}, {2, 2}, {3, 3}}, {2, 2}},
        {"a pair with a diagonal", {{0, 4}, {1, 4}, {2, 5}}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showHost();
        Matching* g = playWithGreens({c.greens.begin(), c.greens.end()});
        std::vector<eng::Vec2> at;
        for (const Place& p : c.greens) at.push_back(physics::toPoints(g->body(cellAt(p).i, cellAt(p).j)->GetPosition()));
        h().clearSounds();
        tapPlace(g, c.tap);
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"tap.mp3"});
        EXPECT_EQ(g->score(), 0);
        EXPECT_EQ(count(g, kGreen), int(c.greens.size()));
        for (size_t k = 0; k < c.greens.size(); ++k) {
            const Matching::Cell m = cellAt(c.greens[k]);
            EXPECT_NEAR(physics::toPoints(g->body(m.i, m.j)->GetPosition()).y, at[k].y, 0.5f);
        }
        eng::Director::get().popScene();
        h().frames(1);
    }
}

TEST_F(MatchingTest, TapOnEmptySpaceDoesNothing) {
    Matching* g = playWithGreens({{0, 0}, {0, 1}, {0, 2}});
    h().clearSounds();
    for (eng::Vec2 p : {eng::Vec2{512, 640}, eng::Vec2{512, 50}, eng::Vec2{10, 300}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        h().tap(p.x, p.y);
        EXPECT_TRUE(h().effectsPlayed().empty());
        EXPECT_EQ(g->score(), 0);
        EXPECT_FALSE(g->pauseLayer()->isVisible());
    }
}

TEST_F(MatchingTest, PauseIconPausesOnTheTouchsEndEvenOverAPieceAndFreezesTheHeap) {
    // Three greens, one of them lifted under the pause icon as if thrown there.
    Matching* g = playWithGreens({{5, 4}, {5, 5}, {4, 5}});
    const Matching::Cell lifted = cellAt({5, 5});
    g->body(lifted.i, lifted.j)->SetTransform(physics::toMetres(eng::Vec2{740, 718}), 0);
    g->body(lifted.i, lifted.j)->SetAwake(true);   // the settled heap sleeps
    h().frames(1);
    ASSERT_TRUE(g->piece(lifted.i, lifted.j)->boundingBox().contains({740, 718}));
    h().clearSounds();
    h().down(740, 718);
    h().frames(1);
    EXPECT_FALSE(g->pauseLayer()->isVisible());   // not yet: the pause waits for the finger to lift
    h().up(740, 718);
    h().frames(1);
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Button_Sound_5.mp3", "pop up_2.mp3"}));
    EXPECT_EQ(g->score(), 0);
    EXPECT_EQ(count(g, kGreen), 3);

    // Everything stands still, the lifted piece in mid-air too, until the menu closes.
    const eng::Vec2 hanging = g->piece(lifted.i, lifted.j)->position();
    const int time = g->timeLeft();
    h().step(1.5f);
    EXPECT_EQ(g->piece(lifted.i, lifted.j)->position(), hanging);
    EXPECT_EQ(g->timeLeft(), time);
    tapNode(h().findByTag(minigame::kCloseTag, g->pauseLayer()));
    h().step(0.5f);
    EXPECT_LT(g->piece(lifted.i, lifted.j)->y(), hanging.y - 50);
}

TEST_F(MatchingTest, FirstHeapIsRedAndGreenAndMatchesBringPurpleAndCyan) {
    // The seeded draws, as in a real game.
    Matching* g = playMatching({});
    const int red = count(g, kRed), green = count(g, kGreen);
    EXPECT_EQ(red + green, 66);
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10);

    for (int round = 0; round < 8; ++round) {
        // A piece of the first group big enough to score, as a child would spot it.
        Matching::Cell pick;
        for (int i = 0; i < Matching::kRows && pick.none(); ++i)
            for (int j = 0; j < Matching::kColumns && pick.none(); ++j)
                if (g->piece(i, j)->y() < 600 && g->findGroup(i, j).size() >= 3) pick = {i, j};
        ASSERT_FALSE(pick.none()) << "no group left to tap in round " << round;
        tapPiece(g, pick);
        h().step(2.5f);   // back in the heap
    }
    EXPECT_GT(g->score(), 8 * 3 - 1);
    EXPECT_GT(count(g, kPurple), 0);
    EXPECT_GT(count(g, kCyan), 0);
    EXPECT_EQ(count(g, kRed) + count(g, kGreen) + count(g, kPurple) + count(g, kCyan), 66);
}

TEST_F(MatchingTest, ClockEndsTheRoundAfterSixtySecondsAndStopsTheHeapMidAir) {
    Matching* g = playWithGreens({{0, 3}, {0, 4}, {0, 5}, {2, 7}, {2, 8}, {2, 9}});
    tapPlace(g, {0, 4});
    ASSERT_EQ(g->score(), 3);
    runClockDownToOne(g);
    h().step(0.9f);
    h().clearSounds();
    tapPlace(g, {2, 8});   // thrown up just before the end
    ASSERT_EQ(g->score(), 6);
    for (int n = 0; n < 10 && !g->isGameOver(); ++n) h().frames(1);
    ASSERT_TRUE(g->isGameOver());
    EXPECT_EQ(g->timeLeft(), 0);
    EXPECT_EQ(store().getInt("MatchingHighScore"), 6);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"tap.mp3", "when match slides aways.mp3"}));   // no game-over sound

    const Matching::Cell thrown = cellAt({2, 8});
    const eng::Vec2 hanging = g->piece(thrown.i, thrown.j)->position();
    const eng::Label* flash = scoreFlash(3);   // the first match's label has long gone
    ASSERT_NE(flash, nullptr);
    const float flashY = flash->y();
    h().step(2.0f);
    EXPECT_GT(hanging.y, 600);
    EXPECT_EQ(g->piece(thrown.i, thrown.j)->position(), hanging);
    EXPECT_EQ(flash->y(), flashY);
    // Taps on the heap reach nothing under the game-over screen.
    tapPlace(g, {0, 0});
    EXPECT_EQ(g->score(), 6);
}

// The slide: swipes over fixed stop layouts (threshold, one slide per touch, the diagonal rule, edges,
// solid stops and the four corner types), the star and the score.
#include "arcade_fixture.h"

#include <engine/label.h>

using mgtest::ArcadeTest;
using eng::Vec2;

namespace {

// Grid point (row, column) of the board: row 0 on top, column 0 on the left.
Vec2 at(int r, int c) { return {115.0f + 113.0f * float(c), 605.0f - 112.0f * float(r)}; }
// A halt "one cell" before a stop is 112 units from it, across as well as down.
constexpr float kCell = 112;

constexpr Vec2 kUp{0, 60}, kDown{0, -60}, kLeft{-60, 0}, kRight{60, 0};
// Where the finger starts: mid-board, well away from the pause icon.
constexpr Vec2 kFinger{512, 330};

class SlideTest : public ArcadeTest {
protected:
    // A game on the given stop layout (1..3), started; `stars` are the star cells' indices to draw.
    Boo_Slide* startOn(int layout, std::vector<uint32_t> stars = {}) {
        std::vector<uint32_t> draws{uint32_t(layout - 1)};   // (draw % 3) + 1
        draws.insert(draws.end(), stars.begin(), stars.end());
        scriptRandom(draws);
        Boo_Slide* g = start<Boo_Slide>();
        EXPECT_EQ(g->layout(), layout);
        return g;
    }

    void putCharacter(Boo_Slide* g, Vec2 p) {
        g->character()->stopAllActions();
        g->character()->setPosition(p);
        h().frames(1);
    }

    void expectAt(Boo_Slide* g, Vec2 p) {
        EXPECT_NEAR(g->character()->x(), p.x, 0.01);
        EXPECT_NEAR(g->character()->y(), p.y, 0.01);
    }
};

struct SwipeCase {
    const char* what;
    int layout;
    Vec2 from, swipe, to;   // to == from: no slide
};

// Layout 1: corners 4 at (0,0), 3 at (1,0), 2 at (1,2), 4 at (1,3), 2 at (2,5), 1 at (4,5), 4 at (0,6);
// solid drums at (2,0), (3,3), (3,4), (4,2), (2,7).
const SwipeCase kSwipes[] = {
    // --- the threshold and the direction of a swipe (from (3,1); columns 0 and 1 are free) ---
    {"a short swipe up does nothing", 1, at(3, 1), {0, 39}, at(3, 1)},
    {"a swipe of exactly the threshold does nothing", 1, at(3, 1), {0, 40}, at(3, 1)},
    {"a short diagonal does nothing", 1, at(3, 1), {25, 25}, at(3, 1)},
    {"up to the top edge", 1, at(3, 1), kUp, at(0, 1)},
    {"down to the bottom edge", 1, at(3, 1), kDown, at(4, 1)},
    {"left to the left edge", 1, at(3, 1), kLeft, at(3, 0)},
    {"right to a cell before the drum", 1, at(3, 1), kRight, at(3, 3) - Vec2{kCell, 0}},
    {"a slight slant up and right is up", 1, at(3, 1), {30, 30}, at(0, 1)},
    {"a slight slant up and left is up", 1, at(3, 1), {-30, 30}, at(0, 1)},
    {"a slight slant left and down is left", 1, at(3, 1), {-50, -30}, at(3, 0)},
    {"a fast diagonal to the upper right slides right", 1, at(3, 1), {50, 50}, at(3, 3) - Vec2{kCell, 0}},
    {"a fast diagonal to the lower right slides right", 1, at(3, 1), {50, -50}, at(3, 3) - Vec2{kCell, 0}},
    {"a fast diagonal to the upper left does nothing", 1, at(3, 1), {-50, 50}, at(3, 1)},
    {"a fast diagonal to the lower left does nothing", 1, at(3, 1), {-50, -50}, at(3, 1)},

    // --- edges and solid stops ---
    {"down in the bottom row does nothing", 1, at(4, 7), kDown, at(4, 7)},
    {"right in the right column does nothing", 1, at(4, 7), kRight, at(4, 7)},
    {"up in the top row does nothing", 1, at(0, 1), kUp, at(0, 1)},
    {"left in the left column does nothing", 1, at(3, 0), kLeft, at(3, 0)},
    {"up halts a cell below a drum", 1, at(4, 7), kUp, at(2, 7) - Vec2{0, kCell}},
    {"left halts a cell right of a drum", 1, at(4, 4), kLeft, at(4, 2) + Vec2{kCell, 0}},
    {"down halts a cell above a drum", 1, at(0, 4), kDown, at(3, 4) + Vec2{0, kCell}},
    {"with nothing ahead it runs to the edge", 1, at(0, 1), kDown, at(4, 1)},

    // --- corner 1 at (4,5): in moving down or right, out moving up or left ---
    {"corner 1 taken moving right", 1, at(4, 3), kRight, at(4, 5)},
    {"corner 1 taken moving down", 1, at(3, 5), kDown, at(4, 5)},
    {"corner 1 halts a slide to the left", 1, at(4, 7), kLeft, at(4, 5) + Vec2{kCell, 0}},
    {"corner 1 is not left moving right", 1, at(4, 5), kRight, at(4, 5)},
    {"corner 1 is not left moving down", 1, at(4, 5), kDown, at(4, 5)},
    {"corner 1 is left moving up, into corner 2", 1, at(4, 5), kUp, at(2, 5)},
    {"corner 1 is left moving left", 1, at(4, 5), kLeft, at(4, 2) + Vec2{kCell, 0}},

    // --- corner 2 at (2,5): in moving up or right, out moving down or left ---
    {"corner 2 taken moving right", 1, at(2, 1), kRight, at(2, 5)},
    {"corner 2 halts a slide down", 1, at(0, 5), kDown, at(2, 5) + Vec2{0, kCell}},
    {"corner 2 halts a slide to the left", 1, at(2, 6), kLeft, at(2, 5) + Vec2{kCell, 0}},
    {"corner 2 is not left moving up", 1, at(2, 5), kUp, at(2, 5)},
    {"corner 2 is not left moving right", 1, at(2, 5), kRight, at(2, 5)},
    {"corner 2 is left moving down, into corner 1", 1, at(2, 5), kDown, at(4, 5)},
    {"corner 2 is left moving left", 1, at(2, 5), kLeft, at(2, 0) + Vec2{kCell, 0}},

    // --- corner 3 at (1,0): in moving down or left, out moving up or right ---
    {"corner 3 taken moving left", 1, at(1, 1), kLeft, at(1, 0)},
    {"corner 3 taken moving down, out of corner 4", 1, at(0, 0), kDown, at(1, 0)},
    {"corner 3 is not left moving down", 1, at(1, 0), kDown, at(1, 0)},
    {"corner 3 is left moving up, into corner 4", 1, at(1, 0), kUp, at(0, 0)},
    {"corner 3 is left moving right, into corner 2", 1, at(1, 0), kRight, at(1, 2)},

    // --- corner 4 at (1,3) and (0,6): in moving up or left, out moving down or right ---
    {"corner 4 taken moving left", 1, at(1, 7), kLeft, at(1, 3)},
    {"corner 4 taken moving up", 1, at(2, 3), kUp, at(1, 3)},
    {"corner 4 halts a slide to the right", 1, at(0, 4), kRight, at(0, 6) - Vec2{kCell, 0}},
    {"corner 4 is not left moving up", 1, at(1, 3), kUp, at(1, 3)},
    {"corner 4 is not left moving left", 1, at(1, 3), kLeft, at(1, 3)},
    {"corner 4 is left moving down", 1, at(1, 3), kDown, at(3, 3) + Vec2{0, kCell}},
    {"corner 4 is left moving right, to the edge", 1, at(1, 3), kRight, at(1, 7)},

    // --- the other two layouts ---
    {"layout 2: up the right column onto corner 2", 2, at(4, 7), kUp, at(0, 7)},
    {"layout 2: left halts against the drum beside it", 2, at(4, 7), kLeft, at(4, 6) + Vec2{kCell, 0}},
    {"layout 3: up halts a cell below the drum", 3, at(4, 7), kUp, at(1, 7) - Vec2{0, kCell}},
    {"layout 3: left runs along the bottom to the drums", 3, at(4, 7), kLeft, at(4, 1) + Vec2{kCell, 0}},
};

}  // namespace

TEST_F(SlideTest, SwipesOverFixedLayouts) {
    for (int layout = 1; layout <= 3; ++layout) {
        Boo_Slide* g = startOn(layout);
        for (const SwipeCase& c : kSwipes) {
            if (c.layout != layout) continue;
            SCOPED_TRACE(c.what);
            putCharacter(g, c.from);
            h().clearSounds();
            swipe(kFinger, c.swipe);
            h().step(0.25f);   // the slide takes 0.2 s whatever its length
            expectAt(g, c.to);
            EXPECT_FALSE(g->isSliding());
            EXPECT_EQ(effectCount("sliding.mp3"), c.to == c.from ? 0 : 1);
        }
        ASSERT_FALSE(g->isGameOver()) << "the table outlasted a round";
        leave();
    }
}

TEST_F(SlideTest, OneSlidePerTouchAndNoneWhileSliding) {
    Boo_Slide* g = startOn(1);
    putCharacter(g, at(3, 1));

    // One touch dragged far up, then right: a single slide, up.
    h().clearSounds();
    h().down(kFinger.x, kFinger.y);
    h().frames(1);
    for (float dy : {20.0f, 45.0f, 120.0f, 250.0f}) {
        h().move(kFinger.x, kFinger.y + dy);
        h().frames(1);
    }
    h().step(0.3f);
    h().move(kFinger.x + 300, kFinger.y + 250);
    h().frames(1);
    h().up(kFinger.x + 300, kFinger.y + 250);
    h().step(0.3f);
    expectAt(g, at(0, 1));
    EXPECT_EQ(effectCount("sliding.mp3"), 1);

    // A swipe begun while the character slides does nothing, even when it goes on after the slide.
    swipe(kFinger, kDown);   // slides down to the bottom row
    ASSERT_TRUE(g->isSliding());
    swipe(kFinger, kRight);
    h().down(kFinger.x, kFinger.y);
    h().step(0.3f);
    ASSERT_FALSE(g->isSliding());
    h().move(kFinger.x + 60, kFinger.y);
    h().frames(1);
    h().up(kFinger.x + 60, kFinger.y);
    h().step(0.3f);
    expectAt(g, at(4, 1));
    EXPECT_EQ(effectCount("sliding.mp3"), 2);
}

TEST_F(SlideTest, StarIsNeverPlacedUnderTheCharacter) {
    // Index 14 is the character's own start cell (4,7); index 3 is (1,4).
    Boo_Slide* g = startOn(1, {14, 3});
    EXPECT_TRUE(g->star()->isVisible());
    EXPECT_EQ(g->star()->position(), at(1, 4));
    EXPECT_EQ(g->starAge(), 0);
}

TEST_F(SlideTest, AnUncollectedStarMovesAfterElevenSeconds) {
    Boo_Slide* g = startOn(1, {3, 9});   // (1,4), then (3,0)
    ASSERT_EQ(g->star()->position(), at(1, 4));
    h().step(10.9f);
    EXPECT_EQ(g->star()->position(), at(1, 4));
    EXPECT_EQ(g->starAge(), 10);
    h().step(0.2f);
    EXPECT_EQ(g->star()->position(), at(3, 0));
    EXPECT_EQ(g->starAge(), 0);
    EXPECT_EQ(g->score(), 0);
}

TEST_F(SlideTest, PassingOverTheStarCollectsItMidSlide) {
    Boo_Slide* g = startOn(1, {5, 3});   // (2,1), then (1,4)
    putCharacter(g, at(3, 1));
    ASSERT_EQ(g->star()->position(), at(2, 1));
    swipe(kFinger, kUp);   // through (2,1) on the way to (0,1)
    h().step(0.1f);
    EXPECT_EQ(g->score(), 1);
    EXPECT_EQ(g->scoreLabel()->string(), "1");
    EXPECT_FALSE(g->star()->isVisible());
    EXPECT_FALSE(g->isStarTestOn());
    auto plusOne = h().findAll([](eng::Node* n) {
        auto* l = dynamic_cast<eng::Label*>(n);
        return l && l->string() == "+1";
    });
    ASSERT_EQ(plusOne.size(), 1u);
    EXPECT_EQ(plusOne[0]->zOrder(), 30);
    EXPECT_TRUE(h().isOnScreen(plusOne[0]));
    // Rising from where the finger last was.
    EXPECT_FLOAT_EQ(plusOne[0]->x(), kFinger.x + kUp.x);
    EXPECT_GT(plusOne[0]->y(), kFinger.y + kUp.y);

    h().step(0.2f);
    expectAt(g, at(0, 1));
    EXPECT_FALSE(h().isOnScreen(plusOne[0]));   // faded away
    EXPECT_TRUE(g->isStarTestOn());
    EXPECT_TRUE(g->star()->isVisible());
    EXPECT_EQ(g->star()->position(), at(1, 4));
    EXPECT_EQ(g->score(), 1);

    // A slide beside the star does not take it.
    putCharacter(g, at(2, 3));
    swipe(kFinger, kRight);   // along row 2, below (1,4)
    h().step(0.3f);
    EXPECT_EQ(g->score(), 1);
    EXPECT_TRUE(g->star()->isVisible());
}

TEST_F(SlideTest, TheClockEndsTheRoundAtSixtyAndFreezesTheBoard) {
    Boo_Slide* g = startOn(1);
    h().step(30.5f);
    EXPECT_EQ(g->timeLeft(), 30);   // one tick a second
    playOutTheClock(g);
    EXPECT_EQ(g->timeLeft(), 0);
    EXPECT_FALSE(g->isScheduled("Schedule_Star"));
    // A swipe on the game-over screen moves nothing.
    const Vec2 before = g->character()->position();
    swipe(kFinger, kUp);
    h().step(0.3f);
    EXPECT_EQ(g->character()->position(), before);
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
}

TEST_F(SlideTest, AWholePlayedRoundKeepsTheSceneAsSmallAsAfterItsFirstTenSeconds) {
    Boo_Slide* g = startOn(1);
    // Stars come and go and every catch shows "+1"; none of it adds to the scene.
    const mgtest::RoundNodes n = playRound(g, mgtest::slidePlayer);
    EXPECT_GE(g->score(), 5);
    EXPECT_LE(n.most, n.early + 2);
    EXPECT_EQ(h().findAll([](eng::Node* n) {
                  auto* l = dynamic_cast<eng::Label*>(n);
                  return l && l->string() == "+1";
              }, g).size(), 1u);
}

// Screenshots of the slide, the balloon shooter and shoot the jelly: hint, play and game over, for
// looking at. Play is caught where the field shows what it is made of.
#include "arcade_fixture.h"

using mgtest::ArcadeTest;

namespace {

class ArcadeShotsTest : public ArcadeTest {
protected:
    // The hint first, as a game opened from a fresh picker shows it.
    template <class G>
    G* openWithHint(const char* shot) {
        G* g = open<G>(true);
        if (!g) return nullptr;
        h().step(0.2f);
        h().saveShot(shot);
        tapNode(g->hintMenu()->children()[0]);
        h().step(5.3f);
        return g;
    }
};

}  // namespace

TEST_F(ArcadeShotsTest, Slide) {
    scriptRandom({0, 5});   // layout 1, with its corners; the star at (2,1)
    Boo_Slide* g = openWithHint<Boo_Slide>("slide_hint.png");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->star()->isVisible());
    swipe({512, 330}, {-60, 0});   // left along the bottom row, halting at the corner
    h().step(0.4f);
    h().saveShot("slide_play.png");
    playOutTheClock(g);
    h().step(0.5f);
    h().saveShot("slide_gameover.png");
}

TEST_F(ArcadeShotsTest, BalloonShooter) {
    Bubblel_Shooter* g = openWithHint<Bubblel_Shooter>("balloon_hint.png");
    ASSERT_NE(g, nullptr);
    h().step(4.0f);   // a sky of balloons
    h().tap(560, 420);
    h().step(0.7f);
    h().tap(700, 300);
    h().step(0.25f);   // two arrows in the air, a third on the bow
    h().saveShot("balloon_play.png");
    playOutTheClock(g);
    h().step(0.5f);
    h().saveShot("balloon_gameover.png");
}

TEST_F(ArcadeShotsTest, ShootTheJelly) {
    ShootTheJelly_Playarea* g = openWithHint<ShootTheJelly_Playarea>("jelly_hint.png");
    ASSERT_NE(g, nullptr);
    h().step(3.5f);   // the first jellies have come down into view
    h().down(380, 560);
    h().frames(1);
    h().move(390, 560);
    h().step(0.8f);   // held: the gun fires on
    h().saveShot("jelly_play.png");
    h().up(390, 560);
    h().frames(1);
    // A jelly left to fall ends the round.
    for (int i = 0; i < 15 * 60 && !g->isGameOver(); ++i) h().frames(1);
    ASSERT_TRUE(g->isGameOver());
    h().step(0.5f);
    h().saveShot("jelly_gameover.png");
}

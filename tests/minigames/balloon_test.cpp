// The balloon shooter: the bow turning towards the touch, arrows along its direction, the 0.6 s
// cooldown, rising balloons and their hit markers, one balloon per arrow, nothing above the top, and
// what is popped, risen out or landed leaving the scene.
#include "arcade_fixture.h"

#include <engine/particles.h>

#include <algorithm>
#include <cmath>

using mgtest::ArcadeTest;
using eng::Vec2;

namespace {

// The bow stands at (1024 x 128/768, 768 x 217/1024); it turns 65 degrees short of the touch's angle.
constexpr Vec2 kBow{1024.0f * 128 / 768, 768.0f * 217 / 1024};
float turnFor(Vec2 touch) { return std::atan2(touch.x - kBow.x, touch.y - kBow.y) * 57.29578f - 65; }

// The bow layer turns about (0.18, 0.22) of the canvas; its aim point sits at (1400, 735).
Vec2 aimPointAt(float degrees) {
    const Vec2 pivot{0.18f * 1024, 0.22f * 768}, d = Vec2{1400, 735} - pivot;
    const float r = degrees * float(M_PI) / 180;
    return pivot + Vec2{d.x * std::cos(r) + d.y * std::sin(r), -d.x * std::sin(r) + d.y * std::cos(r)};
}

using Handle = eng::Weak<eng::Node>;

// Distance of p from the line through a and b.
float offLine(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a, q = p - a;
    return std::fabs(d.x * q.y - d.y * q.x) / std::hypot(d.x, d.y);
}

class BalloonTest : public ArcadeTest {
protected:
    // A balloon spawned now and held still with its marker at a point (the marker marks the hit box).
    struct Held {
        eng::Sprite* balloon;
        eng::Sprite* marker;
    };
    Held balloonWithMarkerAt(Bubblel_Shooter* g, Vec2 p) {
        g->Create_Baloon();
        Held b{g->balloons().back(), g->hitMarkers().back()};
        for (eng::Sprite* s : {b.balloon, b.marker}) s->stopAllActions();
        b.marker->setPosition(p);
        return b;
    }
    // The newest arrow tip, stopped where it is.
    eng::Sprite* holdNewestTip(Bubblel_Shooter* g) {
        eng::Sprite* t = g->tips().back();
        t->stopAllActions();
        return t;
    }
    // Out of the scene for good (freed, or at least off the game layer).
    bool gone(const Handle& n, Bubblel_Shooter* g) { return !n || n->parent() != g; }
};

}  // namespace

TEST_F(BalloonTest, BalloonsRiseFromTheDrawsWithTheirMarkers) {
    scriptRandom({5, 1, 450});   // rise (5 % 6) + 7 = 12 s, picture 2, x from 250 + 450
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    ASSERT_EQ(g->balloons().size(), 1u);   // the first comes at once
    eng::Sprite* b = g->balloons()[0];
    eng::Sprite* m = g->hitMarkers()[0];
    EXPECT_EQ(b->pictureName(), "balloon2.png");
    EXPECT_EQ(b->tag(), 12000);
    EXPECT_EQ(m->tag(), 10000);
    EXPECT_EQ(m->pictureName(), "Icon-72.png");
    EXPECT_FALSE(m->isVisible());
    EXPECT_NEAR(b->x(), 933.33, 0.01);
    EXPECT_NEAR(b->y(), -75, 0.01);
    EXPECT_NEAR(m->x(), 933.33 - 53.33, 0.01);
    EXPECT_NEAR(m->y(), -75 + 30, 0.01);
    EXPECT_NEAR(m->scaleX(), 0.75, 0.001);

    h().step(6.0f);   // half way up to y 900; the marker closes in on the balloon's x
    EXPECT_NEAR(b->y(), 412.5, 1);
    EXPECT_NEAR(b->x(), 933.33, 0.01);
    EXPECT_NEAR(m->y(), (-45 + 900) / 2.0, 1);
    EXPECT_NEAR(m->x(), (880 + 933.33) / 2.0, 1);
    EXPECT_LT(b->scaleY(), 1.0f + 1e-4f);   // squashing all the way
    EXPECT_EQ(g->balloons().size(), 6u);    // and one more every 1.2 s
    EXPECT_EQ(g->balloons()[5]->tag(), 12005);
    EXPECT_EQ(g->hitMarkers()[5]->tag(), 10005);
}

TEST_F(BalloonTest, ATouchTurnsTheBowAndShootsAnArrowAlongIt) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().clearSounds();
    const Vec2 touch{600, 500};
    h().tap(touch.x, touch.y);
    EXPECT_NEAR(g->bowLayer()->rotation(), turnFor(touch), 0.01);
    ASSERT_EQ(g->tips().size(), 1u);
    ASSERT_EQ(g->arrows().size(), 1u);
    EXPECT_EQ(g->tips()[0]->tag(), 1);
    EXPECT_EQ(g->arrows()[0]->tag(), 5000);
    EXPECT_FLOAT_EQ(g->arrows()[0]->rotation(), g->bowLayer()->rotation());
    EXPECT_FALSE(g->tips()[0]->isVisible());
    EXPECT_EQ(effectCount("Bow release.mp3"), 1);
    EXPECT_FALSE(g->readyArrow()->isVisible());
    EXPECT_FALSE(g->isReady());

    // Tip and arrow fly straight for the aim point as the turned bow holds it, reach it two seconds on,
    // and leave the scene there, far off the canvas.
    const Vec2 aim = aimPointAt(turnFor(touch));
    const Handle tip = g->tips()[0], arrow = g->arrows()[0];
    const Vec2 start = arrow->position();
    Vec2 last[2] = {tip->position(), arrow->position()};
    int flown = 0;
    for (; flown < 130 && !gone(arrow, g); ++flown) {
        last[0] = tip->position(), last[1] = arrow->position();
        EXPECT_LT(offLine(last[1], start, aim), 0.5) << "frame " << flown;
        h().frames(1);
    }
    EXPECT_NEAR(flown, 2 * 60, 2);
    EXPECT_TRUE(gone(tip, g));
    const float lastStep = (aim - start).length() / 110;   // what the arrow flies in one frame, and a bit
    for (Vec2 p : last) EXPECT_LT((p - aim).length(), lastStep);
    EXPECT_TRUE(g->tips().empty());
    EXPECT_TRUE(g->arrows().empty());
    EXPECT_TRUE(g->readyArrow()->isVisible());
}

TEST_F(BalloonTest, ATouchInTheCooldownTurnsTheBowButFiresNothing) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().clearSounds();
    h().tap(600, 500);
    h().step(0.3f);
    const Vec2 second{300, 650};
    h().tap(second.x, second.y);
    EXPECT_NEAR(g->bowLayer()->rotation(), turnFor(second), 0.01);
    EXPECT_EQ(g->tips().size(), 1u);
    EXPECT_EQ(effectCount("Bow release.mp3"), 1);

    h().step(0.25f);   // 0.6 s after the shot
    EXPECT_TRUE(g->isReady());
    EXPECT_TRUE(g->readyArrow()->isVisible());
    h().tap(second.x, second.y);
    EXPECT_EQ(g->tips().size(), 2u);
    EXPECT_EQ(g->tips()[1]->tag(), 2);
    EXPECT_EQ(g->arrows()[1]->tag(), 5001);
    EXPECT_EQ(effectCount("Bow release.mp3"), 2);

    // Dragging turns the bow and never shoots.
    h().step(0.7f);
    h().down(400, 400);
    h().frames(1);
    h().move(800, 300);
    h().frames(1);
    EXPECT_NEAR(g->bowLayer()->rotation(), turnFor({800, 300}), 0.01);
    h().up(800, 300);
    h().frames(1);
    EXPECT_EQ(g->tips().size(), 3u);
}

TEST_F(BalloonTest, ThePauseIconNeitherTurnsTheBowNorShoots) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().clearSounds();
    h().tap(740, 718);
    EXPECT_TRUE(h().isOnScreen(g->pauseLayer()));
    EXPECT_FLOAT_EQ(g->bowLayer()->rotation(), 0);
    EXPECT_TRUE(g->tips().empty());
    EXPECT_EQ(effectCount("Bow release.mp3"), 0);
    EXPECT_EQ(effectCount("Button_Sound_5.mp3"), 1);
}

TEST_F(BalloonTest, AnArrowPopsOneBalloonAndVanishesWithIt) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().tap(600, 500);
    eng::Sprite* tip = holdNewestTip(g);
    const Held first = balloonWithMarkerAt(g, tip->position());
    const Held second = balloonWithMarkerAt(g, tip->position());
    // Its balloon is the marker's tag + 2000, the tip's arrow picture the tip's tag + 4999.
    const Handle popped[] = {first.marker, h().findByTag(first.marker->tag() + 2000), tip,
                             h().findByTag(tip->tag() + 4999)};
    ASSERT_EQ(popped[1].get(), first.balloon);
    ASSERT_NE(popped[3].get(), nullptr);
    h().clearSounds();
    h().frames(1);

    EXPECT_EQ(g->score(), 1);
    EXPECT_EQ(g->scoreLabel()->string(), "1");
    EXPECT_EQ(effectCount("balloon pop.mp3"), 1);
    // The first marker, its balloon, the tip and its arrow are gone from the scene and from play.
    for (const Handle& n : popped) EXPECT_TRUE(gone(n, g));
    EXPECT_TRUE(g->tips().empty());
    EXPECT_EQ(std::count(g->balloons().begin(), g->balloons().end(), second.balloon), 1);
    EXPECT_EQ(second.marker->parent(), g);
    EXPECT_TRUE(second.balloon->isVisible());
    auto bursts = h().findAll([](eng::Node* n) {
        auto* p = dynamic_cast<eng::ParticleSystem*>(n);
        return p && p->file() == "Explosion.plist";
    });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->zOrder(), 4);

    // The next arrow takes the other one.
    // The next arrow, fired along the same line, takes the other one on its way.
    const Handle secondBalloon = second.balloon;
    h().step(0.6f);
    EXPECT_EQ(g->score(), 1);
    h().tap(600, 500);
    h().frames(1);
    EXPECT_EQ(g->score(), 2);
    EXPECT_TRUE(gone(secondBalloon, g));
    EXPECT_EQ(g->balloons().size(), 1u);   // the first, spawned as play began
}

TEST_F(BalloonTest, NoHitAboveTheWindowsTop) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().tap(500, 700);
    eng::Sprite* tip = holdNewestTip(g);
    tip->setPosition(600, 770);
    const Held b = balloonWithMarkerAt(g, {600, 770});
    const Handle balloon = b.balloon;
    h().frames(3);
    EXPECT_EQ(g->score(), 0);
    EXPECT_FALSE(gone(balloon, g));

    // Just below the top edge the same meeting pops it.
    tip->setPosition(600, 766);
    b.marker->setPosition(600, 766);
    h().frames(1);
    EXPECT_EQ(g->score(), 1);
    EXPECT_TRUE(gone(balloon, g));
}

TEST_F(BalloonTest, BalloonsThatFloatAwayCostNothing) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().clearSounds();
    // The first balloons rise out at the top over 14.2 s. Each leaves the scene with its marker only once
    // no part of it can show any more: its whole picture, unsquashed, above the top edge.
    struct Seen {
        Handle balloon, marker;
        float lowestEdge;   // where its unsquashed picture's lower edge was a frame before it left
    };
    std::vector<Seen> seen;
    for (int f = 0; f < 852; ++f) {
        for (size_t k = 0; k < g->balloons().size(); ++k) {
            eng::Sprite* b = g->balloons()[k];
            const float edge = b->y() - b->contentSize().height / 2;
            auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.balloon.get() == b; });
            if (it == seen.end()) seen.push_back({b, g->hitMarkers()[k], edge});
            else it->lowestEdge = edge;
        }
        h().frames(1);
    }
    EXPECT_EQ(seen.size(), 12u);   // one at once, then one every 1.2 s
    int left = 0;
    for (const Seen& s : seen) {
        if (!gone(s.balloon, g)) continue;
        ++left;
        EXPECT_TRUE(gone(s.marker, g));
        EXPECT_GT(s.lowestEdge, 768 - 3) << "it left while it could still be seen";
    }
    EXPECT_GT(left, 0);
    for (eng::Sprite* b : g->balloons()) EXPECT_LT(b->y() - b->contentSize().height / 2, 768 + 3);
    EXPECT_EQ(g->score(), 0);
    EXPECT_EQ(g->timeLeft(), 40);   // 20 ticks of 0.7 s, nothing more taken
    EXPECT_FALSE(g->isGameOver());
    EXPECT_EQ(effectCount("balloon pop.mp3"), 0);
}

TEST_F(BalloonTest, TheClockEndsTheRoundAfterSixtyTicksAndFreezesTheSky) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().step(41.9f);
    EXPECT_FALSE(g->isGameOver());
    playOutTheClock(g);
    EXPECT_EQ(g->timeLeft(), 0);
    EXPECT_TRUE(h().effectPlayed("character fall on floor.mp3"));
    const size_t spawned = g->balloons().size();
    const float y = g->balloons().back()->y();
    h().step(2.0f);
    EXPECT_EQ(g->balloons().size(), spawned);
    EXPECT_EQ(g->balloons().back()->y(), y);
}

TEST_F(BalloonTest, AWholePlayedRoundKeepsTheSceneAsSmallAsAfterItsFirstTenSeconds) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    // Some 35 balloons rise and an arrow flies every 0.6 s or so; popped, risen out or landed, each leaves.
    const mgtest::RoundNodes n = playRound(g, mgtest::balloonPlayer);
    EXPECT_GE(g->score(), 20);
    EXPECT_LE(n.most, n.early + 8);
    EXPECT_LE(g->balloons().size(), 12u);   // at most 12 s of rising, one every 1.2 s
    EXPECT_LE(g->tips().size(), 4u);        // at most one shot every 0.6 s, each 2 s in flight
}

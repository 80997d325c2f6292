// The balloon shooter: the bow turning towards the touch, arrows along its direction, the 0.6 s
// cooldown, rising balloons and their hit markers, one balloon per arrow, nothing above the top.
#include "arcade_fixture.h"

#include <engine/particles.h>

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

constexpr Vec2 kParked{64564, 564564};

class BalloonTest : public ArcadeTest {
protected:
    // A balloon spawned now and held still with its marker at a point (the marker marks the hit box).
    int balloonWithMarkerAt(Bubblel_Shooter* g, Vec2 p) {
        g->Create_Baloon();
        const int k = int(g->hitMarkers().size()) - 1;
        for (eng::Sprite* s : {g->balloons()[size_t(k)], g->hitMarkers()[size_t(k)]}) s->stopAllActions();
        g->hitMarkers()[size_t(k)]->setPosition(p);
        return k;
    }
    // The newest arrow tip, stopped where it is.
    eng::Sprite* holdNewestTip(Bubblel_Shooter* g) {
        eng::Sprite* t = g->tips().back();
        t->stopAllActions();
        return t;
    }
    bool parked(const eng::Node* n) { return n->position() == kParked && !n->isVisible(); }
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

    // Two seconds on, tip and arrow reach the aim point as the turned bow holds it.
    h().step(2.0f);
    const Vec2 aim = aimPointAt(turnFor(touch));
    for (eng::Sprite* s : {g->tips()[0], g->arrows()[0]}) {
        EXPECT_NEAR(s->x(), aim.x, 0.5);
        EXPECT_NEAR(s->y(), aim.y, 0.5);
    }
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
    const int first = balloonWithMarkerAt(g, tip->position());
    const int second = balloonWithMarkerAt(g, tip->position());
    h().clearSounds();
    h().frames(1);

    EXPECT_EQ(g->score(), 1);
    EXPECT_EQ(g->scoreLabel()->string(), "1");
    EXPECT_EQ(effectCount("balloon pop.mp3"), 1);
    // The first marker, its balloon (marker tag + 2000), the tip and its arrow (tip tag + 4999) are gone.
    EXPECT_TRUE(parked(g->hitMarkers()[size_t(first)]));
    EXPECT_TRUE(parked(h().findByTag(g->hitMarkers()[size_t(first)]->tag() + 2000)));
    EXPECT_TRUE(parked(tip));
    EXPECT_TRUE(parked(h().findByTag(tip->tag() + 4999)));
    EXPECT_FALSE(parked(g->hitMarkers()[size_t(second)]));
    EXPECT_FALSE(parked(g->balloons()[size_t(second)]));
    auto bursts = h().findAll([](eng::Node* n) {
        auto* p = dynamic_cast<eng::ParticleSystem*>(n);
        return p && p->file() == "Explosion.plist";
    });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->zOrder(), 4);

    // The next arrow takes the other one.
    h().step(0.6f);
    h().tap(600, 500);
    g->hitMarkers()[size_t(second)]->setPosition(holdNewestTip(g)->position());
    h().frames(1);
    EXPECT_EQ(g->score(), 2);
    EXPECT_TRUE(parked(g->balloons()[size_t(second)]));
}

TEST_F(BalloonTest, NoHitAboveTheWindowsTop) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().tap(500, 700);
    eng::Sprite* tip = holdNewestTip(g);
    tip->setPosition(600, 770);
    const int k = balloonWithMarkerAt(g, {600, 770});
    h().frames(3);
    EXPECT_EQ(g->score(), 0);
    EXPECT_FALSE(parked(g->balloons()[size_t(k)]));

    // Just below the top edge the same meeting pops it.
    tip->setPosition(600, 766);
    g->hitMarkers()[size_t(k)]->setPosition(600, 766);
    h().frames(1);
    EXPECT_EQ(g->score(), 1);
    EXPECT_TRUE(parked(g->balloons()[size_t(k)]));
}

TEST_F(BalloonTest, BalloonsThatFloatAwayCostNothing) {
    Bubblel_Shooter* g = start<Bubblel_Shooter>();
    h().clearSounds();
    h().step(14.2f);   // the first balloons have risen out at the top
    int gone = 0;
    for (eng::Sprite* b : g->balloons())
        if (b->y() >= 768) ++gone;
    EXPECT_GT(gone, 0);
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

// Particle systems: description files, emission over time, limits, duration, auto-remove, drawing.
#include "media_fixture.h"

#include <engine/particles.h>

// Counting draw calls needs the engine's renderer: a private header.
#include "renderer.h"

#include <map>

namespace {

using namespace mediatest;
using eng::ParticleDescription;
using eng::ParticleSystem;

// Wraps `body` as the root of an XML property list. The text goes in unescaped, so callers can
// pass any root, even an array where a dictionary is expected.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Values must arrive as finished XML elements, such as the output of `real` or `integer`. The map
// writes the keys in alphabetical order and cannot hold the same key twice.
std::string dict(const std::map<std::string, std::string>& entries) {
    std::string s = "<dict>";
    for (const auto& [k, v] : entries) s += "<key>" + k + "</key>" + v;
    return s + "</dict>";
}

// std::to_string writes six decimals, so 0.25 becomes <real>0.250000</real> and anything much
// smaller than a millionth turns into zero.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(long long v) { return "<integer>" + std::to_string(v) + "</integer>"; }

class ParticlesTest : public MediaTest {
protected:
    // Writes the description to fx.plist, loads it through the normal file search and adds the
    // system to the running scene. Each call overwrites that file, and the returned pointer is not
    // owning: a system that removes itself can leave it dangling, so tests that outlast a removal
    // hold a Strong or a Weak.
    ParticleSystem* addSystem(const std::map<std::string, std::string>& entries) {
        put("fx.plist", plist(dict(entries)));
        ParticleSystem* ps = ParticleSystem::create("fx.plist");
        ps->setPosition(512, 384);
        scene->addChild(ps);
        return ps;
    }
};

TEST_F(ParticlesTest, ReadsEveryKeyOfADescription) {
    ParticleDescription d;
    std::string error;
    ASSERT_TRUE(ParticleDescription::parse(
        plist(dict({{"texture", "<string>star.png</string>"}, {"maxParticles", integer(40)},
                    {"emissionRate", real(12.5)}, {"duration", real(2)}, {"life", real(1.5)},
                    {"lifeVariance", real(0.25)}, {"speed", integer(80)}, {"speedVariance", real(10)},
                    {"angle", real(45)}, {"angleVariance", real(15)}, {"gravityX", real(-3)},
                    {"gravityY", real(-98)}, {"positionVarianceX", real(20)}, {"positionVarianceY", real(4)},
                    {"startSize", real(16)}, {"startSizeVariance", real(2)}, {"endSize", real(-1)},
                    {"startSpin", real(10)}, {"endSpin", real(370)},
                    {"startColor", "<array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>"},
                    {"endColor", "<array><real>0</real><real>0</real><real>1</real><integer>0</integer></array>"},
                    {"blend", "<string>normal</string>"}})),
        d, &error))
        << error;
    EXPECT_EQ(d.texture, "star.png");
    EXPECT_EQ(d.maxParticles, 40);
    EXPECT_FLOAT_EQ(d.emissionRate, 12.5f);
    EXPECT_FLOAT_EQ(d.duration, 2);
    EXPECT_FLOAT_EQ(d.life, 1.5f);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(d.speed, 80);
    EXPECT_FLOAT_EQ(d.speedVariance, 10);
    EXPECT_FLOAT_EQ(d.angle, 45);
    EXPECT_FLOAT_EQ(d.angleVariance, 15);
    EXPECT_EQ(d.gravity, eng::Vec2(-3, -98));
    EXPECT_EQ(d.positionVariance, eng::Vec2(20, 4));
    EXPECT_FLOAT_EQ(d.startSize, 16);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 2);
    // -1 is accepted as an end size although other negative sizes are not: the malformed cases
    // below include -7.
    EXPECT_FLOAT_EQ(d.endSize, -1);
    EXPECT_FLOAT_EQ(d.startSpin, 10);
    EXPECT_FLOAT_EQ(d.endSpin, 370);
    // Colour parts run from 0 to 1 in the file and are scaled to bytes: 0.5 * 255 = 127.5, which
    // rounds up to 128.
    EXPECT_EQ(d.startColor, (eng::Color4{255, 128, 0, 255}));
    // The alpha of this array was written as an integer among reals, so both number types have to
    // be accepted side by side.
    EXPECT_EQ(d.endColor, (eng::Color4{0, 0, 255, 0}));
    // Normal differs from the additive default checked below, so this passes only if the key was
    // really read.
    EXPECT_EQ(d.blend, eng::BlendFunc::normal());

    // Absent keys keep their defaults.
    ParticleDescription empty;
    ASSERT_TRUE(ParticleDescription::parse(plist("<dict/>"), empty, &error)) << error;
    EXPECT_EQ(empty.maxParticles, ParticleDescription{}.maxParticles);
    EXPECT_EQ(empty.blend, eng::BlendFunc::additive());
}

TEST_F(ParticlesTest, MalformedDescriptionsAreRejectedWithAReason) {
    // Covers text that is no property list, a root of the wrong type, values of the wrong type,
    // numbers out of range or not finite, a colour with three parts and an unknown blend name.
    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<array><integer>1</integer></array>"),
        plist(dict({{"maxParticles", "<string>many</string>"}})),
        plist(dict({{"maxParticles", integer(-5)}})),
        plist(dict({{"maxParticles", integer(2000000000)}})),
        plist(dict({{"emissionRate", real(-1)}})),
        plist(dict({{"life", "<real>nan</real>"}})),
        plist(dict({{"startColor", "<array><real>1</real><real>1</real><real>1</real></array>"}})),
        plist(dict({{"endColor", "<string>red</string>"}})),
        plist(dict({{"blend", "<string>multiply</string>"}})),
        plist(dict({{"texture", integer(3)}})),
        plist(dict({{"endSize", real(-7)}})),
    };
    for (const auto& xml : cases) {
        SCOPED_TRACE(xml);
        ParticleDescription d;
        // Fresh for each case, so a reason left by an earlier failure cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ParticleDescription::parse(xml, d, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ParticlesTest, MissingOrBrokenFilesGiveAnEmptySystemLoggedOnce) {
    // Cut off before its closing tags. The other name, nowhere.plist, is never written at all.
    put("broken.plist", "<plist><dict><key>life</key>");
    for (const char* file : {"broken.plist", "nowhere.plist"}) {
        SCOPED_TRACE(file);
        // Each file is loaded twice, because the log must mention it once in total and not once
        // per system.
        for (int i = 0; i < 2; ++i) {
            ParticleSystem* ps = ParticleSystem::create(file);
            scene->addChild(ps);
            h->step(1.0f);
            EXPECT_EQ(ps->particleCount(), 0);
            EXPECT_FALSE(ps->isActive());
        }
        EXPECT_EQ(logMentions(file), 1);
    }
}

// Counts over time, as the screen would see them.
TEST_F(ParticlesTest, EmitsAtItsRateUpToItsLimit) {
    struct Case { double rate; int max; double seconds; int expected; };
    const Case cases[] = {
        {10, 100, 1.0, 10},
        {10, 100, 2.5, 25},
        {60, 100, 0.5, 30},
        {100, 15, 1.0, 15},     // full: the rest are not emitted
    };
    // A life of 100 s outlasts each case, so the particle count equals the births: 10 a second for
    // 2.5 s gives 25, while 100 a second for 1 s stops at the limit of 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleSystem* ps = addSystem({{"emissionRate", real(c.rate)}, {"maxParticles", integer(c.max)},
                                        {"life", real(100)}});
        h->step(float(c.seconds));
        // One particle of slack, since a birth may fall just before or after the last frame.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
        EXPECT_TRUE(ps->isActive());
        ps->removeFromParent();
    }
}

TEST_F(ParticlesTest, FullSystemsDoNotSaveUpBirthsForABurst) {
    ParticleSystem* ps = addSystem({{"emissionRate", real(100)}, {"maxParticles", integer(5)}, {"life", real(0.5)}});
    // At 100 births a second the five places fill in about 0.05 s, so the system has been full for
    // some 0.4 s here, and with a life of 0.5 s the first particles are still alive.
    h->step(0.45f);
    EXPECT_EQ(ps->particleCount(), 5);
    h->step(0.1f);   // the first five die; births resume at the rate, not all at once
    EXPECT_LE(ps->particleCount(), 5);
    EXPECT_GE(ps->particleCount(), 1);
}

TEST_F(ParticlesTest, StopsAfterItsDurationAndRemovesItselfWhenAsked) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove);
        ParticleSystem* ps = addSystem({{"emissionRate", real(20)}, {"duration", real(0.5)}, {"life", real(0.5)}});
        // Keeps the system alive after the scene lets go of it, so its count and parent can still
        // be read below.
        eng::Strong<ParticleSystem> keep(ps);
        ps->setAutoRemoveOnFinish(autoRemove);
        h->step(0.5f);
        EXPECT_FALSE(ps->isActive());
        // 20 a second for 0.5 s makes 10 births.
        EXPECT_NEAR(ps->emittedCount(), 10, 1);
        // The end of emission is not the end of the system: particles already born live on, and
        // removal waits for them.
        EXPECT_GT(ps->particleCount(), 0);
        // The last particles are born near 0.5 s and live 0.5 s, so by 1.1 s all are gone.
        h->step(0.6f);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_EQ(ps->parent() == nullptr, autoRemove);
        ps->removeFromParent();
    }
}

// One-shots fired again and again (a sparkle per tap) must not pile up in the scene: each leaves its
// parent when it has finished and is freed, while a system that emits for ever, or one kept to be fired
// again, stays.
TEST_F(ParticlesTest, OneShotsFreeThemselvesWhenFinished) {
    // Emission ends at 0.2 s and the last particle dies by about 0.5 s, well inside the one-second
    // step after each tap.
    const std::map<std::string, std::string> sparkle{
        {"emissionRate", real(40)}, {"duration", real(0.2)}, {"life", real(0.3)}};
    // A weak reference does not keep the system alive, so it turns null once the system is freed,
    // not merely detached.
    eng::Weak<ParticleSystem> first;
    for (int tap = 0; tap < 600; ++tap) {   // ten minutes of a tap a second
        ParticleSystem* ps = addSystem(sparkle);
        if (tap == 0) first = ps;
        // Nothing has set the flag here: a finite duration alone turns it on.
        EXPECT_TRUE(ps->autoRemovesOnFinish());
        h->step(1.0f);
    }
    EXPECT_EQ(first.get(), nullptr) << "a finished one-shot is freed";
    h->step(1.0f);
    EXPECT_TRUE(scene->children().empty()) << scene->children().size() << " systems left";

    struct Case {
        const char* what;
        double duration;
        int keep;   // -1: the default, 0: told to go, 1: told to stay
        bool stays;
    };
    const Case cases[] = {
        {"emits for ever", -1, -1, true},
        {"one-shot kept to fire again", 0.2, 1, true},
        {"endless system told to go once stopped", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = addSystem({{"emissionRate", real(40)}, {"duration", real(c.duration)}, {"life", real(0.3)}});
        eng::Weak<ParticleSystem> weak(ps);
        // With -1 the flag is left untouched, so the rule derived from the duration decides.
        if (c.keep >= 0) ps->setAutoRemoveOnFinish(c.keep == 0);
        h->step(0.5f);
        // Ends the endless systems. The following second lets their last particles die, so what
        // remains depends on the removal flag alone.
        ps->stopSystem();
        h->step(1.0f);
        // Must stop the test on failure, because the lines below use `ps`, which dangles if the
        // system was freed.
        ASSERT_EQ(weak.get() != nullptr, c.stays);
        if (!c.stays) continue;
        EXPECT_EQ(ps->parent(), scene);
        EXPECT_EQ(ps->particleCount(), 0);
        // A kept one-shot fires again.
        ps->resetSystem();
        h->step(0.1f);
        EXPECT_GT(ps->particleCount(), 0);
        ps->removeFromParent();
    }
}

// A one-shot given a longer life by setDuration(-1) becomes an endless system and stays.
TEST_F(ParticlesTest, TheOneShotRuleFollowsTheDuration) {
    ParticleSystem* ps = addSystem({{"emissionRate", real(40)}, {"duration", real(0.2)}, {"life", real(0.3)}});
    eng::Weak<ParticleSystem> weak(ps);
    ps->setDuration(-1);
    // The flag was never set by hand, so it is worked out from the current duration rather than
    // fixed at loading.
    EXPECT_FALSE(ps->autoRemovesOnFinish());
    // Twice the 0.5 s (0.2 emitting plus 0.3 of life) after which the original one-shot would have
    // gone.
    h->step(1.0f);
    ASSERT_NE(weak.get(), nullptr);
    EXPECT_TRUE(ps->isActive());
    ps->setDuration(0.5f);
    EXPECT_TRUE(ps->autoRemovesOnFinish());
    h->step(1.0f);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(ParticlesTest, ResetRestartsStopEndsEmissionAndOnlyTheRunningSceneUpdates) {
    ParticleSystem* ps = addSystem({{"emissionRate", real(10)}, {"life", real(100)}});
    h->step(1.0f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->stopSystem();
    // Stopping ends births but leaves living particles alone: with a life of 100 s the ten stay.
    h->step(1.0f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->resetSystem();
    // Checked before any step: the reset itself drops the old particles. The next half second then
    // brings 5, not 15.
    EXPECT_EQ(ps->particleCount(), 0);
    h->step(0.5f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);

    // Not in the running scene: nothing happens.
    eng::Strong<ParticleSystem> loose(ParticleSystem::create("fx.plist"));
    // `loose` was built from the fx.plist that addSystem left behind, but has no parent, so time
    // passing in the scene does not reach it.
    h->step(1.0f);
    EXPECT_EQ(loose->particleCount(), 0);
}

// Everything is drawn in one call, at the system's position, with the description's colour.
TEST_F(ParticlesTest, DrawsAllParticlesInOneCallWhereTheSystemIs) {
    // Used for both the start and the end colour, so the shade does not change with a particle's
    // age.
    const std::string red = "<array><real>1</real><real>0</real><real>0</real><real>1</real></array>";
    solidPicture("white-square", 8, 8, {255, 255, 255, 255});
    put("square.plist", plist(dict({{"texture", "<string>white-square</string>"}, {"emissionRate", real(600)},
                                    {"maxParticles", integer(50)}, {"life", real(100)}, {"speed", real(0)},
                                    {"startSize", real(40)}, {"blend", "<string>normal</string>"},
                                    {"startColor", red}, {"endColor", red}})));
    ParticleSystem* squares = ParticleSystem::create("square.plist");
    squares->setPosition(300, 200);
    scene->addChild(squares);
    h->step(0.5f);
    // 600 births a second for 0.5 s would be 300, so the limit of 50 is reached. The count must be
    // exact for the single draw call below to prove batching.
    ASSERT_EQ(squares->particleCount(), 50);

    eng::Renderer& r = *eng::Renderer::active();
    // The counter is cleared after the stepped frames and the system is visited directly, so the
    // rest of the scene adds no draw calls.
    r.resetStats();
    squares->visit(r, eng::Affine{}, 1.0f);
    EXPECT_EQ(r.drawCalls(), 1);

    eng::Image shot = h->screenshot();
    // Screenshot rows count from the top, so y = 200 is row 768 - 200 = 568. Shifting by 8 drops
    // the alpha byte and leaves the RGB.
    EXPECT_EQ(shot.pixel(300, 768 - 200) >> 8, 0xFF0000u);       // a 40-unit red square around (300, 200)
    EXPECT_EQ(shot.pixel(300 + 15, 768 - 200 + 15) >> 8, 0xFF0000u);
    // The square reaches 20 units from its centre: 15 away is still red, 30 away is background.
    EXPECT_EQ(shot.pixel(300 + 30, 768 - 200) >> 8, 0x000000u);
}

// Gravity pulls particles in the system's own space: a still particle falls half g t^2.
TEST_F(ParticlesTest, GravityMovesParticlesInTheSystemsSpace) {
    solidPicture("white-dot-square", 4, 4, {255, 255, 255, 255});
    // The limit of one particle keeps the first one, born in the opening frames, as the only one
    // to follow. Without speed, gravity alone moves it: 200 * 1 * 1 / 2 = 100 units down in one
    // second.
    ParticleSystem* ps = addSystem({{"texture", "<string>white-dot-square</string>"}, {"emissionRate", real(60)},
                                    {"maxParticles", integer(1)}, {"life", real(100)}, {"speed", real(0)},
                                    {"gravityY", real(-200)}, {"startSize", real(6)},
                                    {"blend", "<string>normal</string>"},
                                    {"endColor", "<array><real>1</real><real>1</real><real>1</real><real>1</real></array>"}});
    h->step(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    eng::Image shot = h->screenshot();
    // About 1 s of fall: 100 units below the system at (512, 384).
    int found = -1;
    // Scans the system's column from the top and turns the first white row back into a height from
    // the bottom. That is the particle's upper edge, about 3 units above its centre, which the
    // tolerance of 6 allows for along with the slightly late birth.
    for (int y = 0; y < 768; ++y)
        if ((shot.pixel(512, y) >> 8) == 0xFFFFFFu) { found = 768 - y; break; }
    EXPECT_NEAR(found, 384 - 100, 6);
}

}  // namespace

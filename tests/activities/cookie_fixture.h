#pragma once
// Cookie making opened the way a child opens it, and its stages played as a child plays them: the
// carries that end with the drop, the rolling, the cutting and the way to the oven.
#include "activities_fixture.h"

#include "activities/CookieMaking_View.h"

#include <cmath>
#include <vector>

namespace mgtest {
namespace cookieplay {
using namespace ::cookie;

class CookieTest : public ActivitiesTest {
protected:
    static bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) {
        return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
    }

    CookieMaking_View* openCookie(int coins = 0) { return openAs<CookieMaking_View>(3, coins); }
    // Cookie making with its lock paid, the way there forgotten, the first stage in.
    void openUnlocked() {
        h().store().setBool("isPurchase2", true);
        c = openCookie();
        ASSERT_NE(c, nullptr);
        h().step(1.05f);   // stage 1 is in
        h().clearSounds();
        h().clearHostCalls();
    }

    eng::Sprite* s(Id id) const { return c->sprite(id); }
    eng::Vec2 centre(Id id) const { return centreOf(s(id)); }
    // Presses on `from`, carries the finger towards `to` until the step changes (the drop) or `to` is
    // reached, and lifts it there.
    void carry(eng::Vec2 from, eng::Vec2 to, int steps = 12) {
        const int before = c->step();
        h().down(from.x, from.y);
        h().frames(1);
        const int picked = c->step();
        eng::Vec2 p = from;
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            p = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            h().move(p.x, p.y);
            h().frames(1);
            if (c->step() != picked && c->step() != before) break;
        }
        lift(p);
    }
    void tapHand() { tapNode(c->hintHand()); }
    eng::ParticleSystem* particle(const std::string& file) const {
        const auto all = particlesOf(c, file);
        return all.empty() ? nullptr : all.front();
    }
    int particles(const std::string& file) const { return int(particlesOf(c, file).size()); }
    bool handAway() { return !h().isOnScreen(c->hintHand()); }

    // --- the stages, played as a child plays them ---
    void mixTheDough() {
        h().step(1.1f);
        carry(centre(Dish1), centre(kBowl));            // press on the egg's dish, bring the egg over
        ASSERT_EQ(c->step(), CrackEgg);
        h().step(0.6f);
        tapNode(s(Egg));
        ASSERT_EQ(c->step(), TapButter);
        h().step(2.1f);
        carry(centre(Dish6), centre(kBowl));
        ASSERT_EQ(c->step(), TapMilk);
        h().step(0.6f);
        carry(centre(Dish4), centre(kBowl));
        ASSERT_EQ(c->step(), PourMilk);
        h().step(1.5f);
        ASSERT_EQ(c->step(), TapMixer);
        h().step(1.1f);
        carry(centre(Dish12), centre(kBowl));
        ASSERT_EQ(c->step(), Mixed);
        h().step(1.6f);
        ASSERT_EQ(c->step(), MixDone);
    }
    void toRolling() {
        tapNode(c->doneButton());
        ASSERT_EQ(c->step(), Roll);
        h().step(2.1f);
    }
    // Down onto the dough and back and forth with the pin until the rolling ends; the moves that counted,
    // with the dough's scale before each.
    int rollTheDough(std::vector<float>* scales = nullptr) {
        const eng::Vec2 pin = centre(Pin);
        h().down(pin.x, pin.y);
        h().frames(1);
        float y = pin.y;
        int counted = 0;
        for (int i = 0; i < 300 && c->step() == Roll; ++i) {
            y = y > 480 ? y - 10 : y + ((i % 2) ? 8.0f : -8.0f);
            const float before = s(Dough)->scaleX();
            h().move(pin.x, y);
            h().frames(1);
            if (s(Dough)->scaleX() == before && c->step() == Roll) continue;
            ++counted;
            if (scales) scales->push_back(before);
        }
        lift({pin.x, y});
        return counted;
    }
    // The cutter onto each free place in turn, each cut with a touch.
    void cutTheCookies() {
        h().step(0.6f);
        tapNode(s(Cutter));
        ASSERT_EQ(c->step(), TapCutter) << "a tap alone leaves the cutter in its place";
        for (Id place : kCookies) {
            carry(centreOf(s(Cutter)), centre(place), 10);
            ASSERT_EQ(c->step(), Cut);
            h().step(0.6f);
            h().tap(150, 120);
        }
        ASSERT_EQ(c->step(), CutDone);
    }
    void toBaking() {
        h().step(0.6f);
        tapNode(c->doneButton());
        ASSERT_EQ(c->step(), Bake);
        h().step(2.1f);
        ASSERT_EQ(c->step(), OvenOn);
    }
    // From the build to the oven, its switch pressed and the door open.
    void toTheOpenOven() {
        mixTheDough();
        toRolling();
        rollTheDough();
        cutTheCookies();
        toBaking();
        tapHand();
        h().step(0.6f);
    }

    CookieMaking_View* c = nullptr;
};


}  // namespace cookieplay
using cookieplay::CookieTest;
}  // namespace mgtest

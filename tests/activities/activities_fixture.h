#pragma once
// The game launched for real and an activity opened the way a child opens it: the main screen, the
// story, level selection, a swipe along the strip to the activity's picture and a tap on it.
#include "hub/main_hub_fixture.h"

#include "activities/ActivityFrame.h"
#include "activities/Card_View.h"
#include "activities/TeaMakeing_View.h"
#include "frame/LabelCoins.h"
#include "popups/Shop_Popup.h"
#include "rig/Characters.h"

#include <engine/audio.h>
#include <engine/image.h>
#include <engine/particles.h>

#include <functional>

namespace mgtest {

class ActivitiesTest : public HubTest {
protected:
    // Level selection settled (pictures in, back key on), then picture n (1..8) chosen; `atLevels` runs
    // once level selection is up (the main screen has reset the party globals by then).
    ActivityFrame* openActivity(int n, const std::function<void()>& atLevels = {}) {
        LevelSelection* levels = toLevelSelection();
        if (!levels) return nullptr;
        if (atLevels) atLevels();
        return pickActivity(levels, n);
    }
    // Level selection, however it was reached, settled and then picture n chosen.
    ActivityFrame* pickActivity(LevelSelection* levels, int n) {
        if (!levels) return nullptr;
        h().step(2.1f);
        for (int page = 1; page < n; ++page) {
            const eng::Vec2 a = world(levels, {700.5f, 384}), b = world(levels, {400.5f, 384});
            h().drag(a.x, a.y, b.x, b.y);
            h().step(0.4f);
        }
        const eng::Vec2 centre = world(levels, {512, 384});
        h().tap(centre.x, centre.y);
        h().step(1.0f);   // gotoNextLevel; the activity is built in that frame
        auto* frame = h().screenAs<ActivityFrame>();
        EXPECT_NE(frame, nullptr) << h().screenName();
        return frame;
    }
    // Activity n as the screen class it is, with `coins` in the bank.
    template <class T>
    T* openAs(int n, int coins) {
        h().store().setInt(keys::TotalCoinsInGame, coins);
        return dynamic_cast<T*>(openActivity(n));
    }
    // The particle systems from `file` added straight to a screen.
    static std::vector<eng::ParticleSystem*> particlesOf(const eng::Node* screen, const std::string& file) {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* n : screen->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(n); p && p->file() == file) out.push_back(p);
        return out;
    }
    Card_View* openCard() { return dynamic_cast<Card_View*>(openActivity(1)); }
    TeaMakeing_View* openTea(int coins = 0) {
        h().store().setInt(keys::TotalCoinsInGame, coins);
        return dynamic_cast<TeaMakeing_View*>(openActivity(2));
    }
    // Tea making with its lock paid, and the sounds and host calls of the way there forgotten.
    TeaMakeing_View* openTeaUnlocked() {
        h().store().setBool("isPurchase1", true);
        TeaMakeing_View* t = openTea();
        h().clearSounds();
        h().clearHostCalls();
        return t;
    }

    // A drag of the finger to a point, in small steps, without lifting it.
    void moveTo(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            h().move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            h().frames(1);
        }
    }
    // The finger goes down at `from` and moves to `to` without lifting; `lift` ends the touch there.
    void hold(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        h().down(from.x, from.y);
        h().frames(1);
        moveTo(from, to, steps);
    }
    void lift(eng::Vec2 p) {
        h().up(p.x, p.y);
        h().frames(1);
    }
    // A point of a screen layer's own space as the finger touches it.
    static eng::Vec2 at(const eng::Node* layer, eng::Vec2 local) { return layer->toWorldSpace(local); }
    void tapAt(const eng::Node* layer, eng::Vec2 local) {
        const eng::Vec2 p = at(layer, local);
        h().tap(p.x, p.y);
    }
    int stopAllCount() const {
        int n = 0;
        for (const auto& e : harness->sounds()) n += e.kind == eng::AudioEvent::Kind::StopAllEffects;
        return n;
    }

    // The id of the last looping play of `file` among the sounds heard; 0 when it never looped.
    int loopingEffect(const std::string& file) {
        int id = 0;
        for (const auto& e : h().sounds())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file && e.loop) id = e.id;
        return id;
    }
    // Leaves by the back key and tells whether the effect `id` was stopped on the way out.
    bool backKeyStops(int id) {
        h().clearSounds();
        h().back();
        h().frames(2);
        bool stopped = false;
        for (const auto& e : h().sounds())
            stopped = stopped || (e.kind == eng::AudioEvent::Kind::StopEffect && e.id == id);
        return stopped;
    }
};

}  // namespace mgtest

#pragma once
// The table decoration and the hat decoration opened from level selection as a child opens them, with
// the moves a child makes on them: a category and an item, the bubble, a tab, a thumbnail, done.
#include "activities_fixture.h"

#include "activities/HatDecoration_View.h"
#include "activities/TableDecorate_View.h"

#include <engine/device.h>
#include <engine/particles.h>

namespace mgtest {

class PartyTest : public ActivitiesTest {
protected:
    // Pictures 5 and 6, their locks paid unless told; `atLevels` may set the party globals once level
    // selection is up. The sounds and host calls of the way there are forgotten.
    TableDecorate_View* openTable(bool unlocked = true, const std::function<void()>& atLevels = {}) {
        return opened<TableDecorate_View>(5, "isPurchase4", unlocked, atLevels);
    }
    HatDecoration_View* openHat(bool unlocked = true, const std::function<void()>& atLevels = {}) {
        return opened<HatDecoration_View>(6, "isPurchase5", unlocked, atLevels);
    }
    template <class Screen>
    Screen* opened(int picture, const char* key, bool unlocked, const std::function<void()>& atLevels) {
        h().store().setBool(key, unlocked);
        auto* s = dynamic_cast<Screen*>(openActivity(picture, atLevels));
        h().clearSounds();
        h().clearHostCalls();
        return s;
    }
    // From a screen back to level selection by its home button, and on to picture n again, without
    // passing the main screen.
    ActivityFrame* reopen(ActivityFrame* from, int picture) {
        tapNode(from->homeButton());
        h().frames(1);
        auto* levels = h().screenAs<LevelSelection>();
        EXPECT_NE(levels, nullptr) << h().screenName();
        return levels ? pickActivity(levels, picture) : nullptr;
    }

    // --- table decoration ---
    // A category's menu opened and come down (tap, then 1.4 s: the menu is in and the back tab grown).
    void openKind(TableDecorate_View* t, int kind) {
        tapNode(t->categoryItem(kind));
        h().step(1.4f);
    }
    // Item n of the open kind, with these random draws scripted for its cheers (none by default:
    // the cheer draw, and for flowers each vase's, come out 1).
    void choose(TableDecorate_View* t, int kind, int n, std::vector<uint32_t> draws = {}) {
        if (draws.empty()) draws.assign(kind == tabledeco::Flowers ? 5 : 1, 1);
        eng::random::script(std::move(draws));
        tapNode(t->item(kind, n));
    }
    // Every kind chosen: cloth c, tea set c, flowers c, balloons c; the categories show again after.
    void decorate(TableDecorate_View* t, int c) {
        for (int kind = 1; kind <= 4; ++kind) {
            openKind(t, kind);
            choose(t, kind, c);
            h().step(0.4f);
            tapNode(t->backTab());
            h().step(1.1f);
        }
    }

    // --- hat decoration ---
    // The bubble has opened: a tap on it brings the panel in (0.5 s, then 0.5 s of slide).
    void openPanel(HatDecoration_View* v) {
        tapNode(v->bubble());
        h().step(1.1f);
    }
    void pickThumb(HatDecoration_View* v, int i, std::vector<uint32_t> draws = {1}) {
        eng::random::script(std::move(draws));
        tapNode(v->thumbnail(i));
        h().step(0.1f);
    }
    // Done, and the wait until the bubble stands open over the next friend.
    void pressDone(HatDecoration_View* v) {
        tapNode(v->doneButton());
        h().step(2.3f);
    }
    // A cap for the friend whose turn it is: colour c (0: none picked now), ribbon r (0: none).
    void dress(HatDecoration_View* v, int c, int r) {
        openPanel(v);
        if (c > 0) {
            tapNode(v->tab(hat::Colours));
            h().step(0.7f);
            pickThumb(v, c);
        }
        if (r > 0) {
            tapNode(v->tab(hat::Ribbons));
            h().step(0.7f);
            pickThumb(v, r);
        }
        h().step(0.6f);
        pressDone(v);
    }

    // The least and the most a value takes frame by frame over the next `frames` frames.
    struct Range {
        float low, high;
    };
    Range over(int frames, const std::function<float()>& value) {
        Range r{1e9f, -1e9f};
        for (int f = 0; f < frames; ++f) {
            h().frames(1);
            r.low = std::min(r.low, value());
            r.high = std::max(r.high, value());
        }
        return r;
    }

    // Particle systems of a file among a node's children.
    static int particles(const eng::Node* parent, const std::string& file) {
        int n = 0;
        for (eng::Node* c : parent->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->file() == file) ++n;
        return n;
    }
    static eng::ParticleSystem* particleAt(const eng::Node* parent, const std::string& file, eng::Vec2 at) {
        for (eng::Node* c : parent->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->file() == file && p->position() == at)
                return p;
        return nullptr;
    }
};

}  // namespace mgtest

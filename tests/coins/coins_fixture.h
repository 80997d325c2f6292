#pragma once
// A plain screen under the coin layers, a recording host, and helpers to tap what a child sees.
#include "support/game_harness.h"
#include "support/harness.h"

#include "frame/CalendarDate.h"
#include "frame/GameGlobals.h"

#include <engine/director.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/store.h>
#include <gtest/gtest.h>
#include <host/HostBridge.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace coinstest {

// Stands in for the screen that opens the overlays; it records every touch that reaches it.
class ProbeScreen : public eng::Layer {
public:
    static ProbeScreen* create() {
        auto* p = new ProbeScreen();
        p->init();
        p->autorelease();
        return p;
    }
    bool init() override {
        eng::Layer::init();
        setTouchEnabled(true);
        return true;
    }
    const char* className() const override { return "ProbeScreen"; }
    void onTouchesBegan(const std::vector<eng::Touch>& t) override { touches += int(t.size()); }
    int touches = 0;
};

class CoinsTest : public ::testing::Test {
protected:
    explicit CoinsTest(mgtest::BootOptions o = {}) {
        resetGameGlobals();
        harness = std::make_unique<mgtest::Harness>(o);
        host::setBridge(&hostRec);
    }
    ~CoinsTest() override {
        host::setBridge(nullptr);
        harness.reset();
        resetGameGlobals();
    }

    mgtest::Harness& h() { return *harness; }
    eng::Store& store() { return eng::Store::get(); }

    // A fresh screen in a scene of its own, replacing whatever ran before.
    ProbeScreen* showScreen() {
        eng::Scene* s = eng::Scene::create();
        ProbeScreen* screen = ProbeScreen::create();
        s->addChild(screen);
        eng::Director& d = eng::Director::get();
        if (d.runningScene()) d.replaceScene(s);
        else d.runScene(s);
        h().frames(1);
        return screen;
    }

    // The centre of a node's picture in world space: where a child's finger lands, rotation included.
    static eng::Vec2 centreOf(const eng::Node* n) {
        const eng::Size s = n->contentSize();
        return n->toWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(const eng::Node* n) {
        const eng::Vec2 p = centreOf(n);
        h().tap(p.x, p.y);
    }

    int hostCount(const std::string& method) const {
        return int(std::count_if(hostRec.calls.begin(), hostRec.calls.end(),
                                 [&](const host::HostCall& c) { return c.method == method; }));
    }
    int effectCount(const std::string& file) const {
        auto e = harness->effectsPlayed();
        return int(std::count(e.begin(), e.end(), file));
    }

    // Writes the five-day bonus window the way the first launch does on the given date.
    void firstLaunchOn(int year, int month1to12, int day) {
        eng::Store& s = store();
        s.setInt(keys::TotalCoinsInGame, 0);
        s.setBool(keys::isGameLaunchFirstTime, true);
        s.setInt(keys::NoofDay, 0);
        const int days = CalendarDate::daysInMonth(month1to12, year);
        int last = day;
        for (int k = 0; k < 5; ++k) {
            const int d = day + k <= days ? day + k : day + k - days;
            s.setBool(numberedKey(keys::isRewardsOpenToday_D, d), false);
            s.setInt(numberedKey(keys::isEnabled_D, d), k);
            last = d;
        }
        s.setInt(keys::LastDate, last);
        s.flush();
    }

    mgtest::RecordingHost hostRec;
    std::unique_ptr<mgtest::Harness> harness;
};

}  // namespace coinstest

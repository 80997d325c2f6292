#pragma once
// A plain screen under the coin layers, a recording host, and helpers to tap what a child sees.
#include "support/game_harness.h"
#include "support/harness.h"
#include "support/play.h"

#include "frame/CalendarDate.h"
#include "frame/GameState.h"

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
class ProbeScreen : public mgtest::CountingScreen<ProbeScreen> {
public:
    const char* className() const override { return "ProbeScreen"; }
    bool init() override {
        if (!CountingScreen::init()) return false;
        setBackKeyEnabled(true);
        return true;
    }
    // As every screen with pop-ups does: the back key closes the newest one.
    void onBackKey() override { gameState().overlays.closeTop(); }
};

class CoinsTest : public mgtest::HostedTest {
protected:
    explicit CoinsTest(mgtest::BootOptions o = {}) : HostedTest(o) {}

    // A fresh screen in a scene of its own, replacing whatever ran before.
    ProbeScreen* showScreen() { return mgtest::showScreen<ProbeScreen>(h()); }

    // Writes the five-day bonus window the way the first launch does on the given date.
    // A copy of the launch's rule on purpose: the bonus tests set up any date without running a launch, and
    // a fault in the launch's writer must not move what these tests expect along with it.
    void firstLaunchOn(int year, int month1to12, int day) {
        eng::Store& s = store();
        s.setInt(keys::TotalCoinsInGame, 0);
        s.setBool(keys::isGameLaunchFirstTime, true);
        s.setInt(keys::NoofDay, 0);
        s.setInt(keys::RewardDate, day);
        s.setInt(keys::RewardMonth, month1to12 - 1);
        s.setInt(keys::RewardYear, year);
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
};

}  // namespace coinstest

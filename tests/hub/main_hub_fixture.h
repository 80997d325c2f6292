#pragma once
// The game launched for real, with the moves a child makes to reach the main screen and level selection.
#include "frame/GameState.h"
#include "popups/LanguageSelection.h"
#include "hub/LevelSelection.h"
#include "hub/Main_screen.h"
#include "support/game_harness.h"
#include "support/play.h"

#include <engine/director.h>
#include <engine/menu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace mgtest {

class HubTest : public ::testing::Test {
protected:
    void SetUp() override { boot({}); }

    void boot(BootOptions o) { harness = std::make_unique<GameHarness>(std::move(o)); }
    GameHarness& h() { return *harness; }

    // Today's daily bonus counts as already opened, so nothing covers the main screen.
    void skipTodaysBonus() {
        h().store().setBool(numberedKey(keys::isRewardsOpenToday_D, h().options().day), true);
    }

    // The splash's play button, then a frame for the main screen to come up.
    Main_screen* tapSplashPlay() {
        h().tap(538, 203);
        h().frames(1);
        auto* m = h().screenAs<Main_screen>();
        EXPECT_NE(m, nullptr) << h().screenName();
        return m;
    }
    Main_screen* toMainScreen() {
        skipTodaysBonus();
        return tapSplashPlay();
    }

    // Main screen, play, the story, and its back key straight on to level selection.
    LevelSelection* toLevelSelection() {
        Main_screen* m = toMainScreen();
        if (!m) return nullptr;
        h().step(2.5f);                       // the play button has landed
        tapNode(m->playButton());
        h().step(1.5f);                       // 1.0 s, then the 0.3 s transition
        EXPECT_EQ(h().screenName(), "Story_View");
        h().back();
        h().frames(1);
        auto* l = h().screenAs<LevelSelection>();
        EXPECT_NE(l, nullptr) << h().screenName();
        return l;
    }

    static eng::Vec2 centreOf(const eng::Node* n) { return mgtest::centreOf(n); }
    void tapNode(const eng::Node* n) { mgtest::tapNode(h(), n); }
    // A point given in a screen layer's own space, in world space.
    static eng::Vec2 world(const eng::Node* layer, eng::Vec2 local) { return layer->toWorldSpace(local); }

    int effectCount(const std::string& file) const { return mgtest::effectCount(*harness, file); }
    std::vector<std::string> hostArgs(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : harness->hostCalls())
            if (c.method == method)
                for (const auto& a : c.args) out.push_back(a);
        return out;
    }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace mgtest

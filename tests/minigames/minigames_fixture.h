#pragma once
// A plain host screen under the picker and the games, a recording host, and the moves a child makes.
#include "support/game_harness.h"
#include "support/harness.h"
#include "support/play.h"

#include "frame/GameState.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/MiniGame_LevelScreen.h"

#include <engine/director.h>
#include <engine/layer.h>
#include <engine/store.h>
#include <gtest/gtest.h>
#include <host/HostBridge.h>

#include <algorithm>
#include <memory>
#include <string>

namespace mgtest {

// The screen the picker is opened over; it counts the touches that reach it.
class HostScreen : public CountingScreen<HostScreen> {
public:
    const char* className() const override { return "HostScreen"; }
};

class MiniGamesTest : public HostedTest {
protected:
    explicit MiniGamesTest(BootOptions o = {}) : HostedTest(o) {}

    HostScreen* showHost() {
        hostScreen = showScreen<HostScreen>(h());
        return hostScreen;
    }

    MiniGame_LevelScreen* openPicker(MiniGameEntry entry = MiniGameEntry::Hub) {
        if (!hostScreen) showHost();
        MiniGame_LevelScreen* p = MiniGame_LevelScreen::create(entry);
        hostScreen->addChild(p, 1000000);
        gameState().overlays.push(p, Overlay::Picker, [] {});   // as its host screen does
        h().frames(1);
        return p;
    }

    // The game pushed over the host screen, as a picker entry does.
    Bicycle_Playarea* openBicycle(MiniGameEntry entry = MiniGameEntry::Hub) {
        if (!hostScreen) showHost();
        eng::Director::get().pushScene(Bicycle_Playarea::scene(entry));
        h().frames(1);
        auto* g = h().screenAs<Bicycle_Playarea>();
        EXPECT_NE(g, nullptr);
        return g;
    }

    // Count-down (4 s) and the start 1.2 s after it; the help key is false on a fresh store.
    Bicycle_Playarea* startBicycle(MiniGameEntry entry = MiniGameEntry::Hub) {
        store().setBool("BicycleHelp", false);   // a quit turns the hint back on
        Bicycle_Playarea* g = openBicycle(entry);
        h().step(5.0f);
        // Frame by frame, so play began in the last frame.
        for (int i = 0; i < 30 && !g->isStarted(); ++i) h().frames(1);
        EXPECT_TRUE(g->isStarted());
        return g;
    }

    // Everything on the road goes a million units to the right, where nothing reaches the cart or
    // the left edge for the rest of the test; new spawns follow the newest hurdle out there.
    static void clearRoad(Bicycle_Playarea* g) {
        for (const auto* list : {&g->hurdles(), &g->watches(), &g->arrows()})
            for (eng::Sprite* s : *list) s->setX(s->x() + 1e6f);
    }

    // Clears the road and leaves hurdles past the left edge until n have gone by (those that went by in
    // play count too); the newest hurdle is far out on the right, so new spawns follow it there. A score
    // pass has run.
    void leaveHurdlesBehind(Bicycle_Playarea* g, int n) {
        clearRoad(g);
        ASSERT_LE(g->passedHurdles(), n);
        for (int i = g->passedHurdles(); i < n; ++i) g->addObstacle(0, "L10_Hurdle_1.png", {-100.0f - 10 * i, 300}, true);
        g->addObstacle(0, "L10_Hurdle_2.png", {2e6f, 455}, true);
        h().step(0.55f);
    }

    // Ends the round with the given score: the last second runs out on the next tick.
    void endRound(Bicycle_Playarea* g, int score) {
        leaveHurdlesBehind(g, score);
        ASSERT_EQ(gameState().round.Current_Level_Score, score);
        gameState().round.var_timer = 1;
        // Frame by frame, so the test knows the game ended in the last one.
        for (int i = 0; i < 60 && !g->isGameOver(); ++i) h().frames(1);
        ASSERT_TRUE(g->isGameOver());
    }

    // An obstacle right on the cart, at a chosen height.
    static eng::Sprite* placeOnCart(Bicycle_Playarea* g, int family, float y) {
        static const char* pictures[3] = {"L10_Hurdle_1.png", "L10_Watch.png", "L10_aRROW.png"};
        return g->addObstacle(family, pictures[family], {g->cart()->x(), y}, family != 1);
    }

    // A hurdle on the road (neither the first nor the newest, so new spawns stay far out) brought onto the
    // cart. A cleared road spawns nothing more, so missing ones are laid out behind the newest.
    eng::Sprite* bringHurdleOntoCart(Bicycle_Playarea* g, float y) {
        while (g->hurdles().size() < 3)
            g->addObstacle(0, "L10_Hurdle_1.png", {g->hurdles().back()->x() + 1400, 455}, true);
        eng::Sprite* s = g->hurdles()[1];
        s->setPosition(g->cart()->x(), y);
        return s;
    }

    HostScreen* hostScreen = nullptr;
};

}  // namespace mgtest

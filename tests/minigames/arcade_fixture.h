#pragma once
// The slide, the balloon shooter and shoot the jelly over a plain host screen: open one, play it to its
// start, swipe and tap as a child does, end its round.
#include "minigames_fixture.h"
#include "support/arcade_players.h"

#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/ShootTheJelly_Playarea.h"

#include <engine/device.h>

#include <algorithm>

namespace mgtest {

// A scripted player's finger on the harness.
class HarnessFinger : public Finger {
public:
    explicit HarnessFinger(Harness& h) : h_(h) {}
    void down(eng::Vec2 p) override { h_.down(p.x, p.y); }
    void move(eng::Vec2 p) override { h_.move(p.x, p.y); }
    void up(eng::Vec2 p) override { h_.up(p.x, p.y); }

private:
    Harness& h_;
};

// The game layer's nodes over a whole round: after its first 10 s of play, and the most at any frame after.
struct RoundNodes {
    size_t early = 0, most = 0;
};

class ArcadeTest : public MiniGamesTest {
protected:
    // Random draws scripted from the very start, before anything is built.
    void scriptRandom(std::vector<uint32_t> draws) {
        BootOptions o;
        o.randomScript = std::move(draws);
        harness.reset();
        harness = std::make_unique<Harness>(o);
        hostScreen = nullptr;
    }

    // The game pushed over the host screen, as its picker entry does; with `hint` as a fresh picker
    // leaves it, else with the hint skipped.
    template <class G>
    G* open(bool hint = false) {
        if (!hostScreen) showHost();
        for (const minigame::GameRules* r : minigame::kGames) store().setBool(r->helpKey, hint);
        eng::Director::get().pushScene(G::scene());
        h().frames(1);
        auto* g = h().screenAs<G>();
        EXPECT_NE(g, nullptr);
        return g;
    }

    // Opened and played through the count-down up to the frame in which play began.
    template <class G>
    G* start() {
        G* g = open<G>();
        if (!g) return nullptr;
        h().step(5.0f);
        // Touch comes on with play.
        for (int i = 0; i < 30 && !g->isTouchEnabled(); ++i) h().frames(1);
        EXPECT_TRUE(g->isTouchEnabled()) << "play did not start";
        return g;
    }

    // Leaves the game by the back key, back to the host screen.
    void leave() {
        h().back();
        h().frames(1);
    }

    // A swipe as a quick finger makes it: down, one move to the end, up; a frame after each.
    void swipe(eng::Vec2 from, eng::Vec2 delta) {
        h().down(from.x, from.y);
        h().frames(1);
        h().move(from.x + delta.x, from.y + delta.y);
        h().frames(1);
        h().up(from.x + delta.x, from.y + delta.y);
        h().frames(1);
    }

    // Plays a whole round from the start of play to game over, as `player` plays it, counting nodes.
    template <class G>
    RoundNodes playRound(G* g, std::unique_ptr<RoundPlayer> (*player)(G*, int)) {
        RoundNodes n;
        if (!g) return n;
        auto nodes = [&] { return h().findAll([](eng::Node*) { return true; }, g).size(); };
        std::unique_ptr<RoundPlayer> p = player(g, INT_MAX);
        HarnessFinger finger(h());
        for (int f = 0; f < 70 * 60 && !g->isGameOver(); ++f) {
            p->beforeFrame(finger);
            h().frames(1);
            if (f + 1 == 10 * 60) n.early = nodes();
            if (f + 1 > 10 * 60 && !g->isGameOver()) n.most = std::max(n.most, nodes());
        }
        EXPECT_TRUE(g->isGameOver());
        return n;
    }

    // Lets the clock run out, frame by frame, until the round is over.
    void playOutTheClock(MiniGameFrame* g) {
        ASSERT_NE(g, nullptr);
        for (int i = 0; i < 70 * 60 && !g->isGameOver(); ++i) h().frames(1);
        ASSERT_TRUE(g->isGameOver());
    }
};

}  // namespace mgtest

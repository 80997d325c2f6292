// Whole rounds of the slide, the balloon shooter and shoot the jelly, each played from the count-down to
// game over (60 ticks of the clock) by a scripted player that plays for points, one engine frame at a
// time: update and draw. The player's look at the field before each frame is not timed. Reports each
// game's worst frame against the 16.7 ms budget, as the bicycle bench does.
#include "frame_timing.h"
#include "frame/GameState.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "support/arcade_players.h"

#include <engine/store.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

template <class G>
void playedRounds(benchmark::State& state, std::unique_ptr<mgtest::RoundPlayer> (*player)(G*, int)) {
    bench::bootHeadless("/tmp/marbleglen-bench-arcade");
    bench::FrameStats stats;
    mgtest::DirectorFinger finger;
    int score = 0, timeLeft = 0;
    for (auto _ : state) {
        gameState() = GameState{};
        // No hint: the count-down starts as the scene is built, as after a restart.
        for (const minigame::GameRules* r : minigame::kGames) eng::Store::get().setBool(r->helpKey, false);
        eng::Scene* s = G::scene();
        bench::show(s);
        auto* game = dynamic_cast<G*>(s->children().front());
        std::unique_ptr<mgtest::RoundPlayer> p = player(game, INT_MAX);
        // Two minutes of game time is far more than a round can last.
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) {
            p->beforeFrame(finger);
            stats.frame(i);
        }
        if (!game->isGameOver()) state.SkipWithError("the round did not end");
        score = game->score();
        timeLeft = game->timeLeft();
    }
    stats.report(state);
    state.counters["score"] = score;
    state.counters["time_left"] = timeLeft;
}

void BM_SlideFullRound(benchmark::State& state) { playedRounds<Boo_Slide>(state, mgtest::slidePlayer); }
void BM_BalloonShooterFullRound(benchmark::State& state) { playedRounds<Bubblel_Shooter>(state, mgtest::balloonPlayer); }
void BM_ShootTheJellyFullRound(benchmark::State& state) {
    playedRounds<ShootTheJelly_Playarea>(state, mgtest::jellyPlayer);
}

}  // namespace

BENCHMARK(BM_SlideFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalloonShooterFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShootTheJellyFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

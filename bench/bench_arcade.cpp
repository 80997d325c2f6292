// Whole rounds of the slide, the balloon shooter and shoot the jelly, each with a scripted player that
// plays for points from the count-down to game over (60 ticks of the clock), one engine frame at a time:
// update and draw. Reports each game's worst frame against the 16.7 ms budget, as the bicycle bench does.
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "round_bench.h"
#include "support/arcade_players.h"

#include <memory>

namespace {

template <class G>
void playedRound(benchmark::State& state, const char* dataDir,
                 std::unique_ptr<mgtest::RoundPlayer> (*player)(G*, int)) {
    auto finger = std::make_shared<mgtest::DirectorFinger>();
    auto playing = std::make_shared<std::unique_ptr<mgtest::RoundPlayer>>();
    bench::Round round{G::scene};
    round.begin = [=](MiniGameFrame* game) { *playing = player(static_cast<G*>(game), INT_MAX); };
    round.beforeFrame = [=] { (*playing)->beforeFrame(*finger); };
    round.end = [](benchmark::State& s, MiniGameFrame* game) {
        s.counters["score"] = game->score();
        s.counters["time_left"] = game->timeLeft();
    };
    bench::fullRounds(state, dataDir, round);
}

void BM_SlideFullRound(benchmark::State& state) {
    playedRound<Boo_Slide>(state, "/tmp/marbleglen-bench-arcade", mgtest::slidePlayer);
}

void BM_BalloonShooterFullRound(benchmark::State& state) {
    playedRound<Bubblel_Shooter>(state, "/tmp/marbleglen-bench-arcade", mgtest::balloonPlayer);
}

void BM_ShootTheJellyFullRound(benchmark::State& state) {
    playedRound<ShootTheJelly_Playarea>(state, "/tmp/marbleglen-bench-arcade", mgtest::jellyPlayer);
}

}  // namespace

BENCHMARK(BM_SlideFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalloonShooterFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShootTheJellyFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// A whole bicycle round, count-down to game over (60 ticks of the clock, some 200 hurdles by the end),
// one engine frame at a time: update and draw. Reports the worst frame against the 16.7 ms budget.
#include "frame_timing.h"
#include "minigames/Bicycle_Playarea.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BicycleFullRound(benchmark::State& state) {
    bench::bootHeadless("/tmp/marbleglen-bench-bicycle");
    bench::FrameStats stats;
    size_t hurdles = 0;
    for (auto _ : state) {
        Bicycle_Playarea* game = bench::startBicycleRound();
        // Two minutes of game time is far more than a round can last, watches included.
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) stats.frame(i);
        if (!game->isGameOver()) state.SkipWithError("the round did not end");
        hurdles = game->hurdles().size();
    }
    stats.report(state);
    state.counters["hurdles"] = double(hurdles);
}

}  // namespace

BENCHMARK(BM_BicycleFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

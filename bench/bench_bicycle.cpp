// A whole bicycle round, count-down to game over (60 ticks of the clock, some 200 hurdles by the end),
// one engine frame at a time: update and draw. Reports the worst frame against the 16.7 ms budget.
#include "minigames/Bicycle_Playarea.h"
#include "round_bench.h"

namespace {

void BM_BicycleFullRound(benchmark::State& state) {
    bench::Round round{Bicycle_Playarea::scene};
    round.end = [](benchmark::State& s, MiniGameFrame* game) {
        s.counters["hurdles"] = double(static_cast<Bicycle_Playarea*>(game)->hurdles().size());
    };
    bench::fullRounds(state, "/tmp/marbleglen-bench-bicycle", round);
}

}  // namespace

BENCHMARK(BM_BicycleFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

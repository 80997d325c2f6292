// A whole bicycle round, count-down to game over (60 ticks of the clock, watches add more), one engine
// frame at a time: update and draw. Reports the worst frame against the 16.7 ms budget, the CPU per frame
// in each 10 s of the round (flat when the road holds a steady number of things) and the scene's size.
#include "frame_timing.h"
#include "minigames/Bicycle_Playarea.h"

#include <benchmark/benchmark.h>

namespace {

size_t countNodes(const eng::Node* n) {
    size_t total = 1;
    for (const eng::Node* c : n->children()) total += countNodes(c);
    return total;
}

void BM_BicycleFullRound(benchmark::State& state) {
    bench::bootHeadless("/tmp/marbleglen-bench-bicycle");
    bench::FrameStats stats;
    size_t hurdles = 0, nodesAt10s = 0, mostNodes = 0;
    for (auto _ : state) {
        Bicycle_Playarea* game = bench::startBicycleRound();
        // Two minutes of game time is far more than a round can last, watches included.
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) {
            stats.frame(i);
            if (i % 60 == 0) {
                const size_t n = countNodes(eng::Director::get().runningScene());
                mostNodes = std::max(mostNodes, n);
                if (i == 600) nodesAt10s = n;
            }
        }
        if (!game->isGameOver()) state.SkipWithError("the round did not end");
        hurdles = game->hurdles().size();
    }
    stats.report(state);
    state.counters["hurdles_at_end"] = double(hurdles);
    state.counters["nodes_at_10s"] = double(nodesAt10s);
    state.counters["nodes_most"] = double(mostNodes);
}

}  // namespace

BENCHMARK(BM_BicycleFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

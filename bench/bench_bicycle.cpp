// A whole bicycle round, count-down to game over (60 ticks of the clock, some 200 hurdles by the end),
// one engine frame at a time: update and draw. Reports the worst frame against the 16.7 ms budget.
#include "bench_support.h"
#include "frame/GameGlobals.h"
#include "minigames/Bicycle_Playarea.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/store.h>

#include <SDL.h>

// Reading a pixel back needs the engine's SDL renderer: a private header.
#include "renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

// Reads one pixel back, so the software rasteriser of a headless run draws this frame now instead of
// piling frames up and drawing forty of them inside one later frame.
void finishDrawing() {
    eng::Renderer* r = eng::engine::renderer();
    if (!r || !r->handle()) return;
    SDL_Rect px{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(r->handle(), &px, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
}

void BM_BicycleFullRound(benchmark::State& state) {
    bench::bootHeadless("/tmp/marbleglen-bench-bicycle");
    // The scene's first frame uploads its pictures: a load, reported apart from the frames of play.
    double worstMs = 0, worstCpuMs = 0, totalMs = 0, firstMs = 0;
    long frames = 0, worstFrame = 0;
    size_t hurdles = 0;
    std::vector<double> all;
    for (auto _ : state) {
        Bicycle_Playarea* game = bench::startBicycleRound();
        // Two minutes of game time is far more than a round can last, watches included.
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            double c0 = bench::threadCpuMs();
            eng::engine::frame(kFrame);
            finishDrawing();
            double cpu = bench::threadCpuMs() - c0;
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (i == 0) {
                firstMs = std::max(firstMs, ms);
                continue;
            }
            if (ms > worstMs) worstMs = ms, worstFrame = i;
            worstCpuMs = std::max(worstCpuMs, cpu);
            totalMs += ms;
            all.push_back(ms);
            ++frames;
        }
        if (!game->isGameOver()) state.SkipWithError("the round did not end");
        hurdles = game->hurdles().size();
    }
    std::sort(all.begin(), all.end());
    state.counters["first_frame_ms"] = firstMs;
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_frame_index"] = double(worstFrame);
    state.counters["worst_frame_cpu_ms"] = worstCpuMs;
    state.counters["p99_frame_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
    state.counters["mean_frame_ms"] = frames ? totalMs / double(frames) : 0;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["frames_per_round"] = double(frames) / double(state.iterations());
    state.counters["hurdles"] = double(hurdles);
}

}  // namespace

BENCHMARK(BM_BicycleFullRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// One frame of 500 turned, scaled, tinted sprites with running actions through the engine, against the
// same 500 quads handed to SDL_RenderGeometry by hand, on the same headless renderer.
#include "bench_support.h"
#include "sprite_scene.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/texture.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Averages in nanoseconds per frame, zero until their benchmark has run. The library may call a
// benchmark several times with growing iteration counts to reach its minimum time; each call
// overwrites these, so the last one stands.
double g_engineNs = 0, g_rawNs = 0, g_engineCpuNs = 0, g_rawCpuNs = 0;
// Kept apart from the figures above so that the run in turns does not overwrite those of the
// separate runs.
double g_takenEngineCpuNs = 0, g_takenRawCpuNs = 0;

void bootOnce() {
    if (bench::bootHeadless("/tmp/marbleglen-bench")) eng::TextureCache::get().add("bench_sprite", bench::spritePicture());
}

void BM_EngineSprites(benchmark::State& state) {
    bootOnce();
    bench::runSpriteScene("bench_sprite");
    // One frame runs before the clocks start, so the cost of a first draw stays out of the
    // average.
    eng::engine::frame(1.0f / 60);
    double c0 = bench::threadCpuNs();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) eng::engine::frame(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    // The iteration count is the divisor: 3,000,000,000 ns over 2,000 frames gives 1,500,000 ns
    // each, printed as 1500.0 us.
    g_engineCpuNs = (bench::threadCpuNs() - c0) / double(state.iterations());
    g_engineNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / double(state.iterations());
    eng::Director::get().reset();
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RawGeometry(benchmark::State& state) {
    bootOnce();
    // Borrows the engine's renderer and the texture added at boot, so bootOnce must come first.
    bench::RawSprites raw{eng::engine::renderer(), bench::sdlTexture("bench_sprite")};
    double c0 = bench::threadCpuNs();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) raw.frame();
    auto t1 = std::chrono::steady_clock::now();
    g_rawCpuNs = (bench::threadCpuNs() - c0) / double(state.iterations());
    g_rawNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / double(state.iterations());
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Engine and raw frames taken in turns, each side's CPU time summed apart: a load that comes and goes
// on a shared machine then weighs on both sides alike instead of on whichever ran during it.
void BM_InTurns(benchmark::State& state) {
    bootOnce();
    bench::runSpriteScene("bench_sprite");
    eng::engine::frame(1.0f / 60);
    bench::RawSprites raw{eng::engine::renderer(), bench::sdlTexture("bench_sprite")};
    // The raw side gets its untimed first frame too, so neither side starts cold.
    raw.frame();
    double engineNs = 0, rawNs = 0;
    for (auto _ : state) {
        const double c0 = bench::threadCpuNs();
        eng::engine::frame(1.0f / 60);
        const double c1 = bench::threadCpuNs();
        raw.frame();
        // The reading c1 ends the engine's share and starts the raw one: readings of 100, 400 and
        // 650 add 300 to the engine and 250 to raw.
        engineNs += c1 - c0;
        rawNs += bench::threadCpuNs() - c1;
    }
    g_takenEngineCpuNs = engineNs / double(state.iterations());
    g_takenRawCpuNs = rawNs / double(state.iterations());
    eng::Director::get().reset();
}
BENCHMARK(BM_InTurns)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows; any left over end the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // A benchmark left out by a filter leaves its figures at zero, so this check also prevents a
    // division by zero.
    if (g_engineNs > 0 && g_rawNs > 0 && g_engineCpuNs > 0 && g_rawCpuNs > 0) {
        std::printf("wall: engine frame %.1f us, raw SDL %.1f us: ratio %.2f x raw\n", g_engineNs / 1000, g_rawNs / 1000,
                    g_engineNs / g_rawNs);
        std::printf("game thread cpu: engine %.1f us, raw SDL %.1f us: ratio %.2f x raw (goal: at most 1.20)\n",
                    g_engineCpuNs / 1000, g_rawCpuNs / 1000, g_engineCpuNs / g_rawCpuNs);
    }
    // Tested separately, since the run in turns fills both of its figures by itself.
    if (g_takenEngineCpuNs > 0 && g_takenRawCpuNs > 0)
        std::printf("game thread cpu, frames in turns: engine %.1f us, raw SDL %.1f us: ratio %.2f x raw (goal: at most 1.20)\n",
                    g_takenEngineCpuNs / 1000, g_takenRawCpuNs / 1000, g_takenEngineCpuNs / g_takenRawCpuNs);
    benchmark::Shutdown();
    eng::engine::shutdown();
    return 0;
}

#pragma once
// Whole rounds of a game, one engine frame at a time (update and draw), timed: the worst frame against
// the 16.7 ms budget, with the first frame (which uploads the scene's pictures) reported apart.
#include "bench_support.h"

#include <engine/director.h>
#include <engine/engine.h>

// Reading a pixel back needs the engine's SDL renderer: a private header.
#include "renderer.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Reads one pixel back, so the software rasteriser of a headless run draws this frame now instead of
// piling frames up and drawing forty of them inside one later frame.
inline void finishDrawing() {
    eng::Renderer* r = eng::engine::renderer();
    if (!r || !r->handle()) return;
    SDL_Rect px{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(r->handle(), &px, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
}

// The frames of every round a benchmark plays.
class FrameStats {
public:
    // Runs one engine frame and its drawing, timed; frame 0 of a round is the load.
    void frame(long index) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        eng::engine::frame(kFrame);
        finishDrawing();
        const double cpu = threadCpuMs() - c0;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (index == 0) {
            firstMs_ = std::max(firstMs_, ms);
            return;
        }
        if (ms > worstMs_) worstMs_ = ms, worstFrame_ = index;
        worstCpuMs_ = std::max(worstCpuMs_, cpu);
        totalMs_ += ms;
        all_.push_back(ms);
    }

    void report(benchmark::State& state) {
        std::sort(all_.begin(), all_.end());
        const double frames = double(all_.size());
        state.counters["first_frame_ms"] = firstMs_;
        state.counters["worst_frame_ms"] = worstMs_;
        state.counters["worst_frame_index"] = double(worstFrame_);
        state.counters["worst_frame_cpu_ms"] = worstCpuMs_;
        state.counters["p99_frame_ms"] = all_.empty() ? 0 : all_[all_.size() * 99 / 100];
        state.counters["mean_frame_ms"] = frames > 0 ? totalMs_ / frames : 0;
        state.counters["budget_ms"] = kBudgetMs;
        state.counters["frames_per_round"] = frames / double(state.iterations());
    }

private:
    double firstMs_ = 0, worstMs_ = 0, worstCpuMs_ = 0, totalMs_ = 0;
    long worstFrame_ = 0;
    std::vector<double> all_;
};

}  // namespace bench

#pragma once
// Whole rounds of a game, one engine frame at a time (update and draw), timed: the worst frame against
// the 16.7 ms budget, with the first frame (which uploads the scene's pictures) reported apart, and the
// game thread's CPU per frame in each 10 s of a round, so a round that grows more costly shows.
#include "bench_support.h"

#include <engine/director.h>
#include <engine/engine.h>

// Reading a pixel back needs the engine's SDL renderer: a private header.
#include "renderer.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
            rounds_.emplace_back();
            return;
        }
        if (rounds_.empty()) rounds_.emplace_back();
        auto& segs = rounds_.back();
        const size_t seg = size_t(index - 1) / kSegmentFrames;
        if (segs.size() <= seg) segs.resize(seg + 1);
        segs[seg].cpuMs += cpu;
        segs[seg].frames += 1;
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
        // Mean CPU per frame in the first and in the last whole 10 s of the rounds.
        const Segments mean = meanSegments();
        size_t last = mean.size();
        while (last > 0 && mean[last - 1].frames < kSegmentFrames * 0.99 * double(rounds_.size())) --last;
        if (last > 0) {
            state.counters["cpu_ms_first_10s"] = mean[0].perFrame();
            state.counters["cpu_ms_last_10s"] = mean[last - 1].perFrame();
        }
        std::fprintf(stderr, "game-thread CPU per frame in each 10 s of the round (mean of %zu rounds):",
                     rounds_.size());
        for (const Segment& s : mean) std::fprintf(stderr, " %.3f", s.perFrame());
        std::fprintf(stderr, " ms\n");
    }

    // Frames in a 10 s stretch of a round.
    static constexpr long kSegmentFrames = 600;

private:
    struct Segment {
        double cpuMs = 0, frames = 0;
        double perFrame() const { return frames > 0 ? cpuMs / frames : 0; }
    };
    using Segments = std::vector<Segment>;

    // The rounds' stretches added up, stretch by stretch (a round that ended early adds nothing to the later ones).
    Segments meanSegments() const {
        Segments sum;
        for (const Segments& r : rounds_) {
            if (sum.size() < r.size()) sum.resize(r.size());
            for (size_t i = 0; i < r.size(); ++i) sum[i].cpuMs += r[i].cpuMs, sum[i].frames += r[i].frames;
        }
        return sum;
    }

    std::vector<Segments> rounds_;
    double firstMs_ = 0, worstMs_ = 0, worstCpuMs_ = 0, totalMs_ = 0;
    long worstFrame_ = 0;
    std::vector<double> all_;
};

}  // namespace bench

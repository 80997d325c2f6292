#pragma once
// A whole mini-game round, count-down to game over, one engine frame at a time: update and draw. Each
// frame's wall time and this thread's CPU time are taken; a scripted player's look at the field before
// each frame is not. Reports the worst frame against the 16.7 ms budget of 60 frames a second.
#include "bench_support.h"
#include "frame/GameGlobals.h"
#include "minigames/MiniGameFrame.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/renderer.h>
#include <engine/store.h>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Reads one pixel back, so the software rasteriser of a headless run draws this frame now instead of
// piling frames up and drawing forty of them inside one later frame.
inline void finishDrawing() {
    eng::Renderer* r = eng::Director::get().renderer();
    if (!r || !r->handle()) return;
    SDL_Rect px{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(r->handle(), &px, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
}

struct Round {
    eng::Scene* (*scene)();
    // Called once the round's game is up, and before every frame after it (untimed).
    std::function<void(MiniGameFrame*)> begin = [](MiniGameFrame*) {};
    std::function<void()> beforeFrame = [] {};
    // Extra counters from the finished round.
    std::function<void(benchmark::State&, MiniGameFrame*)> end = [](benchmark::State&, MiniGameFrame*) {};
};

inline void fullRounds(benchmark::State& state, const char* dataDir, const Round& round) {
    bootHeadless(dataDir);
    // The scene's first frame uploads its pictures: a load, reported apart from the frames of play.
    double worstMs = 0, worstCpuMs = 0, totalMs = 0, firstMs = 0;
    long frames = 0, worstFrame = 0;
    std::vector<double> all;
    for (auto _ : state) {
        resetGameGlobals();
        // No hint: the count-down starts as the scene is built, as after a restart.
        for (const minigame::GameRules* r : minigame::kGames) eng::Store::get().setBool(r->helpKey, false);
        eng::Director& d = eng::Director::get();
        eng::Scene* s = round.scene();
        auto* game = dynamic_cast<MiniGameFrame*>(s->children().front());
        if (d.runningScene()) d.replaceScene(s); else d.runScene(s);
        round.begin(game);
        // Two minutes of game time is far more than a round can last.
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) {
            round.beforeFrame();
            auto t0 = std::chrono::steady_clock::now();
            double c0 = threadCpuMs();
            eng::engine::frame(kFrame);
            finishDrawing();
            double cpu = threadCpuMs() - c0;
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
        round.end(state, game);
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
}

}  // namespace bench

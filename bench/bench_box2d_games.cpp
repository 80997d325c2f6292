// The two physics games: the flood fill of the largest group on a settled heap, one physics step of
// each game, and each game's worst frame over a whole round played by a script.
#include "frame_timing.h"
#include "frame/GameState.h"
#include "minigames/Matching.h"
#include "minigames/SumOn_Playarea.h"

#include <engine/device.h>
#include <engine/store.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void boot() { bench::bootHeadless("/tmp/marbleglen-bench-box2d"); }

// A finger on a node's centre: down, then up, between two frames.
void tap(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    const eng::Vec2 p = eng::Director::get().designToWindow(n->toWorldSpace({s.width / 2, s.height / 2}));
    eng::Director::get().touchesBegan({{0, p}});
    eng::Director::get().touchesEnded({{0, p}});
}

template <class Game>
Game* runningGame() {
    eng::Scene* s = eng::Director::get().runningScene();
    return s && !s->children().empty() ? dynamic_cast<Game*>(s->children().front()) : nullptr;
}

// A fresh game, as a picker leaves things: no hint, number sums from nothing.
template <class Game>
Game* freshGame() {
    gameState() = GameState{};
    eng::Store& store = eng::Store::get();
    store.setBool("SumOnHelp", false);
    store.setBool("MatchingHelp", false);
    store.setBool(keys::isRestartSum, false);
    store.setInt(keys::MyScoreSumOn, 0);
    bench::show(Game::scene());
    return runningGame<Game>();
}

// Plays frames until the count-down is over and play has begun (the heap has settled by then).
template <class Game>
void untilPlay(Game* g) {
    for (int i = 0; i < 8 * 60 && !g->isTouchEnabled(); ++i) eng::engine::frame(bench::kFrame);
}

// This thread's CPU time of each call, for the mean and the worst: on a busy machine the wall clock
// also counts the waits for a core.
class StepTimes {
public:
    template <class Fn>
    void time(Fn&& step) {
        const double t0 = bench::threadCpuNs();
        step();
        const double us = (bench::threadCpuNs() - t0) / 1000;
        worstUs_ = std::max(worstUs_, us);
        totalUs_ += us;
        ++steps_;
    }
    void report(benchmark::State& state) const {
        state.counters["mean_cpu_us"] = steps_ ? totalUs_ / double(steps_) : 0;
        state.counters["worst_cpu_us"] = worstUs_;
    }

private:
    double worstUs_ = 0, totalUs_ = 0;
    long steps_ = 0;
};

// --- number sums: the child the script plays ---

// The next box to tap: the first of a set of free boxes that adds up to what the target still needs.
int nextBox(SumOn_Playarea* g) {
    std::vector<int> free;
    for (int i = 0; i < g->boxCount(); ++i)
        if (g->isAlive(i) && g->box(i)->opacity() != 100) free.push_back(i);
    const int need = g->target() - g->selectionSum();
    for (unsigned mask = 1; mask < (1u << free.size()); ++mask) {
        int sum = 0;
        for (size_t k = 0; k < free.size(); ++k)
            if (mask & (1u << k)) sum += g->box(free[k])->value();
        if (sum != need) continue;
        for (size_t k = 0; k < free.size(); ++k)
            if (mask & (1u << k)) return free[k];
    }
    return -1;
}

// --- matching: the child the script plays ---

// A settled piece of a group that scores, or none.
Matching::Cell scoringPiece(Matching* g) {
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j)
            if (g->piece(i, j)->y() < 600 && g->findGroup(i, j).size() >= 3) return {i, j};
    return {};
}

void BM_MatchingFloodFillLargestGroup(benchmark::State& state) {
    boot();
    // Every piece red: the largest group there is, the whole heap.
    eng::random::script(std::vector<uint32_t>(2 * 66, 0));
    Matching* g = freshGame<Matching>();
    untilPlay(g);
    size_t size = 0;
    StepTimes times;
    for (auto _ : state) times.time([&] { size = g->findGroup(2, 5).size(); });
    benchmark::DoNotOptimize(size);
    times.report(state);
    state.counters["group"] = double(size);
    state.counters["goal_ms"] = 0.2;
}

// One step of the game's world and the sync of its nodes, as its per-frame update runs them; every so
// often the script plays (a group thrown back, a fresh board) so the worlds stay busy.
void BM_MatchingPhysicsStep(benchmark::State& state) {
    boot();
    Matching* g = freshGame<Matching>();
    untilPlay(g);
    long n = 0;
    StepTimes times;
    for (auto _ : state) {
        if (++n % 60 == 0) {
            state.PauseTiming();
            const Matching::Cell c = scoringPiece(g);
            if (!c.none()) tap(g->piece(c.i, c.j));
            state.ResumeTiming();
        }
        times.time([&] { g->update(bench::kFrame); });
    }
    times.report(state);
    state.counters["bodies"] = double(g->physics().world().GetBodyCount());
}

void BM_NumberSumsPhysicsStep(benchmark::State& state) {
    boot();
    SumOn_Playarea* g = nullptr;
    long n = 0;
    StepTimes times;
    for (auto _ : state) {
        // A fresh board every three seconds: the boxes fall, bounce and settle.
        if (n++ % 180 == 0) {
            state.PauseTiming();
            g = freshGame<SumOn_Playarea>();
            untilPlay(g);
            state.ResumeTiming();
        }
        times.time([&] { g->update(bench::kFrame); });
    }
    times.report(state);
}

// A whole round, count-down to game over, the script tapping as a quick child would.
void BM_NumberSumsFullRound(benchmark::State& state) {
    boot();
    bench::FrameStats stats;
    int boards = 0, score = 0;
    for (auto _ : state) {
        SumOn_Playarea* g = freshGame<SumOn_Playarea>();
        SumOn_Playarea* board = g;
        boards = 1;
        for (long i = 0; i < 120 * 60 && g && !g->isGameOver(); ++i) {
            if (i % 12 == 0 && g->isStarted() && g->isTouchAllowed()) {
                const int b = nextBox(g);
                if (b >= 0) tap(g->box(b));
            }
            stats.frame(i);
            g = runningGame<SumOn_Playarea>();
            if (g != board) board = g, ++boards;
        }
        if (!g || !g->isGameOver()) state.SkipWithError("the round did not end");
        score = gameState().round.var_score;
    }
    stats.report(state);
    state.counters["boards"] = double(boards);
    state.counters["score"] = double(score);
}

void BM_MatchingFullRound(benchmark::State& state) {
    boot();
    bench::FrameStats stats;
    int score = 0;
    for (auto _ : state) {
        Matching* g = freshGame<Matching>();
        for (long i = 0; i < 120 * 60 && !g->isGameOver(); ++i) {
            if (i % 30 == 0 && g->isTouchEnabled()) {
                const Matching::Cell c = scoringPiece(g);
                if (!c.none()) tap(g->piece(c.i, c.j));
            }
            stats.frame(i);
        }
        if (!g->isGameOver()) state.SkipWithError("the round did not end");
        score = g->score();
    }
    stats.report(state);
    state.counters["score"] = double(score);
}

}  // namespace

BENCHMARK(BM_MatchingFloodFillLargestGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchingPhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberSumsPhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberSumsFullRound)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchingFullRound)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Peak memory of headless runs, which must not keep the frames nobody looks at:
//  - the desktop program played headless from the splash through a whole bicycle round (the script
//    below), measured as the child's maximum resident set, as `/usr/bin/time -v` reports it;
//  - the engine booted headless and drawing every frame of a bicycle round, as a benchmark does.
#include "bench_support.h"
#include "program_run.h"

#include <engine/engine.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMb = 250;

// A first launch: the splash's play button, the daily bonus closed, the mini-games button, the bicycle
// entry, the hint's play button, then the count-down, the 60 s round and its game-over panel.
constexpr const char* kScript =
    "wait 1\n"
    "tap 538 203\n"
    "wait 3\n"
    "tap 884 708\n"
    "wait 3\n"
    "tap 873 700\n"
    "wait 1\n"
    "tap 785 488\n"
    "wait 2\n"
    "tap 512 103\n"
    "wait 80\n"
    "shot bicycle_over.png\n";

// Bench programs live in <build>/bench, the desktop program in <build>.
fs::path programPath() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen"; }

double megabytes(long kilobytes) { return double(kilobytes) / 1024.0; }

std::string overBudget(const char* what, double peakMb) {
    return std::string(what) + " peaked at " + std::to_string(int(peakMb)) + " MB, over the " +
           std::to_string(int(kBudgetMb)) + " MB budget";
}

void BM_DesktopHeadlessRun(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("mg-bench-memory-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "bicycle_round.txt") << kScript;
    const std::vector<std::string> args = {programPath().string(), "--headless", "--date", "2026-04-30",
                                           "--data-dir", (dir / "data").string(), "--script",
                                           (dir / "bicycle_round.txt").string(), "--shots", (dir / "shots").string()};
    double peakMb = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const bench::ProgramRun run = bench::runProgram(args);
        if (!run.started) {
            state.SkipWithError("the desktop program could not start (build it first)");
            break;
        }
        if (!run.ok || !fs::exists(dir / "shots" / "bicycle_over.png")) {
            state.SkipWithError("the headless run did not finish its script");
            break;
        }
        peakMb = std::max(peakMb, run.peakMb);
    }
    fs::remove_all(dir);
    state.counters["peak_mb"] = peakMb;
    state.counters["budget_mb"] = kBudgetMb;
    if (peakMb > kBudgetMb) state.SkipWithError(overBudget("the headless run", peakMb).c_str());
}

void BM_EngineDrawingEveryFrame(benchmark::State& state) {
    bench::bootHeadless("/tmp/marbleglen-bench-memory");
    for (auto _ : state) {
        Bicycle_Playarea* game = bench::startBicycleRound();
        for (int i = 0; i < 120 * 60 && !game->isGameOver(); ++i) eng::engine::frame(1.0f / 60);
        if (!game->isGameOver()) state.SkipWithError("the round did not end");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = megabytes(usage.ru_maxrss);
    state.counters["peak_mb"] = peakMb;
    state.counters["budget_mb"] = kBudgetMb;
    if (peakMb > kBudgetMb) state.SkipWithError(overBudget("drawing every frame", peakMb).c_str());
}

}  // namespace

BENCHMARK(BM_DesktopHeadlessRun)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDrawingEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

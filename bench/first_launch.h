#pragma once
// First launches of the game against a bare SDL program making the same window and renderer on the same
// GL path (bare_sdl), launched in turns so the machine's load weighs alike on both; the bare
// program drawing one full-screen picture is timed in the same turns, to show what any first picture costs. Each
// writes its launch figures; the whole launch is timed from just before the spawn to the end of the first
// present (the program's steady clock and ours are the same clock), so loading the libraries counts too.
#include "program_run.h"

#include <engine/files.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr double kFirstFrameGoalRatio = 1.15;

struct LaunchFigures {
    std::vector<double> wholeMs, fromMainMs;
    std::map<std::string, std::vector<double>> phaseMs, phaseCpuMs;
    std::vector<std::string> order;   // the phases in the order the first launch ended them
};

inline double launchMedian(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double numberAfter(const std::string& text, size_t at, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const size_t p = text.find(k, at);
    return p == std::string::npos ? -1 : std::atof(text.c_str() + p + k.size());
}

// One launch's report into the figures; false when it had no first frame. A program older than the
// clock in its report has no whole-launch figure.
inline bool addLaunch(const std::string& json, double spawnClockMs, LaunchFigures& f) {
    const double fromMain = numberAfter(json, 0, "first_frame_ms");
    const double clock = numberAfter(json, 0, "first_frame_clock_ms");
    if (fromMain <= 0) return false;
    f.fromMainMs.push_back(fromMain);
    if (clock > 0) f.wholeMs.push_back(clock - spawnClockMs);
    const size_t begin = json.find("\"launch\":[");
    const size_t end = json.find(']', begin);
    for (size_t at = json.find("{\"phase\":\"", begin); at != std::string::npos && at < end;
         at = json.find("{\"phase\":\"", at + 1)) {
        const size_t nameAt = at + 10;
        const std::string name = json.substr(nameAt, json.find('"', nameAt) - nameAt);
        if (!f.phaseMs.count(name)) f.order.push_back(name);
        f.phaseMs[name].push_back(numberAfter(json, at, "ms"));
        f.phaseCpuMs[name].push_back(numberAfter(json, at, "cpu_ms"));
    }
    return true;
}

// The phases after the renderer exists, up to the first present: their medians' sum, wall and CPU.
inline std::pair<double, double> afterRenderer(const LaunchFigures& f) {
    double wall = 0, cpu = 0;
    bool after = false;
    for (const std::string& p : f.order) {
        if (after) wall += launchMedian(f.phaseMs.at(p)), cpu += launchMedian(f.phaseCpuMs.at(p));
        if (p == "renderer") after = true;
    }
    return {wall, cpu};
}

inline void printPhases(const char* who, const LaunchFigures& f) {
    std::printf("  %s, median ms of each phase (wall / game-thread CPU):\n", who);
    for (const std::string& p : f.order)
        std::printf("    %-30s %8.2f %8.2f\n", p.c_str(), launchMedian(f.phaseMs.at(p)), launchMedian(f.phaseCpuMs.at(p)));
    const auto [wall, cpu] = afterRenderer(f);
    std::printf("    %-30s %8.2f %8.2f\n", "after the renderer exists", wall, cpu);
}

inline double spawnClockMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// `launches` first launches of each (an empty data folder each time), in turns; prints the comparison
// and tells whether the goal was met.
inline bool compareFirstLaunches(const std::filesystem::path& program, const std::filesystem::path& bare,
                                 const std::filesystem::path& dir, int launches) {
    namespace fs = std::filesystem;
    LaunchFigures game, yardstick, withPicture;
    for (int i = 0; i < launches; ++i) {
        fs::remove_all(dir / "first");
        fs::create_directories(dir / "first");
        const fs::path r = dir / "first.json";
        fs::remove(r);
        double at = spawnClockMs();
        const ProgramRun s = runProgram({program.string(), "--headless", "--draw-every-frame", "--date", "2026-04-30",
                                         "--data-dir", (dir / "first").string(), "--seconds", "0.0167", "--report",
                                         r.string()});
        if (s.ok) addLaunch(eng::Files::read(r.string()).value_or(""), at, game);
        const fs::path b = dir / "bare.json";
        fs::remove(b);
        at = spawnClockMs();
        const ProgramRun t = runProgram({bare.string(), "--report", b.string()});
        if (t.ok) addLaunch(eng::Files::read(b.string()).value_or(""), at, yardstick);
        fs::remove(b);
        at = spawnClockMs();
        const ProgramRun u = runProgram({bare.string(), "--report", b.string(), "--picture", "yes"});
        if (u.ok) addLaunch(eng::Files::read(b.string()).value_or(""), at, withPicture);
    }
    if (game.fromMainMs.empty() || yardstick.fromMainMs.empty()) {
        std::printf("time to the first frame of a first launch: %s did not start (%zu of %d launches had a frame)\n",
                    game.fromMainMs.empty() ? program.c_str() : bare.c_str(),
                    game.fromMainMs.empty() ? game.fromMainMs.size() : yardstick.fromMainMs.size(), launches);
        return false;
    }
    const double gm = launchMedian(game.fromMainMs), ym = launchMedian(yardstick.fromMainMs);
    std::printf("time to the first frame of a first launch, median of %zu launches each, in turns with a bare SDL "
                "program on the same GL path:\n", game.fromMainMs.size());
    bool met = false;
    if (!game.wholeMs.empty()) {
        const double g = launchMedian(game.wholeMs), y = launchMedian(yardstick.wholeMs);
        met = g / y <= kFirstFrameGoalRatio;
        std::printf("  from the spawn: game %.1f ms, bare SDL %.1f ms: %.2f x (goal <= %.2f x) %s\n", g, y, g / y,
                    kFirstFrameGoalRatio, met ? "met" : "MISSED");
    } else {
        std::printf("  from the spawn: the game's report has no first-frame clock (an older build)\n");
    }
    std::printf("  from main:      game %.1f ms, bare SDL %.1f ms: %.2f x\n", gm, ym, gm / ym);
    if (!withPicture.wholeMs.empty())
        std::printf("  bare SDL drawing one full-screen picture in that frame: %.1f ms from the spawn, %.1f from main\n",
                    launchMedian(withPicture.wholeMs), launchMedian(withPicture.fromMainMs));
    printPhases("game", game);
    printPhases("bare SDL", yardstick);
    if (!withPicture.wholeMs.empty()) printPhases("bare SDL drawing a picture", withPicture);
    return met;
}

}  // namespace bench

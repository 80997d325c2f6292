/*
 * Splits start-up into named phases, each lasting from the previous mark to its own, in wall and
 * thread CPU milliseconds. The first presented frame closes the list, and later marks are ignored
 * until begin() resets everything.
 */
#include <engine/engine.h>
#include <engine/launch.h>

#include <chrono>

namespace eng::launch {

namespace {
double wallNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct State {
    bool begun = false;
    bool done = false;
    double lastWall = 0, lastCpu = 0, firstFrameClock = 0;
    std::vector<Phase> phases;
};
State g;
}  // namespace

void begin() {
    g = State{};
    g.begun = true;
    g.lastWall = wallNowMs();
    g.lastCpu = engine::threadCpuMs();
}

void mark(const char* phase) {
    if (g.done) return;
    if (!g.begun) begin();   // a host that never said when it started counts from its first mark
    const double wall = wallNowMs(), cpu = engine::threadCpuMs();
    // Begun at wall 80 and marked at 100 and 130, the phases last 20 and 30.
    g.phases.push_back({phase, wall - g.lastWall, cpu - g.lastCpu});
    g.lastWall = wall;
    g.lastCpu = cpu;
}

void firstFramePresented() {
    if (g.done) return;
    // Must run before done is set, or mark() would return early; it leaves the frame's time in
    // lastWall.
    mark("present");
    g.firstFrameClock = g.lastWall;
    g.done = true;
}

bool firstFrameDone() { return g.done; }

std::vector<Phase> phases() { return g.phases; }

double firstFrameClockMs() { return g.firstFrameClock; }

}  // namespace eng::launch

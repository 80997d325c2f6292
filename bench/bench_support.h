#pragma once
// What the benchmarks share: one headless engine per process, this thread's CPU clock, a fresh bicycle round.
#include "frame/GameState.h"
#include "minigames/Bicycle_Playarea.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/store.h>

#include <ctime>

namespace bench {

// Boots a headless, silent engine on the built pack the first time it is called; true only then, so the
// caller can add what its runs need once.
inline bool bootHeadless(const char* dataDir) {
    static bool booted = false;
    if (booted) return false;
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.audio = false;
    cfg.packDir = MG_BENCH_PACK_DIR;
    cfg.dataDir = dataDir;
    eng::engine::boot(cfg);
    booted = true;
    return true;
}

// CPU time of this thread, in nanoseconds: on a busy machine the wall clock also counts time spent
// waiting for a core, and the software rasteriser's own threads do the same work for every case.
inline double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

inline double threadCpuMs() { return bench::threadCpuNs() / 1e6; }

// Puts a fresh scene on: the first one runs, later ones replace it.
inline void show(eng::Scene* s) {
    eng::Director& d = eng::Director::get();
    if (d.runningScene()) d.replaceScene(s); else d.runScene(s);
}

// A fresh bicycle round as the running scene, globals as at launch and its help already seen.
inline Bicycle_Playarea* startBicycleRound() {
    gameState() = GameState{};
    eng::Store::get().setBool("BicycleHelp", false);
    eng::Scene* s = Bicycle_Playarea::scene();
    show(s);
    return dynamic_cast<Bicycle_Playarea*>(s->children().front());
}

}  // namespace bench

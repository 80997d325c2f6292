#pragma once
// What the benchmarks share: one headless engine per process and this thread's CPU clock.
#include <engine/engine.h>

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

}  // namespace bench

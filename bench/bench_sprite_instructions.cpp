// The sprite scene for an instruction count: boots headless, warms up, then runs N frames of either the
// engine or the hand-written SDL loop with callgrind collecting only over those frames.
// bench/count_sprite_instructions.sh runs it under valgrind for both sides and prints the ratio.
#include "bench_support.h"
#include "sprite_scene.h"

#include <engine/engine.h>
#include <engine/texture.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MG_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define MG_COLLECT() ((void)0)
#endif

int main(int argc, char** argv) {
    const bool engine = argc > 1 && std::strcmp(argv[1], "engine") == 0;
    const bool raw = argc > 1 && std::strcmp(argv[1], "raw") == 0;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 50;
    if ((!engine && !raw) || frames <= 0) {
        std::fprintf(stderr, "usage: %s engine|raw [frames]\n", argv[0]);
        return 2;
    }
    bench::bootHeadless("/tmp/marbleglen-bench");
    eng::TextureCache::get().add("bench_sprite", bench::spritePicture());
    constexpr int kWarmUp = 5;   // picture upload, shader set-up and the first growth of every buffer
    double c0 = 0;
    if (engine) {
        bench::runSpriteScene("bench_sprite");
        for (int i = 0; i < kWarmUp; ++i) eng::engine::frame(1.0f / 60);
        c0 = bench::threadCpuNs();
        MG_COLLECT();
        for (int i = 0; i < frames; ++i) eng::engine::frame(1.0f / 60);
        MG_COLLECT();
    } else {
        bench::RawSprites sprites{eng::engine::renderer(), bench::sdlTexture("bench_sprite")};
        for (int i = 0; i < kWarmUp; ++i) sprites.frame();
        c0 = bench::threadCpuNs();
        MG_COLLECT();
        for (int i = 0; i < frames; ++i) sprites.frame();
        MG_COLLECT();
    }
    std::printf("%s: %d frames, game thread cpu %.1f us a frame\n", engine ? "engine" : "raw", frames,
                (bench::threadCpuNs() - c0) / 1000 / frames);
    eng::engine::shutdown();
    return 0;
}

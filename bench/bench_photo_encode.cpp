// Encoding a full-screen photo as PNG, as the picture writer does beside the game thread: libpng's
// default setting against the quick one (no row filters, a low level) the writer uses for photos and
// drawings, on a picture of the party (the pack's tea-party room), with the PNG's size as a counter.
#include <engine/image.h>
#include <engine/picture_writer.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const eng::Image& photo() {
    static const eng::Image img = eng::Image::loadPNG(std::string(MG_BENCH_PACK_DIR) + "/main_bg.png");
    return img;
}

void encode(benchmark::State& state, eng::PngSpeed speed) {
    const eng::Image& img = photo();
    if (img.empty()) {
        state.SkipWithError("the pack's main_bg.png cannot be read");
        return;
    }
    std::string png;
    for (auto _ : state) {
        eng::encodePNG(img, false, speed, png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["kB"] = double(png.size()) / 1024.0;
}

void BM_EncodeDefault(benchmark::State& state) { encode(state, eng::PngSpeed::Small); }
void BM_EncodeQuick(benchmark::State& state) { encode(state, eng::PngSpeed::Quick); }

}  // namespace

BENCHMARK(BM_EncodeDefault)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EncodeQuick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();

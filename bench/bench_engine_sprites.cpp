// One frame of 500 turned, scaled, tinted sprites with running actions through the engine, against the
// same 500 quads handed to SDL_RenderGeometry by hand, on the same headless renderer.
#include "bench_support.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/image.h>
#include <engine/layer.h>
#include <engine/renderer.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSprites = 500;
double g_engineNs = 0, g_rawNs = 0, g_engineCpuNs = 0, g_rawCpuNs = 0;

eng::Image picture() {
    eng::Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 200, p[3] = 255;
        }
    return img;
}

void bootOnce() {
    if (bench::bootHeadless("/tmp/marbleglen-bench")) eng::TextureCache::get().add("bench_sprite", picture());
}

struct Placement { float x, y, rot, scale; eng::Color3 tint; };
Placement place(int i) {
    return {float((i * 37) % 1000 + 12), float((i * 53) % 740 + 14), float(i * 7 % 360), 0.5f + float(i % 5) * 0.2f,
            {uint8_t(100 + i % 155), uint8_t(255 - i % 200), uint8_t(50 + i % 200)}};
}

void BM_EngineSprites(benchmark::State& state) {
    bootOnce();
    auto* scene = eng::Scene::create();
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        Placement p = place(i);
        auto* s = eng::Sprite::create("bench_sprite");
        s->setPosition(p.x, p.y);
        s->setRotation(p.rot);
        s->setScale(p.scale);
        s->setColor(p.tint);
        s->setOpacity(230);
        s->runAction(eng::act::repeatForever(eng::act::rotateBy(2.0f, 360)));
        layer->addChild(s);
    }
    eng::Director::get().runScene(scene);
    eng::engine::frame(1.0f / 60);
    double c0 = bench::threadCpuNs();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) eng::engine::frame(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    g_engineCpuNs = (bench::threadCpuNs() - c0) / double(state.iterations());
    g_engineNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / double(state.iterations());
    eng::Director::get().reset();
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RawGeometry(benchmark::State& state) {
    bootOnce();
    eng::Renderer* r = eng::engine::renderer();
    SDL_Renderer* sdl = r->handle();
    SDL_Texture* tex = eng::TextureCache::get().find("bench_sprite")->handle();
    const float sx = float(r->outputWidth()) / 1024.0f, sy = float(r->outputHeight()) / 768.0f;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    float spin = 0;
    double c0 = bench::threadCpuNs();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        spin += 3;   // the sprites turn a little every frame, as the engine's do
        for (int i = 0; i < kSprites; ++i) {
            Placement p = place(i);
            float a = -(p.rot + spin) * float(M_PI) / 180.0f, c = std::cos(a) * p.scale, s = std::sin(a) * p.scale;
            const float cx[4] = {-32, 32, 32, -32}, cy[4] = {-32, -32, 32, 32}, u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            SDL_Vertex q[4];
            for (int k = 0; k < 4; ++k) {
                float wx = p.x + c * cx[k] - s * cy[k], wy = p.y + s * cx[k] + c * cy[k];
                q[k] = {{wx * sx, float(r->outputHeight()) - wy * sy}, {p.tint.r, p.tint.g, p.tint.b, 230}, {u[k], v[k]}};
            }
            SDL_RenderGeometry(sdl, tex, q, 4, idx, 6);
        }
        SDL_RenderPresent(sdl);
    }
    auto t1 = std::chrono::steady_clock::now();
    g_rawCpuNs = (bench::threadCpuNs() - c0) / double(state.iterations());
    g_rawNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / double(state.iterations());
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_engineNs > 0 && g_rawNs > 0 && g_engineCpuNs > 0 && g_rawCpuNs > 0) {
        std::printf("wall: engine frame %.1f us, raw SDL %.1f us: ratio %.2f x raw\n", g_engineNs / 1000, g_rawNs / 1000,
                    g_engineNs / g_rawNs);
        std::printf("game thread cpu: engine %.1f us, raw SDL %.1f us: ratio %.2f x raw (goal: at most 1.20)\n",
                    g_engineCpuNs / 1000, g_rawCpuNs / 1000, g_engineCpuNs / g_rawCpuNs);
    }
    benchmark::Shutdown();
    eng::engine::shutdown();
    return 0;
}

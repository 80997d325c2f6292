// One frame of a fast stroke on the drawing pad: with the two-colour pen the finger moves 300 design
// units in one frame, so 301 dots go into each surface, and the frame draws. Measured as the game
// thread's CPU time for that frame (the move and the frame), against the same dots drawn by hand with raw
// SDL into two SDL target textures and the same screen composed by hand, the two taken in turns so a
// load on the shared machine weighs on both alike. A third side draws the pad's dots through the engine
// one target switch per dot, the way a stroke went before passes.
#include "bench_support.h"

#include "Routes.h"
#include "activities/Design_Lanscape.h"
#include "frame/GameState.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/texture.h>

#include <SDL.h>

// The raw side draws with the engine's own SDL renderer and textures: its private headers.
#include "renderer.h"
#include "texture_internal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kStrokeY = 420, kFromX = 362, kToX = 662;   // 300 units, across the middle of the pad
constexpr int kDots = 301;

struct Figures {
    double padCpu = 0, rawCpu = 0, unbatchedCpu = 0, padWall = 0, rawWall = 0, worstPadWall = 0;
    long frames = 0;
} g;

void step(int frames) {
    for (int i = 0; i < frames; ++i) eng::engine::frame(kFrame);
}

// The pad as the booth opens it, with the two-colour pen in red chosen through its own buttons.
Design_Lanscape* startPad() {
    gameState() = GameState{};
    eng::Director& d = eng::Director::get();
    eng::Scene* s = routes::drawingPad();
    if (d.runningScene()) d.replaceScene(s); else d.runScene(s);
    step(2);
    auto* pad = dynamic_cast<Design_Lanscape*>(s->children().front());
    pad->ParentViewMenu_Method(pad->mainButton(pad::PaintButton));
    step(70);
    pad->Main_Button_Method(pad->penTab(pad::TwoColour));
    step(30);
    pad->TwoColor_Color_Menu_Method(pad->swatch(pad::TwoColour, 19));
    step(70);
    return pad;
}

void touch(void (eng::Director::*phase)(const std::vector<std::pair<int, eng::Vec2>>&), eng::Vec2 p) {
    eng::Director& d = eng::Director::get();
    (d.*phase)({{0, d.designToWindow(p)}});
}

// The pad's stroke and screen by hand: the same textures, dots, blends and quads, straight to SDL.
struct RawPad {
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* lower = nullptr;
    SDL_Texture* upper = nullptr;
    SDL_BlendMode premultiplied{};
    struct Quad { SDL_Texture* t; float cx, cy, w, h; };
    std::vector<Quad> screen;   // background and buttons, drawn around the surfaces
    SDL_Texture* outline = nullptr;
    SDL_Texture* core = nullptr;
    float outlineSize = 0, coreSize = 0;

    explicit RawPad(const Design_Lanscape& pad) {
        sdl = eng::engine::renderer()->handle();
        for (SDL_Texture** t : {&lower, &upper}) {
            *t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1024, 768);
            SDL_SetRenderTarget(sdl, *t);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
            SDL_RenderClear(sdl);
        }
        SDL_SetRenderTarget(sdl, nullptr);
        premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_SetTextureBlendMode(lower, premultiplied);
        SDL_SetTextureBlendMode(upper, premultiplied);
        auto quadOf = [](const eng::Sprite* s) {
            const eng::Vec2 c = s->toWorldSpace({s->contentSize().width / 2, s->contentSize().height / 2});
            return Quad{eng::TextureInternal::handle(*s->texture()), c.x, c.y, s->contentSize().width * s->scaleX(),
                        s->contentSize().height * s->scaleY()};
        };
        screen.push_back(quadOf(pad.background()));
        for (auto b : {pad::PaintButton, pad::StickerButton, pad::EraserButton})
            screen.push_back(quadOf(pad.mainButton(b)->normalImage()));
        screen.push_back(quadOf(pad.homeButton()->normalImage()));
        outline = eng::TextureInternal::handle(*pad.outlineBrush()->texture());
        core = eng::TextureInternal::handle(*pad.mainBrush()->texture());
        outlineSize = pad.outlineBrush()->contentSize().width * pad.outlineBrush()->scaleX();
        coreSize = pad.mainBrush()->contentSize().width * pad.mainBrush()->scaleX();
    }
    ~RawPad() {
        SDL_DestroyTexture(lower);
        SDL_DestroyTexture(upper);
    }

    // One textured quad centred on (cx, cy) in design units, y up, onto a 1024 x 768 output.
    void quad(SDL_Texture* t, float cx, float cy, float w, float h, SDL_Color c) {
        const float x0 = cx - w / 2, x1 = cx + w / 2, y0 = 768 - (cy - h / 2), y1 = 768 - (cy + h / 2);
        const SDL_Vertex v[4] = {{{x0, y0}, c, {0, 1}}, {{x1, y0}, c, {1, 1}}, {{x1, y1}, c, {1, 0}}, {{x0, y1}, c, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, t, v, 4, idx, 6);
    }

    void frame(float fromX, float toX) {
        SDL_SetTextureBlendMode(outline, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(sdl, lower);
        for (int n = kDots - 1; n >= 0; --n)
            quad(outline, toX + (fromX - toX) * float(n) / float(kDots - 1), kStrokeY, outlineSize, outlineSize,
                 {255, 0, 0, 50});
        SDL_SetTextureBlendMode(core, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(sdl, upper);
        for (int n = kDots - 1; n >= 0; --n)
            quad(core, toX + (fromX - toX) * float(n) / float(kDots - 1), kStrokeY, coreSize, coreSize,
                 {255, 255, 255, 255});
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const SDL_Color white{255, 255, 255, 255};
        quad(screen[0].t, screen[0].cx, screen[0].cy, screen[0].w, screen[0].h, white);
        quad(lower, 512, 384, 1024, 768, white);
        quad(upper, 512, 384, 1024, 768, white);
        for (size_t i = 1; i < screen.size(); ++i) quad(screen[i].t, screen[i].cx, screen[i].cy, screen[i].w, screen[i].h, white);
        SDL_RenderPresent(sdl);
        eng::engine::renderer()->finish();   // as the engine's headless frame does
    }
};

double wallNs(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PadStrokeInTurns(benchmark::State& state) {
    bench::bootHeadless("/tmp/marbleglen-bench-pad");
    Design_Lanscape* pad = startPad();
    RawPad raw(*pad);
    raw.frame(kFromX, kToX);
    double padCpu = 0, rawCpu = 0, unbatchedCpu = 0, padWall = 0, rawWall = 0, worst = 0;
    bool forth = true;
    for (auto _ : state) {
        const float from = forth ? kFromX : kToX, to = forth ? kToX : kFromX;
        forth = !forth;
        // The finger lands in one frame; the timed frame carries the 300-unit move.
        touch(&eng::Director::touchesBegan, {from, kStrokeY});
        step(1);
        auto t0 = std::chrono::steady_clock::now();
        double c0 = bench::threadCpuNs();
        touch(&eng::Director::touchesMoved, {to, kStrokeY});
        eng::engine::frame(kFrame);
        padCpu += bench::threadCpuNs() - c0;
        const double w = wallNs(t0);
        padWall += w;
        worst = std::max(worst, w);
        touch(&eng::Director::touchesEnded, {to, kStrokeY});

        t0 = std::chrono::steady_clock::now();
        c0 = bench::threadCpuNs();
        raw.frame(from, to);
        rawCpu += bench::threadCpuNs() - c0;
        rawWall += wallNs(t0);

        // The same dots through the engine, one target switch each.
        c0 = bench::threadCpuNs();
        for (int n = kDots - 1; n >= 0; --n)
            pad->lowerSurface()->renderAt(pad->outlineBrush(), {to + (from - to) * float(n) / float(kDots - 1), kStrokeY});
        for (int n = kDots - 1; n >= 0; --n)
            pad->upperSurface()->renderAt(pad->mainBrush(), {to + (from - to) * float(n) / float(kDots - 1), kStrokeY});
        eng::engine::frame(kFrame);
        unbatchedCpu += bench::threadCpuNs() - c0;
    }
    const double n = double(state.iterations());
    g = {padCpu / n, rawCpu / n, unbatchedCpu / n, padWall / n, rawWall / n, worst, long(n)};
    state.counters["pad_cpu_us"] = g.padCpu / 1000;
    state.counters["raw_cpu_us"] = g.rawCpu / 1000;
    state.counters["ratio"] = g.padCpu / g.rawCpu;
    eng::Director::get().reset();
}
BENCHMARK(BM_PadStrokeInTurns)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g.padCpu > 0 && g.rawCpu > 0) {
        std::printf("pad stroke frame (two-colour pen, a 300-unit move, %d dots into each surface), %ld frames in turns:\n",
                    kDots, g.frames);
        std::printf("game thread cpu: pad %.1f us, raw SDL %.1f us: ratio %.2f x raw (goal: at most 1.20)\n",
                    g.padCpu / 1000, g.rawCpu / 1000, g.padCpu / g.rawCpu);
        std::printf("game thread cpu, the same dots one target switch each: %.1f us (%.2f x raw)\n",
                    g.unbatchedCpu / 1000, g.unbatchedCpu / g.rawCpu);
        std::printf("wall: pad frame %.2f ms (worst %.2f ms), raw SDL %.2f ms; budget %.1f ms\n", g.padWall / 1e6,
                    g.worstPadWall / 1e6, g.rawWall / 1e6, kBudgetMs);
    }
    benchmark::Shutdown();
    eng::engine::shutdown();
    return 0;
}

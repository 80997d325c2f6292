// The yardstick for the game's first frame: a bare SDL program that makes the window and the renderer
// the headless game makes (offscreen video, hidden GL window, the OpenGL renderer, batching on), clears
// one frame, presents it and waits for it to be drawn, as the game's headless present does. It links SDL
// alone and writes the same launch figures the game's report has:
// {"first_frame_ms", "first_frame_clock_ms", "launch": [{"phase", "ms", "cpu_ms"}, ...]}.
//
// With --picture it also makes one full-screen texture and draws it, blended, in that frame, as a
// first screen's picture would be: what drawing any picture at all costs a first frame on this path.
//
// With --frames N it goes on to N frames in all, each drawing a small picture and a rectangle and drawn
// to the end: the floor the game's peak memory is measured against (SDL and the GL driver with their
// texturing path up, none of the game).
//
// Usage: bare_sdl --report FILE [--width W --height H] [--picture yes] [--frames N]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Phases {
    double startWall = wallMs(), lastWall = startWall, lastCpu = cpuMs();
    std::string json;
    void mark(const char* name) {
        const double w = wallMs(), c = cpuMs();
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s{\"phase\":\"%s\",\"ms\":%.3f,\"cpu_ms\":%.3f}", json.empty() ? "" : ",", name,
                      w - lastWall, c - lastCpu);
        json += buf;
        lastWall = w;
        lastCpu = c;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Phases phases;
    std::string report;
    int w = 1024, h = 768;
    bool picture = false;
    int frames = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--report") report = argv[i + 1];
        else if (a == "--width") w = std::atoi(argv[i + 1]);
        else if (a == "--height") h = std::atoi(argv[i + 1]);
        else if (a == "--picture") picture = std::string(argv[i + 1]) == "yes";
        else if (a == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    phases.mark("sdl");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    phases.mark("window");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "bare_sdl: no GL renderer: %s\n", SDL_GetError());
        return 1;
    }
    phases.mark("renderer");
    SDL_Texture* texture = nullptr;
    if (picture) {
        std::vector<Uint32> pixels(size_t(w) * size_t(h));
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
        texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        phases.mark("picture texture");
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (texture) SDL_RenderCopy(r, texture, nullptr, nullptr);
    phases.mark("first frame: update and draw");
    auto glFinish = SDL_GL_GetCurrentContext() ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    auto present = [&] {
        SDL_RenderPresent(r);
        SDL_RenderFlush(r);
        if (glFinish) glFinish();
    };
    present();
    phases.mark("present");
    const double endWall = phases.lastWall;
    if (!report.empty()) {
        if (std::FILE* f = std::fopen(report.c_str(), "w")) {
            std::fprintf(f, "{\"first_frame_ms\":%.3f,\"first_frame_clock_ms\":%.3f,\"launch\":[%s]}\n",
                         endWall - phases.startWall, endWall, phases.json.c_str());
            std::fclose(f);
        }
    }
    if (frames > 1) {
        // One small picture, so the driver's texturing path is up as it is in any game.
        std::vector<Uint32> pixels(64 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 64 + i % 64) % 2 ? 0xffffffffu : 0xff2080ffu;
        SDL_Texture* small = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(small, nullptr, pixels.data(), 64 * 4);
        SDL_SetTextureBlendMode(small, SDL_BLENDMODE_BLEND);
        for (int i = 1; i < frames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(r, 40, 40, 60, 255);
            SDL_RenderClear(r);
            const SDL_Rect at{(i * 7) % 900, 200, 128, 128};
            SDL_RenderCopy(r, small, nullptr, &at);
            const SDL_Rect box{100, (i * 5) % 600, 200, 50};
            SDL_SetRenderDrawColor(r, 250, 200, 40, 255);
            SDL_RenderFillRect(r, &box);
            present();
        }
        SDL_DestroyTexture(small);
    }
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The floor the game's memory is measured against: a bare SDL program on the path a headless tour takes
// (the offscreen video driver, a hidden GL window, SDL's OpenGL renderer with batching) that draws a
// picture and a rectangle and presents a few frames, each drawn to the end as the headless game waits
// for it. Nothing of the game or its engine is linked in.
//
// Usage: bare_sdl_gl [FRAMES]   (default 120)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strcmp(info.name, "opengl") != 0) {
        std::fprintf(stderr, "no OpenGL renderer: %s\n", SDL_GetError());
        return 1;
    }
    // One small picture, so the driver's texturing path is up as it is in any game.
    std::vector<Uint32> pixels(64 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 64 + i % 64) % 2 ? 0xffffffffu : 0xff2080ffu;
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{(i * 7) % 900, 200, 128, 128};
        SDL_RenderCopy(renderer, picture, nullptr, &at);
        const SDL_Rect box{100, (i * 5) % 600, 200, 50};
        SDL_SetRenderDrawColor(renderer, 250, 200, 40, 255);
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
        SDL_RenderFlush(renderer);
        if (glFinish) glFinish();
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

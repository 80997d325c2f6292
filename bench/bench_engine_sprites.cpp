// Turned, scaled, tinted sprites with running actions drawn through the engine, against the same quads
// handed to SDL_RenderGeometry by hand and against SFML 2.5's own sprites (when libsfml-dev is there),
// at 100, 500 and 2000 sprites. The three draw in the same run on the same video path (with SFML, an
// X server of their own: Xvfb, as SFML 2.5 needs X; without it SDL's offscreen driver), frames taken
// in turns so a load that comes and goes weighs on all alike, and each frame ends with a pixel read
// back so the rasteriser has finished it before the next. The figure is the game thread's CPU per frame.
//
// Usage: bench_engine_sprites [--seconds S]   (S of frames per sprite count, default 3)
#include "frame_timing.h"
#include "sprite_scene.h"

#include <engine/director.h>
#include <engine/engine.h>
#include <engine/texture.h>

#include <SDL.h>

#ifdef MG_HAVE_SFML
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCounts[] = {100, 500, 2000};
constexpr double kRawGoal = 1.05;   // the engine within this of raw SDL
constexpr double kSfmlGoal = 1.0;   // and at or below SFML

struct Side {
    double cpuNs = 0, wallNs = 0;
    long frames = 0;
    double cpuUs() const { return frames ? cpuNs / double(frames) / 1000 : 0; }
    double wallUs() const { return frames ? wallNs / double(frames) / 1000 : 0; }
};

// One frame of a side, timed from its first call to the pixel read back that ends it.
template <class Frame>
void timed(Side& side, Frame&& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = bench::threadCpuNs();
    frame();
    side.cpuNs += bench::threadCpuNs() - c0;
    side.wallNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    ++side.frames;
}

#ifdef MG_HAVE_SFML
// An X server of the bench's own when none is there: SFML 2.5 draws only through X.
pid_t g_xvfb = 0;

bool ensureDisplay() {
    if (std::getenv("DISPLAY")) return true;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&g_xvfb, "Xvfb", &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        g_xvfb = 0;
        return false;
    }
    char buf[16] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);   // the display number, once it listens
    close(fds[0]);
    if (n <= 0) return false;
    const std::string display = ":" + std::string(buf, size_t(n)).substr(0, std::strcspn(buf, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

void stopDisplay() {
    if (g_xvfb <= 0) return;
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
}

// The same sprites as SFML draws them: one sf::Sprite each, turned a little more every frame.
struct SfmlSprites {
    sf::RenderWindow window{sf::VideoMode(1024, 768), "sprites", sf::Style::None};
    sf::Texture texture;
    std::vector<sf::Sprite> sprites;
    float spin = 0;

    explicit SfmlSprites(const eng::Image& picture) {
        window.setVerticalSyncEnabled(false);
        texture.create(unsigned(picture.width), unsigned(picture.height));
        texture.update(picture.rgba.data());
        texture.setSmooth(true);
    }
    void build(int count) {
        sprites.clear();
        for (int i = 0; i < count; ++i) {
            const bench::Placement p = bench::place(i);
            sf::Sprite s(texture);
            s.setOrigin(float(texture.getSize().x) / 2, float(texture.getSize().y) / 2);
            s.setPosition(p.x, 768 - p.y);   // SFML counts y down
            s.setScale(p.scale, p.scale);
            s.setColor(sf::Color(p.tint.r, p.tint.g, p.tint.b, 230));
            sprites.push_back(s);
        }
    }
    void frame() {
        spin += 3;
        window.clear(sf::Color::Black);
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i].setRotation(bench::place(int(i)).rot + spin);
            window.draw(sprites[i]);
        }
        window.display();
        GLubyte pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    // SFML and SDL each remember which context they made current: both are told every time.
    void activate() {
        window.setActive(false);
        window.setActive(true);
    }
};
#endif

// SDL's context made current again after the other library's.
struct SdlContext {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    void activate() const {
        if (!window || !context) return;
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
    }
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(0.1, std::atof(argv[++i]));
    bool withSfml = false;
#ifdef MG_HAVE_SFML
    // Registered before SFML's first context: the X server stops after SFML's own clean-up at exit.
    std::atexit(stopDisplay);
    withSfml = ensureDisplay();
    if (!withSfml) std::printf("no X display and no Xvfb: SFML is left out\n");
#endif
    eng::EngineConfig cfg;
    cfg.headless = !withSfml;   // with SFML the engine draws into a window on the same X server
    cfg.audio = false;
    cfg.preload = false;
    cfg.packDir = MG_BENCH_PACK_DIR;
    cfg.dataDir = "/tmp/marbleglen-bench";
    if (!eng::engine::boot(cfg)) return 1;
    const eng::Image picture = bench::spritePicture();
    eng::TextureCache::get().add("bench_sprite", picture);
    const SdlContext sdl;
    std::printf("video path: %s, SDL renderer \"%s\"\n", withSfml ? "X11 (Xvfb), GLX" : "SDL offscreen, EGL",
                SDL_GetCurrentVideoDriver());
#ifdef MG_HAVE_SFML
    std::unique_ptr<SfmlSprites> sfml;
    if (withSfml) sfml = std::make_unique<SfmlSprites>(picture);
    sdl.activate();
#endif

    struct Row { int count; Side engine, raw, sfml; };
    std::vector<Row> rows;
    for (int count : kCounts) {
        Row row{count, {}, {}, {}};
        bench::runSpriteScene("bench_sprite", count);
        bench::RawSprites raw{eng::engine::renderer(), bench::sdlTexture("bench_sprite"), count};
#ifdef MG_HAVE_SFML
        if (sfml) sfml->build(count);
#endif
        // Warm-up: picture upload, shaders and the first growth of every buffer.
        Side warm;
        for (int i = 0; i < 10; ++i) {
            sdl.activate();
            timed(warm, [] { eng::engine::frame(1.0f / 60); bench::finishDrawing(); });
            timed(warm, [&] { raw.frame(); bench::finishDrawing(); });
#ifdef MG_HAVE_SFML
            if (sfml) {
                sfml->activate();
                timed(warm, [&] { sfml->frame(); });
            }
#endif
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The side that goes first after the other library's context pays for the switch (its caches and
        // the driver's state cold): the order turns every round, so each side goes first as often.
        const auto engineFrame = [&] {
            sdl.activate();
            timed(row.engine, [] { eng::engine::frame(1.0f / 60); bench::finishDrawing(); });
        };
        const auto rawFrame = [&] {
            sdl.activate();
            timed(row.raw, [&] { raw.frame(); bench::finishDrawing(); });
        };
        for (long round = 0; std::chrono::steady_clock::now() < until; ++round) {
            if (round % 2 == 0) engineFrame(), rawFrame();
            else rawFrame(), engineFrame();
#ifdef MG_HAVE_SFML
            if (sfml) {
                sfml->activate();
                timed(row.sfml, [&] { sfml->frame(); });
            }
#endif
        }
        sdl.activate();
        rows.push_back(row);
    }

    std::printf("game thread CPU per frame, us (goals: engine within %.2f x raw SDL and at or below SFML)\n", kRawGoal);
    std::printf("%8s %8s %10s %10s %10s %12s %12s  %s\n", "sprites", "frames", "engine", "raw SDL", "SFML",
                "engine/raw", "engine/SFML", "goals");
    bool allMet = true;
    for (const Row& r : rows) {
        const double toRaw = r.engine.cpuUs() / r.raw.cpuUs();
        const double toSfml = r.sfml.frames ? r.engine.cpuUs() / r.sfml.cpuUs() : 0;
        const bool met = toRaw <= kRawGoal && (!r.sfml.frames || toSfml <= kSfmlGoal);
        allMet = allMet && met;
        std::printf("%8d %8ld %10.1f %10.1f %10.1f %12.3f %12.3f  %s\n", r.count, r.engine.frames, r.engine.cpuUs(),
                    r.raw.cpuUs(), r.sfml.cpuUs(), toRaw, toSfml, met ? "met" : "MISSED");
    }
    std::printf("wall per frame, us:");
    for (const Row& r : rows)
        std::printf("  %d: engine %.0f, raw %.0f, SFML %.0f;", r.count, r.engine.wallUs(), r.raw.wallUs(), r.sfml.wallUs());
    std::printf("\n%s\n", allMet ? "every goal met" : "some goals missed");

#ifdef MG_HAVE_SFML
    sfml.reset();
#endif
    eng::engine::shutdown();
    return 0;
}

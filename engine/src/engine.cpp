#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/launch.h>
#include <engine/log.h>
#include <engine/object.h>
#include <engine/picture_writer.h>
#include <engine/store.h>
#include <engine/texture.h>

#include "audio_internal.h"
#include "director_internal.h"
#include "preload.h"
#include "texture_internal.h"
#include "release_pool.h"
#include "renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "media_fonts.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

namespace eng {

namespace {
struct EngineState {
    bool booted = false;
    bool quit = false;
    bool audioOpen = false;
    bool firstFrameShown = false;          // this boot has presented a frame
    EngineConfig cfg;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool mouseDown = false;
    bool inBackground = false;             // the app (or its window) is in the background
    std::map<SDL_FingerID, int> fingers;   // SDL finger -> our touch id (0 is the mouse)
    int nextFinger = 1;
    double presentEndMs = 0;               // the game thread's CPU clock when the last present ended
    int createdW = 0, createdH = 0;        // the size the window (and an offscreen surface's buffer) was made at
    SDL_Texture* standIn = nullptr;        // an offscreen surface at another size draws here (see resizeSurface)
    int standInW = 0, standInH = 0;
    engine::FrameCpu lastFrame;
};
EngineState g;

// Not owned, and null while no Application exists, so the background and foreground events check
// it.
Application* g_app = nullptr;

// "/data//" becomes "/data". A lone "/" is kept, since stripping it would turn the root into an
// empty path.
std::string stripSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The driver hint is reset right after the creation, so it affects this renderer only. Returns
// null on failure, and boot then falls back to software.
SDL_Renderer* makeRenderer(SDL_Window* w, bool preferGL) {
    if (preferGL) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return r;
}

void syncFrameSize() {
    int w = g.standInW, h = g.standInH;
    if (!g.standIn && (SDL_GetRendererOutputSize(g.sdl, &w, &h) != 0 || w <= 0 || h <= 0)) return;
    Director::get().setFrameSize(w, h);
    SDL_Texture* current = SDL_GetRenderTarget(g.sdl);
    if (current == nullptr || current == g.standIn) g.renderer->setOutput(w, h, Director::get().winSize());
}

// An offscreen surface keeps the size of the buffer it was made with; a new size is drawn into a target
// texture of that size instead (the created size again draws into the surface itself).
void resizeOffscreenSurface(int width, int height) {
    SDL_Texture* old = g.standIn;
    SDL_Texture* made = nullptr;
    if (width != g.createdW || height != g.createdH) {
        made = SDL_CreateTexture(g.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!made) {
            logError(std::string("engine: cannot draw at ") + std::to_string(width) + "x" + std::to_string(height) +
                     ": " + SDL_GetError());
            return;
        }
    }
    g.renderer->setWindowStandIn(made, width, height);
    g.standIn = made;
    g.standInW = width;
    g.standInH = height;
    if (old) SDL_DestroyTexture(old);
}

void dropOffscreenStandIn() {
    if (!g.standIn) return;
    g.renderer->setWindowStandIn(nullptr, 0, 0);
    SDL_DestroyTexture(g.standIn);
    g.standIn = nullptr;
}

void enterBackground() {
    if (g.inBackground) return;
    g.inBackground = true;
    if (g_app) g_app->onEnterBackground();
    Store::get().writePending();   // the system may end a backgrounded app before its next frame
}

void enterForeground() {
    if (!g.inBackground) return;
    g.inBackground = false;
    if (g_app) g_app->onEnterForeground();
}

void toggleFullScreen() {
    if (g.cfg.headless || !g.window) return;
    const bool full = (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The new size comes as a window event once the window system has made it.
    if (SDL_SetWindowFullscreen(g.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logOnce("full-screen", std::string("engine: no full screen: ") + SDL_GetError());
}

// The window's icon, from a picture file (the desktop's own icon); a missing one is said once.
void setWindowIcon(const std::string& file) {
    if (file.empty() || !g.window) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        logOnce("window-icon", "engine: no window icon (" + file + "): " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(g.window, icon);
    SDL_FreeSurface(icon);
}

// Window coordinates to renderer pixels (they differ on high-density displays).
Vec2 toPixels(float x, float y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.window, &ww, &wh);
    const Director& d = Director::get();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * float(d.framePixelWidth()) / float(ww), y * float(d.framePixelHeight()) / float(wh)};
}
// The end of a frame's work: screen changes and hand-offs to the preloader, what the picture writer
// finished, and every store flush of the frame in one write.
void afterDrawing(double frameBeganMs) {
    preload::afterFrame(frameBeganMs);
    pictures::deliver();
    Store::get().writePending();
}
}  // namespace

namespace engine {

bool boot(const EngineConfig& cfg) {
    if (g.booted) shutdown();
    g.cfg = cfg;
    g.quit = false;
    g.mouseDown = false;
    g.inBackground = false;
    g.fingers.clear();
    g.firstFrameShown = false;

    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (cfg.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Nobody listens to a headless run; a real audio driver asked for in the environment still wins.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("engine: SDL could not start: ") + SDL_GetError());
        return false;
    }
    launch::mark("sdl");

    Files& files = Files::get();
    files.setPackDir(cfg.packDir);
    files.clearOverrideDirs();
    for (const std::string& d : cfg.overrideDirs)
        if (!d.empty()) files.addOverrideDir(d);
    if (const char* env = std::getenv("MARBLEGLEN_ART_DIR")) {
        std::string list = env;
        size_t start = 0;
        while (start <= list.size()) {
            size_t colon = list.find(':', start);
            std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!dir.empty()) files.addOverrideDir(dir);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    std::string writable = cfg.dataDir;
    if (writable.empty()) {
        if (char* pref = SDL_GetPrefPath("tovrenta", "marbleglen")) {
            writable = pref;
            SDL_free(pref);
        } else {
            writable = ".";
        }
    }
    writable = stripSlash(writable);
    files.setWritableDir(writable);
    Store::get().open(writable + "/marbleglen.store");
    Store::get().setWriteAtFrameEnd(true);   // the launch's flushes and each frame's go out once, at its end
    device::setLanguageOverride(cfg.language);
    random::seed(cfg.seed);
    launch::mark("files and store");

    const int w = cfg.windowWidth > 0 ? cfg.windowWidth : 1024;
    const int h = cfg.windowHeight > 0 ? cfg.windowHeight : 768;
    // A high-density display gets a canvas of its own pixels, not a stretched low-density one.
    Uint32 flags = cfg.headless ? (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN) : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    g.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!g.window) {
        logError(std::string("engine: no window: ") + SDL_GetError());
        Store::get().setWriteAtFrameEnd(false);
        SDL_Quit();
        return false;
    }
    launch::mark("window");
    // The first screen's pictures decode on the preloader's worker while the renderer starts. Not while
    // the window is made: that loads the GL driver, and a decode beside it slowed it more than it gained.
    preload::start(cfg.preload ? files.resolve(preload::kListFile) : std::string(), cfg.recordUseTo);
    launch::mark("preload start");
    g.sdl = makeRenderer(g.window, cfg.headless);
    if (!g.sdl) {
        logError(std::string("engine: no accelerated renderer (") + SDL_GetError() + "); using the software renderer");
        SDL_DestroyWindow(g.window);
        g.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    cfg.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        g.sdl = g.window ? SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!g.sdl) {
            logError(std::string("engine: no renderer at all: ") + SDL_GetError());
            if (g.window) SDL_DestroyWindow(g.window);
            g.window = nullptr;
            preload::stop();
            Store::get().setWriteAtFrameEnd(false);
            SDL_Quit();
            return false;
        }
    }

    launch::mark("renderer");
    if (!cfg.headless) setWindowIcon(cfg.iconFile);
    g.createdW = w;
    g.createdH = h;
    g.standIn = nullptr;
    g.renderer = std::make_unique<Renderer>(g.sdl);
    g.renderer->setSkipWindowDrawing(!cfg.drawFrames);
    DirectorInternal::setRenderer(g.renderer.get());
    g.booted = true;
    syncFrameSize();
    launch::mark("engine drawing");

    // The sound device opens once the first frame is shown (see frame): nothing is heard before it anyway.
    if (cfg.audio) AudioInternal::openLater();
    g.lastFrame = {};
    g.presentEndMs = engine::threadCpuMs();
    return true;
}

void shutdown() {
    if (!g.booted) return;
    Director::get().reset();
    pictures::finish();   // every picture handed over (a screen's last among them) is written
    TextureCache::get().removeAll();
    ReleasePool::drain();
    preload::stop();
    TextureInternal::dropSpares();
    Store::get().setWriteAtFrameEnd(false);   // writes what the last frame asked for
    // Closed even when the device never opened: the effect cache and channels go with the engine.
    Audio::get().close();
    media::closeFonts();
    g.audioOpen = false;
    dropOffscreenStandIn();
    DirectorInternal::setRenderer(nullptr);
    g.renderer.reset();
    SDL_DestroyRenderer(g.sdl);
    g.sdl = nullptr;
    SDL_DestroyWindow(g.window);
    g.window = nullptr;
    SDL_Quit();
    g.booted = false;
}

bool isBooted() { return g.booted; }

// Null before a successful boot and after shutdown; the engine keeps ownership.
Renderer* renderer() { return g.renderer.get(); }

const EngineConfig& config() { return g.cfg; }

bool pumpEvents() {
    if (!g.booted) return false;
    Director& d = Director::get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: g.quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    g.mouseDown = true;
                    d.touchesBegan({{0, toPixels(float(e.button.x), float(e.button.y))}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (g.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    d.touchesMoved({{0, toPixels(float(e.motion.x), float(e.motion.y))}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && g.mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                    g.mouseDown = false;
                    d.touchesEnded({{0, toPixels(float(e.button.x), float(e.button.y))}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p{e.tfinger.x * float(d.framePixelWidth()), e.tfinger.y * float(d.framePixelHeight())};
                auto it = g.fingers.find(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    int id = g.nextFinger++;
                    g.fingers[e.tfinger.fingerId] = id;
                    d.touchesBegan({{id, p}});
                } else if (it != g.fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) {
                        d.touchesMoved({{it->second, p}});
                    } else {
                        d.touchesEnded({{it->second, p}});
                        g.fingers.erase(it);
                    }
                }
                if (g.fingers.empty()) g.nextFinger = 1;
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    toggleFullScreen();
                else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
                    d.backKey();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: syncFrameSize(); break;
                    // A window in the background is a phone app in the background: paused, quiet.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: enterBackground(); break;
            case SDL_APP_WILLENTERFOREGROUND: enterForeground(); break;
            default: break;
        }
    }
    return !g.quit;
}

void resizeSurface(int width, int height) {
    if (!g.booted || width <= 0 || height <= 0) return;
    if (g.cfg.headless) resizeOffscreenSurface(width, height);
    else SDL_SetWindowSize(g.window, width, height);
    syncFrameSize();
}

// Only raises the flag; the loop stops when it sees pumpEvents return false. The flag stays up
// until the next boot.
void requestQuit() { g.quit = true; }

bool quitRequested() { return g.quit; }

void frame(float dt) {
    if (!g.booted) return;
    // A launch waits for its first frame: what that frame does not show (the sound device, the
    // preloader's work for the screens after it, the store's write) comes after its present, still
    // inside this frame.
    const bool first = !g.firstFrameShown;
    const double began = g.presentEndMs;
    Director::get().frame(dt);
    if (first) launch::mark("first frame: update and draw");
    if (!first) afterDrawing(began);
    const double drawn = threadCpuMs();
    g.renderer->present();
    // The offscreen driver keeps every presented frame that nobody shows; a headless run that draws each
    // frame waits for it to be drawn, so the driver lets it go.
    if (g.cfg.headless && !g.renderer->skipsWindowDrawing()) g.renderer->finish();
    const double presented = threadCpuMs();
    g.lastFrame = {drawn - g.presentEndMs, presented - drawn};
    g.presentEndMs = presented;
    if (first) {
        g.firstFrameShown = true;
        launch::firstFramePresented();
        if (g.cfg.audio && !g.audioOpen) g.audioOpen = Audio::get().open();
        afterDrawing(presented);
        // Still this frame's work, though it came after the present: the next frame does not carry it.
        g.presentEndMs = threadCpuMs();
        g.lastFrame.workMs += g.presentEndMs - presented;
    }
}

FrameCpu lastFrameCpu() { return g.lastFrame; }

double threadCpuMs() {
    timespec t{};
#ifdef __EMSCRIPTEN__
    // A page has no thread clock; its one thread runs the game, so the page's clock stands in.
    clock_gettime(CLOCK_MONOTONIC, &t);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Returns an empty image when not booted or when the pixels can't be read.
Image screenshot() {
    Image img;
    if (!g.booted) return img;
    // What was presented is gone from the back buffer, so the current state is drawn once more.
    Director& d = Director::get();
    g.renderer->setTarget(nullptr, d.framePixelWidth(), d.framePixelHeight(), d.winSize());
    // A run that skips window drawing would read back an undrawn picture, so skipping is off for
    // this one draw and then put back.
    const bool skip = g.renderer->skipsWindowDrawing();
    g.renderer->setSkipWindowDrawing(false);
    g.renderer->clear({0, 0, 0, 255});
    DirectorInternal::draw();
    // Batched drawing has to reach the target before its pixels are read.
    g.renderer->flush();
    g.renderer->setSkipWindowDrawing(skip);
    const int w = g.renderer->outputWidth(), h = g.renderer->outputHeight();
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    if (SDL_RenderReadPixels(g.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        logError(std::string("engine: cannot read the frame back: ") + SDL_GetError());
        return Image{};
    }
    // The window has no meaningful alpha; a screenshot is opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Saved without an alpha channel; false when the capture, the encoding or the write fails.
bool saveScreenshot(const std::string& path) {
    Image img = screenshot();
    return !img.empty() && img.savePNG(path, false);
}

}  // namespace engine

// The latest Application constructed becomes the current one.
Application::Application() { g_app = this; }

Application::~Application() {
    // An older instance being destroyed must not clear a newer one's registration.
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

// The result suits a process exit code: 0 when onLaunch succeeds, 1 when it doesn't.
int Application::run() { return onLaunch() ? 0 : 1; }

}  // namespace eng

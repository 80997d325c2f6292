#pragma once
// Boot and the frame loop of the engine; the host (desktop program, tests, phone) drives it:
// boot once, then pumpEvents and frame(dt) for as long as it runs, then shutdown.
#include <engine/image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Everything the host decides before the engine starts; every outside influence is a field here.
struct EngineConfig {
    bool headless = false;            // SDL offscreen video with a GL renderer (software if GL fails)
    int windowWidth = 1024, windowHeight = 768;   // window or surface in pixels (not design units)
    std::string title = "Marbleglen";             // window title
    std::string iconFile;                         // the window's icon (a PNG); "" keeps the system's
    std::string packDir;              // generated resource pack
    std::vector<std::string> overrideDirs;   // searched before the pack (real artwork)
    std::string dataDir;              // writable directory; "" = SDL's per-user preference path
    std::string language;             // device language override; "" = ask SDL
    uint64_t seed = 1;                // seed of eng::random
    bool audio = true;                // false: record audio calls only
    bool drawFrames = true;           // false: frames run but are not rasterised; screenshots still draw
    bool preload = true;              // decode each screen's pictures and sounds ahead, by the pack's lists
    std::string recordUseTo;          // set: write what each screen used there at shutdown, as such a list
};

namespace engine {
bool boot(const EngineConfig& cfg);   // SDL, window/renderer, files, store, audio, director; false on failure
void shutdown();                      // ends the scenes, frees everything; boot may run again
bool isBooted();                      // between a successful boot and shutdown
// Window mode: reads SDL events (mouse as touch, Escape and Backspace as the back key, F11 and Alt+Enter
// full screen, window resize; focus lost or minimised is the background, focus back the foreground).
// Returns false when the window was closed or a quit was asked for.
bool pumpEvents();
// The host's drawing surface has a new size in pixels (a phone host tells it; a window learns it itself).
void resizeSurface(int width, int height);
void requestQuit();                   // the host asked the program to end
bool quitRequested();                 // a quit was asked for (window closed or requestQuit)
// One frame of dt seconds: clock, scheduler, actions, drawing, present.
void frame(float dt);
Image screenshot();                   // the current frame drawn again at the output size, opaque
bool saveScreenshot(const std::string& path);   // RGB PNG of screenshot(); false when it could not be written
const EngineConfig& config();         // the configuration of the current boot

// The game thread's CPU time spent on the last frame, in milliseconds. `work` is everything since the
// previous frame's present ended (input, script, scheduler, actions, scenes built, drawing); `present`
// is the present itself (and, headless, the wait for the frame to be drawn). Both 0 before a frame.
// A boot's first frame is presented before the sound device opens, the preloader hears of the screen
// and the store is written; that work still counts in its `work`.
struct FrameCpu {
    double workMs = 0;      // input, update and draw
    double presentMs = 0;   // present (and the headless wait for it)
};
FrameCpu lastFrameCpu();              // the last frame's CPU time (zero before the first)
double threadCpuMs();                 // this thread's CPU clock, in milliseconds since it started
}  // namespace engine

// The application object the host runs: the engine calls these; the game derives from it.
class Application {
public:
    Application();                        // becomes instance()
    virtual ~Application();               // stops being instance()
    static Application* instance();       // the application alive now; null when none
    virtual bool onLaunch() = 0;          // builds and runs the first scene; false when the game cannot start
    virtual void onEnterBackground() {}   // the app went to the background (phone home key)
    virtual void onEnterForeground() {}   // and came back
    int run();                            // calls onLaunch (returns 0 when it succeeded)
};

}  // namespace eng

#pragma once
// Boot and the frame loop of the engine; the host (desktop program, tests, phone) drives it.
#include <engine/image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct EngineConfig {
    bool headless = false;            // SDL offscreen video with a GL renderer (software if GL fails)
    int windowWidth = 1024, windowHeight = 768;
    std::string title = "Marbleglen";
    std::string packDir;              // generated resource pack
    std::vector<std::string> overrideDirs;   // searched before the pack (real artwork)
    std::string dataDir;              // writable directory; "" = SDL's per-user preference path
    std::string language;             // device language override; "" = ask SDL
    uint64_t seed = 1;
    bool audio = true;                // false: record audio calls only
    bool drawFrames = true;           // false: frames run but are not rasterised; screenshots still draw
};

class Renderer;

namespace engine {
bool boot(const EngineConfig& cfg);   // SDL, window/renderer, files, store, audio, director
void shutdown();                      // ends the scenes, frees everything; boot may run again
bool isBooted();
// Window mode: reads SDL events (mouse as touch, Escape and Backspace as the back key, window resize).
// Returns false when the window was closed or a quit was asked for.
bool pumpEvents();
// The host's drawing surface has a new size in pixels (a phone host tells it; a window learns it itself).
void resizeSurface(int width, int height);
void requestQuit();                   // the host asked the program to end
bool quitRequested();
// One frame of dt seconds: clock, scheduler, actions, drawing, present.
void frame(float dt);
Image screenshot();                   // the last drawn frame at the output size
bool saveScreenshot(const std::string& path);   // RGB PNG of screenshot()
Renderer* renderer();                 // null when not booted
const EngineConfig& config();         // the configuration of the current boot
}  // namespace engine

// The application object the host runs: the engine calls these; the game derives from it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    int run();                        // calls onLaunch (returns 0 when it succeeded)
};

}  // namespace eng

#pragma once
// The director: the running scene, the scene stack, transitions, the frame loop and input delivery.
#include <engine/input.h>
#include <engine/layer.h>

#include <memory>
#include <vector>

namespace eng {

class Renderer;

struct Transition {
    enum class Kind { None, Fade, ProgressInOut, MoveInRight };
    Kind kind = Kind::None;
    float duration = 0;
    static Transition none() { return {}; }
    static Transition fade(float d) { return {Kind::Fade, d}; }
    static Transition progressInOut(float d) { return {Kind::ProgressInOut, d}; }
    static Transition moveInRight(float d) { return {Kind::MoveInRight, d}; }
};

class Director {
public:
    static Director& get();

    // --- scenes (the new scene is built by the caller and takes over at once) ---
    void runScene(Scene* s);
    void replaceScene(Scene* s, Transition t = Transition::none());
    void pushScene(Scene* s);
    void popScene();                  // with one scene left it does nothing
    void popToRootScene();
    Scene* runningScene() const;
    size_t sceneDepth() const;
    bool inTransition() const;

    // --- canvas ---
    Size winSize() const { return {1024, 768}; }       // what the game lays out on, always
    void setFrameSize(int pixelWidth, int pixelHeight);  // the window or surface, in pixels
    int framePixelWidth() const { return frameW_; }
    int framePixelHeight() const { return frameH_; }
    // Exact fit: each axis stretched on its own. Window pixels (y down) to design units (y up) and back.
    Vec2 windowToDesign(Vec2 windowPixels) const;
    Vec2 designToWindow(Vec2 design) const;

    // --- loop ---
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }        // frames stop advancing (backgrounded)
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }                    // scheduler and actions stop; drawing goes on
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // One frame: scheduler and actions by dt, transition, draw into the renderer, drain the release pool.
    void frame(float dt);
    unsigned frameCount() const { return frames_; }
    double totalTime() const { return time_; }

    void setClearColor(Color4 c) { clear_ = c; }

    // --- input, in window pixels (origin top left), as the host or the window delivers it ---
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& idsAndPoints);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& idsAndPoints);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& idsAndPoints);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& idsAndPoints);
    void backKey();

    // Ends every scene and frees them (shutdown, tests).
    void reset();

private:
    friend struct DirectorInternal;   // the rest of the engine's access (engine/src/director_internal.h)
    Director();
    ~Director();
    void draw();                      // the current scene(s) into the renderer
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Renderer* renderer_ = nullptr;
    int frameW_ = 1024, frameH_ = 768;
    double interval_ = 1.0 / 60;
    bool animating_ = true, paused_ = false;
    unsigned frames_ = 0;
    double time_ = 0;
    Color4 clear_{0, 0, 0, 255};
};

}  // namespace eng

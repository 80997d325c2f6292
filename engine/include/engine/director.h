#pragma once
// The director: the running scene, the scene stack, transitions, the frame loop and input delivery.
#include <engine/input.h>
#include <engine/layer.h>

#include <memory>
#include <vector>

namespace eng {

class Renderer;

// How replaceScene changes from one scene to the next; durations in seconds. Input is off meanwhile.
struct Transition {
    enum class Kind { None, Fade, ProgressInOut, MoveInRight };   // the looks below
    Kind kind = Kind::None;                                       // None: the new scene shows at once
    float duration = 0;                                           // seconds
    static Transition none() { return {}; }                       // no transition
    static Transition fade(float d) { return {Kind::Fade, d}; }   // through black: out, then in
    static Transition progressInOut(float d) { return {Kind::ProgressInOut, d}; }   // grows from the centre
    static Transition moveInRight(float d) { return {Kind::MoveInRight, d}; }       // slides in from the right
};

// The one director: which scene runs, the canvas, the frame loop and where input goes.
class Director {
public:
    static Director& get();           // the director (it lives as long as the process)

    // --- scenes (the new scene is built by the caller and takes over at once) ---
    void runScene(Scene* s);          // the first scene; with one running already, the same as replaceScene
    void replaceScene(Scene* s, Transition t = Transition::none());   // s takes the place of the running scene
    void pushScene(Scene* s);         // s runs on top; the covered scene is suspended and receives nothing
    void popScene();                  // with one scene left it does nothing
    void popToRootScene();            // back to the bottom scene of the stack
    Scene* runningScene() const;      // the scene on top; null before the first runScene
    size_t sceneDepth() const;        // scenes on the stack
    bool inTransition() const;        // a transition is running (input is off)

    // --- canvas ---
    Size winSize() const { return {1024, 768}; }       // what the game lays out on, always
    void setFrameSize(int pixelWidth, int pixelHeight);  // the window or surface, in pixels
    int framePixelWidth() const { return frameW_; }    // the window or surface width in pixels
    int framePixelHeight() const { return frameH_; }   // and its height
    // Exact fit: each axis stretched on its own. Window pixels (y down) to design units (y up) and back.
    Vec2 windowToDesign(Vec2 windowPixels) const;
    Vec2 designToWindow(Vec2 design) const;            // design units to window pixels

    // --- loop ---
    void setAnimationInterval(double seconds) { interval_ = seconds; }   // the frame period the host should keep
    double animationInterval() const { return interval_; }               // seconds; 1/60 unless set
    void stopAnimation() { animating_ = false; }        // frames stop advancing (backgrounded)
    void startAnimation() { animating_ = true; }        // frames advance again
    bool isAnimating() const { return animating_; }     // frames advance
    void pause() { paused_ = true; }                    // scheduler and actions stop; drawing goes on
    void resume() { paused_ = false; }                  // scheduler and actions run again
    bool isPaused() const { return paused_; }           // pause was called and resume was not
    // One frame: scheduler and actions by dt, transition, draw into the renderer, drain the release pool.
    void frame(float dt);
    unsigned frameCount() const { return frames_; }     // frames advanced since the last reset
    double totalTime() const { return time_; }          // seconds of game time since the last reset

    void setClearColor(Color4 c) { clear_ = c; }        // what shows where no node draws (black unless set)

    // --- input, in window pixels (origin top left), as the host or the window delivers it ---
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& idsAndPoints);       // fingers (id, point) went down
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& idsAndPoints);       // they moved
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& idsAndPoints);       // they lifted
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& idsAndPoints);   // the system took them away
    void backKey();                   // to every back-key layer of the running scene, topmost first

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

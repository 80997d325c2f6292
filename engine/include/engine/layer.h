#pragma once
// Layers receive touches and the back key; scenes are the roots the director runs.
#include <engine/input.h>
#include <engine/node.h>

namespace eng {

// A full-canvas node that can take touches and the back key. Screens derive from it and override the
// handlers of the touch mode they pick.
class Layer : public Node {
public:
    static Layer* create();               // a new, autoreleased layer covering the canvas
    Layer();                              // covers the canvas even when a subclass skips Layer::init
    ~Layer() override;                    // stops receiving input
    bool init() override;                 // full-canvas content size, ignores anchor for position
    const char* className() const override { return "Layer"; }   // "Layer"

    // Touch handling is registered only while the layer is in the running scene.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }     // off until setTouchEnabled(true)
    void setTouchMode(TouchMode m);                           // which handlers below are called
    TouchMode touchMode() const { return touchMode_; }        // AllAtOnce unless set
    void setTouchPriority(int p);          // single-touch mode only
    int touchPriority() const { return touchPriority_; }      // lower asks first; 0 unless set
    void setSwallowTouches(bool s);        // single-touch mode: a claimed touch goes to nobody else
    bool swallowsTouches() const { return swallow_; }         // off unless set

    void setBackKeyEnabled(bool on);       // onBackKey is called while in the running scene
    bool isBackKeyEnabled() const { return backEnabled_; }    // off until set

    // All-at-once handlers: every touch that no single-touch layer swallowed, in design units.
    virtual void onTouchesBegan(const std::vector<Touch>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch>& touches) {}    // those touches moved
    virtual void onTouchesEnded(const std::vector<Touch>& touches) {}    // those fingers lifted
    // The system took the touches away (a call came in); by default the same as ended.
    virtual void onTouchesCancelled(const std::vector<Touch>& touches) { onTouchesEnded(touches); }
    // Single-touch handlers; returning true from began claims the touch.
    virtual bool onTouchBegan(const Touch& t) { return false; }
    virtual void onTouchMoved(const Touch& t) {}          // a claimed touch moved
    virtual void onTouchEnded(const Touch& t) {}          // a claimed touch lifted
    virtual void onTouchCancelled(const Touch& t) { onTouchEnded(t); }   // taken away; by default as ended
    // The back key (Escape / Backspace on the desktop, the device key on a phone).
    virtual void onBackKey() {}

    void onEnter() override;               // also starts receiving input, if enabled
    void onExit() override;                // also stops receiving input

private:
    void refreshRegistration();
    bool touchEnabled_ = false;
    bool backEnabled_ = false;
    bool swallow_ = false;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    bool registered_ = false;
};

// The root of a screen: what the director runs, replaces, pushes and pops. Covers the canvas.
class Scene : public Node {
public:
    static Scene* create();               // a new, autoreleased empty scene
    Scene();                              // covers the canvas, anchored at its centre
    bool init() override;                 // full-canvas content size, anchor (0.5, 0.5)
    const char* className() const override { return "Scene"; }   // "Scene"
};

// A layer filled with one colour (blockers, dimmers, backgrounds in tests).
class ColorLayer : public Layer {
public:
    // A rectangle of colour c (its alpha becomes the opacity), width x height design units from the corner.
    static ColorLayer* create(Color4 c, float width = 1024, float height = 768);
    const char* className() const override { return "ColorLayer"; }   // "ColorLayer"
    void draw(Renderer& r, const Affine& world, float opacity) override;  // the filled rectangle
};

}  // namespace eng

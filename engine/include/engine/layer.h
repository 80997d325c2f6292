#pragma once
// Layers receive touches and the back key; scenes are the roots the director runs.
#include <engine/input.h>
#include <engine/node.h>

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;                 // full-canvas content size, ignores anchor for position
    const char* className() const override { return "Layer"; }

    // Touch handling is registered only while the layer is in the running scene.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode m);
    TouchMode touchMode() const { return touchMode_; }
    void setTouchPriority(int p);          // single-touch mode only
    int touchPriority() const { return touchPriority_; }
    void setSwallowTouches(bool s);        // single-touch mode: a claimed touch goes to nobody else
    bool swallowsTouches() const { return swallow_; }

    void setBackKeyEnabled(bool on);
    bool isBackKeyEnabled() const { return backEnabled_; }

    // All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch>& touches) { onTouchesEnded(touches); }
    // Single-touch handlers; returning true from began claims the touch.
    virtual bool onTouchBegan(const Touch& t) { return false; }
    virtual void onTouchMoved(const Touch& t) {}
    virtual void onTouchEnded(const Touch& t) {}
    virtual void onTouchCancelled(const Touch& t) { onTouchEnded(t); }
    // The back key (Escape / Backspace on the desktop, the device key on a phone).
    virtual void onBackKey() {}

    void onEnter() override;
    void onExit() override;

private:
    void refreshRegistration();
    bool touchEnabled_ = false;
    bool backEnabled_ = false;
    bool swallow_ = false;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    bool registered_ = false;
};

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;                 // full-canvas content size, anchor (0.5, 0.5)
    const char* className() const override { return "Scene"; }
};

// A layer filled with one colour (blockers, dimmers, backgrounds in tests).
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 c, float width = 1024, float height = 768);
    const char* className() const override { return "ColorLayer"; }
    void draw(Renderer& r, const Affine& world, float opacity) override;
};

}  // namespace eng

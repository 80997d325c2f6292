#pragma once
// The scene-graph node: transform, colour, children, actions and scheduled calls.
#include <engine/math.h>
#include <engine/object.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public Object {
public:
    static Node* create();          // a new, autoreleased empty node
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform (position in the parent's space; rotation in degrees, clockwise) ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setX(float x) { setPosition({x, position_.y}); }
    void setY(float y) { setPosition({position_.x, y}); }
    void setAnchor(Vec2 a);                    // 0..1 of the content size; default (0.5, 0.5) for sprites
    Vec2 anchor() const { return anchor_; }
    Vec2 anchorInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void setIgnoreAnchorForPosition(bool v);   // when set, position places the lower left corner; the anchor still pivots
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size contentSize() const { return size_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }    // the x factor; callers use it when both are equal
    void setRotation(float degrees);
    float rotation() const { return rotation_; }
    // Camera-orbit state: the node is drawn flipped about its vertical axis by this angle with perspective.
    void setOrbitAngleY(float degrees);
    float orbitAngleY() const { return orbitY_; }

    // --- look ---
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }

    // --- identity ---
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }
    void setUserData(void* d) { userData_ = d; }
    void* userData() const { return userData_; }
    void setUserObject(Object* o);              // retained
    Object* userObject() const { return userObject_.get(); }
    // Class name reported by tests and the desktop report; screens override it.
    virtual const char* className() const { return "Node"; }

    // --- tree ---
    virtual void addChild(Node* child);                  // its own z (0 unless set), tag kept
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);  // a node that is not a child is ignored
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    Node* parent() const { return parent_; }
    void setZOrder(int z);                               // reorders within the parent
    int zOrder() const { return z_; }
    // Children sorted by z, then insertion order (the draw order); sorting is lazy.
    void sortChildren();

    // --- spaces ---
    Affine nodeToParent() const;
    Affine parentToNode() const { return nodeToParent().inverse(); }
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    Vec2 toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }
    // Window pixels (origin top left, y down) to this node's space, through the director's exact fit.
    Vec2 windowToNodeSpace(Vec2 windowPixels) const;
    // Whether scene points can be taken into this node's space: neither it nor any node above it is
    // scaled to nothing or holds a NaN. Touches reach only layers for which this holds.
    bool canReachFromWorld() const;
    // Content rectangle in the parent's space (axis-aligned bounds under rotation and scale).
    Rect boundingBox() const;

    // --- actions (the node runs them while it is in the running scene) ---
    Action* runAction(Action* a);
    void stopAllActions();
    void stopAction(Action* a);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- scheduled calls, keyed by name (scheduling a key again replaces its interval) ---
    using Callback = std::function<void(float dt)>;
    void schedule(const std::string& key, Callback fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, Callback fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();                 // also stops the per-frame update
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();                // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Pause or resume this node's actions and scheduled calls (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- lifecycle ---
    virtual void onEnter();       // entering the running scene: touches, back key, schedules, actions go live
    virtual void onExit();        // leaving it (replaced or covered): they are suspended
    virtual void cleanup();       // ends actions and schedules, recursively
    bool isRunning() const { return running_; }

    // --- drawing ---
    // Draws this node and its children; `parentToWorld` is the parent's world transform.
    virtual void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity);
    // Draws this node's own content; `world` is its node-to-world transform, opacity 0..1 cascaded.
    virtual void draw(Renderer& r, const Affine& world, float opacity) {}

protected:
    void markTransformDirty() { transformDirty_ = true; }
    virtual void onTreeChanged() {}

private:
    friend class Director;
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, orbitY_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_;
    int tag_ = -1;
    int z_ = 0;
    unsigned order_ = 0;          // insertion order among siblings
    std::string name_;
    void* userData_ = nullptr;
    Strong<Object> userObject_;
    std::vector<Node*> children_; // retained
    Node* parent_ = nullptr;
    bool childrenDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine localCache_;
};

}  // namespace eng

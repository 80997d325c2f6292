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

// `repeat` value of Node::schedule for a call that repeats until unscheduled.
constexpr unsigned kRepeatForever = 0xffffffffu;

// A node of the scene graph. Position, rotation and scale place it in its parent's space; its children
// are drawn by z-order, then by the order they were added. Anchors, sizes and positions are design units.
class Node : public Object {
public:
    static Node* create();          // a new, autoreleased empty node
    Node();                         // an empty node; factories call init() and autorelease it
    ~Node() override;               // stops its actions and schedules, releases its children
    virtual bool init() { return true; }   // set-up after construction; false when it failed

    // --- transform (position in the parent's space; rotation in degrees, clockwise) ---
    void setPosition(Vec2 p);                  // where the anchor sits in the parent's space
    void setPosition(float x, float y) { setPosition({x, y}); }   // the same from two numbers
    Vec2 position() const { return position_; }                   // where the anchor sits
    float x() const { return position_.x; }                       // position().x
    float y() const { return position_.y; }                       // position().y
    void setX(float x) { setPosition({x, position_.y}); }         // moves along x only
    void setY(float y) { setPosition({position_.x, y}); }         // moves along y only
    void setAnchor(Vec2 a);                    // 0..1 of the content size; default (0.5, 0.5) for sprites
    Vec2 anchor() const { return anchor_; }    // 0..1 of the content size; (0, 0) for a plain node
    Vec2 anchorInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }   // in units
    // When set, the position places the lower left corner; the anchor still pivots scale and rotation.
    void setIgnoreAnchorForPosition(bool v);
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }   // see setIgnoreAnchorForPosition
    virtual void setContentSize(Size s);       // the node's own rectangle before scale and rotation
    Size contentSize() const { return size_; } // a sprite's is its picture's size
    void setScale(float s) { setScale(s, s); } // the same factor on both axes (1 = natural size)
    void setScale(float sx, float sy);         // a factor per axis; negative mirrors
    void setScaleX(float s) { setScale(s, scaleY_); }   // the x factor only
    void setScaleY(float s) { setScale(scaleX_, s); }   // the y factor only
    float scaleX() const { return scaleX_; }   // the x factor
    float scaleY() const { return scaleY_; }   // the y factor
    float scale() const { return scaleX_; }    // the x factor; callers use it when both are equal
    void setRotation(float degrees);           // degrees clockwise about the anchor
    float rotation() const { return rotation_; }   // degrees clockwise
    // Camera-orbit state: the node is drawn flipped about its vertical axis by this angle with perspective.
    void setOrbitAngleY(float degrees);
    float orbitAngleY() const { return orbitY_; }   // degrees; 0 faces the viewer, 180 shows the back

    // --- look ---
    void setVisible(bool v) { visible_ = v; }  // an invisible node draws nothing, children included
    bool isVisible() const { return visible_; }// this node's own flag (not its parents')
    void setOpacity(uint8_t o) { opacity_ = o; }   // 0..255; multiplies down through the children
    uint8_t opacity() const { return opacity_; }   // 0..255
    virtual void setColor(Color3 c) { color_ = c; }   // tint multiplied into its picture; white = none
    Color3 color() const { return color_; }    // the tint

    // --- identity ---
    void setTag(int t) { tag_ = t; }           // a number the game finds it by; -1 = none
    int tag() const { return tag_; }           // -1 unless set
    void setName(std::string n) { name_ = std::move(n); }   // a free-form name for logs and tests
    const std::string& name() const { return name_; }       // "" unless set
    void setUserData(void* d) { userData_ = d; }            // a pointer the node carries but never owns
    void* userData() const { return userData_; }            // null unless set
    void setUserObject(Object* o);              // retained
    Object* userObject() const { return userObject_.get(); }   // null unless set
    // Class name reported by tests and the desktop report; screens override it.
    virtual const char* className() const { return "Node"; }

    // --- tree ---
    virtual void addChild(Node* child);                  // its own z (0 unless set), tag kept
    virtual void addChild(Node* child, int z);           // at draw order z (higher draws on top), tag kept
    virtual void addChild(Node* child, int z, int tag);  // at z with a new tag; a child of another parent moves here
    // Detaches a child (a node that is not a child is ignored); cleanup also ends its actions and schedules.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);          // from its parent, if any
    void removeAllChildren(bool cleanup = true);         // every child, in order
    void removeChildByTag(int tag, bool cleanup = true); // the first child with this tag, if any
    Node* childByTag(int tag) const;                     // the first direct child with this tag; null when none
    const std::vector<Node*>& children() const { return children_; }   // direct children, each retained
    Node* parent() const { return parent_; }             // null for a scene or a detached node
    void setZOrder(int z);                               // reorders within the parent
    int zOrder() const { return z_; }                    // draw order among siblings (higher on top)
    // Children sorted by z, then insertion order (the draw order); sorting is lazy.
    void sortChildren();

    // --- spaces ---
    Affine nodeToParent() const;                                       // this node's units into its parent's
    Affine parentToNode() const { return nodeToParent().inverse(); }   // the parent's units into this node's
    Affine nodeToWorld() const;                                        // this node's units into the scene's
    Affine worldToNode() const { return nodeToWorld().inverse(); }     // the scene's units into this node's
    Vec2 toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }   // a scene point in this node
    Vec2 toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }  // a point of this node in the scene
    // Window pixels (origin top left, y down) to this node's space, through the director's exact fit.
    Vec2 windowToNodeSpace(Vec2 windowPixels) const;
    // Whether scene points can be taken into this node's space: neither it nor any node above it is
    // scaled to nothing or holds a NaN. Touches reach only layers for which this holds.
    bool canReachFromWorld() const;
    // Content rectangle in the parent's space (axis-aligned bounds under rotation and scale).
    Rect boundingBox() const;

    // --- actions (the node runs them while it is in the running scene) ---
    Action* runAction(Action* a);             // starts a at once and keeps it until done; returns a
    void stopAllActions();                    // every running action of this node, at once
    void stopAction(Action* a);               // that one action; the node keeps its current state
    void stopActionByTag(int tag);            // the first running action with this tag
    Action* actionByTag(int tag) const;       // the first running action with this tag; null when none
    int numberOfRunningActions() const;       // actions started and not yet done or stopped

    // --- scheduled calls, keyed by name (scheduling a key again replaces its interval) ---
    using Callback = std::function<void(float dt)>;   // receives the seconds since its previous call
    // Calls fn every `interval` seconds (0 = every frame), `repeat` more times after the first
    // (kRepeatForever = until unscheduled), the first call after `delay` (after one interval when 0).
    void schedule(const std::string& key, Callback fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, Callback fn, float delay);   // one call, delay seconds from now
    void unschedule(const std::string& key);  // that call no longer happens
    void unscheduleAll();                 // also stops the per-frame update
    bool isScheduled(const std::string& key) const;   // the key is waiting for a call
    void scheduleUpdate();                // calls update(dt) every frame
    void unscheduleUpdate();              // no more update(dt) calls
    virtual void update(float dt) {}      // the per-frame call; dt in seconds

    // Pause or resume this node's actions and scheduled calls (not its children's).
    void pause();
    void resume();                            // undoes pause
    bool isPaused() const { return paused_; } // pause was called and resume was not

    // --- lifecycle ---
    virtual void onEnter();       // entering the running scene: touches, back key, schedules, actions go live
    virtual void onExit();        // leaving it (replaced or covered): they are suspended
    virtual void cleanup();       // ends actions and schedules, recursively
    bool isRunning() const { return running_; }   // between onEnter and onExit

    // --- drawing (the renderer is the engine's own; game nodes compose sprites, labels and targets) ---
    // Draws this node and its children; `parentToWorld` is the parent's world transform.
    virtual void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity);
    // Draws this node's own content; `world` is its node-to-world transform, opacity 0..1 cascaded.
    virtual void draw(Renderer& r, const Affine& world, float opacity) {}

protected:
    void markTransformDirty() { transformDirty_ = true; }   // the cached transform must be worked out again
    virtual void onTreeChanged() {}                         // a child was added or removed

private:
    friend class Director;
    // What every frame reads comes first, laid out by cache line (objects start on a line): the first
    // holds what stepping actions reads and most often writes, the second what drawing adds; the rest
    // (tree bookkeeping, names) comes after, so a sprite's own drawing state starts a line of its own.
    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool childrenDirty_ = false;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3 color_;
    int z_ = 0;
    float rotation_ = 0, scaleX_ = 1, scaleY_ = 1, orbitY_ = 0;
    int tag_ = -1;                // fills the first line out, so the second starts with the position
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size size_;
    mutable Affine localCache_;
    std::vector<Node*> children_; // retained
    Node* parent_ = nullptr;
    unsigned order_ = 0;          // insertion order among siblings
    std::string name_;
    void* userData_ = nullptr;
    Strong<Object> userObject_;
};

}  // namespace eng

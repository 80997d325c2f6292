#include <engine/director.h>
#include <engine/node.h>

#include <algorithm>
#include <cmath>

#include "action_manager.h"
#include "director_internal.h"
#include "renderer.h"
#include "scheduler.h"

namespace eng {

namespace {
unsigned g_arrival = 0;   // insertion order across the whole tree; siblings compare by it

Scheduler& sched() { return DirectorInternal::scheduler(); }

// How many children ahead the drawing walk asks for a child's memory.
constexpr size_t kPrefetchAhead = 4;

// Asks for what visiting a node reads: its first two cache lines and its last, where a derived node's own
// drawing state (a sprite's picture and rectangle) starts. Objects start on a line, so these are whole lines.
void prefetchForVisit(const Node* n) {
    const char* p = reinterpret_cast<const char*>(n);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + sizeof(Node) - 64);
}

bool drawsBefore(const Node* a, const Node* b) {
    if (a->zOrder() != b->zOrder()) return a->zOrder() < b->zOrder();
    return false;   // ties keep insertion order (stable sort)
}
}  // namespace

Node* Node::create() {
    auto* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Actions and scheduled calls are registered under this node's address, so they go first and
    // cannot reach a destroyed node.
    actions::removeAll(this);
    sched().unscheduleAll(this);
    for (Node* c : children_) {
        // A child held elsewhere outlives this node and must not keep a pointer to it.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorForPosition(bool v) {
    ignoreAnchor_ = v;
    transformDirty_ = true;
}

void Node::setContentSize(Size s) {
    size_ = s;
    transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setOrbitAngleY(float degrees) {
    orbitY_ = degrees;
    transformDirty_ = true;
}

void Node::setUserObject(Object* o) { userObject_ = Strong<Object>(o); }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) return;
    // Taken before the old parent lets go, since that parent may hold the last reference. This
    // reference then belongs to the new parent until removeChild() releases it.
    child->retain();
    if (child->parent_) child->parent_->removeChild(child, false);   // moving it between parents
    child->z_ = z;
    child->tag_ = tag;
    child->order_ = ++g_arrival;
    child->parent_ = this;
    // Insert after every sibling of lower or equal z: the list stays in draw order.
    sortChildren();
    // The search needs a sorted list. With siblings at z 0, 0 and 5, a new child at z 0 goes in at
    // index 2, over its equals.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(pos, child);
    onTreeChanged();
    // Comes last, so onEnter() finds the child already linked and in the list.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep it alive through onExit and cleanup, which may run the game's overrides.
    Strong<Node> keep(child);
    // The child leaves while parent_ is still set, so its onExit() and cleanup() can still look up
    // the tree.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    it = std::find(children_.begin(), children_.end(), child);   // the overrides may have changed the list
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    onTreeChanged();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild() edits children_, so the loop runs over a copy; a child that an override has
    // already taken out is simply not found.
    std::vector<Node*> copy = children_;
    for (Node* c : copy) removeChild(c, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

// Looks at direct children only; when several share the tag, the first in the list wins.
Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setZOrder(int z) {
    z_ = z;
    // The parent sorts later, when it next draws or gains a child, so several z changes cost one
    // sort. Until then its list may be out of draw order.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        // Equal z falls back to arrival order, so a child moved to another z and back returns to
        // its old place among its equals.
        return a->order_ < b->order_;
    });
    childrenDirty_ = false;
}

// --- spaces ---

Affine Node::nodeToParent() const {
    if (transformDirty_) {
        const float rad = rotation_ * float(M_PI) / 180.0f;
        // At 90 degrees c is 0 and s is 1, so the point (1, 0) goes to (0, -1): the right side
        // turns down.
        const float c = std::cos(rad), s = std::sin(rad);
        // The orbit turns the node about its vertical axis; seen from the front that narrows x.
        const float sx = orbitY_ != 0 ? scaleX_ * std::cos(orbitY_ * float(M_PI) / 180.0f) : scaleX_;
        const float sy = scaleY_;
        // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
        Affine m{c * sx, -s * sx, s * sy, c * sy, position_.x, position_.y};
        // The anchor is always the pivot of scale and rotation. Normally it also sits at the position;
        // a node that ignores it for position keeps its lower left corner there (at scale 1).
        const Vec2 ap = anchorInPoints();
        // Moves the anchor point onto the position. A 100 x 50 node anchored in its middle at
        // (200, 100) gets its lower left corner at (150, 75); ignoring the anchor adds (50, 25)
        // back and puts the corner at (200, 100).
        m.tx -= m.a * ap.x + m.c * ap.y;
        m.ty -= m.b * ap.x + m.d * ap.y;
        if (ignoreAnchor_) {
            m.tx += ap.x;
            m.ty += ap.y;
        }
        localCache_ = m;
        transformDirty_ = false;
    }
    return localCache_;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    // Each parent is multiplied on the left, so the node's own transform applies first and the
    // root's last. The result is not cached, so a moved ancestor shows at once.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Vec2 Node::windowToNodeSpace(Vec2 windowPixels) const {
    return toNodeSpace(Director::get().windowToDesign(windowPixels));
}

// False when any transform up to the root cannot be undone, such as a scale of 0. The running
// product is tested as well, because several tiny scales can each be invertible while their
// product is not.
bool Node::canReachFromWorld() const {
    Affine m = nodeToParent();
    if (!m.invertible()) return false;
    for (const Node* p = parent_; p; p = p->parent_) {
        const Affine up = p->nodeToParent();
        m = up * m;
        if (!up.invertible() || !m.invertible()) return false;
    }
    return true;
}

// In the parent's space, from this node's own size; children that stick out are not counted.
Rect Node::boundingBox() const { return nodeToParent().applyRect({0, 0, size_.width, size_.height}); }

// --- actions ---

Action* Node::runAction(Action* a) {
    if (!a) return nullptr;
    actions::add(this, a);
    return a;
}

void Node::stopAllActions() { actions::removeAll(this); }
void Node::stopAction(Action* a) { actions::remove(this, a); }
void Node::stopActionByTag(int tag) { actions::removeByTag(this, tag); }
Action* Node::actionByTag(int tag) const { return actions::findByTag(this, tag); }
int Node::numberOfRunningActions() const { return actions::count(this); }

// --- scheduled calls ---

void Node::schedule(const std::string& key, Callback fn, float interval, unsigned repeat, float delay) {
    // The node stays alive for the length of its own call-back, even if the call-back removes it.
    Callback guarded = [this, fn = std::move(fn)](float dt) {
        Strong<Node> keep(this);
        fn(dt);
    };
    // A call scheduled while the node is outside the running tree or paused is registered as
    // paused and waits for onEnter() or resume().
    sched().schedule(this, key, std::move(guarded), interval, repeat, delay, !running_ || paused_);
}

void Node::scheduleOnce(const std::string& key, Callback fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { sched().unschedule(this, key); }

void Node::unscheduleAll() {
    sched().unscheduleAll(this);
    // Set again after the wipe, so a node that is paused or not running stays paused in the
    // scheduler.
    if (!running_ || paused_) sched().pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const { return sched().isScheduled(this, key); }

void Node::scheduleUpdate() {
    sched().scheduleUpdate(
        this,
        [this](float dt) {
            Strong<Node> keep(this);
            update(dt);
        },
        !running_ || paused_);
}

void Node::unscheduleUpdate() { sched().unscheduleUpdate(this); }

void Node::pause() {
    paused_ = true;
    sched().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Outside the running tree only the flag changes; onEnter() resumes the calls later. Like
    // pause(), this does not reach the children.
    if (running_) sched().resumeTarget(this);
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their overrides is entered by
    // addChild(); the running_ check below then keeps it from entering twice.
    running_ = true;
    if (!paused_) sched().resumeTarget(this);
    std::vector<Strong<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // paused_ is left alone, so a node paused before it left is still paused when it enters again.
    running_ = false;
    sched().pauseTarget(this);
    std::vector<Strong<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
}

// Strips actions and scheduled calls from the whole subtree, so a node added again later starts
// without them. A removal without cleanup keeps them, which is how addChild() moves a node between
// parents.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<Strong<Node>> copy(children_.begin(), children_.end());
    for (auto& c : copy)
        if (c->parent_ == this) c->cleanup();
}

// --- drawing ---

void Node::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    sortChildren();
    const Affine world = parentToWorld * nodeToParent();
    const float op = parentOpacity * (opacity_ / 255.0f);
    // The next children's memory is on its way while this one draws.
    for (size_t k = 0; k < kPrefetchAhead && k < children_.size(); ++k) prefetchForVisit(children_[k]);
    const auto visitChild = [&](size_t i) {
        if (i + kPrefetchAhead < children_.size()) prefetchForVisit(children_[i + kPrefetchAhead]);
        children_[i]->visit(r, world, op);
    };
    size_t i = 0;
    // Children below zero draw under the node's own content.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) visitChild(i);
    draw(r, world, op);
    for (; i < children_.size(); ++i) visitChild(i);
}

}  // namespace eng

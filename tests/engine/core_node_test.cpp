// Nodes: ownership, transforms and bounding boxes against hand-worked values, hit tests under
// rotation and scale, draw order, visibility and opacity, and the enter / exit / cleanup lifecycle.
#include "core_support.h"

#include <engine/node.h>

// Ownership is checked against the release pool, and draw order by visiting with a renderer that has
// no SDL behind it: both are the engine's private headers.
#include "release_pool.h"
#include "renderer.h"

using namespace eng;
using namespace coretest;

namespace {

// Compares with a tolerance, since sines and cosines do not give exact results even for a quarter
// turn.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Rotation and orbit are in degrees, rotation clockwise. The expected rectangle is given as x, y,
// width and height in the parent's space.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    Vec2 pos;
    float sx, sy, rotation, orbit;
    Rect expected;   // 100 x 50 content
};

// Turned 45 about its corner, the lower right end goes to (70.71, -70.71), the upper left to
// (35.36, 35.36) and the far corner to (106.07, -35.36): x from 0 to 106.07, y from -70.71 to
// 35.36. With the anchor ignored, the corner at (10, 10) puts the pivot at (60, 35), and a box 50
// by 100 around it starts at (35, -15). The flip about the right edge sends -100..0 to 0..100. An
// orbit of 60 multiplies the width by cos 60 = 0.5.
const BoxCase kBoxes[] = {
    {"centred", {0.5f, 0.5f}, false, {200, 100}, 1, 1, 0, 0, {150, 75, 100, 50}},
    {"scaled unevenly", {0.5f, 0.5f}, false, {200, 100}, 2, 0.5f, 0, 0, {100, 87.5f, 200, 25}},
    {"turned 90 clockwise", {0.5f, 0.5f}, false, {200, 100}, 1, 1, 90, 0, {175, 50, 50, 100}},
    {"turned 45 about its corner", {0, 0}, false, {0, 0}, 1, 1, 45, 0, {0, -70.7107f, 106.066f, 106.066f}},
    // Ignoring the anchor for position puts the lower left corner at the position; it still pivots there.
    {"anchor ignored: corner placed, anchor pivots", {0.5f, 0.5f}, true, {10, 10}, 1, 1, 90, 0, {35, -15, 50, 100}},
    {"anchor ignored, unturned", {0.5f, 0.5f}, true, {10, 10}, 1, 1, 0, 0, {10, 10, 100, 50}},
    {"flipped negative scale", {1, 0}, false, {0, 0}, -1, 1, 0, 0, {0, 0, 100, 50}},
    {"orbit narrows x", {0.5f, 0.5f}, false, {200, 100}, 1, 1, 0, 60, {175, 75, 50, 50}},
};

class BoundingBox : public CoreTest, public ::testing::WithParamInterface<BoxCase> {};

// Draws nothing; writes its name when drawn.
class DrawLog : public Node {
public:
    // The node keeps plain pointers to the log and to the list of opacities, so both must outlive
    // it. Like a node from create, it belongs to the release pool until a handle or a parent keeps
    // it.
    static DrawLog* make(std::vector<std::string>* log, std::string name, std::vector<float>* opacities = nullptr) {
        auto* n = new DrawLog();
        n->log_ = log;
        n->name_ = std::move(name);
        n->ops_ = opacities;
        n->autorelease();
        return n;
    }
    // Receives the opacity that the visit has already multiplied down the tree, not the node's own
    // value.
    void draw(Renderer&, const Affine&, float opacity) override {
        log_->push_back(name_);
        if (ops_) ops_->push_back(opacity);
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::vector<float>* ops_ = nullptr;
    std::string name_;
};

// Writes its lifecycle calls.
class LifeLog : public Node {
public:
    static LifeLog* make(std::vector<std::string>* log, std::string name) {
        auto* n = new LifeLog();
        n->log_ = log;
        n->name_ = std::move(name);
        n->autorelease();
        return n;
    }
    // Logged before the base call, which passes the enter on to the children, so a parent appears
    // before its children. The exit below is written the same way.
    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Node::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Node::onExit();
    }
    // Here the base call comes first, so the children's cleanup is logged before the parent's.
    // Swapping the two lines would reverse the order that the lifecycle test expects.
    void cleanup() override {
        Node::cleanup();
        log_->push_back(name_ + ":cleanup");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

}  // namespace

TEST_P(BoundingBox, MatchesTheHandWorkedRectangle) {
    const BoxCase& c = GetParam();
    Strong<Node> n(Node::create());
    n->setContentSize({100, 50});
    n->setAnchor(c.anchor);
    n->setIgnoreAnchorForPosition(c.ignoreAnchor);
    n->setPosition(c.pos);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    n->setOrbitAngleY(c.orbit);
    expectRect(n->boundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
               c.expected.size.height);
}

// Test names allow only letters, digits and underscores, while the names in the table have spaces
// and punctuation, so they go through caseName.
INSTANTIATE_TEST_SUITE_P(Nodes, BoundingBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return caseName(info.param.name); });

using NodeSpaces = CoreTest;

TEST_F(NodeSpaces, ClockwiseRotationAndNestedConversions) {
    Strong<Node> n(Node::create());
    n->setContentSize({100, 50});
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(200, 100);
    n->setRotation(90);
    // The top right corner, 50 right and 25 up of the centre, turns to 25 right and 50 down.
    Vec2 p = n->toWorldSpace({100, 50});
    EXPECT_NEAR(p.x, 225, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);

    Strong<Node> parent(Node::create());
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setContentSize({10, 10});
    parent->addChild(child);
    // The child's offset is scaled by its parent: 100 + 2 * 10 = 120. The way back undoes the
    // steps in reverse order: (130 - 100) / 2 - 10 = 5.
    p = child->toWorldSpace({0, 0});
    EXPECT_NEAR(p.x, 120, 1e-4);
    EXPECT_NEAR(p.y, 120, 1e-4);
    p = child->toNodeSpace({130, 130});
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    // A node moved after its transform was read is seen at its new place.
    child->setPosition(0, 0);
    p = child->toWorldSpace({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
}

TEST_F(NodeSpaces, WindowPixelsMapWithExactFit) {
    auto& d = Director::get();
    d.setFrameSize(2048, 600);
    // Each axis is stretched by itself: 1024 * 1024 / 2048 = 512 across, and (600 - 150) * 768 /
    // 600 = 576 up, since window rows count from the top.
    Vec2 p = d.windowToDesign({1024, 150});
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 576);
    Vec2 back = d.designToWindow(p);
    EXPECT_FLOAT_EQ(back.x, 1024);
    EXPECT_FLOAT_EQ(back.y, 150);
    Strong<Node> n(Node::create());
    n->setPosition(500, 500);
    // The same window point as above, (512, 576) on the canvas, less the node's position of (500,
    // 500).
    p = n->windowToNodeSpace({1024, 150});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 76);
}

TEST_F(NodeSpaces, ItemHitTestFollowsRotationAndScale) {
    Strong<MenuItem> item(new MenuItem());
    // An object made with new starts with one reference and the handle adds another. Without this
    // release the item would outlive its handle.
    item->release();   // the handle holds the only reference
    item->setContentSize({100, 50});
    item->setPosition(200, 100);
    item->setRotation(90);
    // Turned, the item covers 175 to 225 across and 50 to 150 up; unturned it would cover 150 to
    // 250 and 75 to 125. The points are chosen to tell the two apart.
    EXPECT_TRUE(item->hit({220, 140}));    // inside the turned item, outside the unturned one
    EXPECT_FALSE(item->hit({240, 110}));   // inside the unturned one only
    EXPECT_TRUE(item->hit({225, 150}));    // a corner counts
    item->setRotation(0);
    item->setScale(0.5f);
    // At half size it covers 175 to 225 and 87.5 to 112.5, so this is its lower left corner, and
    // the next point is 5 to the left of it.
    EXPECT_TRUE(item->hit({175, 87.5f}));
    EXPECT_FALSE(item->hit({170, 100}));
}

using Ownership = CoreTest;

TEST_F(Ownership, PoolStrongAndWeakHandles) {
    Node* n = Node::create();
    Weak<Node> w(n);
    // The single reference is the one the pool will drop; the Weak handle adds none.
    EXPECT_EQ(n->referenceCount(), 1);
    EXPECT_GE(ReleasePool::pending(), 1u);
    Strong<Node> keep(n);
    // The count goes from 2 to 1 here, and what is left belongs to the Strong handle. Resetting
    // that frees the node at once, without waiting for a drain.
    ReleasePool::drain();
    EXPECT_EQ(w.get(), n);
    EXPECT_EQ(n->referenceCount(), 1);
    keep.reset();
    EXPECT_EQ(w.get(), nullptr);

    // A frame drains the pool: what nothing keeps is gone after it, a child survives with its parent.
    Scene* s = runNewScene();
    Node* loose = Node::create();
    Node* kept = Node::create();
    s->addChild(kept);
    Weak<Node> wl(loose), wk(kept);
    frames(1);
    EXPECT_EQ(wl.get(), nullptr);
    EXPECT_EQ(wk.get(), kept);
    // The pool's reference is gone and the parent's remains.
    EXPECT_EQ(kept->referenceCount(), 1);
}

TEST_F(Ownership, TreeEditing) {
    Strong<Node> a(Node::create()), b(Node::create());
    Node* c = Node::create();
    a->addChild(c, 4, 77);
    EXPECT_EQ(c->parent(), a.get());
    EXPECT_EQ(c->zOrder(), 4);
    EXPECT_EQ(a->childByTag(77), c);
    // Adding to another parent moves it.
    b->addChild(c);
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(c->zOrder(), 4);
    EXPECT_EQ(c->tag(), 77);
    Node* d = Node::create();
    a->removeChild(d);   // not a child: ignored
    b->addChild(d);
    // Takes away the pool's references, so b alone keeps its children, and removing one by its tag
    // frees it immediately.
    ReleasePool::drain();
    Weak<Node> wc(c);
    b->removeChildByTag(77);
    EXPECT_EQ(wc.get(), nullptr);
    b->removeAllChildren();
    EXPECT_TRUE(b->children().empty());
    Strong<Object> payload(Node::create());
    a->setUserObject(payload.get());
    EXPECT_EQ(payload->referenceCount(), 3);   // handle, pool, node
}

using DrawOrder = CoreTest;

TEST_F(DrawOrder, ZThenInsertionNegativeUnderTheParentAndLazyResort) {
    std::vector<std::string> log;
    Strong<Node> p(DrawLog::make(&log, "P"));
    Node* a = DrawLog::make(&log, "A");
    Node* b = DrawLog::make(&log, "B");
    Node* c = DrawLog::make(&log, "C");
    Node* d = DrawLog::make(&log, "D");
    p->addChild(a, 0);
    p->addChild(b, -1);
    p->addChild(c, 0);
    p->addChild(d, 2);
    // With no SDL renderer behind it, this serves only as the argument that visit needs; DrawLog
    // does not touch it.
    Renderer r(nullptr);
    p->visit(r, Affine{}, 1);
    // B at -1 comes before its parent, A and C share z 0 and keep the order they were added in,
    // and D at 2 is last.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "P", "A", "C", "D"}));
    // Changes the order after it has been used once, so the next visit has to sort again; A moves
    // behind D. The list of children is then in the new order too, with A at its end.
    a->setZOrder(5);
    c->setVisible(false);
    log.clear();
    p->visit(r, Affine{}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "P", "D", "A"}));
    EXPECT_EQ(p->children().back(), a);
}

TEST_F(DrawOrder, OpacityCascadesAndInvisibleParentsHideTheirTree) {
    std::vector<std::string> log;
    std::vector<float> ops;
    Strong<Node> p(DrawLog::make(&log, "P", &ops));
    Node* child = DrawLog::make(&log, "child", &ops);
    Node* grand = DrawLog::make(&log, "grand", &ops);
    p->addChild(child);
    child->addChild(grand);
    p->setOpacity(51);        // 0.2
    child->setOpacity(128);
    Renderer r(nullptr);
    // The opacity passed in counts as well: 0.5 * 51 / 255 = 0.1 for P. The child multiplies that
    // by 128 / 255, and the grandchild, left opaque, draws with the same value as the child.
    p->visit(r, Affine{}, 0.5f);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_NEAR(ops[0], 0.1f, 1e-4);
    EXPECT_NEAR(ops[1], 0.1f * 128 / 255, 1e-4);
    EXPECT_NEAR(ops[2], 0.1f * 128 / 255, 1e-4);
    // Only the child is hidden, yet the grandchild is missing from the log too, because the visit
    // does not go below an invisible node.
    child->setVisible(false);
    log.clear();
    p->visit(r, Affine{}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"P"}));
}

using Lifecycle = CoreTest;

TEST_F(Lifecycle, EnterExitAndCleanupReachTheWholeSubtree) {
    std::vector<std::string> log;
    Scene* s = runNewScene();
    Node* a = LifeLog::make(&log, "a");
    // Put together before it joins the scene, so that one addChild has to send the enter through
    // the whole branch.
    a->addChild(LifeLog::make(&log, "a1"));
    EXPECT_TRUE(log.empty()) << "nothing enters outside the running scene";
    s->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a1:enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->children()[0]->isRunning());
    // Without this frame the pool would still hold a, and the Weak handle would not read null
    // straight after the removal.
    frames(1);   // only the scene keeps it now
    log.clear();
    Weak<Node> w(a);
    s->removeChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "a1:exit", "a1:cleanup", "a:cleanup"}));
    EXPECT_EQ(w.get(), nullptr);
}

TEST_F(Lifecycle, RemovingWithoutCleanupKeepsActionsAndSchedulesWaiting) {
    Scene* s = runNewScene();
    Strong<Node> n(Node::create());
    s->addChild(n.get());
    int calls = 0;
    n->schedule("t", [&](float) { ++calls; }, 0);
    n->runAction(act::moveBy(1, {60, 0}));
    frames(10);
    // The false leaves out the cleanup, so the schedule and the action stay on the node but stand
    // still while it is outside the scene. The handle keeps the node alive meanwhile.
    n->removeFromParent(false);
    frames(10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    // Joining the scene again is enough to resume both. 10 + 50 frames give 60 calls and the full
    // 60 units; the 10 frames outside count for neither.
    s->addChild(n.get());
    frames(50);
    EXPECT_EQ(calls, 60);
    EXPECT_EQ(n->x(), 60.0f);
}

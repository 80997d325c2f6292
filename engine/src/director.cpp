/*
 * Runs the scene stack, the frame loop, scene transitions and the delivery of touches and the back
 * key. Each frame advances time, ticks the scheduler and then the actions, draws, and last cleans
 * up scenes that left the stage. Call-backs may change scenes or remove layers at almost any
 * point, so input walks weak handles, checks each layer again before calling it and holds it
 * during the call. A generation counter, raised at each scene change, ties a touch to the scene it
 * began on.
 */
#include <engine/device.h>
#include <engine/director.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "action_manager.h"
#include "device_internal.h"
#include "director_internal.h"
#include "release_pool.h"
#include "renderer.h"
#include "scheduler.h"

namespace eng {

namespace {
// Tolerance for the end of a transition: 30 frames of 1/60 s may add up to slightly less than 0.5,
// which would otherwise cost one more frame.
constexpr double kEps = 1e-4;
constexpr float kW = 1024, kH = 768;

struct TouchState {
    Touch touch;
    std::vector<Weak<Layer>> claimers;   // single-touch layers that claimed it at its beginning
    bool swallowed = false;
    unsigned sceneGeneration = 0;        // the running scene it began on
};

enum class Phase { Began, Moved, Ended, Cancelled };
}  // namespace

struct Director::Impl {
    Scheduler scheduler;
    std::vector<Strong<Scene>> stack;
    // Scenes that left the stage: cleaned up and released at the end of the frame, so the
    // call-back that replaced them can finish touching its own screen.
    std::vector<Strong<Scene>> leaving;
    // Keyed by Node so that collect can look up a tree node without casting it.
    std::unordered_map<const Node*, Layer*> layers;   // registered: in the running scene, touch or back on
    std::map<int, TouchState> touches;
    unsigned sceneGeneration = 0;

    struct {
        Transition t;
        double elapsed = 0;
        Strong<Scene> outgoing, incoming;
        bool active = false;
    } tr;

    // Compares the address only and never looks into the layer. Call-backs may unregister layers,
    // so this is asked before each call.
    bool isLive(Layer* l) const { return l && layers.count(l) != 0; }

    // Registered layers of the running scene, topmost drawn first.
    std::vector<Weak<Layer>> handlersTopmostFirst() {
        std::vector<Layer*> order;
        if (!stack.empty()) collect(stack.back().get(), order);
        std::vector<Weak<Layer>> out;
        for (auto it = order.rbegin(); it != order.rend(); ++it) out.emplace_back(*it);
        return out;
    }

    // Mirrors the draw order: children below zero, the node itself, then the rest.
    void collect(Node* n, std::vector<Layer*>& out) {
        // The split below relies on children ascending by z-order. Children at -1, 0 and 2 give
        // -1, the node, 0, 2, which handlersTopmostFirst then reverses.
        n->sortChildren();
        const auto& kids = n->children();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collect(kids[i], out);
        auto it = layers.find(n);
        if (it != layers.end()) out.push_back(it->second);
        for (; i < kids.size(); ++i) collect(kids[i], out);
    }

    // Moves, ends and cancels: claimers first, then the all-at-once layers get what was not swallowed.
    void followUp(const Director& d, const std::vector<std::pair<int, Vec2>>& idsAndPoints, Phase phase);

    void retire(Scene* s) {
        if (s) leaving.emplace_back(s);
    }

    // cleanup may make further scenes leave, so each round swaps the list out before walking it
    // and the loop runs until nothing new arrives. The scenes are released when batch goes out of
    // scope.
    void flushLeaving() {
        while (!leaving.empty()) {
            std::vector<Strong<Scene>> batch;
            batch.swap(leaving);
            for (auto& s : batch) {
                // A scene that came back on stage in the meantime (pushed again) is not ended.
                if (s->isRunning()) continue;
                bool stillUsed = false;
                // A scene covered by pushScene is not running but will be shown again, so being on
                // the stack also spares it.
                for (auto& k : stack) stillUsed |= k.get() == s.get();
                if (!stillUsed) s->cleanup();
            }
        }
    }

    void finishTransition() {
        if (!tr.active) return;
        // The incoming scene is already on the stack and only loses this extra reference, while
        // the outgoing one waits for the end of the frame.
        tr.active = false;
        retire(tr.outgoing.get());
        tr.outgoing.reset();
        tr.incoming.reset();
    }
};

Director& Director::get() {
    // Never destroyed: at exit its scenes would be released after the statics their destructors use.
    static Director* d = new Director;
    return *d;
}

Director::Director() : impl_(std::make_unique<Impl>()) {}
Director::~Director() = default;

Scheduler& DirectorInternal::scheduler() { return Director::get().impl_->scheduler; }
void DirectorInternal::setRenderer(Renderer* r) { Director::get().renderer_ = r; }
Renderer* DirectorInternal::renderer() { return Director::get().renderer_; }
void DirectorInternal::draw() { Director::get().draw(); }

// --- scenes ---

Scene* Director::runningScene() const { return impl_->stack.empty() ? nullptr : impl_->stack.back().get(); }
size_t Director::sceneDepth() const { return impl_->stack.size(); }
bool Director::inTransition() const { return impl_->tr.active; }

void Director::runScene(Scene* s) {
    if (!s) return;
    if (!impl_->stack.empty()) {
        replaceScene(s);
        return;
    }
    impl_->stack.emplace_back(s);
    // Raised before onEnter, so a touch that begins from here on carries the new scene's number.
    ++impl_->sceneGeneration;
    s->onEnter();
}

void Director::replaceScene(Scene* s, Transition t) {
    if (!s) return;
    if (impl_->stack.empty()) {
        runScene(s);
        return;
    }
    // Replacing the running scene with itself does nothing, even when a transition is given.
    if (impl_->stack.back().get() == s) return;
    // Only one transition runs at a time: an earlier one ends at once and its outgoing scene is
    // retired.
    impl_->finishTransition();
    // Keeps the old scene alive once its stack slot is overwritten, since onExit and the
    // transition still need it. The stack changes first, so runningScene already names the new
    // scene inside both call-backs.
    Strong<Scene> old = impl_->stack.back();
    impl_->stack.back() = Strong<Scene>(s);
    ++impl_->sceneGeneration;
    if (old->isRunning()) old->onExit();
    s->onEnter();
    if (t.kind != Transition::Kind::None && t.duration > 0) {
        impl_->tr.t = t;
        impl_->tr.elapsed = 0;
        impl_->tr.outgoing = old;
        impl_->tr.incoming = Strong<Scene>(s);
        impl_->tr.active = true;
    } else {
        // Without a transition the old scene is retired at once; otherwise tr holds it until
        // finishTransition.
        impl_->retire(old.get());
    }
}

void Director::pushScene(Scene* s) {
    if (!s) return;
    if (impl_->stack.empty()) {
        runScene(s);
        return;
    }
    impl_->finishTransition();
    // The covered scene exits but stays on the stack, so it is not retired and can enter again
    // when uncovered.
    Scene* covered = impl_->stack.back().get();
    impl_->stack.emplace_back(s);
    ++impl_->sceneGeneration;
    if (covered->isRunning()) covered->onExit();
    s->onEnter();
}

void Director::popScene() {
    // The last scene is never popped; it can only be replaced.
    if (impl_->stack.size() <= 1) return;
    impl_->finishTransition();
    Strong<Scene> top = impl_->stack.back();
    impl_->stack.pop_back();
    ++impl_->sceneGeneration;
    if (top->isRunning()) top->onExit();
    impl_->retire(top.get());
    Scene* under = impl_->stack.back().get();
    if (!under->isRunning()) under->onEnter();
}

void Director::popToRootScene() {
    if (impl_->stack.size() <= 1) return;
    impl_->finishTransition();
    while (impl_->stack.size() > 1) {
        Strong<Scene> top = impl_->stack.back();
        impl_->stack.pop_back();
        // Only the top scene is normally running here. Covered ones exited when they were covered,
        // so they are just retired.
        if (top->isRunning()) top->onExit();
        impl_->retire(top.get());
    }
    ++impl_->sceneGeneration;
    Scene* root = impl_->stack.back().get();
    if (!root->isRunning()) root->onEnter();
}

// --- canvas ---

void Director::setFrameSize(int pixelWidth, int pixelHeight) {
    // At least one pixel each way, because the conversions below divide by these.
    frameW_ = std::max(1, pixelWidth);
    frameH_ = std::max(1, pixelHeight);
}

// Stretches each axis on its own and flips y, which counts down in the window and up in the design
// space. In a 2048 x 1536 frame the point (512, 384) becomes (256, 576); designToWindow turns it
// back.
Vec2 Director::windowToDesign(Vec2 p) const {
    return {p.x * kW / float(frameW_), (float(frameH_) - p.y) * kH / float(frameH_)};
}

Vec2 Director::designToWindow(Vec2 d) const {
    return {d.x * float(frameW_) / kW, float(frameH_) - d.y * float(frameH_) / kH};
}

// --- loop ---

void Director::frame(float dt) {
    // While not animating, nothing moves or draws and the frame count and time stand still, but
    // departed scenes and pooled objects are still released.
    if (!animating_) {
        impl_->flushLeaving();
        ReleasePool::drain();
        return;
    }
    device::advanceClock(dt);
    // Pausing stops only the scheduler and the actions. The fixed clock, a running transition and
    // drawing go on.
    if (!paused_) {
        // Actions run from here on (by a scheduled call, say) get their first step next frame.
        const uint64_t mark = actions::mark();
        impl_->scheduler.tick(dt);
        actions::step(dt, mark);
    }
    if (impl_->tr.active) {
        impl_->tr.elapsed += dt;
        if (impl_->tr.elapsed + kEps >= impl_->tr.t.duration) impl_->finishTransition();
    }
    if (renderer_) draw();
    // Runs before the drain, so whatever cleanup leaves in the pool goes in the same frame.
    impl_->flushLeaving();
    ReleasePool::drain();
    ++frames_;
    time_ += dt;
}

void Director::draw() {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    r.clear(clear_);
    auto& tr = impl_->tr;
    if (!tr.active) {
        if (Scene* s = runningScene()) s->visit(r, Affine{}, 1.0f);
        return;
    }
    // duration is above zero here, as replaceScene starts no transition otherwise.
    const float p = float(std::clamp(tr.elapsed / tr.t.duration, 0.0, 1.0));
    switch (tr.t.kind) {
    case Transition::Kind::Fade: {
        // The old scene darkens to black over the first half, the new one comes out of it in the second.
        Scene* shown = p < 0.5f ? tr.outgoing.get() : tr.incoming.get();
        // Rises to 1 at the middle and falls again: p = 0.25 and p = 0.75 both give 0.5, an alpha
        // of 128.
        const float dark = p < 0.5f ? p * 2 : (1 - p) * 2;
        shown->visit(r, Affine{}, 1.0f);
        const Color4 black{0, 0, 0, uint8_t(std::clamp(dark, 0.0f, 1.0f) * 255 + 0.5f)};
        Vertex v[4] = {{{0, 0}, black, {0, 1}}, {{kW, 0}, black, {1, 1}}, {{kW, kH}, black, {1, 0}}, {{0, kH}, black, {0, 0}}};
        r.drawQuad(nullptr, v, BlendFunc::normal());
        break;
    }
    case Transition::Kind::ProgressInOut: {
        // The new scene grows out of the centre over the old one.
        tr.outgoing->visit(r, Affine{}, 1.0f);
        // Scales by p and shifts so that the centre stays put: at p = 0.5 the shift is (256, 192),
        // and 512 * 0.5 + 256 is 512 again.
        const Affine grow{p, 0, 0, p, kW / 2 * (1 - p), kH / 2 * (1 - p)};
        tr.incoming->visit(r, grow, 1.0f);
        break;
    }
    case Transition::Kind::MoveInRight: {
        tr.outgoing->visit(r, Affine{}, 1.0f);
        // Starts a full width to the right: at p = 0.25 the new scene's left edge is at x = 768.
        const Affine slide{1, 0, 0, 1, kW * (1 - p), 0};
        tr.incoming->visit(r, slide, 1.0f);
        break;
    }
    case Transition::Kind::None:
        tr.incoming->visit(r, Affine{}, 1.0f);
        break;
    }
}

// --- input ---
// A layer whose space the scene cannot be taken into (scaled to nothing, as a banner scale of 0 leaves
// the scene) gets no touch point at all, rather than one made of NaNs.

void DirectorInternal::registerLayer(Layer* l) {
    if (l) Director::get().impl_->layers[l] = l;
}

void DirectorInternal::unregisterLayer(Layer* l) { Director::get().impl_->layers.erase(l); }

namespace {
std::vector<std::pair<int, Vec2>> toDesign(const Director& d, const std::vector<std::pair<int, Vec2>>& in) {
    std::vector<std::pair<int, Vec2>> out;
    out.reserve(in.size());
    for (auto& [id, p] : in) out.emplace_back(id, d.windowToDesign(p));
    return out;
}
}  // namespace

// Offers each new touch to the single-touch layers one by one, until one claims and swallows it.
// Touches not swallowed, claimed or not, then go together to the all-at-once layers. Touches that
// begin during a transition are dropped, and their later moves and ends find no entry.
void Director::touchesBegan(const std::vector<std::pair<int, Vec2>>& idsAndPoints) {
    if (inTransition() || !runningScene()) return;
    Impl& m = *impl_;
    const auto handlers = m.handlersTopmostFirst();
    // Single-touch handlers ask first: by priority, then topmost drawn (the stable sort keeps that order).
    std::vector<Weak<Layer>> single;
    for (auto& w : handlers)
        if (Layer* l = w.get(); l && l->isTouchEnabled() && l->touchMode() == TouchMode::OneByOne) single.push_back(w);
    // Lower priority numbers ask first. No call-back has run since the list was filled, so the
    // handles can still be dereferenced.
    std::stable_sort(single.begin(), single.end(),
                     [](const Weak<Layer>& a, const Weak<Layer>& b) { return a->touchPriority() < b->touchPriority(); });

    std::vector<Touch> open;
    for (auto& [id, p] : toDesign(*this, idsAndPoints)) {
        TouchState st;
        st.touch = Touch{id, p, p, p};
        st.sceneGeneration = m.sceneGeneration;
        for (auto& w : single) {
            Layer* l = w.get();
            // An earlier call-back may have removed this layer or switched its touch off or to
            // another mode.
            if (!m.isLive(l) || !l->isTouchEnabled() || l->touchMode() != TouchMode::OneByOne) continue;
            if (!l->canReachFromWorld()) continue;
            // Keeps the layer alive even if its own call-back takes it out of the scene.
            Strong<Layer> keep(l);
            if (l->onTouchBegan(st.touch)) {
                st.claimers.push_back(w);
                if (l->swallowsTouches()) {
                    st.swallowed = true;
                    break;
                }
            }
        }
        if (!st.swallowed) open.push_back(st.touch);
        m.touches[id] = std::move(st);
    }
    if (open.empty()) return;
    for (auto& w : handlers) {
        Layer* l = w.get();
        if (!m.isLive(l) || !l->isTouchEnabled() || l->touchMode() != TouchMode::AllAtOnce) continue;
        if (!l->canReachFromWorld()) continue;
        Strong<Layer> keep(l);
        l->onTouchesBegan(open);
    }
}

// Updates or erases all touch entries first and works on copies, because the call-backs below may
// change the touch map.
void Director::Impl::followUp(const Director& d, const std::vector<std::pair<int, Vec2>>& idsAndPoints, Phase phase) {
    Impl& m = *this;
    const bool finishing = phase != Phase::Moved;
    if (d.inTransition()) {
        // Input is off; a touch that ends meanwhile is simply forgotten.
        if (finishing)
            for (auto& [id, p] : idsAndPoints) m.touches.erase(id);
        return;
    }
    std::vector<Touch> open;
    std::vector<std::pair<Touch, std::vector<Weak<Layer>>>> claimed;
    for (auto& [id, p] : toDesign(d, idsAndPoints)) {
        auto it = m.touches.find(id);
        if (it == m.touches.end()) continue;   // it never began here
        TouchState& st = it->second;
        st.touch.previous = st.touch.location;
        st.touch.location = p;
        if (!st.claimers.empty()) claimed.emplace_back(st.touch, st.claimers);
        // A touch that began on a scene that has since been replaced belongs to nobody on this one.
        if (!st.swallowed && st.sceneGeneration == m.sceneGeneration) open.push_back(st.touch);
        if (finishing) m.touches.erase(it);
    }
    for (auto& [touch, claimers] : claimed) {
        for (auto& w : claimers) {
            // A claimer hears from its touch without being asked for its mode or priority again,
            // as long as it is registered, enabled and reachable.
            Layer* l = w.get();
            if (!m.isLive(l) || !l->isTouchEnabled() || !l->canReachFromWorld()) continue;
            Strong<Layer> keep(l);
            switch (phase) {
            case Phase::Moved: l->onTouchMoved(touch); break;
            case Phase::Ended: l->onTouchEnded(touch); break;
            case Phase::Cancelled: l->onTouchCancelled(touch); break;
            case Phase::Began: break;
            }
        }
    }
    if (open.empty()) return;
    // The order is collected afresh, since the claimers may just have changed the scene.
    for (auto& w : m.handlersTopmostFirst()) {
        Layer* l = w.get();
        if (!m.isLive(l) || !l->isTouchEnabled() || l->touchMode() != TouchMode::AllAtOnce) continue;
        if (!l->canReachFromWorld()) continue;
        Strong<Layer> keep(l);
        switch (phase) {
        case Phase::Moved: l->onTouchesMoved(open); break;
        case Phase::Ended: l->onTouchesEnded(open); break;
        case Phase::Cancelled: l->onTouchesCancelled(open); break;
        case Phase::Began: break;
        }
    }
}

void Director::touchesMoved(const std::vector<std::pair<int, Vec2>>& idsAndPoints) {
    impl_->followUp(*this, idsAndPoints, Phase::Moved);
}

void Director::touchesEnded(const std::vector<std::pair<int, Vec2>>& idsAndPoints) {
    impl_->followUp(*this, idsAndPoints, Phase::Ended);
}

void Director::touchesCancelled(const std::vector<std::pair<int, Vec2>>& idsAndPoints) {
    impl_->followUp(*this, idsAndPoints, Phase::Cancelled);
}


// No layer can swallow the key: each enabled layer hears it, topmost first, unless an earlier
// call-back removed it or disabled it.
void Director::backKey() {
    if (inTransition()) return;
    Impl& m = *impl_;
    for (auto& w : m.handlersTopmostFirst()) {
        Layer* l = w.get();
        if (!m.isLive(l) || !l->isBackKeyEnabled()) continue;
        Strong<Layer> keep(l);
        l->onBackKey();
    }
}

// --- reset ---

void Director::reset() {
    Impl& m = *impl_;
    m.tr.active = false;
    std::vector<Strong<Scene>> all;
    if (m.tr.outgoing) all.push_back(m.tr.outgoing);
    // The strong copies keep the scenes alive through their call-backs once the lists are cleared.
    // The incoming scene of a transition is the top of the stack, so it needs no entry of its own.
    for (auto it = m.stack.rbegin(); it != m.stack.rend(); ++it) all.push_back(*it);
    for (auto& s : m.leaving) all.push_back(s);
    m.tr.outgoing.reset();
    m.tr.incoming.reset();
    m.stack.clear();
    m.leaving.clear();
    for (auto& s : all) {
        // The stack is already empty here, so runningScene is null inside these call-backs.
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    all.clear();
    m.touches.clear();
    m.layers.clear();
    ReleasePool::drain();
    m.scheduler.clear();
    actions::clear();
    // Drained again for whatever clearing the scheduler and the actions put into the pool.
    ReleasePool::drain();
    m.sceneGeneration = 0;
    paused_ = false;
    animating_ = true;
    frames_ = 0;
    time_ = 0;
}

}  // namespace eng

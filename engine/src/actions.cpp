/*
 * Changes nodes over time: a registry steps each running action once a frame, and the action turns
 * elapsed seconds into a fraction that it applies to its target. TimedAction::step owns the clock
 * and calls update with that fraction; sequences, spawns, repeats and eases skip their children's
 * clocks and call update on them directly. An action must be started before it is updated, because
 * start is where it reads the node's current values. The factories hand out autoreleased actions,
 * which a composite or the registry then holds. Call-backs may stop, remove or reset anything in
 * the middle of a step, so records are only marked during the walk and freed after it.
 */
#include <engine/actions.h>
#include <engine/node.h>
#include <engine/render_target.h>
#include <engine/sprite.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "action_manager.h"

namespace eng {

namespace {
// Added to a time before it is compared with an end, so a sum of frame times that falls a hair
// short still counts as finished.
constexpr double kEps = 1e-4;   // seconds; the same tolerance the scheduler uses
constexpr float kPi = 3.14159265358979f;

// At t == 1 the end value is returned itself, since a + (b - a) can differ from b by rounding.
// Values of t outside 0 to 1 extrapolate, which the back and elastic curves rely on.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return t == 1.0f ? b : Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// An easing curve can push t past its range, so the result is clamped before the cast: 200 to 255
// at t = 1.2 gives 266, stored as 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(a + (float(b) - float(a)) * t);
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

// Nothing owns the result beyond the autorelease, so whoever wants to keep it must hold it in a
// Strong, as the composites and the registry do.
template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}

// Four parabolas that meet at height 1, each later one dipping less: to 0.75, then 0.9375, then
// 0.984375. At t = 0.5 the second one applies and gives 0.765625.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// --- the easing curves ---

float easeValue(Ease e, float t, float period) {
    if (e == Ease::Linear) return t;
    // Every curve starts and ends exactly, whatever float rounding the formulas have.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The elastic curves divide by the period, so zero or less is replaced.
    if (period <= 0) period = 0.3f;
    // Sets how far the back curves overshoot. With it BackIn at t = 0.5 gives about -0.088, so the
    // target first moves away from its goal.
    const float s = 1.70158f;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::BackIn: return t * t * ((s + 1) * t - s);
    case Ease::BackOut: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    // The two halves meet at 0.5: at t = 0.5, u becomes -1 and the second formula gives 0.5 * (-1
    // + 2).
    case Ease::BackInOut: {
        const float s2 = s * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
        u -= 2;
        return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    // BounceOut turned round in both time and value, so the small bounces come first.
    case Ease::BounceIn: return 1 - bounceOut(1 - t);
    case Ease::BounceOut: return bounceOut(t);
    case Ease::BounceInOut:
        // Each half squeezes a full curve into half the time and half the height: t = 0.25 reads
        // bounceOut(0.5) and gives (1 - 0.765625) / 2, about 0.117.
        if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
        return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
    // A sine whose swing doubles with every 0.1 of t. With a period of 0.3 the formula would give
    // about -0.0005 at t = 0, which is why the ends are answered before the switch.
    case Ease::ElasticIn: {
        float u = t - 1;
        return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
    }
    case Ease::ElasticOut:
        return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
    case Ease::ElasticInOut: {
        float u = t * 2 - 1;
        if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
        return std::pow(2.0f, -10 * u) * std::sin((u - period / 4) * 2 * kPi / period) * 0.5f + 1;
    }
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    }
    return t;
}

// --- base classes ---

void Action::start(Node* target) { target_ = target; }
// The base does nothing with time; TimedAction and RepeatForeverAction bring their own step.
void Action::step(float) {}
// The target pointer is kept: a composite stopped from inside its own step may still finish that step.
void Action::stop() {}

TimedAction::TimedAction(float duration) : duration_(std::max(0.0f, duration)) {}

// Resets the clock, so the same object can run again, as the repeats need. Overrides call this
// first and then read their starting values from the node.
void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

// Turns seconds into a fraction and ends with a single update of exactly 1. A one-second action
// stepped by 0.4 sees 0.4, 0.8 and 1, and ignores later steps; a zero-length one gets its 1 on the
// first step.
void TimedAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float t;
    if (duration_ <= 0 || elapsed_ + kEps >= duration_) {
        t = 1;
        // Set before update, because update may run a call-back that drops this action; no member
        // is read after that call.
        done_ = true;
    } else {
        // elapsed_ can be slightly below zero when RepeatForeverAction carries over a round that
        // ended within kEps of its duration.
        t = float(std::max(0.0, elapsed_ / duration_));
    }
    update(t);
}

bool TimedAction::isDone() const { return done_; }

namespace {

// --- moves, scales, turns, jumps ---

class MoveAction : public TimedAction {
public:
    MoveAction(float d, Vec2 v, bool relative) : TimedAction(d), relative_(relative), v_(v) {}
    // The end points are fixed here, and update then writes absolute positions, so anything else
    // that moves the node meanwhile is overwritten. Moving by (10, 0) from (5, 5) ends at (15, 5);
    // started again, it ends at (25, 5).
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->position();
        to_ = relative_ ? from_ + v_ : v_;
    }
    void update(float t) override { target_->setPosition(lerp(from_, to_, t)); }
    // Copies the arguments and not from_ and to_, so the copy can start on another node or from
    // another place.
    Action* clone() const override { return autoreleased(new MoveAction(duration_, v_, relative_)); }

private:
    Vec2 from_, to_;   // what every step reads, first
    bool relative_;
    Vec2 v_;
};

class ScaleAction : public TimedAction {
public:
    ScaleAction(float d, float sx, float sy, bool relative) : TimedAction(d), relative_(relative), sx_(sx), sy_(sy) {}
    void start(Node* t) override {
        TimedAction::start(t);
        fromX_ = t->scaleX();
        fromY_ = t->scaleY();
        // A relative scale multiplies where a relative move adds: a node at scale 2 scaled by 1.5
        // ends at 3.
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
    Action* clone() const override { return autoreleased(new ScaleAction(duration_, sx_, sy_, relative_)); }

private:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;   // what every step reads, first
    bool relative_;
    float sx_, sy_;
};

// Goes straight from the current angle to the target (no wrapping), or by a relative turn.
class RotateAction : public TimedAction {
public:
    RotateAction(float d, float deg, bool relative) : TimedAction(d), relative_(relative), deg_(deg) {}
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->rotation();
        // Going to 10 from 350 turns back through 340 degrees; a relative turn of 20 takes the
        // short way and leaves the node at 370.
        to_ = relative_ ? from_ + deg_ : deg_;
    }
    void update(float t) override { target_->setRotation(lerp(from_, to_, t)); }
    Action* clone() const override { return autoreleased(new RotateAction(duration_, deg_, relative_)); }

private:
    float from_ = 0, to_ = 0;   // what every step reads, first
    bool relative_;
    float deg_;
};

class JumpAction : public TimedAction {
public:
    // A jump count below 1 is raised to 1, so the path has at least one arc.
    JumpAction(float d, Vec2 v, float h, int jumps, bool relative)
        : TimedAction(d), v_(v), height_(h), jumps_(std::max(1, jumps)), relative_(relative) {}
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->position();
        to_ = relative_ ? from_ + v_ : v_;
    }
    void update(float t) override {
        // Lands exactly on the end point and holds it there when an easing curve goes past 1.
        if (t >= 1.0f) {
            target_->setPosition(to_);
            return;
        }
        // Each hop is a parabola peaking at `height` above the straight line between start and end.
        float frac = std::fmod(t * jumps_, 1.0f);
        // 4 * f * (1 - f) is 0 at both ends of a hop and 1 in its middle: with two jumps, t = 0.25
        // gives frac 0.5 and the full height. A negative t gives a negative y, so the node dips
        // below the line.
        float y = height_ * 4 * frac * (1 - frac);
        Vec2 p = lerp(from_, to_, t);
        target_->setPosition(p.x, p.y + y);
    }
    Action* clone() const override { return autoreleased(new JumpAction(duration_, v_, height_, jumps_, relative_)); }

private:
    Vec2 v_, from_, to_;
    float height_;
    int jumps_;
    bool relative_;
};

class FadeAction : public TimedAction {
public:
    FadeAction(float d, uint8_t to) : TimedAction(d), to_(to) {}
    void start(Node* t) override {
        TimedAction::start(t);
        // Fades from whatever the node shows now, so fadeIn on a node already at 255 changes
        // nothing visible.
        from_ = t->opacity();
    }
    void update(float t) override { target_->setOpacity(t >= 1.0f ? to_ : lerpByte(from_, to_, t)); }
    Action* clone() const override { return autoreleased(new FadeAction(duration_, to_)); }

private:
    uint8_t to_, from_ = 255;
};

class TintAction : public TimedAction {
public:
    TintAction(float d, Color3 c) : TimedAction(d), to_(c) {}
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->color();
    }
    void update(float t) override {
        // Past the end the colour stays at its goal; below 0 each channel extrapolates and
        // lerpByte clamps it.
        if (t >= 1.0f) {
            target_->setColor(to_);
            return;
        }
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
    Action* clone() const override { return autoreleased(new TintAction(duration_, to_)); }

private:
    Color3 to_, from_;
};

class DelayAction : public TimedAction {
public:
    explicit DelayAction(float d) : TimedAction(d) {}
    // Only the duration matters: a composite counts it when it works out its end times, and the
    // inherited step counts it when the delay runs alone.
    void update(float) override {}
    Action* clone() const override { return autoreleased(new DelayAction(duration_)); }
};

// Show, hide, place, flip, call-backs, remove-self: one effect, once per start.
class InstantAction : public TimedAction {
public:
    using Fn = std::function<void(Node*)>;
    explicit InstantAction(Fn fn) : TimedAction(0), fn_(std::move(fn)) {}
    void start(Node* t) override {
        TimedAction::start(t);
        // Arms the effect again, so an instant action inside a repeat fires once in each round.
        fired_ = false;
    }
    void update(float) override {
        // The fraction is ignored, so the first update of any value fires; further updates, such
        // as those from an easing curve, do nothing until the next start.
        if (fired_) return;
        fired_ = true;
        Fn fn = fn_;   // the call-back may free this action (it stops its target's actions)
        if (fn) fn(target_);
    }
    Action* clone() const override { return autoreleased(new InstantAction(fn_)); }

private:
    Fn fn_;
    bool fired_ = false;
};

// --- composition ---

class SequenceAction : public TimedAction {
public:
    // Null steps are skipped. Durations 1, 0 and 2 give the end times 1, 1 and 3.
    explicit SequenceAction(const std::vector<TimedAction*>& steps) : TimedAction(0) {
        double total = 0;
        for (TimedAction* a : steps) {
            if (!a) continue;
            steps_.emplace_back(a);
            total += a->duration();
            ends_.push_back(total);
        }
        duration_ = float(total);
    }
    // Starts no step yet. Each one is started in update when its turn comes, so a relative move
    // reads the place where the step before it left the node.
    void start(Node* t) override {
        TimedAction::start(t);
        cur_ = -1;
        curDone_ = false;
    }
    void update(float t) override {
        const int n = int(steps_.size());
        if (n == 0) return;
        const double time = double(t) * duration_;
        // k: the first step that has not finished at this time (n when all have).
        int k = n;
        // With t at 1 or more k stays n, so the end does not depend on comparing the total,
        // rounded to float, with the last end time.
        if (t < 1.0f)
            for (int i = 0; i < n; ++i)
                if (time + kEps < ends_[i]) {
                    k = i;
                    break;
                }
        // The current step is put back to its beginning and the earlier one continues with the end
        // points it read before, as it is not started again. Moving forward later starts the
        // following step afresh.
        if (k < cur_) {   // an easing curve swung back into an earlier step
            steps_[cur_]->update(0);
            cur_ = k;
            curDone_ = false;
        }
        Strong<Action> self(this);   // a step's call-back may stop and drop this sequence
        // Walks through all steps that ended since the last update, so a long frame skips none.
        // With ends 1, 1 and 3 at time 1.5, it finishes step 0, starts and finishes step 1 and
        // starts step 2, which then gets (1.5 - 1) / 2 = 0.25.
        while (cur_ < k) {
            if (cur_ >= 0 && !curDone_) {
                steps_[cur_]->update(1);
                curDone_ = true;
            }
            // When all steps have ended k is n, which is no valid index, so the walk stops on the
            // last step and the block below finishes it.
            if (cur_ == n - 1) break;
            ++cur_;
            steps_[cur_]->start(target_);
            curDone_ = false;
        }
        if (k == n) {
            if (!curDone_) {
                steps_[cur_]->update(1);
                curDone_ = true;
            }
            return;
        }
        const double begin = k > 0 ? ends_[k - 1] : 0.0;
        const double len = ends_[k] - begin;
        steps_[k]->update(float((time - begin) / len));
    }
    void stop() override {
        // Earlier steps have already finished and later ones have not started, so only the current
        // one needs stopping.
        if (cur_ >= 0 && !curDone_) steps_[cur_]->stop();
        TimedAction::stop();
    }
    Action* clone() const override {
        std::vector<TimedAction*> copies;
        // The cast holds because each step is a TimedAction and its clone is of the same kind.
        for (auto& s : steps_) copies.push_back(static_cast<TimedAction*>(s->clone()));
        return autoreleased(new SequenceAction(copies));
    }

private:
    std::vector<Strong<TimedAction>> steps_;
    std::vector<double> ends_;   // cumulative end time of each step
    int cur_ = -1;
    bool curDone_ = false;
};

class SpawnAction : public TimedAction {
public:
    // Lasts as long as its longest part; null parts are skipped.
    explicit SpawnAction(const std::vector<TimedAction*>& parts) : TimedAction(0) {
        float longest = 0;
        for (TimedAction* a : parts) {
            if (!a) continue;
            parts_.emplace_back(a);
            longest = std::max(longest, a->duration());
        }
        duration_ = longest;
        done_parts_.assign(parts_.size(), false);
    }
    void start(Node* t) override {
        TimedAction::start(t);
        std::fill(done_parts_.begin(), done_parts_.end(), false);
        // All parts read the node now, before any of them changes it. Two parts that set the same
        // property overwrite each other, and the later one in the list wins while both run.
        for (auto& p : parts_) p->start(t);
    }
    void update(float t) override {
        Strong<Action> self(this);
        // Back to seconds, so each part gets its own fraction: for parts of 1 s and 2 s at t =
        // 0.5, time is 1, the first gets its final 1 and the second gets 0.5.
        const double time = double(t) * duration_;
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (done_parts_[i]) continue;
            const double d = parts_[i]->duration();
            // Shorter parts land exactly on their end and then hold it.
            if (t >= 1.0f || time + kEps >= d) {
                // Marked before the update, because a call-back in it may stop this spawn, and
                // stop must pass over parts that have ended.
                done_parts_[i] = true;
                parts_[i]->update(1);
            } else {
                parts_[i]->update(float(time / d));
            }
        }
    }
    void stop() override {
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!done_parts_[i]) parts_[i]->stop();
        TimedAction::stop();
    }
    Action* clone() const override {
        std::vector<TimedAction*> copies;
        for (auto& p : parts_) copies.push_back(static_cast<TimedAction*>(p->clone()));
        return autoreleased(new SpawnAction(copies));
    }

private:
    std::vector<Strong<TimedAction>> parts_;
    std::vector<bool> done_parts_;
};

class RepeatAction : public TimedAction {
public:
    RepeatAction(TimedAction* a, unsigned times) : TimedAction(0), inner_(a), times_(times) {
        // Computed here because the base was built with 0. A null action or zero rounds gives a
        // duration of 0, and update then does nothing.
        duration_ = a ? float(double(a->duration()) * times) : 0;
    }
    void start(Node* t) override {
        TimedAction::start(t);
        rounds_ = 0;
        innerDone_ = false;
        if (inner_ && times_ > 0) inner_->start(t);
    }
    void update(float t) override {
        if (!inner_ || times_ == 0) return;
        Strong<Action> self(this);
        const double d = inner_->duration();
        const double time = double(t) * duration_;
        unsigned finished = times_;
        // Counts the rounds that should be over by now. With 0.5 s rounds, 4 of them and t = 0.6,
        // time is 1.2 and two are over. The clamp keeps a negative time from an easing curve out
        // of the unsigned cast. An inner action of zero length runs all its rounds in one update.
        if (t < 1.0f && d > 0) finished = unsigned(std::clamp(std::floor((time + kEps) / d), 0.0, double(times_)));
        while (rounds_ < finished) {
            if (!innerDone_) inner_->update(1);
            ++rounds_;
            if (rounds_ < times_) {
                inner_->stop();
                inner_->start(target_);   // "by" actions start again from where the last round ended
                innerDone_ = false;
            } else {
                innerDone_ = true;
            }
        }
        if (rounds_ < times_) {
            // The fraction within the current round: in the example above, (1.2 - 2 * 0.5) / 0.5 =
            // 0.4.
            double local = (time - rounds_ * d) / d;
            // Rounds already finished are not undone, so a time that swings back stops at the
            // start of the current round. The first round lets negative values through, so an
            // overshoot below the start still shows.
            if (rounds_ > 0 && local < 0) local = 0;
            inner_->update(float(local));
        }
    }
    void stop() override {
        if (inner_ && !innerDone_) inner_->stop();
        TimedAction::stop();
    }
    Action* clone() const override {
        return autoreleased(new RepeatAction(inner_ ? static_cast<TimedAction*>(inner_->clone()) : nullptr, times_));
    }

private:
    Strong<TimedAction> inner_;
    unsigned times_;
    unsigned rounds_ = 0;
    bool innerDone_ = false;
};

// Keeps the inner action's duration and only bends the fraction passed to it. The inner action may
// therefore see values below 0 or above 1, and more than one update that reaches 1.
class EaseAction : public TimedAction {
public:
    EaseAction(TimedAction* a, Ease e, float period)
        : TimedAction(a ? a->duration() : 0), inner_(a), ease_(e), period_(period) {}
    void start(Node* t) override {
        TimedAction::start(t);
        if (inner_) inner_->start(t);
    }
    void update(float t) override {
        if (inner_) inner_->update(easeValue(ease_, t, period_));
    }
    void stop() override {
        if (inner_) inner_->stop();
        TimedAction::stop();
    }
    Action* clone() const override {
        return autoreleased(
            new EaseAction(inner_ ? static_cast<TimedAction*>(inner_->clone()) : nullptr, ease_, period_));
    }

private:
    Strong<TimedAction> inner_;
    Ease ease_;
    float period_;
};

// --- pictures, orbit, progress ---

class AnimateAction : public TimedAction {
public:
    // The size is read for the base class, which is built before pics is moved into pics_. Six
    // pictures at 0.1 s last 0.6 s.
    AnimateAction(std::vector<std::string> pics, float perFrame, bool restore)
        : TimedAction(perFrame * float(pics.size())), pics_(std::move(pics)), perFrame_(perFrame), restore_(restore) {}
    void start(Node* t) override {
        TimedAction::start(t);
        shown_ = -1;
        auto* s = dynamic_cast<Sprite*>(t);
        // On a node that is not a sprite the name stays empty and update changes nothing, but the
        // time still passes.
        original_ = s ? s->pictureName() : std::string();
    }
    void update(float t) override {
        auto* s = dynamic_cast<Sprite*>(target_);
        if (!s || pics_.empty()) return;
        const int n = int(pics_.size());
        if (t >= 1.0f && restore_) {
            // A sprite that had no picture name goes back to the first frame.
            const std::string& back = original_.empty() ? pics_.front() : original_;
            if (s->pictureName() != back) s->setTexture(back);
            // No frame counts as shown now, so one is set again if the fraction falls back below
            // 1.
            shown_ = -1;
            return;
        }
        // Here kEps is a share of a frame, not seconds. With 4 pictures, t = 0.5 gives index 2,
        // and t = 1 would give 4, which the clamp turns into the last index, 3.
        int idx = std::clamp(int(std::floor(double(t) * n + kEps)), 0, n - 1);
        // The texture is looked up only when the frame changes, not on every step.
        if (idx != shown_) {
            shown_ = idx;
            s->setTexture(pics_[idx]);
        }
    }
    Action* clone() const override { return autoreleased(new AnimateAction(pics_, perFrame_, restore_)); }

private:
    std::vector<std::string> pics_;
    float perFrame_;
    bool restore_;
    int shown_ = -1;
    std::string original_;
};

class OrbitAction : public TimedAction {
public:
    OrbitAction(float d, float r, float dr, float ay, float day, float ax, float dax)
        : TimedAction(d), r_(r), dr_(dr), ay_(ay), day_(day), ax_(ax), dax_(dax) {}
    // Runs from the given angle, not from the node's current one: 0 with a delta of 90 stands at
    // 45 halfway.
    void update(float t) override { target_->setOrbitAngleY(t >= 1.0f ? ay_ + day_ : ay_ + day_ * t); }
    Action* clone() const override { return autoreleased(new OrbitAction(duration_, r_, dr_, ay_, day_, ax_, dax_)); }

private:
    float r_, dr_, ay_, day_, ax_, dax_;
};

class ProgressAction : public TimedAction {
public:
    ProgressAction(float d, float to) : TimedAction(d), to_(to) {}
    void start(Node* t) override {
        TimedAction::start(t);
        auto* bar = dynamic_cast<ProgressBar*>(t);
        from_ = bar ? bar->percentage() : 0;
    }
    void update(float t) override {
        // The kind of node is checked on each update, so on a node that is not a ProgressBar the
        // action just takes its time.
        if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(lerp(from_, to_, t));
    }
    Action* clone() const override { return autoreleased(new ProgressAction(duration_, to_)); }

private:
    float to_, from_ = 0;
};

}  // namespace

// Runs its action again and again; the time past the end of one round counts towards the next.
class RepeatForeverAction : public Action {
public:
    explicit RepeatForeverAction(TimedAction* a) : inner_(a) {}
    void start(Node* t) override {
        Action::start(t);
        if (inner_) inner_->start(t);
    }
    void step(float dt) override {
        if (!inner_) return;
        Strong<Action> self(this);
        // Uses the inner action's own step and clock, unlike the other composites, because there
        // is no total duration to take a fraction of.
        inner_->step(dt);
        if (!inner_->isDone()) return;
        // Must be read before start sets elapsed_ back to 0. A 0.5 s round that reaches 0.52
        // passes 0.02 on.
        const double over = inner_->elapsed_ - inner_->duration_;
        inner_->stop();
        inner_->start(target_);
        // At most one round ends per step: 0.1 s rounds and a 0.35 s frame leave 0.25 on the
        // clock, and the following steps work it off. A zero-length action runs once per step.
        if (inner_->duration_ > 0) inner_->elapsed_ = over;
    }
    // Never ends by itself, so it runs until it is stopped or the registry is cleared.
    bool isDone() const override { return false; }
    void stop() override {
        if (inner_) inner_->stop();
        Action::stop();
    }
    Action* clone() const override {
        return autoreleased(new RepeatForeverAction(inner_ ? static_cast<TimedAction*>(inner_->clone()) : nullptr));
    }

private:
    Strong<TimedAction> inner_;
};

namespace act {

// In these factories the last argument tells a goal (false) from a change relative to the node's
// state at start (true).
TimedAction* moveTo(float d, Vec2 p) { return autoreleased(new MoveAction(d, p, false)); }
TimedAction* moveBy(float d, Vec2 delta) { return autoreleased(new MoveAction(d, delta, true)); }
TimedAction* scaleTo(float d, float s) { return autoreleased(new ScaleAction(d, s, s, false)); }
TimedAction* scaleTo(float d, float sx, float sy) { return autoreleased(new ScaleAction(d, sx, sy, false)); }
TimedAction* scaleBy(float d, float s) { return autoreleased(new ScaleAction(d, s, s, true)); }
TimedAction* scaleBy(float d, float sx, float sy) { return autoreleased(new ScaleAction(d, sx, sy, true)); }
TimedAction* rotateTo(float d, float degrees) { return autoreleased(new RotateAction(d, degrees, false)); }
TimedAction* rotateBy(float d, float degrees) { return autoreleased(new RotateAction(d, degrees, true)); }
TimedAction* jumpTo(float d, Vec2 p, float height, int jumps) {
    return autoreleased(new JumpAction(d, p, height, jumps, false));
}
TimedAction* jumpBy(float d, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpAction(d, delta, height, jumps, true));
}
TimedAction* fadeIn(float d) { return autoreleased(new FadeAction(d, 255)); }
TimedAction* fadeOut(float d) { return autoreleased(new FadeAction(d, 0)); }
TimedAction* fadeTo(float d, uint8_t opacity) { return autoreleased(new FadeAction(d, opacity)); }
TimedAction* tintTo(float d, Color3 c) { return autoreleased(new TintAction(d, c)); }
TimedAction* delay(float d) { return autoreleased(new DelayAction(d)); }

TimedAction* show() {
    return autoreleased(new InstantAction([](Node* n) { n->setVisible(true); }));
}
TimedAction* hide() {
    return autoreleased(new InstantAction([](Node* n) { n->setVisible(false); }));
}
TimedAction* place(Vec2 p) {
    return autoreleased(new InstantAction([p](Node* n) { n->setPosition(p); }));
}
TimedAction* flipX(bool flipped) {
    return autoreleased(new InstantAction([flipped](Node* n) {
        // On a node that is not a sprite this does nothing.
        if (auto* s = dynamic_cast<Sprite*>(n)) s->setFlipX(flipped);
    }));
}
TimedAction* flipY(bool flipped) {
    return autoreleased(new InstantAction([flipped](Node* n) {
        if (auto* s = dynamic_cast<Sprite*>(n)) s->setFlipY(flipped);
    }));
}
TimedAction* call(std::function<void()> fn) {
    // InstantAction copies its function each time it fires and when it is cloned, so the captured
    // state is copied too, and changes a call makes to its own captures are lost afterwards.
    return autoreleased(new InstantAction([fn = std::move(fn)](Node*) {
        if (fn) fn();
    }));
}
TimedAction* callWithNode(std::function<void(Node*)> fn) {
    return autoreleased(new InstantAction([fn = std::move(fn)](Node* n) {
        if (fn) fn(n);
    }));
}
// The node may lose its last owner here; the registry's step holds it until the action has
// returned.
TimedAction* removeSelf(bool cleanup) {
    return autoreleased(new InstantAction([cleanup](Node* n) { n->removeFromParent(cleanup); }));
}

TimedAction* sequence(std::initializer_list<TimedAction*> steps) {
    return sequence(std::vector<TimedAction*>(steps));
}
TimedAction* sequence(const std::vector<TimedAction*>& steps) { return autoreleased(new SequenceAction(steps)); }
TimedAction* spawn(std::initializer_list<TimedAction*> parts) { return spawn(std::vector<TimedAction*>(parts)); }
TimedAction* spawn(const std::vector<TimedAction*>& parts) { return autoreleased(new SpawnAction(parts)); }
TimedAction* repeat(TimedAction* a, unsigned times) { return autoreleased(new RepeatAction(a, times)); }
Action* repeatForever(TimedAction* a) { return autoreleased(new RepeatForeverAction(a)); }
TimedAction* ease(TimedAction* a, Ease e, float period) { return autoreleased(new EaseAction(a, e, period)); }

TimedAction* animate(const std::vector<std::string>& pictures, float perFrame, bool restoreOriginal) {
    return autoreleased(new AnimateAction(pictures, perFrame, restoreOriginal));
}

// The pattern is a printf format and must hold exactly one int conversion: "walk_%02d.png" with 1
// and 2 gives walk_01.png and walk_02.png. Results are cut at 511 characters.
std::vector<std::string> framesFromPattern(const std::string& pattern, std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) {
        char buf[512];
        std::snprintf(buf, sizeof buf, pattern.c_str(), n);
        out.emplace_back(buf);
    }
    return out;
}

TimedAction* orbit(float d, float radius, float deltaRadius, float angleY, float deltaAngleY, float angleX,
                   float deltaAngleX) {
    return autoreleased(new OrbitAction(d, radius, deltaRadius, angleY, deltaAngleY, angleX, deltaAngleX));
}

TimedAction* progressTo(float d, float percent) { return autoreleased(new ProgressAction(d, percent)); }

}  // namespace act

// --- the running actions ---

namespace actions {
namespace {
// The running actions sit by value in one array in the order they were run, so the frame's step walks
// memory in a line instead of following a pointer to each record; the action keeps its own object.
struct Record {
    // Not kept alive by the record, so a node's actions must be removed before the node goes away;
    // step reads the target before it takes hold of it.
    Node* target;
    Strong<Action> action;
    uint64_t serial;
    bool removed = false;
};

// A target's running actions, for the look-ups by node; the record is found again by its serial.
struct Entry {
    uint64_t serial;
    // A plain pointer that the matching record keeps alive; dropRecord erases the entry before the
    // record can leave the array.
    Action* action;
};

struct Registry {
    std::vector<Record> all;   // in the order the actions were run, so sorted by serial
    std::unordered_map<const Node*, std::vector<Entry>> byTarget;
    uint64_t nextSerial = 1;
    uint64_t resets = 0;       // engine resets so far; a step that sees one stops walking
    bool stepping = false;
    bool dropped = false;      // a record was marked removed since the last compaction
    std::vector<Record> retired;   // records an engine reset dropped during a step, freed when it ends
};

// How many records ahead the step asks for a record's node and action.
constexpr size_t kPrefetchAhead = 8;

Registry& reg() {
    static Registry r;
    return r;
}

// A binary search, so it depends on the array staying sorted by serial. Gives null once the record
// has been compacted away, but still finds one that is only marked removed.
Record* findRecord(uint64_t serial) {
    auto& all = reg().all;
    auto it = std::lower_bound(all.begin(), all.end(), serial,
                               [](const Record& r, uint64_t s) { return r.serial < s; });
    return it != all.end() && it->serial == serial ? &*it : nullptr;
}

void dropRecord(uint64_t serial) {
    Record* r = findRecord(serial);
    // Dropping twice is harmless, which matters because one action's stop may drop others that the
    // caller is about to drop.
    if (!r || r->removed) return;
    r->removed = true;
    reg().dropped = true;
    auto it = reg().byTarget.find(r->target);
    if (it != reg().byTarget.end()) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [serial](const Entry& e) { return e.serial == serial; }), v.end());
        // Targets without actions keep no entry, so the early exit in removeAll works and the map
        // does not grow with old nodes.
        if (v.empty()) reg().byTarget.erase(it);
    }
    // The record (and so the action) stays in `all` until the step ends, in case it is running now; the
    // action's stop may run anything, so the record is not touched again.
    Strong<Action> keep = r->action;
    keep->stop();
}

// A frame in which no action ended or stopped does not walk the records a second time.
void compact() {
    if (!reg().dropped) return;
    reg().dropped = false;
    auto& all = reg().all;
    // remove_if keeps the remaining records in order, as findRecord needs.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Record& r) { return r.removed; }), all.end());
}

// A copy of the target's entries: dropping one changes the list.
std::vector<Entry> entriesOf(const Node* target) {
    auto it = reg().byTarget.find(target);
    return it == reg().byTarget.end() ? std::vector<Entry>() : it->second;
}
}  // namespace

void add(Node* target, Action* a) {
    Registry& g = reg();
    const uint64_t serial = g.nextSerial++;
    Strong<Action> keep(a);
    // The action reads the node's values now, although its first update waits for a step.
    a->start(target);
    g.all.push_back(Record{target, std::move(keep), serial});
    g.byTarget[target].push_back(Entry{serial, a});
}

void remove(Node* target, Action* a) {
    for (const Entry& e : entriesOf(target))
        if (e.action == a) {
            dropRecord(e.serial);
            break;
        }
    // While a step walks the array, records must keep their index, so it does the compacting when
    // it ends.
    if (!reg().stepping) compact();
}

void removeAll(Node* target) {
    if (!reg().byTarget.count(target)) return;
    // Actions that a stop call-back adds to the target are not in the copied list and stay
    // running.
    for (const Entry& e : entriesOf(target)) dropRecord(e.serial);
    if (!reg().stepping) compact();
}

// Removes only the oldest action with the tag. The loop ends right after the drop, since a stop
// call-back could free other actions in the copied list.
void removeByTag(Node* target, int tag) {
    for (const Entry& e : entriesOf(target))
        if (e.action->tag() == tag) {
            dropRecord(e.serial);
            break;
        }
    if (!reg().stepping) compact();
}

Action* findByTag(const Node* target, int tag) {
    auto it = reg().byTarget.find(target);
    if (it == reg().byTarget.end()) return nullptr;
    for (const Entry& e : it->second)
        if (e.action->tag() == tag) return e.action;
    return nullptr;
}

// Correct even in the middle of a step, because a dropped action leaves this list at once while
// its record waits.
int count(const Node* target) {
    auto it = reg().byTarget.find(target);
    return it == reg().byTarget.end() ? 0 : int(it->second.size());
}

// The serial the next action will get: with a mark of 5, actions 1 to 4 are stepped and one added
// as 5 waits.
uint64_t mark() { return reg().nextSerial; }

void step(float dt, uint64_t limit) {
    Registry& g = reg();
    g.stepping = true;
    const uint64_t resets = g.resets;
    // No record leaves `all` while stepping (a reset parks them in `retired`), so an index stays valid;
    // the array may grow, though, so the record is read again after the action's step.
    for (size_t i = 0; i < g.all.size(); ++i) {
        // A few records on, the node and the action are asked for while this one steps.
        if (i + kPrefetchAhead < g.all.size()) {
            const Record& ahead = g.all[i + kPrefetchAhead];
            // A prefetch is only a hint and does not fault, so the target of a removed record may
            // already be gone.
            __builtin_prefetch(ahead.target);
            __builtin_prefetch(ahead.action.get());
        }
        const Record& r = g.all[i];
        if (r.serial >= limit) break;   // the rest were added during this frame
        // Must come before the target is touched, because a removed record's node may no longer
        // exist.
        if (r.removed) continue;
        Node* n = r.target;
        // Time that passes while a node is paused or not running is not made up later; its actions
        // go on from where they were.
        if (!n->isRunning() || n->isPaused()) continue;
        // The node stays alive through the step even if it removes itself; the record keeps the action.
        Strong<Node> keepNode(n);
        // Stays valid if the array grows or is reset, because the Strong that holds the action
        // moves along with its record.
        Action* a = r.action.get();
        a->step(dt);
        // After a reset, index i no longer belongs to the action just stepped.
        if (g.resets != resets) break;   // every record was dropped
        // An action that ends by itself also gets its stop call, unless it was already dropped
        // during its own step.
        if (!g.all[i].removed && a->isDone()) dropRecord(g.all[i].serial);
    }
    g.stepping = false;
    compact();
    g.retired.clear();
}

void clear() {
    Registry& g = reg();
    std::vector<Record> all;
    // The registry is emptied before any action is freed, so code run by their release finds no
    // old records.
    all.swap(g.all);
    g.byTarget.clear();
    ++g.resets;
    // Actions are let go without a stop call. Serials are not reset, so they stay unique across
    // resets.
    for (auto& r : all) r.removed = true;
    // During a step the running action is among these records, so they are parked until the step
    // ends; otherwise they are freed on return.
    if (g.stepping) g.retired.insert(g.retired.end(), std::make_move_iterator(all.begin()),
                                     std::make_move_iterator(all.end()));
}

}  // namespace actions
}  // namespace eng

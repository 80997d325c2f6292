#pragma once
// Actions: timed changes of a node, run by the node (`node->runAction(...)`).
// Every factory returns a new autoreleased action; an action runs on one node at a time.
#include <engine/math.h>
#include <engine/object.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class Node;

class Action : public Object {
public:
    virtual void start(Node* target);   // binds the action and records the start state
    virtual void step(float dt);        // advances by dt seconds
    virtual bool isDone() const = 0;
    virtual void stop();                // the action is removed; its target keeps its current state
    virtual Action* clone() const = 0;  // a fresh copy, as it was before starting
    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action with a duration; `update(t)` receives progress 0..1 and lands exactly on 1 at the end.
// Each step adds dt to the elapsed time (kept in double); within 1e-4 s of the duration the action
// gets its final update(1) and is done, so a 1 s action ends on the 60th frame of 1/60 s.
// An action run on a node is first stepped in the frame after the one it was run in (or in the next
// frame when it is run between frames); a zero-duration action completes on that first step.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration);
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    virtual void update(float t) = 0;
    float duration() const { return duration_; }
    float elapsed() const { return float(elapsed_); }

protected:
    friend class RepeatForeverAction;   // carries the time past the end into the next round
    float duration_;
    double elapsed_ = 0;
    bool first_ = true;
    bool done_ = false;
};

enum class Ease {
    Linear,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    SineIn, SineOut, SineInOut,
};
// The easing curve itself, t in 0..1 (period used by the elastic eases).
float easeValue(Ease e, float t, float period = 0.3f);

namespace act {

// Moves, scales, turns, jumps (to = absolute end state; by = relative to the start).
TimedAction* moveTo(float d, Vec2 p);
TimedAction* moveBy(float d, Vec2 delta);
TimedAction* scaleTo(float d, float s);
TimedAction* scaleTo(float d, float sx, float sy);
TimedAction* scaleBy(float d, float s);
TimedAction* scaleBy(float d, float sx, float sy);
TimedAction* rotateTo(float d, float degrees);
TimedAction* rotateBy(float d, float degrees);
TimedAction* jumpTo(float d, Vec2 p, float height, int jumps);
TimedAction* jumpBy(float d, Vec2 delta, float height, int jumps);
TimedAction* fadeIn(float d);
TimedAction* fadeOut(float d);
TimedAction* fadeTo(float d, uint8_t opacity);
TimedAction* tintTo(float d, Color3 c);
TimedAction* delay(float d);

// Instant actions (they complete in the frame they start).
TimedAction* show();
TimedAction* hide();
TimedAction* place(Vec2 p);
TimedAction* flipX(bool flipped);     // sprites only; ignored on other nodes
TimedAction* flipY(bool flipped);
TimedAction* call(std::function<void()> fn);
TimedAction* callWithNode(std::function<void(Node*)> fn);
TimedAction* removeSelf(bool cleanup = true);

// Composition. Sequence runs one after another; spawn runs together for the longest duration.
TimedAction* sequence(std::initializer_list<TimedAction*> steps);
TimedAction* sequence(const std::vector<TimedAction*>& steps);
TimedAction* spawn(std::initializer_list<TimedAction*> parts);
TimedAction* spawn(const std::vector<TimedAction*>& parts);
TimedAction* repeat(TimedAction* a, unsigned times);
Action* repeatForever(TimedAction* a);
TimedAction* ease(TimedAction* a, Ease e, float period = 0.3f);

// Frame animation: shows each picture for `perFrame` seconds; restores the first picture when asked.
TimedAction* animate(const std::vector<std::string>& pictures, float perFrame, bool restoreOriginal = false);
// Builds "pattern" % n for each n (e.g. "eye_%d.png" with {1, 2, 3}).
std::vector<std::string> framesFromPattern(const std::string& pattern, std::initializer_list<int> numbers);

// Camera orbit: turns the node about its vertical axis from angleY by deltaAngleY degrees, in perspective.
// radius, deltaRadius, angleZ, deltaAngleZ and the tilt are accepted for their meaning; only the vertical
// flip is drawn.
TimedAction* orbit(float d, float radius, float deltaRadius, float angleY, float deltaAngleY,
                   float angleX = 0, float deltaAngleX = 0);

// Drives a ProgressBar's percentage from its current value to `percent`.
TimedAction* progressTo(float d, float percent);

}  // namespace act
}  // namespace eng

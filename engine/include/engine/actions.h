#pragma once
// Actions: timed changes of a node, run by the node (`node->runAction(...)`).
// Every factory returns a new autoreleased action; an action runs on one node at a time.
// Durations `d` are seconds; positions and distances design units; angles degrees clockwise.
#include <engine/math.h>
#include <engine/object.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class Node;

// Anything a node can run. The node starts it, steps it every frame and drops it once it is done.
class Action : public Object {
public:
    virtual void start(Node* target);   // binds the action and records the start state
    virtual void step(float dt);        // advances by dt seconds
    virtual bool isDone() const = 0;    // true once it has reached its end (never, for repeatForever)
    virtual void stop();                // the action is removed; its target keeps its current state
    virtual Action* clone() const = 0;  // a fresh copy, as it was before starting
    Node* target() const { return target_; }   // the node it runs on; null before it starts
    void setTag(int t) { tag_ = t; }    // a number to find or stop it by (Node::stopActionByTag)
    int tag() const { return tag_; }    // -1 unless set

protected:
    int tag_ = -1;                      // see setTag
    Node* target_ = nullptr;            // the node it runs on (not retained: the node keeps its actions)
};

// An action with a duration; `update(t)` receives progress 0..1 and lands exactly on 1 at the end.
// Each step adds dt to the elapsed time (kept in double); within 1e-4 s of the duration the action
// gets its final update(1) and is done, so a 1 s action ends on the 60th frame of 1/60 s.
// An action run on a node is first stepped in the frame after the one it was run in (or in the next
// frame when it is run between frames); a zero-duration action completes on that first step.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration);   // seconds; negative counts as 0
    void start(Node* target) override;      // also rewinds the elapsed time to 0
    void step(float dt) override;           // adds dt and calls update with the progress
    bool isDone() const override;           // the final update(1) has happened
    virtual void update(float t) = 0;       // what a subclass does at progress t, 0..1
    float duration() const { return duration_; }       // seconds
    float elapsed() const { return float(elapsed_); }  // seconds since start

protected:
    float duration_;                        // seconds, never negative

private:
    friend class RepeatForeverAction;   // carries the time past the end into the next round
    // Packed so that with the object's own header a step reads one cache line, and a small action's
    // from/to state (declared first in it) still fits in that line.
    bool done_ = false;
    double elapsed_ = 0;
};

// The shape of a change over time: how progress 0..1 maps onto the change. Back overshoots a little,
// bounce bounces at the end, elastic springs past and back (its `period` sets how fast), sine is gentle.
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
TimedAction* moveBy(float d, Vec2 delta);                  // by delta from wherever it starts
TimedAction* scaleTo(float d, float s);                    // to factor s on both axes
TimedAction* scaleTo(float d, float sx, float sy);         // to a factor per axis
TimedAction* scaleBy(float d, float s);                    // multiplies both factors by s
TimedAction* scaleBy(float d, float sx, float sy);         // multiplies each factor
TimedAction* rotateTo(float d, float degrees);             // straight to that angle (no wrapping to the short way)
TimedAction* rotateBy(float d, float degrees);             // turns by that many degrees clockwise
// Hops `jumps` times (at least 1) to p, each hop a parabola `height` units above the straight line.
TimedAction* jumpTo(float d, Vec2 p, float height, int jumps);
TimedAction* jumpBy(float d, Vec2 delta, float height, int jumps);   // the same, by delta from the start
TimedAction* fadeIn(float d);                              // opacity to 255
TimedAction* fadeOut(float d);                             // opacity to 0
TimedAction* fadeTo(float d, uint8_t opacity);             // opacity to 0..255
TimedAction* tintTo(float d, Color3 c);                    // node colour to c
TimedAction* delay(float d);                               // does nothing for d seconds (in sequences)

// Instant actions (they take effect and complete on their first step).
TimedAction* show();                  // makes the node visible
TimedAction* hide();                  // makes it invisible
TimedAction* place(Vec2 p);           // puts it at p
TimedAction* flipX(bool flipped);     // sprites only; ignored on other nodes
TimedAction* flipY(bool flipped);     // sprites only; ignored on other nodes
TimedAction* call(std::function<void()> fn);                  // calls fn once
TimedAction* callWithNode(std::function<void(Node*)> fn);     // calls fn once with the node
TimedAction* removeSelf(bool cleanup = true);                 // removes the node from its parent

// Composition. Sequence runs one after another; spawn runs together for the longest duration.
TimedAction* sequence(std::initializer_list<TimedAction*> steps);
TimedAction* sequence(const std::vector<TimedAction*>& steps);    // the same from a list built in a loop
TimedAction* spawn(std::initializer_list<TimedAction*> parts);    // all parts at once
TimedAction* spawn(const std::vector<TimedAction*>& parts);       // the same from a list built in a loop
TimedAction* repeat(TimedAction* a, unsigned times);              // a, `times` times in all
Action* repeatForever(TimedAction* a);                            // a again and again until stopped
TimedAction* ease(TimedAction* a, Ease e, float period = 0.3f);   // a with its progress shaped by e

// Frame animation: shows each picture for `perFrame` seconds; when asked, ends on the picture the sprite
// had before (the first of the list if it had none).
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

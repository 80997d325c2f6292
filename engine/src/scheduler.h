#pragma once
// Engine internal: the scheduler behind Node::schedule and friends. Per-frame, interval and delayed
// calls, owned by targets (nodes), keyed by name. Call-backs may schedule, unschedule and add or remove
// nodes while it runs. The director owns the one the engine uses.
#include <engine/object.h>

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    Scheduler();
    ~Scheduler();

    // Calls fn every `interval` seconds (0 = every frame), `repeat` extra times after the first
    // (0xffffffff for ever), the first call after `delay` (after one interval when delay is 0).
    // Re-scheduling the same (target, key) keeps the entry and takes the new interval.
    // `paused` pauses the whole target, as pauseTarget does.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    // Removes every entry of the target, its per-frame update included, and forgets its pause.
    void unscheduleAll(const void* target);
    // The target's per-frame update: runs every tick before the timers, with the frame's dt.
    void scheduleUpdate(const void* target, Callback fn, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;
    bool isScheduled(const void* target, const std::string& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every live entry by dt; an interval entry fires once per elapsed interval.
    void tick(float dt);
    void setTimeScale(float s) { timeScale_ = s; }
    float timeScale() const { return timeScale_; }
    // Drops every entry and every pause (engine reset).
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1;
};

}  // namespace eng

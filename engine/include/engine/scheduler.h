#pragma once
// The scheduler: per-frame, interval and delayed calls, owned by targets (nodes), keyed by name.
// Call-backs may schedule, unschedule and add or remove nodes while it runs.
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
    // (kRepeatForever for ever), the first call after `delay`. Re-scheduling the same (target, key)
    // keeps the entry and takes the new interval.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every live entry by dt; an interval entry fires once per elapsed interval.
    void tick(float dt);
    void setTimeScale(float s) { timeScale_ = s; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1;
};

}  // namespace eng

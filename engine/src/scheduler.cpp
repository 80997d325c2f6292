#include "scheduler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

namespace {
// Timers fire when the accumulated time is within this of the interval, so that 42 frames of
// 1/60 s reach 0.7 s even though the float frame times add up a hair short or long.
constexpr double kEps = 1e-4;
constexpr unsigned kForever = 0xffffffffu;

struct Entry {
    const void* target = nullptr;
    std::string key;
    Scheduler::Callback fn;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = kForever;
    unsigned calls = 0;
    bool useDelay = false;
    bool removed = false;
};
using EntryPtr = std::shared_ptr<Entry>;
}  // namespace

struct Scheduler::Impl {
    // Entries live in insertion order; the ticks walk these lists by index so call-backs may append.
    std::vector<EntryPtr> updates, timers;
    std::map<std::pair<const void*, std::string>, EntryPtr> byKey;
    std::unordered_map<const void*, EntryPtr> updateByTarget;
    std::unordered_set<const void*> paused;

    bool isPaused(const void* t) const { return paused.count(t) != 0; }

    void removeTimer(const void* target, const std::string& key) {
        auto it = byKey.find({target, key});
        if (it == byKey.end()) return;
        EntryPtr e = it->second;
        byKey.erase(it);
        // The function may be running right now (a call-back unscheduling itself): keep it alive
        // until the tick lets go of the entry.
        e->removed = true;
    }

    static void compact(std::vector<EntryPtr>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [](const EntryPtr& e) { return e->removed; }), v.end());
    }

    void fireTimer(const EntryPtr& e, float dt) {
        if (e->interval <= 0 && !e->useDelay) {
            call(e, dt);
            return;
        }
        e->elapsed += dt;
        unsigned due = 0;
        float firstArg = float(e->interval);
        if (e->useDelay) {
            if (e->elapsed + kEps < e->delay) return;
            e->elapsed -= e->delay;
            e->useDelay = false;
            firstArg = float(e->delay);
            due = 1;
            if (e->interval <= 0) e->elapsed = 0;
        }
        if (e->interval > 0) {
            while (e->elapsed + kEps >= e->interval) {
                e->elapsed -= e->interval;
                ++due;
            }
        }
        if (due == 0) return;
        // One call per frame, unless the frame was long enough to hold several whole intervals.
        unsigned allowed = 1;
        if (e->interval > 0) allowed = std::max(1u, unsigned(std::floor((dt + kEps) / e->interval)));
        unsigned n = std::min(due, allowed);
        for (unsigned i = 0; i < n; ++i) {
            if (e->removed || isPaused(e->target)) break;
            call(e, i == 0 ? firstArg : float(e->interval));
        }
    }

    void call(const EntryPtr& e, float arg) {
        // The last call removes the entry first, so a call-back may schedule its key again.
        bool last = e->repeat != kForever && e->calls >= e->repeat;
        ++e->calls;
        if (last) removeTimer(e->target, e->key);
        // The caller holds the entry, so its function stays alive even if it unschedules itself.
        if (e->fn) e->fn(arg);
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (paused) impl_->paused.insert(target);
    auto it = impl_->byKey.find({target, key});
    if (it != impl_->byKey.end()) {
        it->second->interval = std::max(0.0f, interval);
        return;
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = delay;
    e->useDelay = delay > 0;
    impl_->byKey[{target, key}] = e;
    impl_->timers.push_back(e);
}

void Scheduler::unschedule(const void* target, const std::string& key) { impl_->removeTimer(target, key); }

void Scheduler::unscheduleAll(const void* target) {
    auto& m = impl_->byKey;
    auto it = m.lower_bound({target, std::string()});
    while (it != m.end() && it->first.first == target) {
        it->second->removed = true;
        it = m.erase(it);
    }
    unscheduleUpdate(target);
    impl_->paused.erase(target);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return impl_->byKey.count({target, key}) != 0;
}

void Scheduler::scheduleUpdate(const void* target, Callback fn, bool paused) {
    if (paused) impl_->paused.insert(target);
    if (impl_->updateByTarget.count(target)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->fn = std::move(fn);
    impl_->updateByTarget[target] = e;
    impl_->updates.push_back(e);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = impl_->updateByTarget.find(target);
    if (it == impl_->updateByTarget.end()) return;
    it->second->removed = true;
    impl_->updateByTarget.erase(it);
}

bool Scheduler::isUpdateScheduled(const void* target) const { return impl_->updateByTarget.count(target) != 0; }

void Scheduler::pauseTarget(const void* target) { impl_->paused.insert(target); }
void Scheduler::resumeTarget(const void* target) { impl_->paused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return impl_->isPaused(target); }

void Scheduler::tick(float dt) {
    dt *= timeScale_;
    Impl& m = *impl_;
    // Only entries that existed when the tick began run in it; later ones start next tick.
    const size_t nu = m.updates.size();
    for (size_t i = 0; i < nu; ++i) {
        EntryPtr e = m.updates[i];
        if (e->removed || m.isPaused(e->target)) continue;
        if (e->fn) e->fn(dt);
    }
    const size_t nt = m.timers.size();
    for (size_t i = 0; i < nt; ++i) {
        EntryPtr e = m.timers[i];
        if (e->removed || m.isPaused(e->target)) continue;
        m.fireTimer(e, dt);
    }
    Impl::compact(m.updates);
    Impl::compact(m.timers);
}

void Scheduler::clear() {
    for (auto& e : impl_->updates) e->removed = true;
    for (auto& e : impl_->timers) e->removed = true;
    impl_ = std::make_unique<Impl>();
}

}  // namespace eng

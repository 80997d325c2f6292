// Scheduled calls: exact frame counts with 1/60 s frames, delays, once, repeat counts, pause, and
// call-backs that change the schedule or the tree while the scheduler runs.
#include "core_support.h"

#include <engine/node.h>

// One test drives a scheduler of its own, without nodes: the engine's private header.
#include "scheduler.h"

using namespace eng;
using namespace coretest;

namespace {

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<unsigned> expectedFrames;   // frames (1-based) in which the call comes, within 200 frames
};

const TimerCase kTimerCases[] = {
    {"every frame", 0, 3, 0, {1, 2, 3, 4}},
    {"0.7 s", 0.7f, kRepeatForever, 0, {42, 84, 126, 168}},
    {"1.0 s", 1.0f, kRepeatForever, 0, {60, 120, 180}},
    {"0.5 s after a 1 s delay, two extra", 0.5f, 2, 1.0f, {60, 90, 120}},
    {"per frame after a delay", 0, 2, 0.5f, {30, 31, 32}},
    {"once after 0.25 s", 0, 0, 0.25f, {15}},
    {"once at the next frame", 0, 0, 0, {1}},
};

class TimerFrames : public CoreTest, public ::testing::WithParamInterface<TimerCase> {};

}  // namespace

TEST_P(TimerFrames, FireOnTheExactFrames) {
    Scene* s = runNewScene();
    const TimerCase& c = GetParam();
    std::vector<unsigned> got;
    // The director raises its count only after the call-backs of a frame have run, so during the
    // first frame it still reads 0 and the added 1 makes the list 1-based.
    s->schedule("t", [&](float) { got.push_back(Director::get().frameCount() + 1); }, c.interval, c.repeat, c.delay);
    frames(200);
    std::vector<unsigned> firstFew(got.begin(), got.begin() + std::min(got.size(), c.expectedFrames.size()));
    EXPECT_EQ(firstFew, c.expectedFrames);
    if (c.repeat != kRepeatForever) {
        EXPECT_EQ(got.size(), c.expectedFrames.size());
        EXPECT_FALSE(s->isScheduled("t"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scheduler, TimerFrames, ::testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return caseName(info.param.name); });

using SchedulerTest = CoreTest;

// 300 intervals of 42 frames are 12600 frames, or 210 s. A rounding error that adds up with each
// interval would change the number of calls or move the last one.
TEST_F(SchedulerTest, LongRunsDoNotDrift) {
    Scene* s = runNewScene();
    std::vector<unsigned> got;
    s->schedule("t", [&](float) { got.push_back(Director::get().frameCount() + 1); }, 0.7f);
    frames(42 * 300);
    ASSERT_EQ(got.size(), 300u);
    EXPECT_EQ(got.back(), 42u * 300u);
}

TEST_F(SchedulerTest, ALongFrameFiresOncePerWholeInterval) {
    Scene* s = runNewScene();
    int calls = 0;
    s->schedule("t", [&](float) { ++calls; }, 0.1f);
    // 0.35 s holds three whole intervals of 0.1 s; the remaining 0.05 s must not earn a fourth
    // call.
    Director::get().frame(0.35f);
    EXPECT_EQ(calls, 3);
    // A short interval in ordinary frames still gets one call per frame.
    int fast = 0;
    s->schedule("fast", [&](float) { ++fast; }, 0.01f);
    // Ten frames last about 0.167 s, room for sixteen intervals of 0.01 s, yet ten calls are
    // expected: the catch-up of the long frame above does not apply here.
    frames(10);
    EXPECT_EQ(fast, 10);
}

TEST_F(SchedulerTest, ReschedulingAKeyOnlyChangesItsInterval) {
    Scene* s = runNewScene();
    std::vector<std::string> got;
    s->schedule("t", [&](float) { got.push_back("first"); }, 1.0f);
    frames(30);
    s->schedule("t", [&](float) { got.push_back("second"); }, 0.25f);
    frames(1);
    // The entry kept its call-back and its accumulated half second, so the new interval is due at once.
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
    // Fifteen frames add 0.25 s, one interval, so one more call. Had the early call kept the rest
    // of the half second as credit, a third would have come by now.
    frames(15);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimers) {
    Scene* s = runNewScene();
    std::vector<std::string> order;
    struct Ticker : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    // The timer is registered before the node's update, so the expected order comes from the
    // scheduler's phases and not from the order of registration.
    s->schedule("timer", [&](float) { order.push_back("timer"); }, 0);
    auto* t = new Ticker();
    t->order = &order;
    t->autorelease();
    s->addChild(t);
    t->scheduleUpdate();
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer"}));
    t->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(order.back(), "timer");
    EXPECT_EQ(order.size(), 3u);
}

// 30 frames count before the pause and 30 after it; the 100 between add no time but still raise
// the frame count, so the one-second timer fires in frame 160.
TEST_F(SchedulerTest, PauseAndResumeHoldTheCountdown) {
    Scene* s = runNewScene();
    Node* n = Node::create();
    s->addChild(n);
    std::vector<unsigned> got;
    n->schedule("t", [&](float) { got.push_back(Director::get().frameCount() + 1); }, 1.0f);
    frames(30);
    n->pause();
    frames(100);
    EXPECT_TRUE(got.empty());
    n->resume();
    frames(30);
    EXPECT_EQ(got, (std::vector<unsigned>{160}));
}

TEST_F(SchedulerTest, CallBacksMayChangeTheScheduleWhileItRuns) {
    Scene* s = runNewScene();
    Node* a = Node::create();
    Node* b = Node::create();
    s->addChild(a);
    s->addChild(b);
    int aCalls = 0, bCalls = 0, selfCalls = 0, lateCalls = 0;
    // a unschedules itself on its second call, and b (due later in the same tick) on its first.
    a->schedule("self", [&](float) {
        if (++selfCalls == 2) a->unschedule("self");
    }, 0);
    // This one-shot is scheduled ahead of victim and runs before it. Victim is already due in the
    // same tick, so its removal must take effect at once.
    a->schedule("killer", [&](float) {
        ++aCalls;
        b->unschedule("victim");
        // Scheduled now: it must wait for the next tick.
        a->scheduleOnce("late", [&](float) { ++lateCalls; }, 0);
    }, 0, 0, 0);
    b->schedule("victim", [&](float) { ++bCalls; }, 0);
    frames(1);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(lateCalls, 0);
    frames(5);
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_FALSE(a->isScheduled("self"));
}

TEST_F(SchedulerTest, AOnceCallBackMayArmItselfAgain) {
    Scene* s = runNewScene();
    std::vector<unsigned> got;
    std::function<void(float)> tick = [&](float) {
        got.push_back(Director::get().frameCount() + 1);
        // The old entry is just finishing while its call-back adds a new one under the same key,
        // so ending the old must not erase the new. The third call does not re-arm, hence nothing
        // after frame 90.
        if (got.size() < 3) s->scheduleOnce("again", tick, 0.5f);
    };
    s->scheduleOnce("again", tick, 0.5f);
    frames(200);
    EXPECT_EQ(got, (std::vector<unsigned>{30, 60, 90}));
}

TEST_F(SchedulerTest, RemovedNodesNeverFireAgainEvenLaterInTheSameTick) {
    Scene* s = runNewScene();
    Node* first = Node::create();
    Node* second = Node::create();
    Weak<Node> w(second);
    s->addChild(first);
    s->addChild(second);
    int secondCalls = 0;
    first->schedule("remove", [&](float) { s->removeChild(second); }, 0, 0, 0);
    second->schedule("tick", [&](float) { ++secondCalls; }, 0);
    frames(5);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(w.get(), nullptr);
}

TEST_F(SchedulerTest, ANodeRemovedFromItsOwnCallBackStaysAliveUntilItReturns) {
    Scene* s = runNewScene();
    struct Closer : Node {
        int afterRemove = 0;
    };
    auto* c = new Closer();
    c->autorelease();
    Weak<Node> w(c);
    s->addChild(c);
    int seen = -1;
    c->scheduleOnce("close", [c, &seen](float) {
        // The scene gives up the node here, and c is a raw pointer: the lines below work because
        // the engine holds the node until this call-back returns.
        c->removeFromParent();
        c->afterRemove = 5;   // the overlay still reads its own members after leaving
        seen = c->afterRemove;
    }, 0.1f);
    frames(10);
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(w.get(), nullptr);
}

TEST_F(SchedulerTest, SchedulesOfANodeOutsideTheSceneWaitForItToEnter) {
    Scene* s = runNewScene();
    Strong<Node> n(Node::create());
    int calls = 0;
    n->schedule("t", [&](float) { ++calls; }, 0.5f);
    frames(100);
    EXPECT_EQ(calls, 0);
    s->addChild(n.get());
    // The 100 frames outside count for nothing: a full 0.5 s, 30 frames, is needed from the moment
    // of entry.
    frames(30);
    EXPECT_EQ(calls, 1);
    n->removeFromParent(false);   // kept, not cleaned up: waits again
    frames(60);
    EXPECT_EQ(calls, 1);
    s->addChild(n.get());
    frames(30);
    EXPECT_EQ(calls, 2);
    n->removeFromParent(true);    // cleaned up: gone for good
    s->addChild(n.get());
    frames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersAndActionsButNotFrames) {
    Scene* s = runNewScene();
    int calls = 0;
    s->schedule("t", [&](float) { ++calls; }, 0);
    Director::get().pause();
    frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::get().frameCount(), 5u);
    Director::get().resume();
    frames(1);
    EXPECT_EQ(calls, 1);
    // Unlike a pause, this also stops the frame count: it stays at 6, five paused frames plus one
    // running one.
    Director::get().stopAnimation();
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Director::get().frameCount(), 6u);
    Director::get().startAnimation();
}

TEST(SchedulerAlone, TargetsAreIndependentAndUnscheduleAllForgetsAPause) {
    Scheduler sc;
    int a = 0, b = 0;
    int ta = 0, tb = 0;
    // Targets are told apart by address, so two ints will do. Both use the key x, and the last
    // argument starts tb paused.
    sc.schedule(&ta, "x", [&](float) { ++a; }, 0, kRepeatForever, 0, false);
    sc.schedule(&tb, "x", [&](float) { ++b; }, 0, kRepeatForever, 0, true);
    sc.tick(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(sc.isTargetPaused(&tb));
    sc.unscheduleAll(&tb);
    EXPECT_FALSE(sc.isTargetPaused(&tb));
    EXPECT_FALSE(sc.isScheduled(&tb, "x"));
    sc.setTimeScale(2);
    int slow = 0;
    sc.schedule(&ta, "slow", [&](float) { ++slow; }, 0.5f, kRepeatForever, 0, false);
    // At time scale 2, 15 ticks of 1/60 s advance the timers by 0.5 s, exactly one interval.
    for (int i = 0; i < 15; ++i) sc.tick(kFrame);
    EXPECT_EQ(slow, 1);
}

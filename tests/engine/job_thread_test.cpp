// The job thread both the preloader and the picture writer stand on: order, calling off, waiting, and
// what is left in the queue at stop (finished or dropped), including a job stuck at work.
#include <gtest/gtest.h>

#include "job_thread.h"

#include <atomic>
#include <memory>

using namespace eng;

namespace {

struct Job {
    std::string key;
};

// Jobs wait at a gate the test opens, so the queue holds still while it is looked at.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<int> entered{0};
    void let() {
        {
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
    }
    void pass() {
        ++entered;
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return open; });
    }
    void waitEntered(int n) {
        while (entered < n) std::this_thread::yield();
    }
};

using Thread = JobThread<Job, std::string, &Job::key>;

std::vector<std::string> keys(const std::vector<Job>& jobs) {
    std::vector<std::string> out;
    for (const Job& j : jobs) out.push_back(j.key);
    return out;
}

}  // namespace

TEST(JobThread, WorksInOrderAndHandsBackResults) {
    Thread t([](Job& j) { return j.key + "!"; }, AtStop::Drop);
    t.add(Job{"a"});
    t.add(std::vector<Job>{{"b"}, {"c"}});
    t.waitWhilePending("");
    EXPECT_FALSE(t.pending(""));
    EXPECT_EQ(t.takeResults(), (std::vector<std::string>{"a!", "b!", "c!"}));
    EXPECT_TRUE(t.takeResults().empty());
}

TEST(JobThread, PendingCallOffAndBoundedWait) {
    Gate gate;
    Thread t([&](Job& j) {
        gate.pass();
        return j.key;
    }, AtStop::Drop);
    t.add(std::vector<Job>{{"at work"}, {"b"}, {"c"}, {"b"}});
    gate.waitEntered(1);
    EXPECT_TRUE(t.pending("at work"));
    EXPECT_TRUE(t.pending("c"));
    EXPECT_FALSE(t.pending("never given"));
    // The one at work stays whatever the owner says; every waiting one turned down comes back.
    EXPECT_EQ(keys(t.callOff([](const Job& j) { return j.key == "c"; })), (std::vector<std::string>{"b", "b"}));
    EXPECT_FALSE(t.pending("b"));
    EXPECT_FALSE(t.waitWhilePending("at work", std::chrono::milliseconds(30)));
    gate.let();
    EXPECT_TRUE(t.waitWhilePending("at work", std::chrono::milliseconds(5000)));
    t.waitWhilePending("");
    EXPECT_EQ(t.takeResults(), (std::vector<std::string>{"at work", "c"}));
}

struct StopCase {
    const char* name;
    AtStop atStop;
    std::vector<std::string> results;   // what came back after stop
};

class JobThreadStop : public testing::TestWithParam<StopCase> {};

TEST_P(JobThreadStop, LeftInTheQueueGoesAsTheOwnerSays) {
    Gate gate;
    Thread t([&](Job& j) {
        gate.pass();
        return j.key;
    }, GetParam().atStop);
    t.add(std::vector<Job>{{"a"}, {"b"}, {"c"}});
    gate.waitEntered(1);
    // The stop is asked for while "a" is at work; it lets go of the thread only once "a" is done.
    std::atomic<bool> asked{false};
    std::thread stopper([&] {
        asked = true;
        t.stop();
    });
    while (!asked) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate.let();
    stopper.join();
    EXPECT_EQ(t.takeResults(), GetParam().results);
    t.stop();   // a second stop does nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, JobThreadStop,
                         testing::Values(StopCase{"finish", AtStop::Finish, {"a", "b", "c"}},
                                         StopCase{"drop", AtStop::Drop, {"a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobThread, AStuckJobIsLeftBehindAtABoundedStop) {
    auto gate = std::make_shared<Gate>();
    // Left to end on its own, the thread must still find itself: the object is never freed, as the
    // preloader does; held here so the leak checker sees it reachable.
    static Thread* t = nullptr;
    t = new Thread([gate](Job& j) {
        gate->pass();
        return j.key;
    }, AtStop::Drop);
    t->add(Job{"stuck"});
    gate->waitEntered(1);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(t->stopWithin(std::chrono::milliseconds(50)));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    gate->let();   // it ends by itself now
}

TEST(JobThread, ABoundedStopOfAnIdleThreadJoins) {
    Thread t([](Job& j) { return j.key; }, AtStop::Drop);
    t.add(Job{"a"});
    t.waitWhilePending("");
    EXPECT_TRUE(t.stopWithin(std::chrono::milliseconds(2000)));
    EXPECT_EQ(t.takeResults(), std::vector<std::string>{"a"});
}

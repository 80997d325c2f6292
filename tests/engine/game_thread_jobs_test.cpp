// The job queue as a page without threads runs it: the jobs run on the caller's thread, a slice of the
// frame at a time when the results are taken; a wait for a job does it at once; stop finishes or drops.
#include <gtest/gtest.h>

#include <engine/engine.h>

#include "job_thread.h"

#include <thread>

using namespace eng;

namespace {

struct Job {
    std::string key;
    double costMs = 0;   // the game thread's CPU the job spends
};

struct Log {
    std::vector<std::string> ran;
    std::thread::id where;
};

using Jobs = GameThreadJobs<Job, std::string, &Job::key>;

Jobs::Work working(Log& log) {
    return [&log](Job& j) {
        const double began = engine::threadCpuMs();
        while (engine::threadCpuMs() - began < j.costMs) {
        }
        log.ran.push_back(j.key);
        log.where = std::this_thread::get_id();
        return j.key + "!";
    };
}

std::vector<Job> named(std::initializer_list<const char*> keys, double costMs = 0) {
    std::vector<Job> out;
    for (const char* k : keys) out.push_back({k, costMs});
    return out;
}

}  // namespace

TEST(GameThreadJobs, RunOnTheCallersThreadInOrderWhenTheResultsAreTaken) {
    Log log;
    Jobs jobs(working(log), AtStop::Drop);
    jobs.add(named({"a", "b", "c"}));
    EXPECT_TRUE(log.ran.empty()) << "nothing runs beside the caller";
    EXPECT_TRUE(jobs.pending("b"));
    EXPECT_EQ(jobs.takeResults(), (std::vector<std::string>{"a!", "b!", "c!"}));
    EXPECT_EQ(log.where, std::this_thread::get_id());
    EXPECT_FALSE(jobs.pending(""));
}

TEST(GameThreadJobs, EachTakeStartsJobsOnlyWithinItsSlice) {
    Log log;
    Jobs jobs(working(log), AtStop::Drop);
    // Each job costs most of a slice: a take starts a second one at most, never all six.
    jobs.add(named({"1", "2", "3", "4", "5", "6"}, 0.75 * kGameThreadJobSliceMs));
    std::vector<std::string> all;
    int takes = 0;
    while (jobs.pending("") && takes < 20) {
        std::vector<std::string> some = jobs.takeResults();
        ++takes;
        EXPECT_GE(some.size(), 1u) << "a take always gets on";
        EXPECT_LE(some.size(), 2u) << "a take stays within its slice";
        all.insert(all.end(), some.begin(), some.end());
    }
    EXPECT_EQ(all, (std::vector<std::string>{"1!", "2!", "3!", "4!", "5!", "6!"}));
    EXPECT_GE(takes, 3);
}

TEST(GameThreadJobs, WaitingForAJobDoesItAndThoseBeforeItAtOnce) {
    Log log;
    Jobs jobs(working(log), AtStop::Drop);
    jobs.add(named({"a", "b", "c"}, 2 * kGameThreadJobSliceMs));
    EXPECT_TRUE(jobs.waitWhilePending("b", std::chrono::milliseconds(1)))
        << "a bounded wait is no shorter: the job is done here, not waited for";
    EXPECT_EQ(log.ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(jobs.pending("b"));
    EXPECT_TRUE(jobs.pending("c"));
    jobs.waitWhilePending("");
    EXPECT_EQ(jobs.takeResults(), (std::vector<std::string>{"a!", "b!", "c!"}));
}

TEST(GameThreadJobs, CalledOffJobsNeverRun) {
    Log log;
    Jobs jobs(working(log), AtStop::Finish);
    jobs.add(named({"keep", "drop", "keep2"}));
    std::vector<Job> off = jobs.callOff([](const Job& j) { return j.key != "drop"; });
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].key, "drop");
    EXPECT_EQ(jobs.takeResults(), (std::vector<std::string>{"keep!", "keep2!"}));
}

TEST(GameThreadJobs, StopFinishesOrDropsWhatIsLeftAsAsked) {
    struct Case {
        AtStop atStop;
        std::vector<std::string> ran;
    };
    for (const Case& c : {Case{AtStop::Finish, {"a", "b"}}, Case{AtStop::Drop, {}}}) {
        Log log;
        {
            Jobs jobs(working(log), c.atStop);
            jobs.add(named({"a", "b"}));
            EXPECT_TRUE(jobs.stopWithin(std::chrono::milliseconds(0)));
            EXPECT_EQ(log.ran, c.ran);
            jobs.add(named({"late"}));
            EXPECT_FALSE(jobs.pending("late")) << "a stopped queue takes no more";
        }
        EXPECT_EQ(log.ran, c.ran) << "the end does nothing more";
    }
    // An end without a stop finishes too: a picture handed over is written even when its owner only goes.
    Log log;
    {
        Jobs jobs(working(log), AtStop::Finish);
        jobs.add(named({"photo"}));
    }
    EXPECT_EQ(log.ran, (std::vector<std::string>{"photo"}));
}

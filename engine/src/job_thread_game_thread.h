#pragma once
// Engine internal: the JobThread of a page without threads (WebAssembly built without them), included
// inside job_thread.h's namespace only. The same queue and calls; the jobs run on the game thread, a slice
// at a time each time the results are taken (once a frame), so the work fits beside the frame instead of
// stalling it. Waiting for a job means doing it (and those queued before it) at once.
// Work starts only while this slice of the frame is unspent; one job may run past it.
inline constexpr double kGameThreadJobSliceMs = 4.0;

template <class Job, class Result, std::string Job::*Key>
class GameThreadJobs {
public:
    using Work = std::function<Result(Job&)>;

    GameThreadJobs(Work work, AtStop atStop) : work_(std::move(work)), atStop_(atStop) {}
    ~GameThreadJobs() { stop(); }
    GameThreadJobs(const GameThreadJobs&) = delete;
    GameThreadJobs& operator=(const GameThreadJobs&) = delete;

    void add(Job job) {
        if (!stopped_) jobs_.push_back(std::move(job));
    }
    void add(std::vector<Job> jobs) {
        for (Job& j : jobs) add(std::move(j));
    }
    template <class Keep>
    std::vector<Job> callOff(Keep keep) {
        return jobqueue::callOff(jobs_, keep);
    }
    bool pending(const std::string& key) const {
        return (busy_ && (key.empty() || current_ == key)) || jobqueue::queued<Key>(jobs_, key);
    }
    void waitWhilePending(const std::string& key) {
        // A job that waits for itself (its own work asking) cannot be hurried; everything else is done now.
        while (!(busy_ && current_ == key) && jobqueue::queued<Key>(jobs_, key)) runOne();
    }
    bool waitWhilePending(const std::string& key, std::chrono::milliseconds) {
        waitWhilePending(key);
        return !pending(key);
    }
    std::vector<Result> takeResults() {
        const double began = engine::threadCpuMs();
        while (!busy_ && !jobs_.empty() && engine::threadCpuMs() - began < kGameThreadJobSliceMs) runOne();
        std::vector<Result> out;
        out.swap(results_);
        return out;
    }
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        if (atStop_ == AtStop::Finish) {
            while (!jobs_.empty()) runOne();
        } else {
            jobs_.clear();
        }
    }
    bool stopWithin(std::chrono::milliseconds) {
        stop();
        return true;
    }

private:
    void runOne() {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        current_ = job.*Key;
        results_.push_back(work_(job));
        busy_ = false;
        current_.clear();
    }

    Work work_;
    AtStop atStop_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool busy_ = false, stopped_ = false;
    std::string current_;   // the key of the job at work
};

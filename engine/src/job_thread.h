#pragma once
// Engine internal: one thread that works through a queue of jobs, in order, and keeps their results for
// the game thread to take. What the preloader's decoder and the picture writer share. A job is known by
// the string member `Key` (a picture name, a path); "" as a key asks about every job.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

void endJobThread();   // what a job thread does as it ends (frees SDL's state for the thread)

// What is left in the queue at stop: done first (a picture handed over is written), or dropped (a decode
// ahead of need is worth nothing at shutdown).
enum class AtStop { Finish, Drop };

template <class Job, class Result, std::string Job::*Key>
class JobThread {
public:
    using Work = std::function<Result(Job&)>;

    JobThread(Work work, AtStop atStop)
        : work_(std::move(work)), atStop_(atStop), thread_([this] {
              run();
              endJobThread();
          }) {}
    ~JobThread() { stop(); }
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void add(Job job) {
        {
            std::lock_guard<std::mutex> lock(m_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    void add(std::vector<Job> jobs) {
        if (jobs.empty()) return;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (Job& j : jobs) jobs_.push_back(std::move(j));
        }
        wake_.notify_one();
    }
    // Takes out the waiting jobs that `keep` turns down and returns them; the one at work stays.
    template <class Keep>
    std::vector<Job> callOff(Keep keep) {
        std::vector<Job> off;
        std::lock_guard<std::mutex> lock(m_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (keep(std::as_const(*it))) {
                ++it;
            } else {
                off.push_back(std::move(*it));
                it = jobs_.erase(it);
            }
        }
        return off;
    }
    bool pending(const std::string& key) {
        std::lock_guard<std::mutex> lock(m_);
        return pendingLocked(key);
    }
    void waitWhilePending(const std::string& key) {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [&] { return !pendingLocked(key); });
    }
    // As above, at most `bound`; false when the job is still waiting or at work then.
    bool waitWhilePending(const std::string& key, std::chrono::milliseconds bound) {
        std::unique_lock<std::mutex> lock(m_);
        return idle_.wait_for(lock, bound, [&] { return !pendingLocked(key); });
    }
    std::vector<Result> takeResults() {
        std::lock_guard<std::mutex> lock(m_);
        std::vector<Result> out;
        out.swap(results_);
        return out;
    }
    // Stops and joins (again: nothing); what is left in the queue goes as `atStop` says.
    void stop() {
        if (!thread_.joinable()) return;
        std::unique_lock<std::mutex> lock(m_);
        quit_ = true;
        wake_.notify_all();
        idle_.wait(lock, [this] { return stoppable(); });
        lock.unlock();
        thread_.join();
    }
    // Stops, waiting for the work in hand at most `bound`; false when it is still at it then: the thread
    // is left to finish (or not) on its own, and this object must outlive it.
    bool stopWithin(std::chrono::milliseconds bound) {
        if (!thread_.joinable()) return true;
        std::unique_lock<std::mutex> lock(m_);
        quit_ = true;
        wake_.notify_all();
        if (!idle_.wait_for(lock, bound, [this] { return stoppable(); })) {
            thread_.detach();
            return false;
        }
        lock.unlock();
        thread_.join();
        return true;
    }

private:
    bool pendingLocked(const std::string& key) const {
        if (key.empty()) return busy_ || !jobs_.empty();
        if (busy_ && current_ == key) return true;
        for (const Job& j : jobs_)
            if (j.*Key == key) return true;
        return false;
    }
    bool stoppable() const { return !busy_ && (atStop_ == AtStop::Drop || jobs_.empty()); }
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
                if (quit_ && (atStop_ == AtStop::Drop || jobs_.empty())) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                busy_ = true;
                current_ = job.*Key;
            }
            Result r = work_(job);
            {
                std::lock_guard<std::mutex> lock(m_);
                results_.push_back(std::move(r));
                busy_ = false;
                current_.clear();
            }
            idle_.notify_all();
        }
    }

    Work work_;
    AtStop atStop_;
    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool quit_ = false, busy_ = false;
    std::string current_;   // the key of the job at work
    std::thread thread_;    // last: it starts once everything above is ready
};

}  // namespace eng

#pragma once
// The preloader's worker for a page without threads (WebAssembly built without them): the same queue,
// decoded on the game thread a slice at a time, each time the preloader collects its results (once a
// frame), so the decoding fits beside the frame instead of stalling it. Included by preload.cpp only,
// after its Job, Done and callOffJobs.

// Decoding starts only while this slice of the frame is unspent; one picture may run past it.
inline constexpr double kGameThreadDecodeSliceMs = 4.0;

class Worker {
public:
    ~Worker() {
        for (Done& d : done_) release(d);
    }
    void add(std::vector<Job> jobs) {
        for (Job& j : jobs) jobs_.push_back(std::move(j));
    }
    template <class Keep>
    std::vector<std::string> callOff(Keep keep) {
        return callOffJobs(jobs_, keep);
    }
    // Nothing decodes beside the caller: nothing to wait for, and stopping is at once.
    bool waitWhileDecoding(const std::string&, std::chrono::milliseconds) { return true; }
    bool stopWithin(std::chrono::milliseconds) { return true; }
    std::vector<Done> takeDone() {
        const double began = engine::threadCpuMs();
        while (!jobs_.empty() && engine::threadCpuMs() - began < kGameThreadDecodeSliceMs) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            Done d;
            d.job = job;
            if (job.kind == Kind::Picture) d.picture = TextureInternal::decode(job.path);
            else d.chunk = Mix_LoadWAV(job.path.c_str());
            done_.push_back(std::move(d));
        }
        std::vector<Done> out;
        out.swap(done_);
        return out;
    }
    void waitIdle() {
        while (!jobs_.empty()) {
            auto more = takeDone();
            done_.insert(done_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    }
    static void release(Done& d) {
        d.picture.free();
        if (d.chunk) Mix_FreeChunk(d.chunk);
        d.chunk = nullptr;
    }

private:
    std::deque<Job> jobs_;
    std::vector<Done> done_;
};

#pragma once
// Frame timings by screen for the report (--report): the game thread's CPU time per frame, gathered
// under the screen that was running at the end of each frame.
#include <engine/launch.h>

#include <string>
#include <vector>

class FrameReport {
public:
    // One frame: the screen running at its end, its work (input, update, draw) and its present, in ms.
    // A frame whose screen differs from the frame before's is that screen's entry frame.
    void add(const std::string& screen, double workMs, double presentMs);
    // Wall time from the program's start to the end of its first frame's present.
    void setFirstFrameMs(double ms) { firstFrameMs_ = ms; }
    // The launch's phases up to that frame, and the steady clock (ms) when it ended, so a program that
    // started this one can tell the whole launch from its own clock.
    void setLaunch(std::vector<eng::launch::Phase> phases, double firstFrameClockMs) {
        launch_ = std::move(phases);
        firstFrameClockMs_ = firstFrameClockMs;
    }
    // {"first_frame_ms", "first_frame_clock_ms", "launch": [{"phase", "ms", "cpu_ms"}, ...], "screens": [{"screen", "frames", "entries", "entry_ms", "worst_ms", "p99_ms", "mean_ms", "present_worst_ms",
    // "present_mean_ms"}, ...]}, screens in the order they first ran; worst, p99 and mean count the
    // frames after entry, entry_ms is the dearest entry frame.
    std::string json() const;

private:
    struct Screen {
        std::string name;
        long frames = 0;
        int entries = 0;
        double entryWorstMs = 0;
        std::vector<double> afterEntryMs;
        double presentWorstMs = 0, presentSumMs = 0;
    };
    std::vector<Screen> screens_;
    std::string last_;
    double firstFrameMs_ = 0;
    double firstFrameClockMs_ = 0;
    std::vector<eng::launch::Phase> launch_;
};

/*
 * Collects frame timings per screen and writes them as one JSON object. Each added frame is filed
 * under its screen's name, and the first one after a change of screen counts as an entry. Entry
 * times are kept apart from the later ones, so a slow screen change does not distort the mean and
 * percentile.
 */
#include "frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/JsonString.h"

namespace {
std::string ms(double v) {
    // JSON has no number for NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}  // namespace

void FrameReport::add(const std::string& screen, double workMs, double presentMs) {
    auto it = std::find_if(screens_.begin(), screens_.end(), [&](const Screen& s) { return s.name == screen; });
    if (it == screens_.end()) {
        screens_.push_back({});
        screens_.back().name = screen;
        it = screens_.end() - 1;
    }
    Screen& s = *it;
    ++s.frames;
    // Frames on A, A, B, A give A 3 frames, 2 entries and one after-entry time. The entries test
    // makes a new screen's first frame an entry even if its name equals last_.
    if (screen != last_ || s.entries == 0) {
        ++s.entries;
        s.entryWorstMs = std::max(s.entryWorstMs, workMs);
    } else {
        s.afterEntryMs.push_back(workMs);
    }
    // Present times include entry frames, so their mean divides by frames.
    s.presentWorstMs = std::max(s.presentWorstMs, presentMs);
    s.presentSumMs += presentMs;
    last_ = screen;
}

std::string FrameReport::json() const {
    std::string out = "{\"first_frame_ms\":" + ms(firstFrameMs_) + ",\"first_frame_clock_ms\":" + ms(firstFrameClockMs_) +
                      ",\"launch\":[";
    for (size_t i = 0; i < launch_.size(); ++i)
        out += std::string(i ? "," : "") + "{\"phase\":" + host::jsonString(launch_[i].name) + ",\"ms\":" +
               ms(launch_[i].wallMs) + ",\"cpu_ms\":" + ms(launch_[i].cpuMs) + "}";
    out += "],\"screens\":[";
    for (size_t i = 0; i < screens_.size(); ++i) {
        const Screen& s = screens_[i];
        // Sorted ascending, 150 times put the worst at index 149 and p99 at ceil(148.5) - 1 = 148.
        std::vector<double> after = s.afterEntryMs;
        std::sort(after.begin(), after.end());
        double sum = 0;
        for (double v : after) sum += v;
        const double worst = after.empty() ? 0 : after.back();
        // The frame that 99 in a hundred frames do not exceed.
        const double p99 = after.empty() ? 0 : after[std::min(after.size() - 1, size_t(std::ceil(0.99 * double(after.size()))) - 1)];
        const double mean = after.empty() ? 0 : sum / double(after.size());
        out += std::string(i ? "," : "") + "{\"screen\":" + host::jsonString(s.name) +
               ",\"frames\":" + std::to_string(s.frames) + ",\"entries\":" + std::to_string(s.entries) +
               ",\"entry_ms\":" + ms(s.entryWorstMs) + ",\"worst_ms\":" + ms(worst) + ",\"p99_ms\":" + ms(p99) +
               ",\"mean_ms\":" + ms(mean) + ",\"present_worst_ms\":" + ms(s.presentWorstMs) +
               ",\"present_mean_ms\":" + ms(s.frames ? s.presentSumMs / double(s.frames) : 0) + "}";
    }
    return out + "]}";
}

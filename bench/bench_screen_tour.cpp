// Every screen of the game, one frame at a time: the desktop program plays the route table
// (resources/screen_tour.txt) headless, drawing every frame, and its report's per-screen frame timings are
// printed against the goals: every entry frame under 16.7 ms and every frame after it under 2 ms of the
// game thread's CPU. Also the peak resident memory of that run (as `/usr/bin/time -v` reports it) and the
// time to the first frame of a first launch against a bare SDL program's (first_launch.h). The game's own
// share of that peak is the peak over the same bare program on the same GL path (bench/bare_sdl.cpp), drawing
// a few frames, measured in the same sitting.
//
// Every figure per screen is the median of several tours (--runs, at least three).
//
// Usage: bench_screen_tour [--program PATH] [--routes FILE] [--runs N] [--launches N] [--bare PATH] [--tour no]
#include <engine/files.h>
#include <engine/store.h>

#include "first_launch.h"
#include "program_run.h"
#include "tour_routes.h"


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kEntryGoalMs = 1000.0 / 60.0;
constexpr double kFrameGoalMs = 2.0;
constexpr double kPeakGoalMb = 150;
constexpr double kOwnShareGoalMb = 50;   // the tour's peak over the bare SDL program's

// The number after "key": in a flat JSON object's text; -1 when absent.
double field(const std::string& obj, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const size_t at = obj.find(k);
    return at == std::string::npos ? -1 : std::atof(obj.c_str() + at + k.size());
}

struct ScreenRow {
    std::string screen;
    double frames, entries, entry, worst, p99, mean, presentWorst, presentMean;
};

std::vector<ScreenRow> screensOf(const std::string& report) {
    std::vector<ScreenRow> rows;
    size_t at = report.find("\"screens\":[");
    while (at != std::string::npos) {
        at = report.find("{\"screen\":\"", at);
        if (at == std::string::npos) break;
        const size_t end = report.find('}', at);
        const std::string obj = report.substr(at, end - at);
        const size_t nameAt = std::strlen("{\"screen\":\"");
        ScreenRow r;
        r.screen = obj.substr(nameAt, obj.find('"', nameAt) - nameAt);
        r.frames = field(obj, "frames");
        r.entries = field(obj, "entries");
        r.entry = field(obj, "entry_ms");
        r.worst = field(obj, "worst_ms");
        r.p99 = field(obj, "p99_ms");
        r.mean = field(obj, "mean_ms");
        r.presentWorst = field(obj, "present_worst_ms");
        r.presentMean = field(obj, "present_mean_ms");
        rows.push_back(r);
        at = end;
    }
    return rows;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Per screen, in the order of the first tour, the median of each figure over the tours that showed it.
std::vector<ScreenRow> medianRows(const std::vector<std::vector<ScreenRow>>& tours) {
    std::vector<ScreenRow> out;
    if (tours.empty()) return out;
    for (const ScreenRow& first : tours.front()) {
        std::vector<const ScreenRow*> same;
        for (const auto& t : tours)
            for (const ScreenRow& r : t)
                if (r.screen == first.screen) same.push_back(&r);
        auto med = [&](double ScreenRow::*f) {
            std::vector<double> v;
            for (const ScreenRow* r : same) v.push_back(r->*f);
            return median(v);
        };
        ScreenRow m;
        m.screen = first.screen;
        m.frames = med(&ScreenRow::frames);
        m.entries = med(&ScreenRow::entries);
        m.entry = med(&ScreenRow::entry);
        m.worst = med(&ScreenRow::worst);
        m.p99 = med(&ScreenRow::p99);
        m.mean = med(&ScreenRow::mean);
        m.presentWorst = med(&ScreenRow::presentWorst);
        m.presentMean = med(&ScreenRow::presentMean);
        out.push_back(m);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path benchDir = fs::canonical("/proc/self/exe").parent_path();
    fs::path program = benchDir.parent_path() / "marbleglen";
    fs::path bare = benchDir / "bare_sdl";
    bool tour = true;
    fs::path routesFile = fs::path(MG_BENCH_SOURCE_DIR) / "resources" / "screen_tour.txt";
    int launches = 9;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--program") program = argv[i + 1];
        else if (a == "--bare") bare = argv[i + 1];
        else if (a == "--routes") routesFile = argv[i + 1];
        else if (a == "--launches") launches = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--runs") runs = std::max(3, std::atoi(argv[i + 1]));
        else if (a == "--tour") tour = std::string(argv[i + 1]) != "no";
    }
    const auto text = eng::Files::read(routesFile.string());
    if (!text) {
        std::fprintf(stderr, "cannot read the route table %s\n", routesFile.c_str());
        return 2;
    }
    const std::vector<bench::Route> routes = bench::readRoutes(*text);

    const fs::path dir = fs::temp_directory_path() / ("mg-screen-tour-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "tour.txt");
        for (const bench::Route& r : routes)
            for (const std::string& s : r.steps) script << s << "\n";
    }
    // The tour runs several times; each screen's figures are the medians of the runs', so one frame the
    // busy machine stalled does not decide a goal.
    std::vector<std::vector<ScreenRow>> tours;
    std::vector<double> peaks;
    for (int run = 0; tour && run < runs; ++run) {
        const fs::path report = dir / ("report-" + std::to_string(run) + ".json");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        bench::writeLaunchedStore(dir / "data");
        const bench::ProgramRun tour = bench::runProgram(
            {program.string(), "--headless", "--draw-every-frame", "--paced", "--date", "2026-04-30", "--seed", "3",
             "--data-dir", (dir / "data").string(), "--script", (dir / "tour.txt").string(), "--shots",
             (dir / "shots").string(), "--report", report.string()});
        const std::string json = eng::Files::read(report.string()).value_or("");
        if (!tour.ok || json.empty()) {
            std::fprintf(stderr, "the tour did not finish (status %d): %s\n", tour.status, program.c_str());
            fs::remove_all(dir);
            return 1;
        }
        tours.push_back(screensOf(json));
        peaks.push_back(tour.peakMb);
    }
    const std::vector<ScreenRow> rows = medianRows(tours);

    bool allMet = true;
    if (tour) {
        std::printf("game thread CPU per frame, ms, median of %d tours (goals: entry frame < %.1f, every frame after "
                    "entry < %.1f)\n", runs, kEntryGoalMs, kFrameGoalMs);
        std::printf("%-22s %7s %7s %8s %8s %8s %8s %9s %9s  %s\n", "screen", "frames", "entries", "entry", "worst", "p99",
                    "mean", "present", "pres.mean", "goals");
        for (const ScreenRow& r : rows) {
            const bool met = r.entry < kEntryGoalMs && r.worst < kFrameGoalMs;
            allMet = allMet && met;
            std::printf("%-22s %7.0f %7.0f %8.2f %8.2f %8.2f %8.3f %9.2f %9.3f  %s\n", r.screen.c_str(), r.frames, r.entries,
                        r.entry, r.worst, r.p99, r.mean, r.presentWorst, r.presentMean, met ? "met" : "MISSED");
        }
        for (const bench::Route& r : routes) {
            const bool ran = std::any_of(rows.begin(), rows.end(), [&](const ScreenRow& s) { return s.screen == r.screen; });
            if (!ran) {
                std::printf("%-22s did not run: its route in %s needs mending\n", r.screen.c_str(), routesFile.c_str());
                allMet = false;
            }
        }
        const double peakMb = median(peaks);
        std::printf("peak resident memory of the tour: median %.1f MB of %d, lowest %.1f, highest %.1f (goal < %.0f MB)\n",
                    peakMb, runs, *std::min_element(peaks.begin(), peaks.end()),
                    *std::max_element(peaks.begin(), peaks.end()), kPeakGoalMb);
        allMet = allMet && peakMb < kPeakGoalMb;
        // The floor: what SDL and the GL driver take on the same path with no game at all.
        std::vector<double> barePeaks;
        for (int run = 0; run < runs; ++run) {
            const bench::ProgramRun b = bench::runProgram({bare.string(), "--frames", "120"});
            if (b.ok) barePeaks.push_back(b.peakMb);
        }
        bool shareMet = false;
        if (barePeaks.size() == size_t(runs)) {
            const double floorMb = median(barePeaks);
            shareMet = peakMb - floorMb <= kOwnShareGoalMb;
            std::printf("peak resident memory of a bare SDL program on the same GL path: median %.1f MB of %d, lowest "
                        "%.1f, highest %.1f\n", floorMb, runs, *std::min_element(barePeaks.begin(), barePeaks.end()),
                        *std::max_element(barePeaks.begin(), barePeaks.end()));
            std::printf("the game's own share of the tour's peak: %.1f MB (goal <= %.0f MB): %s\n", peakMb - floorMb,
                        kOwnShareGoalMb, shareMet ? "met" : "MISSED");
        } else {
            std::printf("the bare SDL program %s did not run: the game's own share is not known\n", bare.c_str());
        }
        allMet = allMet && shareMet;
    }
    allMet = bench::compareFirstLaunches(program, bare, dir, launches) && allMet;
    fs::remove_all(dir);
    std::printf("%s\n", allMet ? "every goal met" : "some goals missed");
    return 0;
}

// A long run of the desktop program, headless, drawing every frame: from the splash to the main screen,
// then the same loop again and again through every mini-game (from the picker), the story and level
// selection, as the screen tour plays them. After each loop the program writes its report, and the
// bench reads the program's resident memory then: it prints memory per loop and the growth from the
// second loop to the last, against the goal that memory stays flat (within 5 MB).
//
// Usage: bench_long_run [--program PATH] [--routes FILE] [--loops N]   (default 10 loops)
#include "program_run.h"
#include "tour_routes.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kDriftGoalMb = 5;

// The rows from `first` to `last` of the tour (the first row of that name from `from` on), in order.
std::vector<std::string> rowsBetween(const std::vector<bench::Route>& routes, size_t from, const std::string& first,
                                     const std::string& last, size_t* end) {
    std::vector<std::string> out;
    size_t i = from;
    while (i < routes.size() && routes[i].screen != first) ++i;
    for (; i < routes.size(); ++i) {
        out.insert(out.end(), routes[i].steps.begin(), routes[i].steps.end());
        if (routes[i].screen == last) break;
    }
    if (end) *end = i + 1;
    return out;
}

// Resident and peak memory of a process, in MB, from /proc.
std::pair<double, double> memoryOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    double rss = 0, hwm = 0;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::atof(line.c_str() + 6) / 1024;
    }
    return {rss, hwm};
}

long long stamp(const fs::path& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) return 0;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec + st.st_size;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen";
    fs::path routesFile = fs::path(MG_BENCH_SOURCE_DIR) / "resources" / "screen_tour.txt";
    int loops = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--program") program = argv[i + 1];
        else if (a == "--routes") routesFile = argv[i + 1];
        else if (a == "--loops") loops = std::max(2, std::atoi(argv[i + 1]));
    }
    const auto text = eng::Files::read(routesFile.string());
    if (!text) {
        std::fprintf(stderr, "cannot read the route table %s\n", routesFile.c_str());
        return 2;
    }
    const std::vector<bench::Route> routes = bench::readRoutes(*text);
    // The way in: the splash and the main screen. The loop: the picker's games, then (picker closed) the
    // story, then level selection and back to the main screen.
    size_t at = 0;
    const std::vector<std::string> in = rowsBetween(routes, 0, "SplashActivity", "Main_screen", &at);
    std::vector<std::string> loop = rowsBetween(routes, at, "Bicycle_Playarea", "ShootTheJelly_Playarea", &at);
    const std::vector<std::string> story = rowsBetween(routes, at, "Story_View", "Story_View", nullptr);
    const std::vector<std::string> levels = rowsBetween(routes, 0, "LevelSelection", "LevelSelection", nullptr);
    loop.insert(loop.end(), story.begin(), story.end());
    loop.insert(loop.end(), levels.begin(), levels.end());
    if (in.empty() || loop.empty()) {
        std::fprintf(stderr, "the route table %s lacks the rows of the loop\n", routesFile.c_str());
        return 2;
    }

    const fs::path dir = fs::temp_directory_path() / ("mg-long-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    bench::writeLaunchedStore(dir / "data");
    {
        std::ofstream script(dir / "run.txt");
        for (const std::string& s : in) script << s << "\n";
        for (int i = 0; i < loops; ++i) {
            for (const std::string& s : loop) script << s << "\n";
            script << "report\n";
        }
        script << "quit\n";
    }
    const fs::path report = dir / "report.json";
    const std::vector<std::string> args = {program.string(), "--headless", "--draw-every-frame", "--date", "2026-04-30",
                                           "--seed", "3", "--data-dir", (dir / "data").string(), "--script",
                                           (dir / "run.txt").string(), "--report", report.string()};
    const pid_t pid = bench::spawnQuiet(args);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return 1;
    }

    // Each report written ends a loop: the memory then is that loop's.
    std::vector<std::pair<double, double>> perLoop;
    long long last = 0;
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const long long now = stamp(report);
        if (now != last && now != 0 && int(perLoop.size()) < loops) {
            last = now;
            perLoop.push_back(memoryOf(pid));
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("loop %2zu: resident %.1f MB, high-water %.1f MB (%.0f s)\n", perLoop.size(),
                        perLoop.back().first, perLoop.back().second, s);
            std::fflush(stdout);
        }
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fs::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || perLoop.size() < 2) {
        std::fprintf(stderr, "the run did not finish its loops (status %d, %zu loops)\n", status, perLoop.size());
        return 1;
    }
    const double drift = perLoop.back().first - perLoop[1].first;
    std::printf("resident memory from the second loop to the last: %.1f -> %.1f MB (%+.1f MB; goal within %.0f MB): %s\n",
                perLoop[1].first, perLoop.back().first, drift, kDriftGoalMb, drift <= kDriftGoalMb ? "met" : "MISSED");
    return 0;
}

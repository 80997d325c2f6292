#pragma once
// Whole runs of the desktop program for the robustness tests: started with any arguments and any
// standard input, timed, measured (peak memory), stopped by signals, and its report read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace robust {

namespace fs = std::filesystem;

inline std::string programPath() {
    if (const char* p = std::getenv("MG_APP_BINARY")) return p;
    // Test programs live in <build>/tests, the program in <build>.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen").string();
}

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Outcome {
    int status = -1;        // exit status, or 128 + the signal that ended it
    bool timedOut = false;  // still running after the time allowed (then killed)
    long peakKB = 0;        // the largest resident size it reached
    double seconds = 0;
    std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mg-robust-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!fs::exists(programPath())) GTEST_FAIL() << "build the marbleglen program first: " << programPath();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Runs the program with `args`, `input` on its standard input (from a file, so any length works),
    // for at most `limit` seconds. `whileRunning`, if given, is called once the program has started.
    // `stdinPath` replaces `input` with a file (or a FIFO) of the test's own.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "", double limit = 120,
                const std::function<void(pid_t)>& whileRunning = {}, std::string stdinPath = "") {
        if (stdinPath.empty()) {
            stdinPath = (dir / "stdin.txt").string();
            std::ofstream(stdinPath, std::ios::binary) << input;
        }
        std::vector<std::string> all{programPath()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 0, stdinPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&io, 1, (dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&io, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        Outcome o;
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return o;
        }
        posix_spawn_file_actions_destroy(&io);
        if (whileRunning) whileRunning(pid);
        int status = 0;
        struct rusage use {};
        for (;;) {
            pid_t done = wait4(pid, &status, WNOHANG, &use);
            if (done == pid) break;
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit) {
                o.timedOut = true;
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &use);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        o.peakKB = use.ru_maxrss;
        o.out = slurp(dir / "stdout.txt");
        o.err = slurp(dir / "stderr.txt");
        return o;
    }

    // Headless on a data folder of the test's own, with a fixed date.
    std::vector<std::string> headless(std::vector<std::string> more = {}) {
        std::vector<std::string> a{"--headless", "--date", "2026-04-30", "--data-dir", (dir / "data").string(),
                                   "--shots", (dir / "shots").string()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }

    fs::path dir;
};

// The value of "key" in a report line, as text ("" when absent): enough for the few fields tested.
inline std::string field(const std::string& json, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    size_t at = json.find(k);
    if (at == std::string::npos) return "";
    at += k.size();
    size_t end = json[at] == '"' ? json.find('"', at + 1) + 1 : json.find_first_of(",}]", at);
    return json.substr(at, end - at);
}

}  // namespace robust

#pragma once
// Runs the desktop program as its own process, its output thrown away, and tells how it ended and the
// peak resident memory it reached (what `/usr/bin/time -v` reports).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ProgramRun {
    bool started = false;
    bool ok = false;   // exited with status 0
    int status = -1;
    double peakMb = 0;
};

// Starts the program with its output thrown away; its process id, or -1 when it could not start.
inline pid_t spawnQuiet(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? pid : -1;
}

inline ProgramRun runProgram(const std::vector<std::string>& args) {
    ProgramRun out;
    const pid_t pid = spawnQuiet(args);
    if (pid < 0) return out;
    out.started = true;
    rusage usage{};
    wait4(pid, &out.status, 0, &usage);
    out.ok = WIFEXITED(out.status) && WEXITSTATUS(out.status) == 0;
    out.peakMb = double(usage.ru_maxrss) / 1024.0;
    return out;
}

}  // namespace bench

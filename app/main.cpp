// The desktop program: a window for playing, or headless for scripts, screenshots and reports.
#include "demo_scene.h"
#include "first_scene.h"
#include "frame_report.h"
#include "options.h"
#include "pack_lookup.h"
#include "report.h"
#include "script.h"
#include "startup_checks.h"

#include <engine/device.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/launch.h>
#include <engine/log.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

// The build fills these in: where an installed pack lies from the program, and the build folder's own.
#ifndef MG_PACK_FROM_PROGRAM
#define MG_PACK_FROM_PROGRAM "../share/marbleglen"
#endif
#ifndef MG_BUILD_PROGRAM_DIR
#define MG_BUILD_PROGRAM_DIR ""
#endif
#ifndef MG_BUILD_PACK_DIR
#define MG_BUILD_PACK_DIR ""
#endif
#ifndef MG_VERSION
#define MG_VERSION "unknown"
#endif

namespace {

constexpr float kStep = 1.0f / 60.0f;

// SIGTERM and Ctrl-C end a run between two frames, with its report written; the handler only notes the
// signal. Installed without SA_RESTART, so a script waiting on standard input stops waiting too.
volatile std::sig_atomic_t gStopSignal = 0;

void noteStop(int sig) { gStopSignal = sig; }

void catchStopSignals() {
    struct sigaction a = {};
    a.sa_handler = noteStop;
    sigemptyset(&a.sa_mask);
    sigaction(SIGTERM, &a, nullptr);
    sigaction(SIGINT, &a, nullptr);
}

const char* environment(const char* name) { return std::getenv(name); }

bool stopping() { return gStopSignal != 0 || eng::engine::quitRequested(); }

// Should a frame never end after a stop signal (a wait that does not come back), the run is ended
// without its report a few seconds later rather than never: a signal always stops the program.
class StopGuard {
public:
    StopGuard()
        : thread_([this] {
              while (!loopEnded_) {
                  if (gStopSignal) {
                      for (int i = 0; i < 100 && !loopEnded_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                      if (loopEnded_) return;
                      std::fprintf(stderr, "marbleglen: stopped by signal %d inside a frame that did not end\n", int(gStopSignal));
                      std::_Exit(128 + int(gStopSignal));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~StopGuard() {
        loopEnded();
        thread_.join();
    }
    void loopEnded() { loopEnded_ = true; }   // the frames are over: what follows ends by itself

private:
    std::atomic<bool> loopEnded_{false};
    std::thread thread_;
};

struct Run {
    const AppOptions& options;
    bool failed = false;

    void perform(const ScriptCommand& c) {
        if (playInput(c)) return;
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Host: handleHostEvent(c.name, c.arg); break;
            case K::Report: {
                const std::string json = buildReport(hostCallsForReport());
                if (!options.report.empty()) {
                    if (!eng::Files::write(options.report, json)) failed = true;
                } else {
                    std::fwrite(json.data(), 1, json.size(), stdout);
                    std::fflush(stdout);
                }
                break;
            }
            case K::Open:
                if (!openOverlay(c.name)) {
                    eng::logError("script line " + std::to_string(c.line) + ": cannot open " + c.name + " here");
                    failed = true;
                }
                break;
            case K::Shot: {
                std::error_code ec;
                std::filesystem::create_directories(options.shots, ec);
                std::string path = (std::filesystem::path(options.shots) / c.name).string();
                if (eng::engine::saveScreenshot(path)) {
                    eng::logInfo("shot " + path);
                } else {
                    eng::logError("script line " + std::to_string(c.line) + ": could not save " + path);
                    failed = true;
                }
                break;
            }
            default: break;
        }
    }
};

// A script file is checked to its last line before anything runs, then played as it is read again; a
// line at a time both times, so its length costs no memory. "-" is standard input, played as it comes.
std::unique_ptr<std::istream> openScript(const std::string& file) {
    if (file == "-") return std::make_unique<std::istream>(std::cin.rdbuf());
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in || !std::filesystem::is_regular_file(file)) {
        std::fprintf(stderr, "marbleglen: cannot read script %s\n", file.c_str());
        return nullptr;
    }
    std::string error;
    if (!checkScript(*in, error, isKnownHostEvent)) {
        std::fprintf(stderr, "marbleglen: %s: %s\n", file.c_str(), error.c_str());
        return nullptr;
    }
    in->clear();
    in->seekg(0);
    return in;
}

// The pack named on the command line or in the environment, else the installed one, else (for the
// build folder's program) the generated one; "" after saying where it looked.
std::string findPack(const AppOptions& options) {
    PackLookup lookup;
    lookup.flag = options.pack;
    if (const char* env = std::getenv("MARBLEGLEN_PACK_DIR")) lookup.env = env;
    if (char* base = SDL_GetBasePath()) {
        lookup.programDir = base;
        SDL_free(base);
    }
    lookup.fromProgram = MG_PACK_FROM_PROGRAM;
    lookup.buildProgramDir = MG_BUILD_PROGRAM_DIR;
    lookup.buildPack = MG_BUILD_PACK_DIR;
    PackChoice choice = choosePack(packPlaces(lookup));
    if (choice.dir.empty()) {
        std::fprintf(stderr, "marbleglen: no resource pack (MultiLanguage.plist and fonts.map) in %s; "
                     "reinstall the game or name the pack with --pack DIR\n", describePlaces(choice.missed).c_str());
        return "";
    }
    std::vector<PackPlace> named;
    for (const PackPlace& p : choice.missed)
        if (p.named) named.push_back(p);
    if (!named.empty())
        std::fprintf(stderr, "marbleglen: no resource pack in %s; using %s\n", describePlaces(named).c_str(),
                     choice.dir.c_str());
    return choice.dir;
}

}  // namespace

int main(int argc, char** argv) {
    const auto programStart = std::chrono::steady_clock::now();
    eng::launch::begin();
    AppOptions options;
    std::string error;
    if (!parseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "marbleglen: %s\n%s\n", error.c_str(), kTryHelp);
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("marbleglen " MG_VERSION);
        return 0;
    }
    for (const auto& [name, arg] : options.hostEvents) {
        if (!isKnownHostEvent(name)) {
            std::fprintf(stderr, "marbleglen: --host-event: unknown host event \"%s\"\n", name.c_str());
            return 2;
        }
    }
    if (!settleLanguage(options, environment)) return 2;
    // Without its pack the game would open a window of placeholders; better to say what is missing.
    const std::string pack = findPack(options);
    if (pack.empty()) return 2;
    if (!options.headless && !displayAvailable(environment)) return 2;
    std::unique_ptr<std::istream> scriptStream;
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        scriptStream = openScript(options.script);
        if (!scriptStream) return 2;
        script.emplace(*scriptStream, isKnownHostEvent);
    }
    const std::string scratchData = settleDataDir(options, environment);
    catchStopSignals();
    eng::launch::mark("arguments, pack, script");

    eng::EngineConfig cfg;
    cfg.headless = options.headless;
    // Nobody sees a headless frame: only the ones a `shot` reads are drawn.
    cfg.drawFrames = !options.headless || options.drawEveryFrame;
    cfg.windowWidth = options.width;
    cfg.windowHeight = options.height;
    cfg.packDir = pack;
    cfg.iconFile = windowIconFor(pack);
    cfg.overrideDirs = options.artDirs;
    cfg.dataDir = options.dataDir;
    cfg.recordUseTo = options.recordUse;
    cfg.language = options.language;
    // Headless runs repeat exactly; a played game gets a fresh seed unless one is asked for.
    cfg.seed = options.hasSeed || options.headless ? options.seed : SDL_GetPerformanceCounter();
    if (!eng::engine::boot(cfg)) {
        std::fprintf(stderr, "marbleglen: the engine could not start\n");
        removeScratchDataDir(scratchData);
        return 1;
    }
    if (!options.headless && !windowShows(environment)) {
        eng::engine::shutdown();
        removeScratchDataDir(scratchData);
        return 2;
    }
    if (options.hasDate) eng::device::setFixedDate(options.year, options.month, options.day);

    bool started = options.demo ? startDemoScene(options.hostEvents) : startFirstScene(options);
    eng::launch::mark("first scene");
    if (!started) {
        std::fprintf(stderr, "marbleglen: the first scene could not start\n");
        eng::engine::shutdown();
        removeScratchDataDir(scratchData);
        return 1;
    }

    Run run{options};
    StopGuard stopGuard;
    auto perform = [&](const ScriptCommand& c) { run.perform(c); };
    FrameReport timings;
    bool firstFrame = true;
    auto frame = [&](float dt) {
        const auto begun = std::chrono::steady_clock::now();
        eng::engine::frame(dt);
        if (firstFrame) {
            firstFrame = false;
            // To the end of its present: what the engine does after it in the same frame does not delay it.
            const double startMs = std::chrono::duration<double, std::milli>(programStart.time_since_epoch()).count();
            timings.setFirstFrameMs(eng::launch::firstFrameClockMs() - startMs);
            timings.setLaunch(eng::launch::phases(), eng::launch::firstFrameClockMs());
        }
        const eng::engine::FrameCpu cpu = eng::engine::lastFrameCpu();
        timings.add(runningScreenName(), cpu.workMs, cpu.presentMs);
        // A device shows a frame each 1/60 s: the engine's worker gets the rest of it, as it would there.
        if (options.headless && options.paced) std::this_thread::sleep_until(begun + std::chrono::microseconds(16667));
    };
    if (options.headless) {
        if (script) {
            while (!stopping() && script->advance(perform)) frame(kStep);
        } else {
            const long frames = std::lround(options.seconds * 60);
            for (long i = 0; i < frames && !stopping(); ++i) frame(kStep);
        }
    } else {
        bool scriptRunning = script.has_value();
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        while (eng::engine::pumpEvents() && !gStopSignal) {
            if (scriptRunning) {
                // A finished script leaves the window open for playing on; `quit` closes it.
                if (!script->advance(perform)) {
                    scriptRunning = false;
                    if (script->quitAsked()) break;
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = float(double(now - last) / freq);
            last = now;
            frame(std::min(dt, 0.1f));   // a long stall is not a jump in game time
            double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < kStep) SDL_Delay(Uint32((kStep - spent) * 1000));
        }
    }

    stopGuard.loopEnded();
    int rc = run.failed ? 1 : 0;
    if (script && !script->error().empty()) {
        // Standard input is played as it arrives, so its bad line is found only when reached.
        std::fprintf(stderr, "marbleglen: %s: %s\n", options.script.c_str(), script->error().c_str());
        rc = 2;
    }
    if (gStopSignal) {
        std::fprintf(stderr, "marbleglen: stopped by signal %d\n", int(gStopSignal));
        rc = 128 + int(gStopSignal);
    }
    if (!options.report.empty() && !writeReport(options.report, hostCallsForReport(), timings.json())) {
        std::fprintf(stderr, "marbleglen: cannot write the report %s\n", options.report.c_str());
        rc = 1;
    }
    eng::engine::shutdown();
    removeScratchDataDir(scratchData);
    return rc;
}

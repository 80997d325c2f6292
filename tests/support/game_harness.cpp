/*
 * Starts and stops the game on top of the headless engine and records its calls to the host for
 * tests to query. The bridge goes in before launch, so start-up calls are recorded too. On the way
 * out the game is reset first, then the bridge is cleared, and the base class shuts the engine
 * down last.
 */
#include "support/game_harness.h"

#include "GameApplication.h"
#include "frame/GameState.h"

#include <algorithm>

namespace mgtest {

// A method counts as present unless listed: with "A.b" in `missing`, only class "A", method "b"
// gives false.
bool RecordingHost::hasMethod(const std::string& cls, const std::string& method) const {
    const std::string name = cls + "." + method;
    return std::find(missing.begin(), missing.end(), name) == missing.end();
}

GameHarness::GameHarness(BootOptions o) : Harness(std::move(o)) {
    host::setBridge(&host_);
    launch();
}

GameHarness::~GameHarness() {
    resetGameApplication();
    host::setBridge(nullptr);
}

void GameHarness::launch() {
    gameState() = GameState{};
    resetGameApplication();
    marbleglen_libraryLoaded();
    marbleglen_surfaceCreated(options_.windowWidth, options_.windowHeight);
}

// Recorded host calls are kept, so counts run on across a relaunch unless cleared.
void GameHarness::relaunch(BootOptions changes) {
    resetGameApplication();
    changes.dataDir = options_.dataDir;   // a new process on the same installation
    rebootEngine(changes);
    launch();
}

std::vector<std::string> GameHarness::hostMethods() const {
    std::vector<std::string> out;
    for (const auto& c : host_.calls) out.push_back(c.method);
    return out;
}

bool GameHarness::hostCalled(const std::string& method) const { return hostCallCount(method) > 0; }

int GameHarness::hostCallCount(const std::string& method) const {
    return int(std::count_if(host_.calls.begin(), host_.calls.end(),
                             [&](const host::HostCall& c) { return c.method == method; }));
}

}  // namespace mgtest

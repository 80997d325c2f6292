#pragma once
// The harness with the game launched through its real start-up, and a recording host bridge.
#include "support/harness.h"

#include <host/HostBridge.h>

namespace mgtest {

class RecordingHost : public host::HostBridge {
public:
    bool hasMethod(const std::string& cls, const std::string& method) const override;
    void call(const host::HostCall& c) override { calls.push_back(c); }
    std::string picturesPlace() const override { return place; }
    std::vector<host::HostCall> calls;
    std::string place;                   // where this host says it keeps copies of pictures ("" none)
    std::vector<std::string> missing;    // "class.method" pairs this host pretends not to have
};

class GameHarness : public Harness {
public:
    // Boots the engine, installs the recording host and runs the game's launch (the splash comes up).
    explicit GameHarness(BootOptions o = {});
    ~GameHarness() override;

    // A new process on the same data folder: globals back to cold start, launch again.
    void relaunch(BootOptions changes);
    void relaunch() { relaunch(options_); }

    const std::vector<host::HostCall>& hostCalls() const { return host_.calls; }
    std::vector<std::string> hostMethods() const;      // method names in order
    bool hostCalled(const std::string& method) const;
    int hostCallCount(const std::string& method) const;
    void clearHostCalls() { host_.calls.clear(); }
    RecordingHost& host() { return host_; }

private:
    void launch();
    RecordingHost host_;
};

}  // namespace mgtest

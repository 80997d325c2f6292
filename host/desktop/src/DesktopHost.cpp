#include "host/DesktopHost.h"
#include "host/JsonString.h"

#include <engine/device.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/log.h>

#include <fstream>

namespace host {

namespace {
// One report per line: control characters would split or forge lines.
std::string oneLine(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) out += ch < 0x20 ? ' ' : char(ch);
    return out;
}
}  // namespace

DesktopHost& desktopHost() {
    static DesktopHost h;
    return h;
}

// The desktop host offers every method the game calls.
bool DesktopHost::hasMethod(const std::string& cls, const std::string& method) const {
    return findHostMethod(cls, method) != nullptr;
}

void DesktopHost::call(const HostCall& c) {
    if (verbose_) {
        std::string line = "host: " + c.cls + "." + c.method + "(";
        for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
        eng::logInfo(line + ")");
    }
    calls_.push_back(c);

    if (c.cls == kAnalyticsClass && c.method == "setTrackerWithTrackingId") {
        trackingId_ = c.args.empty() ? "" : c.args[0];
    } else if (c.cls == kAnalyticsClass && c.method == "sendScreen") {
        appendAnalytics(c.args.empty() ? "" : c.args[0]);
    } else if (c.cls == kActivityClass && c.method == "getInstance") {
        // On the phone the host decides what the back key on the first screens does; here it ends the program.
        eng::engine::requestQuit();
    }
}

void DesktopHost::appendAnalytics(const std::string& screen) const {
    const std::string& dir = eng::Files::get().writableDir();
    if (dir.empty()) return;
    std::ofstream out(eng::Files::get().writablePath("analytics.log"), std::ios::app);
    if (!out) {
        eng::logOnce("analytics.log", "host: analytics.log cannot be written");
        return;
    }
    out << eng::device::epochSeconds() << '\t' << oneLine(trackingId_) << '\t' << oneLine(screen) << '\n';
}

std::string callToJson(const HostCall& c) {
    std::string s = "{\"class\":" + jsonString(c.cls) + ",\"method\":" + jsonString(c.method) + ",\"args\":[";
    for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + jsonString(c.args[i]);
    return s + "]}";
}

}  // namespace host

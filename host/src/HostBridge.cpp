#include "host/HostBridge.h"

namespace host {

namespace {
// Until the program installs its host, there is none: every call is skipped, as for a missing method.
class NoHost : public HostBridge {
public:
    bool hasMethod(const std::string&, const std::string&) const override { return false; }
    void call(const HostCall&) override {}
};

NoHost gNoHost;
HostBridge* gBridge = nullptr;
}  // namespace

const HostMethod* findHostMethod(const std::string& cls, const std::string& method) {
    for (const HostMethod& m : kHostMethods)
        if (cls == m.cls && method == m.method) return &m;
    return nullptr;
}

HostBridge& bridge() { return gBridge ? *gBridge : gNoHost; }

void setBridge(HostBridge* b) { gBridge = b; }

void callStatic(const std::string& cls, const std::string& method, std::vector<std::string> args) {
    HostBridge& b = bridge();
    if (!b.hasMethod(cls, method)) return;   // a host without the method skips it, silently
    b.call(HostCall{cls, method, std::move(args)});
}

std::string picturesPlace() { return bridge().picturesPlace(); }

}  // namespace host

#include "host/HostBridge.h"

#include "host/DesktopHost.h"

namespace host {

namespace {
HostBridge* gBridge = nullptr;
}

HostBridge& bridge() { return gBridge ? *gBridge : desktopHost(); }

void setBridge(HostBridge* b) { gBridge = b; }

void callStatic(const std::string& cls, const std::string& method, std::vector<std::string> args) {
    HostBridge& b = bridge();
    if (!b.hasMethod(cls, method)) return;   // a host without the method skips it, silently
    b.call(HostCall{cls, method, std::move(args)});
}

}  // namespace host

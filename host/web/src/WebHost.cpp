#include "host/WebHost.h"

#include <engine/files.h>
#include <engine/log.h>

#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace host {

namespace {
// The page's functions (web/shell/app.js); absent ones are skipped, so the program also runs bare.
void toPage(const char* what, const std::string& arg) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ var f = Module[UTF8ToString($0)]; if (f) f(UTF8ToString($1)); }, what, arg.c_str());
#else
    (void)what;
    (void)arg;
#endif
}
}  // namespace

WebHost& webHost() {
    static WebHost h;
    return h;
}

bool WebHost::hasMethod(const std::string& cls, const std::string& method) const {
    return findHostMethod(cls, method) != nullptr;
}

void WebHost::call(const HostCall& c) {
    calls_.push_back(c);
    const std::string arg = c.args.empty() ? "" : c.args[0];
    if (c.cls == kImageClass && c.method == "SaveImageAndroidJNI") {
        // The game names its own file in the writable folder; only its name is taken, never a path.
        const std::string name = std::filesystem::path(arg).filename().string();
        const std::string path = eng::Files::get().writablePath(name);
        if (name.empty() || !eng::Files::exists(path)) {
            eng::logError("share: there is no picture to share (" + path + ")");
            return;
        }
        toPage("mgShare", path);
    } else if (c.cls == kEngineActivityClass && c.method == "showMessageBox") {
        toPage("mgMessage", arg);
    } else if (c.cls == kActivityClass && c.method == "getInstance") {
        // The back key on the first screens: a phone leaves the app; the page goes back in the history.
        toPage("mgLeave", "");
    } else if (c.cls == kAnalyticsClass && c.method == "sendScreen") {
        toPage("mgScreenReport", arg);
    }
}

}  // namespace host

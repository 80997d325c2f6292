#include "host/DesktopHost.h"
#include "host/JsonString.h"
#include "host/QuitConfirm.h"

#include <engine/device.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/files.h>
#include <engine/log.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace host {

namespace {
// One report per line: control characters would split or forge lines.
std::string oneLine(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) out += ch < 0x20 ? ' ' : char(ch);
    return out;
}
}  // namespace

std::string xdgPicturesDir() {
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    if (home.empty()) return "";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configEnv && *configEnv ? configEnv : home + "/.config";
    // Lines such as  XDG_PICTURES_DIR="$HOME/Bilder"
    if (auto text = eng::Files::read(config + "/user-dirs.dirs")) {
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            const std::string key = "XDG_PICTURES_DIR=\"";
            if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
            std::string value = line.substr(key.size(), line.size() - key.size() - 1);
            if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
            if (!value.empty() && value[0] == '/') return value;
        }
    }
    return home + "/Pictures";
}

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
    } else if (c.cls == kImageClass && c.method == "SaveImageAndroidJNI") {
        saveSharedCopy(c.args.empty() ? "" : c.args[0], true);
    } else if (c.cls == kImageClass && c.method == "SaveToPictures") {
        // The game shows the child it is saved; the terminal stays quiet.
        saveSharedCopy(c.args.empty() ? "" : c.args[0], false);
    } else if (c.cls == kActivityClass && c.method == "getInstance") {
        askBeforeQuitting();
    }
}

// On the phone the host decides what the back key on the first screens does; a desktop asks first,
// in the window, and the back key again takes the question away.
void DesktopHost::askBeforeQuitting() {
    if (QuitConfirm* open = quitConfirm_.get(); open && open->isRunning()) {
        open->removeFromParent();
        return;
    }
    eng::Scene* scene = eng::Director::get().runningScene();
    QuitConfirm* ask = scene ? QuitConfirm::create([] { eng::engine::requestQuit(); }, eng::device::language()) : nullptr;
    if (!ask) {
        eng::engine::requestQuit();
        return;
    }
    scene->addChild(ask, kQuitConfirmZ);
    quitConfirm_ = ask;
}

void DesktopHost::appendAnalytics(const std::string& screen) const {
    const std::string& dir = eng::Files::get().writableDir();
    if (dir.empty()) return;
    // A game played for years must not fill the disk: past the limit the log starts again, the one
    // before kept as analytics.log.1.
    const std::string path = eng::Files::get().writablePath("analytics.log");
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kAnalyticsLogLimit && !ec)
        std::filesystem::rename(path, path + ".1", ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        eng::logOnce("analytics.log", "host: analytics.log cannot be written");
        return;
    }
    out << eng::device::epochSeconds() << '\t' << oneLine(trackingId_) << '\t' << oneLine(screen) << '\n';
}

// A phone would open its share sheet; a desktop keeps a copy where the person's pictures are, under a
// name of its own that never overwrites an earlier one, and says where in one line.
void DesktopHost::saveSharedCopy(const std::string& picture, bool tell) const {
    namespace fs = std::filesystem;
    if (shareFolder_.empty()) return;
    // The game's own file inside its writable folder (a drawing in its gallery folder, say), never a
    // path that leads out of it.
    const fs::path asked = fs::path(picture).lexically_normal();
    bool inside = !picture.empty() && asked.is_relative();
    for (const fs::path& part : asked) inside = inside && part != ".." && part != ".";
    const std::string name = inside ? asked.string() : std::string();
    const std::string from = eng::Files::get().writablePath(name);
    std::error_code ec;
    if (name.empty() || !fs::is_regular_file(from, ec)) {
        eng::logError("share: there is no picture to share (" + from + ")");
        return;
    }
    fs::create_directories(shareFolder_, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    fs::path to;
    for (int n = 1; n < 1000; ++n) {
        to = fs::path(shareFolder_) / ("Marbleglen " + std::string(stamp) + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".png");
        if (!fs::exists(to, ec)) break;
    }
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
        eng::logError("share: the picture could not be saved in " + shareFolder_ + ": " + ec.message());
        return;
    }
    if (tell) eng::logInfo("share: the picture is saved in " + to.string());
}

std::string callToJson(const HostCall& c) {
    std::string s = "{\"class\":" + jsonString(c.cls) + ",\"method\":" + jsonString(c.method) + ",\"args\":[";
    for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + jsonString(c.args[i]);
    return s + "]}";
}

}  // namespace host

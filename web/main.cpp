// The web program: the game in a browser page. The browser runs each frame (a frame callback, so
// nothing blocks the page); the page (shell/app.js) brings the pack's files, keeps the writable folder
// in the browser's lasting storage, and reads the game's state through the mg_* functions below.
#include "frame_report.h"
#include "options.h"
#include "report.h"

#include "GameApplication.h"
#include "frame/GameState.h"
#include "frame/ZelMultiLanguage.h"
#include "host/DesktopHost.h"   // callToJson
#include "host/WebHost.h"

#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/engine.h>
#include <engine/label.h>
#include <engine/store.h>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

FrameReport gTimings;
bool gFirstFrame = true;
double gLastMs = 0;
double gGameSeconds = 0;   // game time run so far (the sum of the frames' steps)
std::string gScreen;
std::string gLanguage;   // the text language's code the page was last told
std::string gReport;   // the last report handed to the page; lives until the next

// The code of the language the game's texts are in ("en" for a device language it does not speak).
const std::string& languageCode() {
    static const std::vector<std::string> codes = languageCodes();
    static const std::string english = "en";
    const int id = gameState().LanguageID;
    return id >= 0 && size_t(id) < codes.size() ? codes[size_t(id)] : english;
}

std::vector<std::string> hostCalls() {
    std::vector<std::string> out;
    for (const auto& c : host::webHost().calls()) out.push_back(host::callToJson(c));
    return out;
}

void frame() {
    if (!eng::engine::pumpEvents()) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    // A tab in the background gets no frames: its long gap is no jump in game time.
    const float dt = gLastMs == 0 ? 1.0f / 60.0f : float(std::min(0.1, (now - gLastMs) / 1000.0));
    gLastMs = now;
    eng::engine::frame(dt);
    gGameSeconds += dt;
    // The page's clock starts with the page: the first frame's time is the wait a child sees.
    if (gFirstFrame) {
        gFirstFrame = false;
        gTimings.setFirstFrameMs(emscripten_get_now());
        EM_ASM({ if (Module.mgFirstFrame) Module.mgFirstFrame(); });
    }
    const eng::engine::FrameCpu cpu = eng::engine::lastFrameCpu();
    const std::string screen = runningScreenName();
    gTimings.add(screen, cpu.workMs, cpu.presentMs);
    // A stored choice or the language pop-up can differ from the browser's: the page brings the fonts
    // and voices of the language in force, and holds touches until they are here.
    if (languageCode() != gLanguage) {
        gLanguage = languageCode();
        EM_ASM({ if (Module.mgLanguage) Module.mgLanguage(UTF8ToString($0)); }, gLanguage.c_str());
    }
    if (screen != gScreen) {
        gScreen = screen;
        EM_ASM({ if (Module.mgScreen) Module.mgScreen(UTF8ToString($0)); }, screen.c_str());
    }
}

// A hidden page is a phone app in the background: the game pauses its music and writes what is pending.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    eng::Application* app = eng::Application::instance();
    if (e->hidden) {
        if (app) app->onEnterBackground();
        eng::Store::get().writePending();
    } else if (app) {
        app->onEnterForeground();
    }
    return EM_FALSE;
}

}  // namespace

extern "C" {
// The report of the desktop program's `report` command, as JSON, for the page and its test.
EMSCRIPTEN_KEEPALIVE const char* mg_report() {
    gReport = buildReport(hostCalls(), gTimings.json());
    return gReport.c_str();
}
// The running screen's name ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* mg_screen() { return gScreen.c_str(); }
// Game time so far, in seconds: what a desktop script's `wait` counts.
EMSCRIPTEN_KEEPALIVE double mg_time() { return gGameSeconds; }
// A pack file (a sound or a font) has come in. The music starts once, at launch, and may come after the splash does: when
// the last thing asked of the music was to play this file and it was not there, it plays now.
EMSCRIPTEN_KEEPALIVE void mg_file_arrived(const char* name) {
    // A font: text drawn without it draws again.
    const std::string file = name;
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ext) == 0) return eng::Label::fontFilesArrived();
    const auto& history = eng::Audio::get().history();
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        using K = eng::AudioEvent::Kind;
        if (it->kind == K::StopMusic) return;
        if (it->kind != K::PlayMusic) continue;
        const std::string arrived = name;
        const bool same = arrived == it->file || (arrived.size() > it->file.size() &&
            arrived.compare(arrived.size() - it->file.size() - 1, std::string::npos, "/" + it->file) == 0);
        if (it->path.empty() && same) eng::Audio::get().playMusic(it->file, it->loop);
        return;
    }
}
// The browser's back (its gesture or button): the device's back key.
EMSCRIPTEN_KEEPALIVE void mg_back() { eng::Director::get().backKey(); }
}

int main(int argc, char** argv) {
    // The page passes what a phone would tell the game: --size, and for tests --date, --seed, --lang.
    AppOptions options;
    std::string error;
    if (!parseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "marbleglen: %s\n", error.c_str());
        return 2;
    }
    eng::EngineConfig cfg;
    cfg.windowWidth = options.width;
    cfg.windowHeight = options.height;
    cfg.packDir = "/pack";
    cfg.dataDir = "/data";
    cfg.language = options.language;   // "" follows the browser's list of languages
    cfg.seed = options.hasSeed ? options.seed : uint64_t(emscripten_get_now() * 1000.0);
    if (!eng::engine::boot(cfg)) {
        EM_ASM({ if (Module.mgFatal) Module.mgFatal("boot"); });
        return 1;
    }
    if (options.hasDate) eng::device::setFixedDate(options.year, options.month, options.day);
    host::setBridge(&host::webHost());
    marbleglen_libraryLoaded();
    marbleglen_surfaceCreated(options.width, options.height);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // The browser's own frame rate (requestAnimationFrame); main returns and the page stays live.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

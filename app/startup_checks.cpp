/*
 * Settles language, data folder, display and icon from the options and the environment, which is
 * read only through the caller's lookup. The settle functions write their result back into the
 * options, so later code reads one place. What settleDataDir returns is the sole folder meant for
 * removeScratchDataDir at exit. The display is judged twice: from variables before a window
 * exists, then from the driver SDL really picked.
 */
#include "startup_checks.h"

#include "frame/ZelMultiLanguage.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

bool settleLanguage(AppOptions& options, const EnvLookup& env) {
    const std::vector<std::string> known = languageCodes();
    // An explicit language wins and the locale is not consulted. A problem is only printed, as the
    // choice still carries a code to use.
    const LanguageChoice choice = options.language.empty() ? localeLanguage(env, known) : flagLanguage(options.language, known);
    if (!choice.problem.empty()) std::fprintf(stderr, "marbleglen: %s\n", choice.problem.c_str());
    options.language = choice.code;
    return true;
}

std::string userDataDir(const EnvLookup& env) {
    std::error_code ec;
    const char* xdg = env("XDG_DATA_HOME");
    // An XDG variable that is not an absolute path is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tovrenta/marbleglen";
    const char* home = env("HOME");
    // HOME must be an existing folder, while XDG_DATA_HOME above need only be absolute. The error
    // code keeps a failed lookup from throwing.
    if (!home || home[0] != '/' || !fs::is_directory(home, ec)) return "";
    return std::string(home) + "/.local/share/tovrenta/marbleglen";
}

std::string settleDataDir(AppOptions& options, const EnvLookup& env) {
    // Empty means nothing to delete, so a folder the player gave or a lasting one is never handed
    // on for removal.
    if (!options.dataDir.empty()) return "";
    options.dataDir = userDataDir(env);
    if (!options.dataDir.empty()) return "";
    std::string pattern = (fs::temp_directory_path() / "marbleglen-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so from here pattern holds the real folder name.
    if (!mkdtemp(pattern.data())) {
        // Nowhere at all: the engine keeps the store in memory only.
        std::fprintf(stderr, "marbleglen: no home folder (HOME is unset) and no temporary folder; progress will not be saved\n");
        options.dataDir = "/nonexistent/marbleglen";
        return "";
    }
    std::fprintf(stderr, "marbleglen: no home folder (HOME is unset or missing); progress lasts only until the game ends\n");
    options.dataDir = pattern;
    return pattern;
}

void removeScratchDataDir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

bool displayAvailable(const EnvLookup& env) {
    // A variable set to an empty string counts as unset.
    auto set = [&](const char* name) {
        const char* v = env(name);
        return v && *v;
    };
    // SDL would fall back to its invisible offscreen driver and play a game nobody sees; a driver asked
    // for by name (SDL_VIDEODRIVER=offscreen in the tests) is taken as meant.
    const bool named = set("SDL_VIDEODRIVER");
    if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "marbleglen: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "--headless plays without one\n");
        return false;
    }
    return true;
}

bool windowShows(const EnvLookup& env) {
    const char* named = env("SDL_VIDEODRIVER");
    // SDL returns null before video starts; that becomes "", which passes as showing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((named && *named) || (driver != "offscreen" && driver != "dummy")) return true;
    std::fprintf(stderr, "marbleglen: no display to open the window on (none answered at %s); --headless plays "
                 "without one\n", env("DISPLAY") ? env("DISPLAY") : env("WAYLAND_DISPLAY") ? env("WAYLAND_DISPLAY") : "?");
    return false;
}

std::string windowIconFor(const std::string& pack) {
    const fs::path icon = "hicolor/256x256/apps/com.tovrenta.marbleglen.png";
    // For a pack at /usr/share/marbleglen this is /usr/share, giving /usr/share/icons/hicolor/...
    // as the first candidate.
    const fs::path up = fs::path(pack).parent_path();
    std::error_code ec;
    for (const fs::path& p : {up / "icons" / icon, up / "desktop/icons" / icon})
        if (fs::is_regular_file(p, ec)) return p.string();
    return "";
}

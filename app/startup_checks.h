#pragma once
// What the desktop program settles before the engine starts: the language, the data folder, a display.
#include "language_choice.h"
#include "options.h"

#include <string>

// Fills options.language from --lang or the locale. A language the game does not have is said in one
// line (naming those it has) and the game plays on in English; true.
bool settleLanguage(AppOptions& options, const EnvLookup& env);

// The per-user data folder: $XDG_DATA_HOME/tovrenta/marbleglen, else ~/.local/share/tovrenta/marbleglen;
// "" when there is no home folder to keep it in.
std::string userDataDir(const EnvLookup& env);

// Fills options.dataDir when not given. Without a home folder it says so in one line and plays on in a
// private temporary folder that goes at exit (the current folder is never written); returns that folder
// for removeScratchDataDir, else "".
std::string settleDataDir(AppOptions& options, const EnvLookup& env);
void removeScratchDataDir(const std::string& dir);

// A window needs a display: false, after one line on stderr, when the environment names none.
bool displayAvailable(const EnvLookup& env);
// After the engine started a window: false, after one line on stderr, when SDL fell back to its
// invisible offscreen driver because no display answered (unless SDL_VIDEODRIVER asked for it).
bool windowShows(const EnvLookup& env);

// The window's icon beside the pack: the installed one (share/icons/hicolor beside share/marbleglen), or
// the one the build painted (build/desktop/icons beside build/pack); "" when neither is there.
std::string windowIconFor(const std::string& pack);

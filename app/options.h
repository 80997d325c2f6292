#pragma once
// The desktop program's command line: one table of options gives the parser, `--help` and the manual page.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool drawEveryFrame = false;         // headless: rasterise every frame, as a window does
    bool paced = false;                  // headless: each frame lasts at least 1/60 s, as on a device
    int width = 1024, height = 768;      // window or surface pixels
    std::string script;                  // command file (see script.h)
    std::string shots = "shots";         // where `shot` commands write
    std::string report;                  // JSON written at exit
    std::string recordUse;               // what each screen used, written at exit as the pack's preload list
    std::string dataDir;                 // writable directory; "" = the per-user folder
    std::string language;                // "" = the device language
    bool hasDate = false;
    int year = 0, month = 0, day = 0;
    bool hasSeed = false;
    uint64_t seed = 1;
    std::vector<std::string> artDirs;    // override folders, searched in the order given
    double seconds = 10;                 // headless without a script: game time to run
    std::vector<std::pair<std::string, std::string>> hostEvents;   // --host-event NAME[:ARG]
    bool demo = false;                   // run the engine demo instead of the game
    bool verbose = false;                // log every call the game makes to its host
    std::string pack;                    // resource pack folder; "" = look it up
    bool help = false;
    bool version = false;
};

// One option of the command line, as --help and the manual page show it.
struct OptionInfo {
    const char* name;    // the long name, without "--"
    const char* value;   // the value's placeholder ("DIR"); nullptr for a switch
    const char* help;    // what it does, in a line
};
const std::vector<OptionInfo>& optionTable();

// Fills `out` from argv (GNU style: "--opt value", "--opt=value", "--" ends the options); false with a
// one-line message for a bad, unknown or misplaced argument.
bool parseArguments(int argc, const char* const* argv, AppOptions& out, std::string& error);
// The line printed under a command-line error.
inline const char* kTryHelp = "Try 'marbleglen --help' for more information.";
std::string usageText();
// The manual page marbleglen(6) in troff, from the same table; `date` is the release's ("2026-12-24").
std::string manPage(const std::string& version, const std::string& date);

#pragma once
// The desktop program's command line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    int width = 1024, height = 768;      // window or surface pixels
    std::string script;                  // command file (see script.h)
    std::string shots = "shots";         // where `shot` commands write
    std::string report;                  // JSON written at exit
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

// Fills `out` from argv; false with a message for a bad or unknown argument.
bool parseArguments(int argc, const char* const* argv, AppOptions& out, std::string& error);
std::string usageText();

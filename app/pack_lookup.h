#pragma once
// Where the resource pack is. Looked up at every start, so the same program runs from an installed
// package and from a build folder.
#include <string>
#include <vector>

struct PackPlace {
    std::string dir;
    std::string why;      // how it was named, for messages: "--pack", "MARBLEGLEN_PACK_DIR", ...
    bool named = false;   // the player named it (option or environment), so a miss is worth a warning
};

struct PackLookup {
    std::string flag;              // --pack DIR
    std::string env;               // MARBLEGLEN_PACK_DIR
    std::string programDir;        // the folder of the running program
    std::string fromProgram;       // the installed pack relative to it, "../share/marbleglen"
    std::string buildProgramDir;   // a developer build: the build folder's program folder ...
    std::string buildPack;         // ... and its generated pack, tried only by that very program
};

// The places to try, in order; empty settings are left out.
std::vector<PackPlace> packPlaces(const PackLookup& lookup);

// A folder holds the pack when it has the translation table and the font map the generator writes.
bool holdsPack(const std::string& dir);

struct PackChoice {
    std::string dir;                // "" when no place holds the pack
    std::vector<PackPlace> missed;  // the places tried before it that did not hold it
};
PackChoice choosePack(const std::vector<PackPlace>& places);

// "DIR (why), DIR (why)" for one-line messages.
std::string describePlaces(const std::vector<PackPlace>& places);

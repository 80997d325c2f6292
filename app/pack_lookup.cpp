/*
 * Finds the resource pack by listing candidate folders in order of priority and taking the first
 * that holds both marker files. packPlaces only makes the list; choosePack probes it and stops at
 * the first hit, so places after that are not checked. describePlaces turns such a list into text
 * for messages.
 */
#include "pack_lookup.h"

#include <filesystem>

namespace fs = std::filesystem;

std::vector<PackPlace> packPlaces(const PackLookup& l) {
    std::vector<PackPlace> out;
    if (!l.flag.empty()) out.push_back({l.flag, "--pack", true});
    if (!l.env.empty()) out.push_back({l.env, "MARBLEGLEN_PACK_DIR", true});
    if (!l.programDir.empty()) {
        fs::path beside = (fs::path(l.programDir) / l.fromProgram).lexically_normal();
        out.push_back({beside.string(), "beside the program"});
    }
    // An installed copy must never wander into the folder it was built in, so only the build folder's
    // own program looks there.
    std::error_code ec;
    // equivalent compares the folders on disk, so a link or another spelling of the path still
    // matches. With ec passed, a missing folder gives false instead of an exception.
    if (!l.buildPack.empty() && !l.programDir.empty() && !l.buildProgramDir.empty() &&
        fs::equivalent(l.programDir, l.buildProgramDir, ec))
        out.push_back({l.buildPack, "the build folder"});
    return out;
}

bool holdsPack(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "MultiLanguage.plist", ec) &&
           fs::is_regular_file(fs::path(dir) / "fonts.map", ec);
}

PackChoice choosePack(const std::vector<PackPlace>& places) {
    PackChoice c;
    for (const PackPlace& p : places) {
        if (holdsPack(p.dir)) {
            c.dir = p.dir;
            return c;
        }
        c.missed.push_back(p);
    }
    return c;
}

std::string describePlaces(const std::vector<PackPlace>& places) {
    std::string out;
    for (const PackPlace& p : places) out += (out.empty() ? "" : ", ") + p.dir + " (" + p.why + ")";
    return out.empty() ? "nowhere" : out;
}

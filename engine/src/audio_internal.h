#pragma once
// Engine internal: what the preloader hands the audio player, decoded on its worker.
#include <string>
#include <unordered_set>

struct Mix_Chunk;

namespace eng {

struct AudioInternal {
    static bool deviceOpen();   // effects are decoded only for an open device
    // The device opens later (Audio::open, after the launch's first frame): music and effects asked for
    // until then start when it opens, rather than being heard by nobody.
    static void openLater();
    // Where an effect is found now (the voice folder of the current language first); "" when nowhere.
    static std::string find(const std::string& file, bool* spoken);
    static bool isDecoded(const std::string& path);   // cached, or known not to decode
    // Keeps a chunk decoded elsewhere for the next play of `path`; frees it when one is kept already.
    static void adopt(const std::string& path, Mix_Chunk* chunk, bool spoken);
    // Frees the effects not sounding now whose paths are not in `keep`.
    static size_t letGo(const std::unordered_set<std::string>& keep);
};

}  // namespace eng

/*
 * Holds the values screens share in memory and guards the numbers read back from the store. The
 * globals start at their cold-start values, and three resets put back different subsets of them:
 * cap slots, party choices with the caps, or everything. Reads through readInt pass a table of
 * ranges, so a value out of bounds never reaches the caller for the keys listed there.
 */
#include "frame/GameGlobals.h"

#include <engine/store.h>

#include <algorithm>
#include <climits>

int LanguageID = 10;
int music = 1;
int totalGameCoin = 0;
int RemainingMinigameToPlay = 0;
int Which_Phase = 0;
int var_which_level = 0;
bool islanguageopen = false;
int android_chk_mini_level = 0;
int android_chk_shop_level = 0;
int android_chk_shop_levelmini = 0;
bool isComeFromToolsShopScreen = false;
int var_selected_dress = 1;
int var_tablecloth = 1;
int var_bullon = 1;
int var_flower = 1;
int var_kettle = 1;
bool var_chk_flower = false;
bool var_chk_kettle = false;
int var_cap_color[6] = {0, 0, 0, 0, 0, 0};
int var_cap_flower[6] = {0, 0, 0, 0, 0, 0};
int R[6] = {255, 255, 255, 255, 255, 255};
int G[6] = {255, 255, 255, 255, 255, 255};
int B[6] = {255, 255, 255, 255, 255, 255};
float ScalePixels = 100.0f;
int var_timer = 60;
int var_score = 0;
int Current_Level_Score = 0;

// Starts at 1 because slot 0 is not a cap; resetGameGlobals covers slot 0 as well.
void resetCapState() {
    for (int i = 1; i <= 5; ++i) {
        R[i] = G[i] = B[i] = 255;
        var_cap_color[i] = 0;
        var_cap_flower[i] = 0;
    }
}

void resetPartyChoices() {
    var_which_level = 3;
    var_tablecloth = var_kettle = var_flower = var_bullon = var_selected_dress = 1;
    var_chk_flower = var_chk_kettle = false;
    resetCapState();
}

// Repeats the initial values above by hand, so a new global or a changed default must be entered
// in both places.
void resetGameGlobals() {
    LanguageID = 10;
    music = 1;
    totalGameCoin = 0;
    RemainingMinigameToPlay = 0;
    Which_Phase = 0;
    var_which_level = 0;
    islanguageopen = false;
    android_chk_mini_level = android_chk_shop_level = android_chk_shop_levelmini = 0;
    isComeFromToolsShopScreen = false;
    var_selected_dress = var_tablecloth = var_bullon = var_flower = var_kettle = 1;
    var_chk_flower = var_chk_kettle = false;
    for (int i = 0; i < 6; ++i) {
        var_cap_color[i] = var_cap_flower[i] = 0;
        R[i] = G[i] = B[i] = 255;
    }
    ScalePixels = 100.0f;
    var_timer = 60;
    var_score = 0;
    Current_Level_Score = 0;
}

namespace keys {
namespace {
struct KeyRange {
    const char* key;   // a pattern with "%d" stands for its numbered keys
    int lo, hi;
};
constexpr KeyRange kRanges[] = {
    {TotalCoinsInGame, 0, INT_MAX},
    {NoofDay, 0, INT_MAX},
    {RemainingMinigameToPlay, 0, 6},
    {RemainingMiniGameToPlay_N, 0, 2},
};

// The length test demands at least one character for the number and keeps the tail subtraction
// from wrapping. "RemainingMiniGameToPlay_3" leaves "3" and matches; with nothing after the
// underscore it does not.
bool matches(const std::string& key, const char* pattern) {
    const std::string p = pattern;
    const size_t at = p.find("%d");
    if (at == std::string::npos) return key == p;
    const std::string head = p.substr(0, at), tail = p.substr(at + 2);
    if (key.size() <= head.size() + tail.size() || key.compare(0, head.size(), head) != 0 ||
        key.compare(key.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string digits = key.substr(head.size(), key.size() - head.size() - tail.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

// Only the returned value is clamped; the store keeps what it held. A stored 9 for
// "RemainingMinigameToPlay" reads as 6, and -3 as 0.
int readInt(const std::string& key) {
    const int v = eng::Store::get().getInt(key);
    for (const KeyRange& r : kRanges)
        if (matches(key, r.key)) return std::clamp(v, r.lo, r.hi);
    return v;
}

int addWithin(int a, int b) {
    // Widened before adding, as int overflow is undefined: INT_MAX + 1 is held at INT_MAX, and 5 +
    // -8 gives 0.
    const long long sum = (long long)a + b;
    return int(std::clamp<long long>(sum, 0, INT_MAX));
}
}  // namespace keys

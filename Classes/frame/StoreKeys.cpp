/*
 * Holds numbers read from the store to their key's range and adds counts without overflow. readInt
 * finds the range through matches, which also fits numbered keys to their pattern, and clamps only
 * the value it returns; the store is not rewritten.
 */
#include "frame/StoreKeys.h"

#include <engine/store.h>

#include <algorithm>
#include <climits>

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

bool matches(const std::string& key, const char* pattern) {
    const std::string p = pattern;
    const size_t at = p.find("%d");
    if (at == std::string::npos) return key == p;
    const std::string head = p.substr(0, at), tail = p.substr(at + 2);
    // The size test leaves at least one character for the number: "RemainingMiniGameToPlay_" alone
    // fails, while "RemainingMiniGameToPlay_3" leaves "3".
    if (key.size() <= head.size() + tail.size() || key.compare(0, head.size(), head) != 0 ||
        key.compare(key.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string digits = key.substr(head.size(), key.size() - head.size() - tail.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

int readInt(const std::string& key) {
    const int v = eng::Store::get().getInt(key);
    for (const KeyRange& r : kRanges)
        if (matches(key, r.key)) return std::clamp(v, r.lo, r.hi);
    return v;
}

int addWithin(int a, int b) {
    // Widened before adding: INT_MAX + 1 comes back as INT_MAX, and 3 + -5 as 0.
    const long long sum = (long long)a + b;
    return int(std::clamp<long long>(sum, 0, INT_MAX));
}
}  // namespace keys

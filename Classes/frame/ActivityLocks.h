#pragma once
// The coin locks of the party activities, in the order of the party (level selection's pictures 1..8):
// which unlock key "isPurchase%d" each one's purchase sets, what it costs and its price badge. The
// activities' rows and level selection's padlocks both read them here.
#include <array>

namespace locks {

struct Lock {
    int purchase = 0;               // N of "isPurchase%d"; 0: never locked
    int price = 0;
    const char* badge = nullptr;    // the price badge under the lock inside the activity
};

inline constexpr Lock kCard{};
inline constexpr Lock kTea{.purchase = 1, .price = 50, .badge = "coin_50.png"};
inline constexpr Lock kCookie{.purchase = 2, .price = 100, .badge = "coin_100.png"};
inline constexpr Lock kDressup{.purchase = 3, .price = 100, .badge = "coin_100.png"};
inline constexpr Lock kTable{.purchase = 4, .price = 200, .badge = "coin_200.png"};
inline constexpr Lock kHat{.purchase = 5, .price = 200, .badge = "coin_200.png"};
inline constexpr Lock kEating{.purchase = 6, .price = 100, .badge = "coin_100.png"};
inline constexpr Lock kCamera{.purchase = 7, .price = 50, .badge = "coin_50.png"};

inline constexpr std::array<Lock, 8> kInPartyOrder{kCard, kTea, kCookie, kDressup, kTable, kHat, kEating, kCamera};

}  // namespace locks

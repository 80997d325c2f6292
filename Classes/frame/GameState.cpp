/*
 * Holds the one shared state and runs the coin bank. Earning and spending both start from the
 * stored total and end in store(), which saves the new total before any listener hears of it.
 */
#include "frame/GameState.h"

#include <engine/assert.h>
#include <engine/store.h>

#include <algorithm>
#include <climits>

GameState& gameState() {
    static GameState state;
    return state;
}

int CoinBank::balance() const { return keys::readInt(keys::TotalCoinsInGame); }

void CoinBank::earn(int n) {
    MG_ASSERT(n >= 0, "the bank earns what the game pays; spend() takes coins away");
    store(keys::addWithin(balance(), n));
}

bool CoinBank::spend(int n) {
    const int have = balance();
    // A negative n is refused because subtracting it would add coins; spending the exact balance
    // is allowed and leaves 0.
    if (n < 0 || have < n) return false;
    store(have - n);
    return true;
}

void CoinBank::store(int total) {
    eng::Store& s = eng::Store::get();
    s.setInt(keys::TotalCoinsInGame, total);
    s.flush();
    // A counter may stop listening while it is told (its screen goes): tell a copy.
    const auto listeners = listeners_;
    for (const auto& [id, l] : listeners) l(total);
}

int CoinBank::listen(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void CoinBank::unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

/*
 * Moves the six numbered mini-game keys on from 1 to 2, keeping the count in the game state, the
 * label and the store in step.
 */
#include "frame/MiniGameCounter.h"

#include "frame/GameState.h"

#include <engine/store.h>

#include <string>

void MiniGameCounter(eng::Node* badge, eng::Label* label) {
    eng::Store& store = eng::Store::get();
    for (int n = 1; n <= 6; ++n) {
        const std::string key = numberedKey(keys::RemainingMiniGameToPlay_N, n);
        // With a count of 3 and two keys at 1 the count ends at 1; the next call skips both.
        if (store.getInt(key) != 1) continue;
        store.setInt(key, 2);
        --gameState().RemainingMinigameToPlay;
        if (label) label->setString(std::to_string(gameState().RemainingMinigameToPlay));
        store.setInt(keys::RemainingMinigameToPlay, gameState().RemainingMinigameToPlay);
        store.flush();
    }
    if (badge && gameState().RemainingMinigameToPlay < 1) badge->setVisible(false);
}

/*
 * Settles newly started mini-games against the remaining count, with the stored keys numbered 1 to
 * 6 marking what has been counted.
 */
#include "frame/MiniGameCounter.h"

#include "frame/GameGlobals.h"

#include <engine/store.h>

#include <string>

void MiniGameCounter(eng::Node* badge, eng::Label* label) {
    eng::Store& store = eng::Store::get();
    for (int n = 1; n <= 6; ++n) {
        const std::string key = numberedKey(keys::RemainingMiniGameToPlay_N, n);
        if (store.getInt(key) != 1) continue;
        // The 2 makes the next frame's call skip this key, so one start lowers the count once.
        store.setInt(key, 2);
        --RemainingMinigameToPlay;
        if (label) label->setString(std::to_string(RemainingMinigameToPlay));
        store.setInt(keys::RemainingMinigameToPlay, RemainingMinigameToPlay);
        store.flush();
    }
    if (badge && RemainingMinigameToPlay < 1) badge->setVisible(false);
}

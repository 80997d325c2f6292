#pragma once
// The state screens share, in one object: the coin bank over the store, the party's choices, the pop-ups
// open, where the hub stands, the sound setting and the number-sums round. Everything runs on the game thread.
#include "frame/MiniGameEntry.h"
#include "frame/OverlayStack.h"
#include "frame/StoreKeys.h"

#include <functional>
#include <utility>
#include <vector>

// The one bank of coins. Its truth is "TotalCoinsInGame" in the store; counters on screen are told of
// every change instead of reading the store each frame.
class CoinBank {
public:
    using Listener = std::function<void(int balance)>;

    int balance() const;     // the stored total, read within its range
    void earn(int n);        // adds n (held within the key's range), flushes, tells the counters
    // Takes n when the balance covers it, flushes and tells the counters; false (and nothing moves)
    // when it does not.
    bool spend(int n);

    // A counter hears of every change until it drops its id; a dropped or unknown id is ignored.
    int listen(Listener l);
    void unlisten(int id);

private:
    void store(int total);
    std::vector<std::pair<int, Listener>> listeners_;
    static inline int nextId_ = 1;   // ids are never reused, not even by a fresh state
};

// What the party's activities chose; the main screen starts a fresh party on every build.
struct PartyChoices {
    int var_selected_dress = 1;
    int var_tablecloth = 1;
    int var_bullon = 1;
    int var_flower = 1;
    int var_kettle = 1;
    bool var_chk_flower = false;
    bool var_chk_kettle = false;
    // Friends 1..5 (slot 0 unused): the cap colour and ribbon chosen (0 none), and the cap's tint.
    int var_cap_color[6] = {0, 0, 0, 0, 0, 0};
    int var_cap_flower[6] = {0, 0, 0, 0, 0, 0};
    int R[6] = {255, 255, 255, 255, 255, 255};
    int G[6] = {255, 255, 255, 255, 255, 255};
    int B[6] = {255, 255, 255, 255, 255, 255};
};

// The clock and score the number sums carry from one board to the next within a round.
struct MiniGameRound {
    int var_timer = 60;
    int var_score = 0;
    int Current_Level_Score = 0;
};

struct GameState {
    CoinBank coins;
    OverlayStack overlays;   // the pop-ups open over the screens, newest on top
    PartyChoices party;
    MiniGameRound round;
    int LanguageID = 10;                // 0..11, 11 = any other device language (treated as English)
    int music = 1;                      // 1 = sound on
    int RemainingMinigameToPlay = 0;    // the badge count
    int Which_Phase = 0;                // 1 the main screen is the base, 2 the level selection is
    int var_which_level = 0;            // 2 after the level selection or the drawing pad, 3 after other screens
    float ScalePixels = 100.0f;
};

// The live state. Tests and the phone host start over by assigning a fresh GameState.
GameState& gameState();

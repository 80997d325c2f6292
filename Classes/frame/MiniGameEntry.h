#pragma once
// How a mini-game was reached; it travels along the game's route (picker, scene, restart).
enum class MiniGameEntry {
    Hub,         // from the main screen or the level selection: play for the high score
    CoinPopup,   // from the coin popup: a target to reach for a coin reward
};

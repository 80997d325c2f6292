#pragma once
// The mini-game picker: a modal overlay a hub screen (or the coin popup) adds over itself. An entry
// pushes its game over the running scene, so leaving the game shows the picker again.
#include "frame/MiniGameEntry.h"

#include <engine/layer.h>
#include <engine/menu.h>

namespace minigame {
struct GameRules;
}

class MiniGame_LevelScreen : public eng::Layer {
public:
    static eng::Scene* scene();
    static MiniGame_LevelScreen* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit MiniGame_LevelScreen(MiniGameEntry entry = MiniGameEntry::Hub) : entry_(entry) {}
    MiniGameEntry entry() const { return entry_; }
    bool init() override;
    const char* className() const override { return "MiniGame_LevelScreen"; }

    // The one press handler of every item, by tag (51..56 the games, 57 close).
    void Menu(eng::MenuItem* item);
    // The host screen removes the picker on the back key; the picker itself ignores it.
    void onBackKey() override {}
    // Fits the blocker to the canvas under whatever placing and scale the host screen has.
    void onEnter() override;

    // The game the entry tagged `tag` opens; null for the close button and unknown tags.
    static const minigame::GameRules* gameOf(int tag);

private:
    void openGame(const minigame::GameRules& game);
    void close();
    const MiniGameEntry entry_;   // passed on to the game it opens
    eng::MenuItem* blocker_ = nullptr;   // child of its own menu in the picker
};

#pragma once
// Which screen builds which, in one place. A screen that opens another asks here and never includes the
// other's header: Routes.cpp alone knows every screen class. Scenes come back new, each holding a fresh
// layer of its screen, for the caller to run, replace or push with the transition it wants; overlays come
// back as a fresh layer for the caller to add over itself.
//
// A new screen adds one function here, its definition in Routes.cpp, and its factory in whatever table
// leads to it (the level selection's activities, an activity's next screen, a mini-game's row).
#include "frame/MiniGameEntry.h"

namespace eng {
class Layer;
class Scene;
}  // namespace eng

namespace routes {

// A route as a table stores it; null where that screen is not in the game yet.
using SceneFactory = eng::Scene* (*)();
// A mini-game's route carries how the game was reached.
using MiniGameFactory = eng::Scene* (*)(MiniGameEntry);

// --- screens ---
eng::Scene* splash();
eng::Scene* mainScreen();
eng::Scene* story();
eng::Scene* levelSelection();

// --- the party activities ---
eng::Scene* card();
eng::Scene* teaMaking();
eng::Scene* cookieMaking();
eng::Scene* dressup();
eng::Scene* tableDecoration();
eng::Scene* hatDecoration();
eng::Scene* eating();
eng::Scene* camera();
eng::Scene* drawingPad();

// --- mini-games, pushed over the screen whose picker opened them ---
eng::Scene* numberSums(MiniGameEntry entry);
eng::Scene* matching(MiniGameEntry entry);
eng::Scene* bicycle(MiniGameEntry entry);
eng::Scene* slide(MiniGameEntry entry);
eng::Scene* balloonShooter(MiniGameEntry entry);
eng::Scene* shootTheJelly(MiniGameEntry entry);

// --- overlays a screen adds over itself ---
eng::Layer* miniGamePicker(MiniGameEntry entry);
eng::Layer* languagePopup();
// The coin popup; with a price, it shows that price beside the child's coins.
eng::Layer* coinPopup(int price = 0);

}  // namespace routes

#pragma once
// Mini-game bookkeeping shared by every screen that shows (or only keeps) the mini-game badge.
#include <engine/label.h>
#include <engine/node.h>

// Counts each mini-game started since launch exactly once: its key goes from 1 to 2, the count drops by
// one and is stored. The label (if any) shows the new count; a count below 1 hides the badge (if any).
// Screens run it once at build and then every frame.
void MiniGameCounter(eng::Node* badge = nullptr, eng::Label* label = nullptr);

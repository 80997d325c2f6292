#pragma once
// What the main screen and the level selection build the same way: buttons that drop into place, the
// wiggle of a button, the mini-game badge on its button, the shrink towards the right edge, and closing
// the overlays they opened.
#include "frame/OverlayStack.h"

#include <engine/actions.h>
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/object.h>
#include <engine/sprite.h>

#include <span>

namespace hub {

// A button that drops (or rises) into place: it waits at `start`, then bounces to `end`.
struct Drop {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 start, end;
    float delay = 0;       // seconds before it moves
    float duration = 0;    // seconds of the bounce
};

// Adds the picture at the drop's start and runs the drop on it.
eng::Sprite* addDropping(eng::Node* parent, const char* picture, const Drop& d);

// After `pause` seconds (none when 0), scales to each of `scales` in turn, `step` seconds each.
eng::TimedAction* scaleSteps(std::span<const eng::Vec2> scales, float step, float pause = 0);
// The same pause and scales, for ever: a button that wiggles now and then to be noticed.
void wiggleForever(eng::Node* button, std::span<const eng::Vec2> scales, float step, float pause);

struct BadgeLook {
    const char* picture;
    eng::Vec2 at;
    int z;
    float fontSize;
    eng::Color3 colour;
    float labelRise;
};

struct Badge {
    eng::Sprite* sprite = nullptr;
    eng::Label* label = nullptr;
};

// The badge sits on the mini-games button and shows the count of mini-games still to play.
Badge addMiniGameBadge(eng::Node* button, const BadgeLook& look);

// Shrinks the screen towards the right edge and widens its background to fill what it leaves bare. The
// pivot is the anchor, so the anchor must place the layer.
void shrinkTowardsRight(eng::Layer* screen, eng::Node* background, eng::Vec2 anchor, float shrinkX, float widenX);

// Removes an overlay only while it is still a child of `screen`; a freed one reads null.
void removeIfChild(eng::Node* screen, eng::Weak<eng::Node>& overlay);

// Puts a pop-up just added to `screen` on the overlay stack: the back key removes it, then runs `closed`
// (what the screen tells the host once the pop-up is gone).
void pushOverlay(eng::Node* screen, eng::Node* overlay, Overlay kind, void (*closed)());

}  // namespace hub

#pragma once
// What the main screen and the level selection build the same way: the mini-game badge on its button,
// the shrink towards the right edge, and closing the overlays they opened.
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/object.h>
#include <engine/sprite.h>

namespace hub {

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

}  // namespace hub

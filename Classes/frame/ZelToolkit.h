#pragma once
// One-line helpers to add a picture or play an effect.
#include <engine/sprite.h>

#include <string>

class ZelImage {
public:
    static eng::Sprite* imageAdd(eng::Node* parent, const std::string& picture, float x, float y);
    static eng::Sprite* imageAdd(eng::Node* parent, const std::string& picture);
    static eng::Sprite* imageAdd(const std::string& picture);
    static void applyPosition(eng::Node* sprite, float x, float y);
    static void applyScale(eng::Node* sprite, float factor);
    static void applyScaleX(eng::Node* sprite, float factor);
    static void applyScaleY(eng::Node* sprite, float factor);
    // Spreads an overlay's full-screen blocker (an unturned node with a centred anchor, already in the
    // tree) over the whole canvas as it shows, whatever its parents' scales: the hub screens shrink
    // themselves, and a bare strip would stay bright and pass touches to the screen below. Children of
    // the blocker keep their place and size on screen. Returns false when it cannot (not in a tree, no
    // size).
    static bool coverCanvas(eng::Node* blocker);
};

class ZelSound {
public:
    static int playEffect(const std::string& file);              // once, never loops
    static int playEffect(const std::string& file, bool loop);
};

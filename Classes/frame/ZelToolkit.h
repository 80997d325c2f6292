#pragma once
// One-line helpers to add a picture or play an effect.
#include <engine/label.h>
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

// Words that must stay inside a picture (a speech bubble, a sticker): one fitting rule for all of them.
class ZelText {
public:
    // The smallest size a child still reads in the current language; the Chinese, Japanese and Korean
    // signs need more pixels than letters do.
    static float minReadableSize();
    // Shows `text` in the label, centred in `box` (the label's parent's space, the label unscaled): as
    // it is at `size` when it fits (or at no less than 75 % of it), else wrapped at the box's width and
    // shrunk a pixel at a time until it is no taller than the box and no word is cut in two, never below
    // minReadableSize().
    static void fit(eng::Label* label, const std::string& text, float size, eng::Rect box);
    // Where the words go in the speech bubble picture "hat_popup.png" (a rounded body above a tail at
    // its lower edge), in the bubble's own space: the body less its rim and round corners.
    static eng::Rect bubbleTextArea(const eng::Sprite* bubble);
};

#pragma once
// A menu inside a sideways strip: its items fire only on a tap that ends near the screen centre, so a
// swipe across the strip never opens a picture by accident.
#include <engine/menu.h>

#include <vector>

class ZelScrollingMenuNew : public eng::Menu {
public:
    static ZelScrollingMenuNew* createWithArray(const std::vector<eng::MenuItem*>& items);
    const char* className() const override { return "ZelScrollingMenuNew"; }

    // The band around the screen centre (exclusive) where a tap must end, and the slack allowed
    // between the touch's start and end.
    static constexpr float kCentreX = 512;
    static constexpr float kBandHalfWidth = 200;
    static constexpr float kTapSlack = 15;

    // Whether a touch that began at x `b`, last moved at `m` and ended at `e` (screen x) is a tap.
    static bool isTap(float b, float m, float e);

    bool onTouchBegan(const eng::Touch& t) override;
    void onTouchMoved(const eng::Touch& t) override;
    void onTouchEnded(const eng::Touch& t) override;

    float startX() const { return began_; }
    float movedX() const { return moved_; }
    float endX() const { return ended_; }

private:
    float began_ = 0, moved_ = 0, ended_ = 0;
};

#pragma once
// The drawing pad opened as the photo booth's next button opens it, with the moves a child makes on it:
// the main buttons, the panels, pens, colours and stickers, strokes; and the surfaces' pixels.
#include "activities_fixture.h"

#include "activities/ActivityTable.h"
#include "activities/Design_Lanscape.h"

#include <engine/device.h>
#include <engine/director.h>

#include <cmath>

namespace mgtest {

// Colours of the palette the tests draw with.
namespace padcolours {
inline constexpr eng::Color3 kWhite{255, 255, 255};
inline constexpr eng::Color3 kBlue7{0, 121, 255}, kRed19{255, 0, 0}, kRed4{206, 0, 0};
}  // namespace padcolours

class PadTest : public ActivitiesTest {
protected:
    // Level selection, then the pad through the photo booth's route and its 0.5 s move-in.
    Design_Lanscape* openPad() {
        if (!toLevelSelection()) return nullptr;
        h().step(2.1f);
        return padFromBooth();
    }
    Design_Lanscape* padFromBooth() {
        h().clearSounds();
        h().clearHostCalls();
        eng::Director::get().replaceScene(activity::kCamera.next(),
                                          eng::Transition::moveInRight(activity::kCamera.nextTransition));
        h().step(0.6f);
        auto* pad = h().screenAs<Design_Lanscape>();
        EXPECT_NE(pad, nullptr) << h().screenName();
        return pad;
    }
    // A photo in the writable folder as the booth leaves one: card making, decorated a little, captured
    // by the frame's capture; then the pad.
    Design_Lanscape* openPadOverAPhoto() {
        Card_View* card = openCard();
        if (!card) return nullptr;
        h().step(2.2f);
        tapNode(card->itemButton(2));
        h().step(0.5f);
        EXPECT_TRUE(card->captureScreen());
        return padFromBooth();
    }

    Design_Lanscape& pad() { return *h().screenAs<Design_Lanscape>(); }

    // --- a child's moves ---
    void press(pad::MainButton b, float settle = 1.1f) {
        tapNode(pad().mainButton(b));
        h().step(settle);
    }
    void tab(pad::Pen p) {
        tapNode(pad().penTab(p));
        h().step(0.5f);   // the colours have spun in
    }
    void swatch(pad::Pen p, int i) {
        tapNode(pad().swatch(p, i));
        h().step(1.1f);   // the panel has climbed away
    }
    // The paint panel opened, a pen's tab, one of its colours (0: no colour, the panel stays open).
    void choosePen(pad::Pen p, int colour) {
        press(pad::PaintButton);
        tab(p);
        if (p == pad::Rainbow) {
            tapNode(pad().rainbowButton());
            h().step(1.1f);
        } else if (colour > 0) {
            swatch(p, colour);
        }
    }
    void chooseSticker(int i) {
        press(pad::StickerButton);
        tapNode(pad().stickerThumb(i));
        h().step(1.1f);
    }
    // A stroke from `from` to `to` in `steps` moves, the finger lifted at the end.
    void stroke(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        hold(from, to, steps);
        lift(to);
    }
    // A straight stroke along y from x 200 to x 800.
    void line(float y = 400) { stroke({200, y}, {800, y}, 8); }

    // True when the node's scale dips and comes back over the next 20 frames.
    bool pulses(const eng::Node* n) {
        float lowest = 1;
        for (int i = 0; i < 20; ++i) {
            h().frames(1);
            lowest = std::min(lowest, n->scaleX());
        }
        return lowest < 0.97f;
    }

    // A full-canvas picture, one colour left of the middle and another right of it (a booth's photo).
    static eng::Image twoColours(eng::Color3 left, eng::Color3 right) {
        eng::Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(size_t(1024) * 768 * 4);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const eng::Color3 c = x < 512 ? left : right;
                uint8_t* px = img.at(x, y);
                px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
            }
        return img;
    }

    // --- the surfaces ---
    static uint32_t at(const eng::Image& img, eng::Vec2 p) { return img.pixel(int(p.x), int(768 - p.y)); }
    static int alpha(uint32_t px) { return int(px & 0xFF); }
    static bool clear(uint32_t px) { return alpha(px) == 0; }
    // The colour a surface pixel shows (its colour is stored multiplied by its alpha).
    static eng::Color3 shown(uint32_t px) {
        const int a = alpha(px);
        if (a == 0) return {0, 0, 0};
        auto c = [&](int shift) { return uint8_t(std::lround(std::min(255.0, ((px >> shift) & 0xFF) * 255.0 / a))); };
        return {c(24), c(16), c(8)};
    }
    static bool near(eng::Color3 a, eng::Color3 b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels with any ink in a surface.
    static int inked(const eng::Image& img) {
        int n = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] != 0;
        return n;
    }
    eng::Image upper() { return pad().upperSurface()->readImage(); }
    eng::Image lower() { return pad().lowerSurface()->readImage(); }
};

}  // namespace mgtest

// Screenshots of the drawing pad, for looking at: a photo from the booth drawn over with every pen, the
// brush made larger, the eraser and three stickers; each panel open and closed.
#include "pad_fixture.h"

#include <cmath>
#include <vector>

using mgtest::PadTest;
using namespace pad;

namespace {

class PadShotsTest : public PadTest {
protected:
    // The finger goes down at the first point, moves through the others in small steps and lifts.
    void path(const std::vector<eng::Vec2>& points, int stepsEach = 4) {
        hold(points.front(), points[1], stepsEach);
        for (size_t i = 2; i < points.size(); ++i) moveTo(points[i - 1], points[i], stepsEach);
        lift(points.back());
    }
    // A wave from x0 to x1 around height y.
    static std::vector<eng::Vec2> wave(float x0, float x1, float y, float height) {
        std::vector<eng::Vec2> p;
        for (int i = 0; i <= 12; ++i) {
            const float x = x0 + (x1 - x0) * float(i) / 12;
            p.push_back({x, y + height * std::sin(float(i) * 0.9f)});
        }
        return p;
    }
};

}  // namespace

TEST_F(PadShotsTest, ADrawingWithEveryPenTheEraserAndThreeStickersOverAPhoto) {
    Design_Lanscape* p = openPadOverAPhoto();
    ASSERT_NE(p, nullptr);
    h().step(0.5f);
    h().saveShot("pad_1_photo.png");

    press(PaintButton);
    h().saveShot("pad_2_paint_panel_open.png");
    tab(Pencil);
    swatch(Pencil, 7);
    path(wave(120, 900, 640, 30));

    press(PaintButton);
    tab(Highlighter);
    h().saveShot("pad_3_highlighter_colours.png");
    swatch(Highlighter, 22);
    path(wave(120, 900, 560, 25));

    choosePen(Chalk, 4);
    path(wave(120, 900, 480, 35));

    // A larger brush for the two-colour pen.
    press(PaintButton);
    hold(centreOf(p->knob()), {600, 157}, 6);
    lift({600, 157});
    tab(TwoColour);
    swatch(TwoColour, 11);
    path(wave(120, 900, 400, 30));

    press(PaintButton);
    tab(Rainbow);
    h().saveShot("pad_4_rainbow_pen.png");
    tapNode(p->rainbowButton());
    h().step(0.5f);
    h().saveShot("pad_5_paint_panel_closing.png");
    h().step(0.6f);
    std::vector<eng::Vec2> loop;
    for (int i = 0; i <= 24; ++i) {
        const float a = float(i) / 24 * 2 * float(M_PI);
        loop.push_back({512 + 330 * std::cos(a), 300 + 90 * std::sin(a)});
    }
    path(loop, 6);

    press(EraserButton, 0.3f);
    path({{300, 700}, {420, 380}, {540, 700}});

    press(StickerButton);
    h().saveShot("pad_6_sticker_panel_open.png");
    tapNode(p->stickerThumb(1));
    h().step(1.1f);
    h().tap(180, 230);
    h().step(0.2f);
    for (auto [sticker, where] : {std::pair{5, eng::Vec2{840, 230}}, std::pair{12, eng::Vec2{700, 620}}}) {
        chooseSticker(sticker);
        h().tap(where.x, where.y);
        h().step(0.2f);
    }
    h().saveShot("pad_7_drawing.png");

    EXPECT_GT(inked(upper()), 50000);
    EXPECT_GT(inked(lower()), 10000);
}

TEST_F(PadShotsTest, ThePadWithoutAPhoto) {
    ASSERT_NE(openPad(), nullptr);
    h().step(0.5f);
    h().saveShot("pad_8_no_photo.png");
}

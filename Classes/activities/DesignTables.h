#pragma once
// What the drawing pad is made of: its row on the activity frame, the palette, the pens, the panels, the
// brushes and the size slider.
#include "activities/ActivityTable.h"

#include <engine/math.h>

#include <array>
#include <cstdint>

namespace pad {

// The end of the party chain: no next button, no coins, no lock; the back key works at once.
inline constexpr activity::ActivityRules kRules{
    .className = "Design_Lanscape", .analyticsName = "Marbleglen_Design_Lanscape",
    .backKeyAtOnce = true, .nextButton = false, .coinCounter = false, .whichLevel = 2,
};

// --- the palette every pen shares, colour 1 first ---
inline constexpr int kColours = 24;
inline constexpr std::array<eng::Color3, kColours> kPalette{{
    {0, 0, 0},      {255, 255, 255}, {132, 130, 132}, {206, 0, 0},     {123, 0, 0},     {255, 101, 165},
    {0, 121, 255},  {0, 19, 255},    {81, 0, 255},    {148, 0, 255},   {255, 0, 255},   {255, 121, 255},
    {0, 199, 255},  {139, 239, 255}, {99, 255, 188},  {0, 255, 41},    {24, 190, 8},    {0, 108, 24},
    {255, 0, 0},    {255, 121, 0},   {255, 182, 0},   {255, 223, 0},   {255, 255, 0},   {231, 255, 0},
}};
inline constexpr eng::Color3 colour(int index) { return kPalette[size_t(index - 1)]; }

// --- the pens: their tabs (the tags are the pens' numbers), colour grids and brush pictures ---
enum Pen { NoPen = 0, Pencil = 101, Highlighter = 102, Chalk = 103, TwoColour = 104, Rainbow = 105 };
struct PenLook {
    Pen pen;
    const char* tab;
    const char* swatches;     // "%d" = colour 1..24; null: the rainbow button instead
    int firstSwatchTag;       // colour i is tag firstSwatchTag + i
    const char* brush;        // the main brush's picture; null: it keeps the one it has
};
inline constexpr std::array<PenLook, 5> kPens{{
    {Pencil, "Main_Button_pencil1.png", "Pencil_Color_%d.png", 1000, "Pencil_Brush.png"},
    {Highlighter, "Main_Button_highlighter2.png", "Highlighter_Color_%d.png", 2000, "HighLighter_Brush.png"},
    {Chalk, "Main_Button_CHalk3.png", "Chalk_Color_%d.png", 3000, "Chalk_Brush.png"},
    {TwoColour, "Main_Button_two_colour_pen4.png", "TwoColor_Color_%d.png", 4000, "Pencil_Brush.png"},
    {Rainbow, "Main_Button_RainbowPen5.png", nullptr, 0, nullptr},
}};
inline constexpr int kGrids = 4;   // the first four pens have colour grids
inline constexpr size_t penSlot(Pen p) { return size_t(p - Pencil); }
inline constexpr const char* kRainbowButton = "RainbowPen_pen.png";
inline constexpr int kRainbowTag = 5000;
inline constexpr eng::Vec2 kRainbowAt{512, 384};
inline constexpr eng::Vec2 kTabsAt{500, 625};
inline constexpr float kTabGap = 10;

// Colour swatches and sticker thumbnails share one grid: 8 a row, three rows.
inline constexpr int kGridColumns = 8;
inline constexpr eng::Vec2 gridAt(int i) {
    return {240.0f + 80.0f * float((i - 1) % kGridColumns), 500.0f - 110.0f * float((i - 1) / kGridColumns)};
}

// --- the main menu (the save button last, after the row of the other three) ---
enum MainButton { PaintButton = 2500, StickerButton = 2501, EraserButton = 2502, SaveButton = 2503 };
struct MainButtonLook {
    MainButton tag;
    const char* picture;
};
inline constexpr std::array<MainButtonLook, 4> kMainButtons{{
    {PaintButton, "Paint.png"}, {StickerButton, "Sticker.png"}, {EraserButton, "Eraser.png"}, {SaveButton, "Save.png"}}};
inline constexpr eng::Vec2 kMainMenuAt{512, 140};
inline constexpr float kMainMenuGap = 50;
inline constexpr int kMainMenuZ = 4;

// --- the panels: both drop from above the window over the picture ---
inline constexpr int kPanelZ = 5;
inline constexpr float kParkedY = 768;
inline constexpr eng::Vec2 kPanelOpen{0, 0}, kPanelParked{0, kParkedY};
inline constexpr float kDropTime = 1.0f, kDropPeriod = 0.5f;
inline constexpr float kClimbTime = 1.0f, kClimbPeriod = 0.8f;
inline constexpr const char* kPanelBackground = "landscape_background.png";
inline constexpr const char* kCloseButton = "btn_close.png";
inline constexpr eng::Vec2 kCloseAt{875, 640};

// The size slider on the paint panel: the knob drags strictly inside (kKnobMin, kKnobMax).
inline constexpr const char* kTrack = "opacity-panel.png";
inline constexpr eng::Vec2 kTrackAt{496, 149};
inline constexpr const char* kKnob = "opacity_button.png";
inline constexpr eng::Vec2 kKnobAt{648, 157};
inline constexpr float kKnobStartX = 512;
inline constexpr float kKnobMin = 321, kKnobMax = 655;
// The main brush's scale for the knob at x; the outline brush is always this much larger.
inline constexpr float brushScaleAt(float x) {
    const float t = x / 540.0f * 0.5f;
    return t > 0.4f ? t + 0.15f : t - 0.04f;
}
inline constexpr float kOutlineLarger = 0.4f;

// The sticker panel.
inline constexpr int kStickers = 24;
inline constexpr const char* kStickerThumbs = "Stickers_Thumbs (%d).png";
inline constexpr const char* kStickerStamps = "Stickers (%d).png";
inline constexpr int kFirstThumbTag = 6000;   // thumbnail i is tag 6000 + i
inline constexpr const char* kStickerTitle = "Choose Your Stickers";
inline constexpr const char* kTitleFont = "Carter One";
inline constexpr float kTitleSize = 30, kTitleSizeSmall = 20;   // small for language 6
inline constexpr int kSmallTitleLanguage = 6;
inline constexpr eng::Vec2 kTitleAt{505, 620};
inline constexpr eng::Color3 kTitleColour{122, 63, 160};   // the pad's purple, clear on the cream board

// --- the picture and the surfaces ---
inline constexpr const char* kPhoto = activity::kCaptureFile;   // what the photo booth saved
inline constexpr const char* kNoPhoto = "level_bg.png";

// --- the gallery: every drawing kept as a picture of its own in the writable folder ---
inline constexpr const char* kGalleryName = "gallery/Drawing %d.png";   // the first free number
inline constexpr int kMostDrawings = 100000;

// --- the brushes: white, under the picture (z -1), parked far away between strokes ---
struct BrushLook {
    const char* picture;
    float scale;
    uint8_t opacity = 255;
};
inline constexpr BrushLook kMainBrush{"Pencil_Brush.png", 0.63f};
inline constexpr BrushLook kOutlineBrush{"particleTexture.png", 1.4f, 50};
inline constexpr BrushLook kEraserBrush{"Pencil_Brush.png", 1.0f};
inline constexpr int kBrushZ = -1;
inline constexpr eng::Vec2 kBrushParked{5454, 456645};
inline constexpr eng::Vec2 kBrushParkedAfterStroke{54544, 456645};

// --- the pen state at the start ---
inline constexpr int kStartColour = 2;   // white
inline constexpr int kStartSticker = 1;

// --- the rainbow: six phases of 255 steps round the colour wheel ---
struct RainbowPhase {
    int channel;     // 0 red, 1 green, 2 blue: the one that changes
    int step;        // +1 or -1
    int until;       // the phase ends when it reaches this
};
inline constexpr std::array<RainbowPhase, 6> kRainbow{{
    {2, +1, 255}, {0, -1, 0}, {1, +1, 255}, {2, -1, 0}, {0, +1, 255}, {1, -1, 0}}};
inline constexpr std::array<int, 3> kRainbowStart{255, 0, 0};

// --- pulses and presses ---
inline constexpr int kPulseTag = 71, kPopTag = 72;   // action tags: a pulse stops without the pop-in
inline constexpr float kPulseLow = 0.95f;
inline constexpr float kTabPulseStep = 0.1f, kSwatchPulseStep = 0.15f, kThumbPulseStep = 0.15f;
inline constexpr float kMainPress = 0.95f, kMainPressStep = 0.15f;
inline constexpr float kSwatchPress = 0.9f, kSwatchPressStep = 0.15f;
inline constexpr float kPopTime = 0.4f, kPopTurn = 360;

// --- sounds ---
inline constexpr const char* kClick = activity::kClick;
inline constexpr const char* kTabSound = "setting button.mp3";

}  // namespace pad

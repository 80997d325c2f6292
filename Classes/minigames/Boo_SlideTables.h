#pragma once
// What the slide is made of: the 5 x 8 board, how each stop type is entered and left, the three stop
// layouts, the cells a star may wait on, and the pictures and timings around them. Design units.
#include <engine/math.h>

#include <array>

namespace slide {

enum class Dir { Up, Down, Left, Right };
constexpr unsigned bit(Dir d) { return 1u << unsigned(d); }
inline constexpr unsigned kUp = bit(Dir::Up), kDown = bit(Dir::Down), kLeft = bit(Dir::Left),
                          kRight = bit(Dir::Right);

// --- the board: grid point (r, c) at x = 115 + 113 c, y = 605 - 112 r; row 0 on top, column 0 left ---
inline constexpr int kRows = 5, kCols = 8;
inline constexpr float kLeftX = 115, kColumnStep = 113;
inline constexpr float kTopY = 605, kRowStep = 112;
inline constexpr float kLookupReach = 15;   // a row or column is found within this many points
// One cell as a slide offset, across and down alike (the columns stand one unit wider).
inline constexpr float kCell = 112;

struct Cell {
    int row, col;
};

// --- stops: types 1..4 are corners, 5 the solid drum ---
inline constexpr int kSolid = 5;
struct StopType {
    const char* picture;
    unsigned onto;      // the directions that slide onto it; every other one halts a cell before it
    unsigned noLeave;   // the directions it may not be left in
};
inline constexpr std::array<StopType, 6> kStopTypes{{
    {"", 0, 0},
    {"Boo_Stop_1.png", kDown | kRight, kDown | kRight},
    {"Boo_Stop_2.png", kUp | kRight, kUp | kRight},
    {"Boo_Stop_3.png", kDown | kLeft, kDown | kLeft},
    {"Boo_Stop_4.png", kUp | kLeft, kUp | kLeft},
    {"Boo_Stop_Drum.png", 0, 0},
}};
inline constexpr float kStopScale = 0.9f;   // of the base scale
inline constexpr float kStopReach = 1000;   // only stops nearer than this along the way count

struct Stop {
    Cell at;
    int type;
};
inline constexpr int kStopsPerLayout = 12;
using Layout = std::array<Stop, kStopsPerLayout>;
inline constexpr int kLayouts = 3;
inline constexpr std::array<Layout, kLayouts> kLayoutStops{{
    {{{{0, 0}, 4}, {{1, 0}, 3}, {{1, 2}, 2}, {{1, 3}, 4}, {{2, 0}, 5}, {{2, 5}, 2},
      {{3, 3}, 5}, {{3, 4}, 5}, {{4, 2}, 5}, {{4, 5}, 1}, {{0, 6}, 4}, {{2, 7}, 5}}},
    {{{{2, 0}, 4}, {{1, 0}, 3}, {{0, 2}, 2}, {{0, 3}, 4}, {{4, 6}, 5}, {{2, 5}, 2},
      {{3, 3}, 5}, {{3, 4}, 5}, {{4, 3}, 5}, {{4, 5}, 1}, {{0, 7}, 2}, {{3, 6}, 5}}},
    {{{{1, 0}, 5}, {{1, 2}, 5}, {{0, 0}, 5}, {{1, 7}, 5}, {{2, 5}, 5}, {{1, 5}, 5},
      {{4, 0}, 5}, {{0, 7}, 5}, {{4, 1}, 5}, {{3, 5}, 5}, {{2, 2}, 5}, {{1, 1}, 5}}},
}};

// --- the star: one of these cells, drawn by index (the first eleven come twice) ---
inline constexpr std::array<Cell, 26> kStarCells{{
    {0, 1}, {0, 4}, {0, 5}, {1, 4}, {1, 6}, {2, 1}, {2, 3}, {2, 4}, {2, 6}, {3, 0}, {3, 1}, {3, 2}, {3, 7},
    {4, 4}, {4, 7}, {0, 1}, {0, 4}, {0, 5}, {1, 4}, {1, 6}, {2, 1}, {2, 3}, {2, 4}, {2, 6}, {3, 0}, {3, 1},
}};
inline constexpr const char* kStarPicture = "Boo_Star_1.png";
inline constexpr eng::Vec2 kStarWaiting{100000, 1000000};   // off the board until play starts
inline constexpr float kStarPulseLow = 0.8f, kStarPulseHigh = 0.9f, kStarPulseTime = 0.1f;
inline constexpr float kStarNear = 10;      // never placed this near the character
inline constexpr int kStarMaxAge = 10;      // seconds; one more and it moves
inline constexpr float kStarTarget = 20;    // side of the square the character must touch
inline constexpr float kStarPause = 0.2f;   // after a catch, before the next star

// --- the character ---
inline constexpr const char* kCharacterPicture = "collecting chart.png";
inline constexpr eng::Color3 kCharacterColour{255, 255, 0};
inline constexpr Cell kCharacterStart{4, 7};
inline constexpr float kThreshold = 40;     // a swipe longer than this slides
inline constexpr float kSlideTime = 0.2f;   // whatever the distance
inline constexpr const char* kSlideSound = "sliding.mp3";

// --- the field's pictures, bottom to top ---
inline constexpr const char* kBackground = "Boo_BG_slide.png";
inline constexpr float kBackgroundTurn = -90;
inline constexpr const char* kBoard = "slidiing_box.png";
inline constexpr int kBackgroundZ = 0, kBoardZ = 1, kStopZ = 2, kStarZ = 3, kCharacterZ = 4;

// --- the "+1" of a catch ---
inline constexpr const char* kPlusOneFont = "Verdana";
inline constexpr float kPlusOneSize = 100;
inline constexpr eng::Color3 kPlusOneColour{255, 0, 0};
inline constexpr int kPlusOneZ = 30;
inline constexpr float kPlusOneRise = 150, kPlusOneTime = 0.2f;

inline constexpr float kStarTick = 1.0f;   // the star's age counts in seconds

}  // namespace slide

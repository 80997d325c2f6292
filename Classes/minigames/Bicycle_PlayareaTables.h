#pragma once
// What the bicycle game is made of: the road's ring of tiles and its pace, the three lanes, the cart,
// its two buttons, the obstacles and what picking one up shows. Design units, seconds.
#include <engine/math.h>

#include <array>
#include <iterator>

namespace bicycle {

// --- the road: four tiles in a ring, moved on a fixed tick ---
inline constexpr int kTiles = 4;
inline constexpr float kTileY = 384;
inline constexpr int kRoadZ = 1, kTileZ = 6;
inline constexpr float kScrollTick = 0.19f;
inline constexpr float kNormalStep = 200;   // per tick
inline constexpr float kBoostStep = 220;    // per tick, on top of the normal step while an arrow lasts
inline constexpr float kBoostSeconds = 5.0f;

// --- the play's own clocks ---
inline constexpr float kSpawnTick = 0.2f;
inline constexpr float kCollisionTick = 0.1f;
inline constexpr float kScoreTick = 0.5f;

// --- lanes 1..3, bottom to top ---
inline constexpr float kLaneStep = 140;   // the cart's move from one lane to the next
// Obstacle heights, indexed by a random draw % 3: lane 3, lane 2, lane 1.
inline constexpr float kLaneY[3] = {605, 455, 300};
// The heights at which an obstacle counts as in the cart's lane; lane 2's top is inclusive.
struct LaneBand {
    float low, high;
    bool highIncluded = false;
};
inline constexpr std::array<LaneBand, 3> kLaneBands{{{299, 355}, {454, 505, true}, {604, 656}}};

// --- the cart and its wheels ---
inline constexpr eng::Vec2 kCartAt{263, 350};
inline constexpr float kCartScale = 1.2f;
inline constexpr int kCartZ = 5;
inline constexpr float kWheelX[2] = {300, 223};
inline constexpr float kWheelY = 290;
inline constexpr float kWheelBelowCart = 60;
inline constexpr float kWheelScale = 1.2f;
inline constexpr int kWheelZ = 4;
inline constexpr float kWheelTurnTime = 0.1f, kWheelTurn = 90;   // degrees per turn, for ever

// --- the lane buttons ---
struct LaneButton {
    const char* picture;
    float x;
};
inline constexpr LaneButton kUpButton{"L10_Up.png", 180};
inline constexpr LaneButton kDownButton{"L10_Down.png", 834};
inline constexpr float kButtonY = 100;
inline constexpr int kButtonZ = 30;
inline constexpr float kButtonPress = 0.1f, kButtonSquash = 0.9f;   // seconds each way, height while pressed

// --- obstacles: hurdles, watches (+4 s) and arrows (a boost) ---
inline constexpr eng::Vec2 kFirstHurdleAt{2024, 300};
inline constexpr float kHurdleSpacing = 1400;
// The road is laid out no further ahead than this past the right edge: new hurdles spawn faster than the
// road brings them in, so without it a round would pile up hundreds of hurdles out of sight.
inline constexpr float kLayoutAhead = 2 * 1024;
// A watch or an arrow lands this far past the newest hurdle, plus up to kSpawnGapRange more.
inline constexpr float kSpawnGapMin = 200, kSpawnGapRange = 600;
inline constexpr unsigned kWatchOdds = 6, kWatchDraw = 2;                 // next() % 6 == 2
inline constexpr unsigned kArrowMask = 7, kArrowDraws[2] = {2, 5};        // next() & 7 is 2 or 5
inline constexpr int kObstacleZ = 3;
inline constexpr int kHitZ = 15;
inline constexpr eng::Vec2 kPickedUp{-1000000, 1000000};
// A hurdle the cart hits is knocked over and out of its lane.
inline constexpr float kKnockTime = 0.5f, kKnockTurn = 180, kKnockDropTime = 0.1f, kKnockDrop = 100;

// --- the "+4 seconds" a watch shows ---
inline constexpr int kWatchBonus = 4;
inline constexpr const char* kBonusFont = "Brady Bunch Remastered";
inline constexpr float kBonusFontSize = 50;
inline constexpr eng::Color3 kBonusColour{255, 255, 0};
inline constexpr float kBonusOutline = 4;   // yellow alone vanishes on the pale road and the sky
inline constexpr eng::Vec2 kBonusAt{572, 602};
inline constexpr int kBonusZ = 26;
inline constexpr float kBonusGrow = 0.5f, kBonusRise = 100, kBonusHold = 0.1f;

static_assert(std::size(kLaneY) == kLaneBands.size(), "one spawn height for each lane");

}  // namespace bicycle

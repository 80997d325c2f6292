#pragma once
// What the matching heap is made of, in design units (the game multiplies in sx and sy).
#include "minigames/PhysicsWorld.h"

#include <engine/math.h>

#include <array>

namespace matching {

// --- the heap: 6 rows of 11 pieces, each column dropped from one point ---
inline constexpr int kRows = 6, kColumns = 11;
inline constexpr const char* kSky = "Boo_Sky.png";
inline constexpr const char* kPiecePicture = "collecting chart.png";
inline constexpr float kFirstColumnX = 220, kColumnStep = 76, kDropY = 500;
inline constexpr eng::Vec2 kGroundAt{1, 1};

// Colours: a fresh heap is red or green (a draw & 1), a thrown-back piece any of four (a draw & 3).
inline constexpr std::array<eng::Color3, 4> kColours{{
    {255, 0, 0},     // red
    {0, 255, 0},     // green
    {128, 0, 128},   // purple
    {0, 255, 255},   // cyan
}};
inline constexpr uint32_t kFirstBoardColourMask = 1;
inline constexpr uint32_t kRecolourMask = 3;

// The pop-in: a wait of 1 s plus a uniform draw in [0, 1), then 1.1 x and back to size.
inline constexpr float kPopInWait = 1.0f, kPopInGrow = 1.1f, kPopInStep = 0.1f;
inline constexpr float kGapDelay = 2.0f;        // the neighbour gaps are measured once the heap has settled
inline constexpr float kGapSlack = 2;           // over the measured distance
inline constexpr float kColumnTolerance = 10;   // how far off straight above or below still counts

// --- a match ---
inline constexpr int kMinGroup = 3;
inline constexpr size_t kGroupCapacity = 20;
inline constexpr const char* kScoreFont = "Verdana";
inline constexpr float kScoreLabelSize = 100;
inline constexpr int kScoreLabelZ = 30;
inline constexpr float kScoreRise = 150, kScoreTime = 1.0f;
inline constexpr float kThrowY = 700;           // design units; thrown pieces start over the heap
inline constexpr eng::Vec2 kThrowForce{0, -500};   // newtons, at the piece's centre

// --- physics ---
inline constexpr physics::WorldDef kWorld{
    .gravity = {0, -200}, .continuous = true, .allowSleeping = true,
    .step = 0.01f, .velocityIterations = 8, .positionIterations = 8,
};
inline constexpr physics::BodyDef kPieceBody{.type = b2_dynamicBody, .fixedRotation = true, .linearDamping = 2};
inline constexpr eng::Size kPieceHalfSize{44, 39};   // 88 x 78, the piece's picture
inline constexpr float kSkinRadius = 0.01f;          // metres
inline constexpr physics::FixtureDef kPieceFixture{.friction = 0, .restitution = 0, .density = 10};

// Floor and walls on the ground body; the walls rise past the top of the screen.
struct Edge {
    eng::Vec2 a, b;
    float density;
};
inline constexpr std::array<Edge, 3> kEdges{{
    {{1024, 100}, {0, 100}, 2},
    {{20, 968}, {20, 0}, 0},
    {{1003, 968}, {1003, 0}, 0},
}};

}  // namespace matching

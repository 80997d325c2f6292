#pragma once
// What the number-sums board is made of, in design units (the game multiplies in sx and sy).
#include "minigames/PhysicsWorld.h"

#include <engine/math.h>

#include <array>

namespace sumon {

// --- the board ---
inline constexpr int kRows = 3;
inline constexpr int kMaxBoxes = 12;
inline constexpr int kFirstBoxTag = 10001;     // box i has tag 10001 + i
inline constexpr int kFirstGhostTag = 201;     // and its ghost 201 + i
inline constexpr const char* kBoxPicture = "Color_box1.png";
inline constexpr const char* kBackground = "sumon_minigame_bg.png";
inline constexpr eng::Vec2 kTemplateAt{173, 410};   // where the hidden template box starts

// An odd draw gives the wide board, an even one the narrow; the template's corner and the picture's
// size lay out the grid, the first column one box right of the template.
struct Grid {
    int columns;
    eng::Vec2 templateAt;
};
inline constexpr Grid kWideGrid{4, {135, 145}};
inline constexpr Grid kNarrowGrid{3, {200, 150}};

inline constexpr int kBoxZ = 3;
inline constexpr int kNumberZ = 20001;          // on its box or ghost
inline constexpr float kNumberScale = 0.8f;     // times the base scale
inline constexpr const char* kBoxNumberFont = "MyFont.fnt";
inline constexpr const char* kGhostNumberFont = "font2.fnt";
inline constexpr int kMaxNumber = 9;            // a box shows 1 .. 9

// --- the target ---
inline constexpr const char* kTargetPanel = "sumon_target.png";
inline constexpr eng::Vec2 kTargetPanelAt{512, 612};
inline constexpr int kTargetPanelZ = 5;
inline constexpr const char* kTargetFont = "font2.fnt";
inline constexpr float kTargetLabelWidthDivisor = 1.6f, kTargetLabelHeightDivisor = 2.25f;   // on the panel
inline constexpr float kTargetLabelScale = 0.5f;
inline constexpr float kTargetPulseScale = 0.6f, kTargetPulseTime = 0.3f;
inline constexpr int kTargetTerms = 3;          // a target is the sum of three numbers
inline constexpr int kFirstTargetPool = 8;      // drawn from the first eight boxes of a fresh board

// --- selection and a match ---
inline constexpr uint8_t kSelectedOpacity = 100;
inline constexpr const char* kTapParticles = "Tap_on_number_particale.plist";
inline constexpr int kParticlesZ = 10;
inline constexpr int kPointsPerBox = 2;
inline constexpr float kTouchBlockAfterMatch = 1.5f;
inline constexpr float kNextTargetDelay = 1.0f;
inline constexpr float kGhostJumpTime = 1.0f, kGhostDrop = 800, kGhostJumpHeight = 500, kGhostSpin = 360;
inline constexpr int kGhostJumps = 1;
inline constexpr int kGhostZ = 1000;
inline constexpr int kMinTimeToRebuild = 2;     // a board cleared later than this is not rebuilt

// --- physics ---
inline constexpr physics::WorldDef kWorld{
    .gravity = {0, -10}, .continuous = true, .allowSleeping = false,
    .step = 1.0f / 60, .velocityIterations = 3, .positionIterations = 2,
};
inline constexpr physics::BodyDef kBoxBody{.type = b2_dynamicBody, .bullet = true};
inline constexpr eng::Vec2 kBoxHalfMetres{2.0f, 2.35f};   // a box is 128 x 150.4 design units
inline constexpr float kSkinRadius = 0.01f;               // metres
inline constexpr physics::FixtureDef kBoxFixture{.friction = 1.0f, .restitution = 0.5f, .density = 0};

// Floor, left wall, ceiling and right wall, all on the ground body.
struct Edge {
    eng::Vec2 a, b;
};
inline constexpr std::array<Edge, 4> kEdges{{
    {{0, 90}, {1024, 90}},
    {{0, 0}, {0, 768}},
    {{0, 768}, {1024, 768}},
    {{1024, 768}, {1024, 0}},
}};
inline constexpr int kEdgeGroup = -1;
inline constexpr physics::FixtureDef kEdgeFixture{.friction = 0.2f, .restitution = 0, .density = 0};

}  // namespace sumon

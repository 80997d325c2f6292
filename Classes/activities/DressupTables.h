#pragma once
// What dress-up is made of: the dress panel with its nine thumbnails, the changes and their sounds,
// and friend 1's happy face.
#include <engine/math.h>

#include <array>

namespace dressup {

inline constexpr int kDresses = 9;

inline constexpr const char* kBackground = "dressup_bg.png";
inline constexpr const char* kSparkles = "fullSparkleDressUp.plist";
inline constexpr eng::Vec2 kScreenCentre{512, 384};

// The panel slides in from the right; thumbnail k ("dressup_thumb_%d.png", tag k) is dress k.
inline constexpr const char* kPanel = "panel_01.png";
inline constexpr eng::Vec2 kPanelAt{919, 416};
inline constexpr eng::Vec2 kPanelStart{500, 0};
inline constexpr float kPanelDelay = 1.0f, kPanelSlide = 0.5f;
inline constexpr const char* kThumb = "dressup_thumb_%d.png";
inline constexpr std::array<eng::Vec2, kDresses> kThumbAt{{
    {735, 598}, {842, 598}, {950, 598},
    {735, 411}, {842, 411}, {950, 411},
    {735, 221}, {842, 221}, {950, 221},
}};
inline constexpr float kWiggleDelay = 1.5f, kWiggleStep = 0.2f;

// A change: the thumbnail wiggles, the dress pops, the sounds and sparkles.
inline constexpr float kChosenWiggleStep = 0.1f;
inline constexpr float kDressPopScale = 1.1f, kDressPopStep = 0.1f;
inline constexpr const char* kDress = "dress_0%d.png";
inline constexpr const char* kChangeSound = "dress changing.mp3";
inline constexpr const char* kThumbSparkle = "Pink_Star_Explosion_Particle.plist";
inline constexpr const char* kDressSparkle = "curedParticles.plist";
inline constexpr int kSparkleZ = 200;
// Every third change of a visit brings one of these, chosen by random mod 5.
inline constexpr int kComplimentEvery = 3;
inline constexpr std::array<const char*, 5> kCompliments{
    "hey its the good choice.mp3", "i m ready.mp3", "loved it.mp3", "eed to get ready for the party.mp3",
    "this is smart.mp3"};

// HappyExpression: offsets from each part's rest place, +y up.
inline constexpr float kFaceStretch = 1.02f, kFaceTime = 0.1f;
inline constexpr float kLipsScale = 0.9f;
inline constexpr int kSmileFrames[] = {15, 16, 17};
inline constexpr float kSmileFrameTime = 0.05f;
inline constexpr eng::Vec2 kLift{0, 5};
inline constexpr float kHairTime = 0.1f, kEarTime = 0.2f, kNoseTime = 0.1f, kWhitesTime = 0.1f;
inline constexpr eng::Vec2 kNoseLift{0, 3};
inline constexpr int kOpeningFrames[] = {5, 4, 3, 2, 1};
inline constexpr float kOpeningFrameTime = 0.01f;
inline constexpr int kBrowPicture = 5;
inline constexpr eng::Vec2 kBrowLift{0, 10};
inline constexpr float kBrowJumpHeight = 5, kBrowJumpTime = 0.05f;

}  // namespace dressup

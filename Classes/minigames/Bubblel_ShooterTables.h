#pragma once
// What the balloon shooter is made of: the bow and its parts (portrait points), the balloons and their
// hit markers, the arrows, the tag ranges that pair them, and the timings.
#include "minigames/AimingKit.h"

namespace balloon {

using aiming::portraitAt;

// --- the bow: a layer that turns about (0.18, 0.22) of its size; parts at portrait points ---
inline constexpr eng::Vec2 kBowPivot{0.18f, 0.22f};
inline constexpr const char* kBowPicture = "Baloon_bow-1.png";
inline constexpr eng::Vec2 kBowAt = portraitAt(128, 217);
inline constexpr const char* kStringPicture = "Baloong_rop.png";
inline constexpr eng::Vec2 kStringAt = portraitAt(122, 216);
inline constexpr const char* kArrowPicture = "Arroow.png";
inline constexpr eng::Vec2 kReadyArrowAt = portraitAt(134, 221);
inline constexpr const char* kMarkerPicture = "CloseNormal.png";   // launch point, aim point, arrow tips
// The aim point, far out to the upper right; the arrows fly to where the turned bow puts it.
inline constexpr eng::Vec2 kAimAt = portraitAt(600, 380) + eng::Vec2{600, 450};
// The bow's pictures face this many degrees clockwise of straight up.
inline constexpr float kBowFacing = 65;

// --- shots ---
inline constexpr float kFlightTime = 2.0f;
inline constexpr float kCooldown = 0.6f;
inline constexpr const char* kShotSound = "Bow release.mp3";

// --- balloons: "balloon%d.png" rising from below the screen to above it ---
inline constexpr const char* kBalloonPattern = "balloon%d.png";
inline constexpr int kBalloonColours = 3;
inline constexpr float kSpawnFromX = 250;   // portrait x of the leftmost balloon
inline constexpr int kSpawnSpread = 451;    // then up to 450 portrait units to the right
inline constexpr float kSpawnY = -100, kRiseToY = 1200;   // portrait y
inline constexpr int kRiseShortest = 7, kRiseSpread = 6;  // 7 to 12 s
inline constexpr float kSpawnTick = 1.2f;
// The hit marker, hidden: left of and above its balloon, three quarters of its picture's size.
inline constexpr const char* kHitPicture = "Icon-72.png";
inline constexpr eng::Vec2 kHitOffset = portraitAt(-40, 40);
inline constexpr float kHitScale = 0.75f;
inline constexpr const char* kPopSound = "balloon pop.mp3";

// --- tags: each counter hands out its value and moves on ---
inline constexpr int kFirstTipTag = 1;       // tip k pairs with arrow picture k + 4999
inline constexpr int kFirstArrowTag = 5000;
inline constexpr int kFirstHitTag = 10000;   // marker k pairs with balloon k + 2000
inline constexpr int kFirstBalloonTag = 12000;

inline constexpr const char* kBackground = "Baloon_bg.png";

}  // namespace balloon

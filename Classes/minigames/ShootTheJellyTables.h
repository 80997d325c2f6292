#pragma once
// What shoot the jelly is made of: the character's parts (portrait points) and how each one moves at
// rest and while firing, the gun's muzzle and aim point, the falling jellies, the balls and the lines
// on the screen that the play turns on.
#include "minigames/AimingKit.h"

#include <array>

namespace jelly {

using aiming::portraitAt;

// --- the character: a layer turning about (0.5, 0.1) of its size ---
inline constexpr eng::Vec2 kCharacterPivot{0.5f, 0.1f};
// How a part moves: a bob up and down by so many points, or a swell to so many times the base scale.
enum class Motion { Bob, Swell };
struct Part {
    const char* picture;
    eng::Vec2 at;
    Motion motion;
    float idle;      // at rest, each half over kIdleTime
    float firing;    // added while the finger is down, each half over kFiringTime; 0 = none
    bool downFirst;  // the bob goes down first (the shoes), else up
};
enum PartIndex { kShoes, kCloth, kLeftHand, kRightHand, kGun, kHair, kParts };
// In drawing order: the hair on top.
inline constexpr std::array<Part, kParts> kCharacterParts{{
    {"shootjelly_shoes.png", portraitAt(394, 231), Motion::Bob, 2, 0, true},
    {"shootjelly_cloth.png", portraitAt(391, 151), Motion::Swell, 1.05f, 1.1f, false},
    {"shootjelly_left_hand.png", portraitAt(377, 212), Motion::Bob, 3, 5, false},
    {"shootjelly_right_hand.png", portraitAt(430, 220), Motion::Bob, 3, 5, false},
    {"shootjelly_gun.png", portraitAt(430, 271), Motion::Bob, 3, 4, false},
    {"shootjelly_hair.png", portraitAt(393, 169), Motion::Swell, 1.05f, 1.1f, false},
}};
inline constexpr float kIdleTime = 0.3f, kFiringTime = 0.2f;
inline constexpr const char* kMarkerPicture = "CloseNormal.png";
inline constexpr float kMuzzleHeightDivisor = 1.1f;   // the muzzle at gun height / 1.1, centred
inline constexpr eng::Vec2 kAimAt = portraitAt(384, 1500);

// --- lines on the screen (design y) ---
inline constexpr float kLowestAim = 311;     // touches below it are ignored
inline constexpr float kBallClear = 450;     // the next ball waits until the last one is past it
inline constexpr float kHitBelow = 675;      // jellies are hit only below it
inline constexpr float kLanding = 250;       // a jelly at or below it ends the game

// --- balls ---
inline constexpr const char* kBallPicture = "Phase2_ball.png";
inline constexpr float kFlightTime = 2.0f;
inline constexpr const char* kShotSound = "gun shot.mp3";
inline constexpr const char* kMuzzlePuff = "Ice_particle1.plist";
inline constexpr int kMuzzlePuffZ = 10;

// --- jellies: "jellie_%d.png" falling from above the screen ---
inline constexpr const char* kJellyPattern = "jellie_%d.png";
inline constexpr int kJellyKinds = 11;
inline constexpr float kSpawnFromX = 100;
inline constexpr int kSpawnSpread = 751;   // x from 100 to 850
inline constexpr float kSpawnY = 900, kFallToY = 50;
inline constexpr int kFallShortest = 7, kFallSpread = 6;   // 7 to 12 s
inline constexpr float kSpawnTick = 1.1f;
inline constexpr int kJellyPoints = 2;
// Indexed by a random bit: an odd draw plays "(2)".
inline constexpr const char* kKillSounds[2] = {"Monster  kill (1).mp3", "Monster  kill (2).mp3"};

// --- tags: each counter hands out its value and moves on ---
inline constexpr int kFirstJellyTag = 10000;
inline constexpr int kFirstBallTag = 1;

inline constexpr const char* kBackground = "shootjelly_bg.png";

}  // namespace jelly

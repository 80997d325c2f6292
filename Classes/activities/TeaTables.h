#pragma once
// What tea making is made of: the kitchen, the twelve steps' places and times, pictures and sounds.
#include <engine/math.h>

#include <array>

namespace tea {

// The steps, in the order the child plays them.
enum Step {
    TapLighter = 1, DragLighter, OpenLid, TapJug, DragJug, Pouring, CloseLid, TapKettle, DragKettle, Boiling,
    TakeKettle, Done,
};

// One sprite of the kitchen, in drawing order.
struct Part {
    const char* picture;
    eng::Vec2 at;
    int z = 0;
};
inline constexpr Part kBackground{"tea_makaing_bg.png", {512, 384}};
inline constexpr Part kHand{"Indication_Hand.png", {200, 250}, 1000};
inline constexpr Part kHitZone{"Intersect.png", {468, 255}, 100};
inline constexpr Part kTablePanel{"tea_panel.png", {512, 117}};
inline constexpr Part kStove{"tool_01.png", {547, 199}};
inline constexpr Part kFlame{"gas01.png", {470, 252}};
inline constexpr Part kLighter{"laiter_02.png", {249, 193}};
inline constexpr Part kCup{"tea_cap.png", {226, 126}};
inline constexpr Part kJug{"tool_03.png", {79, 160}};
inline constexpr Part kWater{"water_01.png", {874, 321}, 11};
inline constexpr Part kKettle{"tea_tea_01.png", {896, 259}};
inline constexpr Part kLid{"tea_tea_02.png", {896, 259}};
inline constexpr Part kTimerFace{"cock_01.png", {521, 650}};
inline constexpr Part kTimerHand{"cock_02.png", {521, 650}};

inline constexpr const char* kFlameFrames = "gas0%d.png";   // 1..4
inline constexpr int kFlameFrameCount = 4;
inline constexpr const char* kWaterFrames[] = {"water_01.png", "water_02.png"};
inline constexpr float kFrameTime = 0.1f;

// Where the hand goes when it is not wanted.
inline constexpr eng::Vec2 kHandAway{444454, 4454545};
inline constexpr float kIndicationAfter = 1.0f;

// The pointing hand of each step: a loop from one point to another, or a hop in place.
struct HandLoop {
    eng::Vec2 from, to;
    float time;
};
inline constexpr HandLoop kLighterHint{{200, 250}, {464, 350}, 1.0f};
inline constexpr eng::Vec2 kLidHintAt{880, 404};
inline constexpr float kLidHintTurn = 40;
inline constexpr HandLoop kJugHint{{45, 270}, {890, 355}, 1.5f};
inline constexpr HandLoop kCloseLidHint{{777, 222}, {890, 355}, 1.5f};
inline constexpr HandLoop kKettleHint{{882, 339}, {474, 302}, 1.5f};
inline constexpr HandLoop kTakeKettleHint{{473, 452}, {909, 166}, 1.5f};
// The hit zone goes where the next drag must end.
inline constexpr eng::Vec2 kZoneForJug{873, 338}, kZoneForKettle{471, 269};

// Step 1 and 2: the lighter.
inline constexpr float kLighterTurn = 20, kLighterTurnTime = 0.2f;
inline constexpr int kLighterDragZ = 100;
inline constexpr float kLighterBackAfter = 0.5f, kLighterBack = 1.0f;
// Steps 3 and 7: the lid.
inline constexpr eng::Vec2 kLidOff{795, 100};
inline constexpr float kLidOffTime = 0.5f, kLidOnTime = 0.1f;
// Steps 5 and 6: the jug pours over the kettle for one interval.
inline constexpr int kJugDragZ = 105;
inline constexpr eng::Vec2 kJugPouring{780, 347};
inline constexpr float kJugTurn = 40, kJugMove = 0.5f;
inline constexpr float kPourInterval = 0.8f;
// Steps 9 to 11: the kettle on the flame, the timer, and back.
inline constexpr int kKettleDragZ = 200;
inline constexpr eng::Vec2 kKettleOnFlame{481, 362};
inline constexpr float kKettleMove = 0.5f;
inline constexpr float kBoilTime = 8.0f, kTimerTurn = 360;
inline constexpr float kPutBackTurnTime = 0.2f;
inline constexpr float kCompletedAfter = 1.0f;

// Sounds.
inline constexpr const char* kSwitchOn = "switch on the gas.mp3";
inline constexpr const char* kLighterSound = "Lighter.mp3";
inline constexpr const char* kBurner = "Gas burner.mp3";
inline constexpr const char* kLidSound = "Kettle cap close.mp3";
inline constexpr const char* kTakeWater = "take some water.mp3";
inline constexpr const char* kPouringSound = "Water pouring.mp3";
inline constexpr const char* kTimerSound = "Timer.mp3";
inline constexpr const char* kPutForBoiling = "Put it for boiling.mp3";
inline constexpr const char* kGoodJob = "good job.mp3";

}  // namespace tea

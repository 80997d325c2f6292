#pragma once
// What the six mini-games and their picker are made of. The shared frame (MiniGameFrame) reads one row;
// each game only adds its play field. A row names its fields; what most games share is the default.
#include "Routes.h"

#include <engine/math.h>

#include <array>

namespace minigame {

// Where a game keeps its clock and its score: a member of the layer or one of the shared globals.
enum class Counter { Member, VarTimer, VarScore, CurrentLevelScore };
// How the count-down blocker looks while the numbers run.
enum class CountBlocker { Shown, Transparent, Hidden };
// Which way quit leaves the game.
enum class Leave { Pop, PopToRoot };

struct GameRules {
    // --- the game ---
    const char* className = "";
    int marker = 0;                          // N of "RemainingMiniGameToPlay_%d"
    const char* helpKey = "";                // true: show the hint on the next start
    const char* hintPicture = "";
    const char* highScoreKey = "";
    routes::MiniGameFactory scene = nullptr;    // a fresh scene of it (picker entry, restart); null: not built yet

    // --- start and clock ---
    const char* startName = "START_THE_GAME";   // schedule key of the start operation
    float startDelay = 1.2f;                 // after the last count-down picture
    Counter time = Counter::Member;
    Counter score = Counter::Member;
    float tick = 1.0f;                       // timer tick at start
    float tickAfterPause = 0;                // timer tick when a pause closes; 0 = the tick keeps running through a pause
    bool endAtOrBelowZero = false;           // the clock ends the game at 0 or below (else exactly at 0)
    bool endResetsTimer = false;             // game over puts var_timer back to 60

    // --- pause and game over ---
    bool pauseAtTouchEnd = false;            // else at touch begin
    bool pauseFreezesPlay = true;            // pause stops the layer and its children
    bool endStopsEverything = true;          // game over also pauses every child and unschedules all
    const char* overSounds[2] = {"pop up_2.mp3", nullptr};   // null where there is none
    Leave leave = Leave::Pop;

    // --- coin-popup mode ---
    int target = 0;
    float rewardDelay = 0.5f;                // from game over to the "+25" label

    // --- where its frame differs ---
    CountBlocker countBlocker = CountBlocker::Hidden;
    const char* pauseBlocker = "Pausegame_Bg.png";   // full-screen picture behind the pause box
    eng::Vec2 closePos{790, 640};
    eng::Vec2 quitPos{512, 270};
    float topPanelY = 718;
};

// One row per game; a game not built yet has no scene.
inline constexpr GameRules kBicycle{
    .className = "Bicycle_Playarea", .marker = 3, .helpKey = "BicycleHelp", .hintPicture = "Hint_Bycicle.png",
    .highScoreKey = "PlayareaHighScore", .scene = routes::bicycle,
    .startDelay = 1.2f, .time = Counter::VarTimer, .score = Counter::CurrentLevelScore, .tick = 0.7f,
    .tickAfterPause = 0.7f, .endResetsTimer = true,
    .endStopsEverything = false,
    .target = 30, .rewardDelay = 0.0f,
    .countBlocker = CountBlocker::Shown,
};
inline constexpr GameRules kSlide{
    .className = "Boo_Slide", .marker = 1, .helpKey = "SlidingHelp", .hintPicture = "Hint_FallDown.png",
    .highScoreKey = "Boo_SlideHighScore", .scene = routes::slide,
    .startName = "startGame", .startDelay = 1.2f, .tick = 1.0f,
    .pauseAtTouchEnd = true,
    .target = 15, .rewardDelay = 0.5f,
    .countBlocker = CountBlocker::Transparent, .pauseBlocker = "Complete_PopupBg.png", .closePos = {782, 649},
    .quitPos = {512, 280},
};
inline constexpr GameRules kBalloonShooter{
    .className = "Bubblel_Shooter", .marker = 4, .helpKey = "BubbleHelp", .hintPicture = "Hint_BaloonHit.png",
    .highScoreKey = "BubbleShooterHighScore", .scene = routes::balloonShooter,
    .startDelay = 1.1f, .tick = 0.7f,
    .overSounds = {"character fall on floor.mp3", "pop up_2.mp3"},
    .target = 30, .rewardDelay = 0.0f,
};
inline constexpr GameRules kShootTheJelly{
    .className = "ShootTheJelly_Playarea", .marker = 6, .helpKey = "ShootJellyHelp",
    .hintPicture = "Hint_ShootTheJellys.png", .highScoreKey = "ShootTheJellyHighScore", .scene = routes::shootTheJelly,
    .startDelay = 1.1f, .tick = 0.7f,
    .pauseAtTouchEnd = true, .overSounds = {"character fall on floor.mp3", "pop up_2.mp3"},
    .target = 60, .rewardDelay = 0.5f,
};
inline constexpr GameRules kNumberSums{
    .className = "SumOn_Playarea", .marker = 5, .helpKey = "SumOnHelp", .hintPicture = "Hint_Sumon.png",
    .highScoreKey = "SumOn_PlayareaHighScore", .scene = routes::numberSums,
    .startDelay = 1.1f, .time = Counter::VarTimer, .score = Counter::VarScore, .tick = 1.2f,
    .tickAfterPause = 1.0f, .endAtOrBelowZero = true,
    .pauseFreezesPlay = false, .endStopsEverything = false, .leave = Leave::PopToRoot,
    .target = 60, .rewardDelay = 0.5f,
    .topPanelY = 728,
};
inline constexpr GameRules kMatching{
    .className = "Matching", .marker = 2, .helpKey = "MatchingHelp", .hintPicture = "Hint_Jumping Pig.png",
    .highScoreKey = "MatchingHighScore", .scene = routes::matching,
    .startName = "startGame", .startDelay = 1.2f, .tick = 1.0f,
    .pauseAtTouchEnd = true, .overSounds = {nullptr, nullptr},
    .target = 400, .rewardDelay = 0.5f,
    .countBlocker = CountBlocker::Transparent, .closePos = {782, 649}, .quitPos = {512, 280},
};

// Every game, for what the picker does to all of them.
inline constexpr std::array<const GameRules*, 6> kGames{&kBicycle,      &kSlide,      &kBalloonShooter,
                                                        &kShootTheJelly, &kNumberSums, &kMatching};

// The picker's items: six games and the close button.
struct PickerEntry {
    int tag;
    const char* picture;
    eng::Vec2 pos;
    const GameRules* game = nullptr;   // null for the close button
};

inline constexpr int kPickerCloseTag = 57;
inline constexpr std::array<PickerEntry, 7> kPickerEntries{{
    {51, "MiniGameLevel_fall-down.png", {225, 500}, &kSlide},
    {52, "MiniGameLevel_jumping-pig.png", {510, 500}, &kMatching},
    {53, "MiniGameLevel_cycle.png", {795, 500}, &kBicycle},
    {54, "MiniGameLevel_shoot-balloon.png", {225, 250}, &kBalloonShooter},
    {55, "MiniGameLevel_sumon].png", {510, 250}, &kNumberSums},
    {56, "MiniGameLevel_shoot-jellys.png", {795, 250}, &kShootTheJelly},
    {kPickerCloseTag, "MiniGameLevel_close.png", {115, 700}},
}};
inline constexpr float kPickerScale = 0.9f;

// --- what every game's frame is made of, in design units (the frame multiplies in sx and sy) ---

inline constexpr int kCloseTag = 2222;
inline constexpr int kRestartTag = 2223;
inline constexpr int kQuitTag = 2224;
inline constexpr int kRewardCoins = 25;
inline constexpr int kRoundSeconds = 60;

// z-orders in the game layer and, for the pause menu's parts, in the pause/game-over layer.
inline constexpr int kHudZ = 50;
inline constexpr int kCountDownZ = 100;
inline constexpr int kRewardZ = 100;
inline constexpr int kPauseBlockerZ = 0, kPauseBoxZ = 1, kCoinBarZ = 2, kPauseButtonsZ = 3, kScorePanelsZ = 4,
                     kGameOverTitlesZ = 5;

// Heads-up display. The top panel and the blockers grow by these amounts over (sx, sy).
inline constexpr float kTopPanelX = 512;
inline constexpr eng::Vec2 kTopPanelGrowth{0.1f, 0.05f};
inline constexpr eng::Vec2 kPauseIconAt{740, 718};
inline constexpr eng::Vec2 kClockAt{260, 720};
inline constexpr eng::Vec2 kTimeLabelAt{340, 716};
inline constexpr float kTimeLabelScale = 0.7f;
inline constexpr float kScoreX = 539;
inline constexpr float kScoreXInCoinMode = 620;   // the target panel takes the old place's left
inline constexpr float kTargetX = 450;
// The HUD plates sit low enough in the top bar that their titles read whole above them.
inline constexpr float kScorePanelY = 688, kTargetPanelY = 688, kPanelValueY = 684;
inline constexpr float kHudPlateTopAboveCentre = 43;   // "Panel_score.png" is 86 tall
inline constexpr eng::Size kHudTitleBox{200, 34};      // right above the plate, up to the canvas's top
inline constexpr float kPanelValueScale = 0.5f;
inline constexpr const char* kHudTitleFont = "Cars";
inline constexpr float kHudTitleSize = 30;
inline constexpr const char* kNumberFont = "MyFont.fnt";

// The pause/game-over layer.
inline constexpr float kPauseBlockerGrowth = 0.5f;
inline constexpr eng::Vec2 kCoinBarAt{690, 640};
inline constexpr float kCoinIconFromBarSixth = -20;   // x = bar width / 6 + this; y = bar height / 2
inline constexpr eng::Vec2 kCoinCountAt{119, 42};     // bar-local
inline constexpr const char* kCoinCountFont = "Babycakes";
inline constexpr float kCoinCountSize = 25;
inline constexpr eng::Color3 kCoinCountColour{255, 0, 0};
inline constexpr eng::Vec2 kRestartAt{512, 490};
inline constexpr const char* kButtonFont = "Cars";
inline constexpr float kButtonCaptionSize = 40;
// The game over's two plates with room above each for its title, the upper one clear of the box's emblem.
inline constexpr float kGameOverPanelX = 512, kLowerPanelY = 295, kUpperPanelY = 470;
inline constexpr const char* kGameOverBox = "GameOver_Box.png";   // the pause box, with the game over's emblem
inline constexpr const char* kPanelStartText = "5000";
inline constexpr float kPanelLabelHeightDivisor = 2.5f;   // the label stands at panel height / 2.5
inline constexpr float kPauseOpenScale = 0.8f;            // the box and buttons bounce from 0.8 to full
inline constexpr float kPauseOpenTime = 0.5f;

// Game over: each title stands right above its own plate ("GameOver_Score.png" draws the plate from 56
// below its centre to 30 above it), and quit below both.
inline constexpr float kQuitYAtGameOver = 172;
inline constexpr float kGameOverTitleSize = 44;
inline constexpr float kPlateTopAboveCentre = 30, kTitleGap = 4;
inline constexpr eng::Size kGameOverTitleBox{500, 50};

// Hint and count-down.
inline constexpr float kHintGrowth = 0.4f;
inline constexpr float kCountDownStep = 1.0f;
inline constexpr int kCountDownFrom = 3;
struct CountDownStep {
    const char* picture;
    const char* sound;
};
// Indexed by the step: 0 is the last picture shown.
inline constexpr CountDownStep kCountDown[kCountDownFrom + 1] = {
    {"countDown4.png", "CountDown_SOund4.m4a"},
    {"countDown3.png", "CountDown_SOund3.m4a"},
    {"countDown2.png", "CountDown_SOund2.m4a"},
    {"countDown1.png", "CountDown_SOund1.m4a"},
};
inline constexpr int kCountDownDone = -10;
inline constexpr float kCountDownGrowFrom = 3;   // times the base scale
inline constexpr float kCountDownFadeIn = 0.2f, kCountDownShrink = 0.2f, kCountDownHold = 0.2f;
// Parked far away once play starts; it stays in the tree but can never be touched.
inline constexpr eng::Vec2 kCountBlockerParked{54564, 645564};

// The "+25" reward.
inline constexpr const char* kRewardText = "+25";
inline constexpr const char* kRewardFont = "Brady Bunch Remastered";
inline constexpr float kRewardSize = 100;
inline constexpr eng::Color3 kRewardColour{255, 0, 0};
inline constexpr float kRewardFlight = 0.8f, kRewardGrow = 0.1f, kRewardHold = 0.8f, kRewardShrink = 0.1f;
inline constexpr float kRewardCreditDelay = 1.1f;
inline constexpr float kRestartFade = 0.5f;

}  // namespace minigame

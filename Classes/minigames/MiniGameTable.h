#pragma once
// What the six mini-games and their picker are made of. The shared frame (MiniGameFrame) reads one row;
// each game only adds its play field.
#include <engine/math.h>

#include <array>

namespace minigame {

// Where a game keeps its clock and its score: a member of the layer or one of the shared globals.
enum class Counter { Member, VarTimer, VarScore, CurrentLevelScore };
// How the 25 coins of the reward reach the bank.
enum class Credit {
    Bank,     // ZelRewards::EarnCoins(25); the coin label shows getCoins()
    Direct,   // totalGameCoin += 25, stored and flushed; the coin label shows totalGameCoin
};
// How the count-down blocker looks while the numbers run.
enum class CountBlocker { Shown, Transparent, Hidden };
// Which way quit leaves the game.
enum class Leave { Pop, PopToRoot };
// Where the game-over titles stand.
enum class TitleLayout {
    Tall,     // (512, 405) target, (512, 402.75) high score, (512, 543.75) your score
    Compact,  // (512, 400) either lower title, (512, 555) your score
};

struct GameRules {
    const char* className;
    int pickerTag;
    int marker;                    // N of "RemainingMiniGameToPlay_%d"
    const char* helpKey;
    const char* hintPicture;
    const char* startName;         // schedule key of the start operation
    float startDelay;              // after the last count-down picture
    Counter time;
    Counter score;
    float tick;                    // timer tick at start
    float tickAfterPause;          // timer tick when a pause closes; 0 = the tick keeps running through a pause
    bool pauseFreezesPlay;         // pause stops the layer and its children
    bool endStopsEverything;       // game over also pauses every child and unschedules all
    bool endAtOrBelowZero;         // the clock ends the game at 0 or below (else exactly at 0)
    bool endResetsTimer;           // game over puts var_timer back to 60
    int target;                    // coin-popup mode
    const char* highScoreKey;
    float rewardDelay;
    Credit credit;
    bool pauseAtTouchEnd;          // else at touch begin
    const char* overSounds[2];     // null where there is none
    Leave leave;
    CountBlocker countBlocker;
    const char* pauseBlocker;      // full-screen picture behind the pause box
    eng::Vec2 closePos;
    eng::Vec2 quitPos;
    float topPanelY;
    TitleLayout titles;
};

inline constexpr int kNoPickerTag = -1;

// One row per game, in the order bicycle, slide, balloon shooter, shoot the jelly, number sums, matching.
inline constexpr std::array<GameRules, 6> kGames{{
    {"Bicycle_Playarea", 53, 3, "BicycleHelp", "Hint_Bycicle.png", "START_THE_GAME", 1.2f,
     Counter::VarTimer, Counter::CurrentLevelScore, 0.7f, 0.7f, true, false, false, true,
     30, "PlayareaHighScore", 0.0f, Credit::Bank, false, {"pop up_2.mp3", nullptr}, Leave::Pop,
     CountBlocker::Shown, "Pausegame_Bg.png", {790, 640}, {512, 270}, 718, TitleLayout::Tall},
    {"Boo_Slide", 51, 1, "SlidingHelp", "Hint_FallDown.png", "startGame", 1.2f,
     Counter::Member, Counter::Member, 1.0f, 0.0f, true, true, false, false,
     15, "Boo_SlideHighScore", 0.5f, Credit::Direct, true, {"pop up_2.mp3", nullptr}, Leave::Pop,
     CountBlocker::Transparent, "Complete_PopupBg.png", {782, 649}, {512, 280}, 718, TitleLayout::Tall},
    {"Bubblel_Shooter", 54, 4, "BubbleHelp", "Hint_BaloonHit.png", "START_THE_GAME", 1.1f,
     Counter::Member, Counter::Member, 0.7f, 0.0f, true, true, false, false,
     30, "BubbleShooterHighScore", 0.0f, Credit::Bank, false,
     {"character fall on floor.mp3", "pop up_2.mp3"}, Leave::Pop,
     CountBlocker::Hidden, "Pausegame_Bg.png", {790, 640}, {512, 270}, 718, TitleLayout::Compact},
    {"ShootTheJelly_Playarea", 56, 6, "ShootJellyHelp", "Hint_ShootTheJellys.png", "START_THE_GAME", 1.1f,
     Counter::Member, Counter::Member, 0.7f, 0.0f, true, true, false, false,
     60, "ShootTheJellyHighScore", 0.5f, Credit::Bank, true,
     {"character fall on floor.mp3", "pop up_2.mp3"}, Leave::Pop,
     CountBlocker::Hidden, "Pausegame_Bg.png", {790, 640}, {512, 270}, 718, TitleLayout::Compact},
    {"SumOn_Playarea", 55, 5, "SumOnHelp", "Hint_Sumon.png", "START_THE_GAME", 1.1f,
     Counter::VarTimer, Counter::VarScore, 1.2f, 1.0f, false, false, true, false,
     60, "SumOn_PlayareaHighScore", 0.5f, Credit::Bank, false, {"pop up_2.mp3", nullptr}, Leave::PopToRoot,
     CountBlocker::Hidden, "Pausegame_Bg.png", {790, 640}, {512, 270}, 728, TitleLayout::Compact},
    {"Matching", 52, 2, "MatchingHelp", "Hint_Jumping Pig.png", "startGame", 1.2f,
     Counter::Member, Counter::Member, 1.0f, 0.0f, true, true, false, false,
     400, "MatchingHighScore", 0.5f, Credit::Direct, true, {nullptr, nullptr}, Leave::Pop,
     CountBlocker::Transparent, "Pausegame_Bg.png", {782, 649}, {512, 280}, 718, TitleLayout::Compact},
}};

inline constexpr const GameRules& kBicycle = kGames[0];

// The picker's items: six games and the close button.
struct PickerEntry {
    int tag;
    const char* picture;
    eng::Vec2 pos;
    int game;                      // index into kGames, -1 for the close button
};

inline constexpr int kPickerCloseTag = 57;
inline constexpr std::array<PickerEntry, 7> kPickerEntries{{
    {51, "MiniGameLevel_fall-down.png", {225, 500}, 1},
    {52, "MiniGameLevel_jumping-pig.png", {510, 500}, 5},
    {53, "MiniGameLevel_cycle.png", {795, 500}, 0},
    {54, "MiniGameLevel_shoot-balloon.png", {225, 250}, 2},
    {55, "MiniGameLevel_sumon].png", {510, 250}, 4},
    {56, "MiniGameLevel_shoot-jellys.png", {795, 250}, 3},
    {kPickerCloseTag, "MiniGameLevel_close.png", {115, 700}, -1},
}};

// Frame tags and positions every game shares.
inline constexpr int kCloseTag = 2222;
inline constexpr int kRestartTag = 2223;
inline constexpr int kQuitTag = 2224;
inline constexpr int kRewardCoins = 25;
inline constexpr int kRoundSeconds = 60;
inline constexpr float kCountDownStep = 1.0f;
inline constexpr float kRewardCreditDelay = 1.1f;
inline constexpr float kQuitYAtGameOver = 210;

}  // namespace minigame

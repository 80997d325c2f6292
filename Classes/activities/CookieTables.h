#pragma once
// What cookie making is made of: four stage layers and their pictures, the steps the pointing hand shows,
// the drags and drops, and the times and sounds of each.
#include <engine/math.h>

#include <array>
#include <optional>

namespace cookie {

// The steps, numbered as the child meets them; Bake (160) comes between CutDone and OvenOn.
enum Step {
    TapEgg = 0, DragEgg = 1, CrackEgg = 2, TapButter = 3, DragButter = 4, TapMilk = 5, DragMilk = 6,
    PourMilk = 7, TapMixer = 8, DragMixer = 9, Mixed = 10, MixDone = 11, Roll = 12, TapCutter = 13,
    DragCutter = 14, Cut = 15, CutDone = 16, OvenOn = 17, TapTray = 18, DragTray = 19, CloseOven = 20,
    Baking = 21, Served = 22, Bake = 160,
};

inline constexpr int kStages = 4;

// Every sprite of the four stages, in drawing order within its stage.
enum Id {
    Panel1, Dish1, Dish2, Dish3, Dish4, Dish5, Dish6, Dish7, Dish8, Dish9, Dish10, Dish11, Dish12,
    Check1, Check2, Check3, BowlDough, Egg, Butter, Milk, Mixer,
    Panel2, Board, Dough, Pin, Cookie1, Cookie2, Cookie3, Cutter,
    Panel3, Oven, OvenDoor, Tray, TimerFace, TimerHand,
    Panel4, ServingDish,
    kIds
};
inline constexpr Id kBowl = Dish11, kRecipe = Dish9;
inline constexpr std::array<Id, 3> kChecks{Check1, Check2, Check3};
inline constexpr std::array<Id, 3> kCookies{Cookie1, Cookie2, Cookie3};   // the places, cut in this order

struct Part {
    Id id;
    int stage;              // 1..4
    const char* picture;
    eng::Vec2 at;
    int z = 0;
    bool hidden = false;
    bool wiggles = false;   // the dishes turn once as the stage comes in
};
// The panel stands at the screen height / 1.78, the oven at the height / 2.15.
inline constexpr float kPanelY = 768 / 1.78f;
inline constexpr float kOvenY = 768 / 2.15f;
// Far outside the canvas until their step brings them in.
inline constexpr eng::Vec2 kWaiting{11212, kPanelY};
inline constexpr std::array<Part, kIds> kParts{{
    {Panel1, 1, "cookie_panel.png", {512, kPanelY}},
    {Dish1, 1, "cookie_dish_1.png", {233, 609}, 0, false, true},     // the egg
    {Dish2, 1, "cookie_dish_2.png", {455, 609}, 0, false, true},
    {Dish3, 1, "cookie_dish_3.png", {680, 609}, 0, false, true},
    {Dish4, 1, "cookie_dish_4.png", {855, 645}, 0, false, true},     // the milk
    {Dish5, 1, "cookie_dish_5.png", {237, 439}, 0, false, true},
    {Dish6, 1, "cookie_dish_6.png", {458, 439}, 0, false, true},     // the butter
    {Dish7, 1, "cookie_dish_7.png", {685, 441}, 0, false, true},
    {Dish8, 1, "cookie_dish_8.png", {858, 442}, 0, false, true},
    {Dish9, 1, "cookie_dish_9.png", {240, 252}, 0, false, true},     // the recipe card
    {Dish10, 1, "cookie_dish_10.png", {548, 236}, 0, false, true},   // the back of the bowl
    {Dish11, 1, "cookie_dish_11.png", {548, 236}, 50, false, true},  // the bowl
    {Dish12, 1, "cookie_dish_12.png", {807, 261}, 0, false, true},   // the mixer's place
    {Check1, 1, "cookie_ok.png", {196, 298}, 0, true},
    {Check2, 1, "cookie_ok.png", {196, 258}, 0, true},
    {Check3, 1, "cookie_ok.png", {196, 216}, 0, true},
    {BowlDough, 1, "cookie_makeing_01.png", {554, 254}},
    {Egg, 1, "cookie_egg_00.png", kWaiting},
    {Butter, 1, "cookie_make_hy.png", kWaiting},
    {Milk, 1, "cookie_milk_02.png", {542, 313}, 20, true},
    {Mixer, 1, "cookie_mixher_01.png", {543432, 313}},

    {Panel2, 2, "cookie_panel.png", {512, kPanelY}},
    {Board, 2, "cookie_01.png", {517, 411}, 100},
    {Dough, 2, "cookie_02.png", {517, 411}, 100},
    {Pin, 2, "cookie_rolling.png", {517, 675}, 100},
    {Cookie1, 2, "cookies_01.png", {461, 465}, 100, true},
    {Cookie2, 2, "cookies_01.png", {578, 465}, 100, true},
    {Cookie3, 2, "cookies_01.png", {517, 345}, 100, true},
    {Cutter, 2, "cookies_02.png", {-201, 675}, 100},

    {Panel3, 3, "cookie_panel.png", {512, kPanelY}},
    {Oven, 3, "cookie_oven_01.png", {512, kOvenY}},
    {OvenDoor, 3, "cookie_oven_03.png", {512, kOvenY}, 5},
    {Tray, 3, "cookies_panel_01.png", {506, 611}},
    {TimerFace, 3, "cock_01.png", {459, 335}, 15, true},
    {TimerHand, 3, "cock_02.png", {459, 335}, 15, true},

    {Panel4, 4, "cookie_panel.png", {512, kPanelY}},
    {ServingDish, 4, "cookie_dish_02.png", {512, kPanelY}},
}};

// --- the screen around the stages ---
inline constexpr const char* kBackground = "cookie_bg.png";
inline constexpr eng::Vec2 kHandAt{2200, 250};
inline constexpr int kHandZ = 100;
inline constexpr const char* kDone = "done_button.png";
inline constexpr const char* kOvenPoint = "Intersect.png";   // only its position counts
inline constexpr eng::Vec2 kDoneWaiting{88940, 145}, kDoneShown{940, 145}, kDoneGone{1124, -100};
inline constexpr eng::Vec2 kOvenPointAt{456, 298};
inline constexpr int kDoneZ = 100;
inline constexpr float kDonePulseStep = 0.2f, kDonePulseLow = 1.0f, kDonePulseHigh = 1.1f;

// --- the stages come in and go ---
inline constexpr eng::Vec2 kFirstStageStart{1000, 0}, kStageStart{-1100, 0}, kStageGone{1500, 0};
inline constexpr float kStageMove = 1.0f;      // back-in-out
inline constexpr float kNextStageAfter = 0.5f;
inline constexpr float kDishWiggleAfter = 1.0f, kWiggleStep = 0.2f;
// The done press that ends a stage: the step it answers, the step it leads to, the voice.
struct StageEnd {
    int step, next;
    int leaving;           // 1..3; the next stage comes in
    const char* voice;
};
inline constexpr std::array<StageEnd, 3> kStageEnds{{
    {Roll, Roll, 1, "let me roll it.mp3"},
    {CutDone, Bake, 2, "Let us bake that.mp3"},
    {Baking, Served, 3, nullptr},
}};

// --- the pointing hand of each step ---
// A loop from `from` to `to`, or a hop at `from` turned by `turn`; `from` may be relative to a part.
struct Hint {
    int step;
    const char* voice = nullptr;
    bool loopVoice = false;
    bool hop = false;
    eng::Vec2 from{}, to{};
    float time = 1.0f;
    float turn = 0;
    std::optional<Id> relativeTo{};
    std::optional<eng::Vec2> back{};   // where a loop jumps back to, when not `from`
};
inline constexpr eng::Vec2 kToBowl{560, 330}, kToDough{505, 423}, kOvenHand{595, 280};
inline constexpr std::array<Hint, 11> kHints{{
    {.step = TapEgg, .voice = "Take some eggs.mp3", .from = {155, 622}, .to = kToBowl, .time = 1.5f},
    {.step = CrackEgg, .hop = true, .from = {520, 433}, .turn = 40},
    {.step = TapButter, .voice = "Take some butter.mp3", .from = {434, 488}, .to = kToBowl},
    {.step = TapMilk, .voice = "pour some milk.mp3", .from = {828, 642}, .to = kToBowl},
    {.step = TapMixer, .voice = "mix it well.mp3", .from = {811, 286}, .to = kToBowl},
    {.step = Roll, .from = {538, 671}, .to = kToDough, .back = eng::Vec2{538, 670}},
    {.step = TapCutter, .voice = "make good shapes now.mp3", .to = kToDough, .relativeTo = Cutter},
    {.step = Cut, .hop = true, .from = {0, 37.5f}, .turn = 40, .relativeTo = Cutter},
    {.step = OvenOn, .voice = "switch on the oven.mp3", .hop = true, .from = kOvenHand},
    {.step = TapTray, .voice = "Microwave Working.mp3", .loopVoice = true, .to = {451, 311}, .relativeTo = Tray},
    {.step = CloseOven, .hop = true, .from = kOvenHand},
}};
// Far away: out of sight and out of reach.
inline constexpr eng::Vec2 kHandAway{4545454, 454545};
inline constexpr eng::Vec2 kHandOffOven{121212, 232323};
inline constexpr eng::Vec2 kDishAway{45445456, 4445454};
inline constexpr float kFirstHintAfter = 2.0f;

// --- stage 1: the dough ---
inline constexpr float kDoughHide = 0.001f;
inline constexpr const char* kSparkle = "Pink_Star_Explosion_Particle.plist";
inline constexpr int kSparkleZ = 200;
inline constexpr float kPopScale = 2.0f;
// Each drag: the sprite carried, its z while carried (0 keeps its own).
inline constexpr int kMilkDragZ = 10, kMixerDragZ = 51;
// A drag let go: what it carries, the step a new try starts from, and the dish that showed the thing
// before it was picked up (it shows it again when the thing goes home).
struct DragRow {
    int step, retry;
    Id carried;
    std::optional<Id> dish{};
};
inline constexpr std::array<DragRow, 6> kDrags{{
    {DragEgg, TapEgg, Egg, Dish1},
    {DragButter, TapButter, Butter, Dish6},
    {DragMilk, TapMilk, Dish4},
    {DragMixer, TapMixer, Mixer, Dish12},
    {DragCutter, TapCutter, Cutter},
    {DragTray, TapTray, Tray},
}};
// Let go this close to where it belongs (design units between the pictures' edges), a thing goes in;
// farther, it flies home.
inline constexpr float kDropReach = 48;
inline constexpr float kHomeTime = 0.3f;
inline constexpr int kHomeTag = 73;   // the action of a flight home: a new pick-up stops it
inline constexpr float kAfterHome = 0.5f;
// The egg.
inline constexpr const char* kEmptyEggDish = "1_egg_plate.png";
inline constexpr eng::Vec2 kEggInBowl{529, 340};
inline constexpr float kEggDrop = 0.1f, kEggHintAfter = 0.5f;
inline constexpr const char* kEggBreaking = "egg breaking.mp3";
inline constexpr const char* kEggFrames = "cookie_egg_0%d.png";   // 0..4
inline constexpr int kEggFrameCount = 5;
inline constexpr float kFrameTime = 0.2f;
inline constexpr float kCheckPopEgg = 0.1f, kDoughFadeIn = 1.5f, kAfterEgg = 2.0f;
// The butter.
inline constexpr const char* kEmptyDish = "empty_plate.png";
inline constexpr eng::Vec2 kButterInBowl{549, 269};
inline constexpr float kButterDrop = 0.5f, kDoughRiseTime = 0.7f, kAfterButter = 0.5f;
inline constexpr eng::Vec2 kDoughRise{0, 7.5f};
// The milk.
inline constexpr float kCheckPop = 0.3f;
inline constexpr eng::Vec2 kMilkPouring{610, 398};
inline constexpr float kMilkMove = 0.3f, kMilkTurnTime = 0.5f, kMilkTurn = -100;
inline constexpr float kMilkAfter = 0.6f, kMilkBackAfter = 0.8f, kMilkBack = 0.5f, kAfterMilk = 1.0f;
inline constexpr const char* kMilkSound = "Milk pouring.mp3";
inline constexpr const char* kMilkFrames = "cookie_milk_0%d.png";   // 2..4
inline constexpr int kMilkFirstFrame = 2, kMilkLastFrame = 4;
// The mixer.
inline constexpr eng::Vec2 kMixerInBowl{582, 348}, kMixerGone{10182, 348};
inline constexpr float kMixerMove = 0.1f;
inline constexpr const char* kMixerSound = "Grinder.mp3";
inline constexpr const char* kMixerFrames[] = {"cookie_mixher_02.png", "cookie_mixher_01.png"};
inline constexpr float kMixTime = 1.0f, kAfterMixer = 1.5f;
inline constexpr eng::Vec2 kMixedScale{1.05f, 1.0f}, kMixedRise{0, 11.25f};
inline constexpr float kDonePop = 0.3f;

// --- stage 2: rolling and cutting ---
inline constexpr float kRollMaxX = 1024, kRollMinY = 200;
inline constexpr float kRolledFrom = 1.5f, kRolledTo = 1.6f, kRollGrowth = 0.01f;
inline constexpr const char* kRolledDough = "cookie_03.png";
inline constexpr float kPinAwayY = -100;
inline constexpr eng::Vec2 kCutterShown{201, 219}, kCutterGone{-201, 219};
inline constexpr float kPinAway = 0.5f, kCutterMove = 0.5f, kAfterRolling = 0.5f;
inline constexpr float kCutterDrop = 0.1f, kAfterCutterDrop = 0.5f;

// --- stage 3: baking ---
inline constexpr const char* kDoorClose = "Microwave Door close.mp3";
inline constexpr const char* kDoorOpen = "cookie_oven_02.png";
inline constexpr const char* kDoorShut = "cookie_oven_03.png";
inline constexpr float kAfterDoor = 0.5f;
inline constexpr eng::Vec2 kTrayInOven{466, 300};
inline constexpr float kTrayMove = 0.5f, kAfterTray = 0.5f;
inline constexpr const char* kTimerSound = "Timer.mp3";
inline constexpr float kBakeTime = 8.0f, kTimerTurn = 360;
inline constexpr const char* kBell = "Microwave bell.mp3";
inline constexpr eng::Vec2 kTimerGone{1224, 300};
inline constexpr float kTimerMove = 0.5f;
inline constexpr const char* kBakedTray = "cookies_panel_02.png";

// --- stage 4: serving ---
inline constexpr float kAfterStageEnd = 2.0f;
inline constexpr const char* kServedVoice = "so delicious it looks.mp3";

}  // namespace cookie

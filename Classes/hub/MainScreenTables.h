#pragma once
// What the main screen is made of: places, delays, z-orders, tags and pictures, read by its loops.
#include "frame/HubHelpers.h"

#include <engine/math.h>

namespace mainscreen {

// --- layer and z-orders ---
inline constexpr int kCoinCounterZ = 1000000;
inline constexpr int kLanguagePopupZ = 200000000;
inline constexpr int kPickerZ = 10000000;
inline constexpr int kCup2Z = 4;
inline constexpr int kTeaSteamZ = 2;
inline constexpr int kPlayBurstZ = 100;
inline constexpr int kBadgeZ = 3;
inline constexpr int kPanelMenuZ = 5;
// The layer leans towards the right edge; the background widens so it still covers the screen.
inline constexpr eng::Vec2 kLayerAnchor{1.0f, 0.5f};
inline constexpr float kLayerShrinkX = 0.07f;
inline constexpr float kBackgroundWidenX = 0.3f;

// --- pictures, sounds, particles ---
inline constexpr const char* kBackground = "main_bg.png";
inline constexpr const char* kCup1 = "cup1.png";
inline constexpr const char* kCup2 = "cup2.png";
inline constexpr const char* kPlayButton = "Main_play.png";
inline constexpr const char* kMiniGamesButton = "Main_minigames.png";
inline constexpr const char* kLanguageButton = "Main_Multi_lang.png";
inline constexpr const char* kTable = "main_table.png";
inline constexpr const char* kBadge = "Minigame_Counter_Back_button.png";
inline constexpr const char* kCupSteam = "tea_snow_particale.plist";
inline constexpr const char* kTeaSteam = "tea_particale.plist";
inline constexpr const char* kPlayBurst = "Play_btn_particale.plist";
inline constexpr const char* kTitleJingle = "marbleglen.mp3";
inline constexpr const char* kPlaySound = "Play button.mp3";
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kShareFile = "Image_Save.png";

// --- title ---
// Title picture by language id (11, any other device language, shows the English one).
inline constexpr const char* kTitlePictures[12] = {
    "Title_Chinese(Simplified).png", "Title_French.png",   "Title_German.png", "Title_Spanish.png",
    "Title_Russian.png",             "Title_Korean.png",   "Title_Japanese.png", "Title_Dutch.png",
    "Title_Arabic.png",              "Title_Hindi.png",    "Main_Title.png",   "Main_Title.png",
};
inline constexpr eng::Vec2 kTitleAnchor{0.5f, 0.0f};
inline constexpr eng::Vec2 kTitleStart{416, 900};
inline constexpr eng::Vec2 kTitleEnd{416, 323};
inline constexpr float kTitleDrop = 0.4f;
inline constexpr float kTitleWobbleDelay = 0.3f;
inline constexpr float kTitleWobbleStep = 0.06f;      // the wobble as the title lands
inline constexpr float kTitleTouchWobbleStep = 0.04f; // the wobble a touch starts
inline constexpr float kTitleBusyFor = 2.0f;
inline constexpr int kTitleWobbleTag = 7001;
// Scale factors of the title's base scale, one per step.
inline constexpr eng::Vec2 kTitleWobble[] = {
    {1.15f, 1}, {1.25f, 1}, {1.3f, 1}, {1.25f, 1}, {1.15f, 1}, {1, 1},    {1, 1.1f}, {1, 1.2f},
    {1, 1.25f}, {1, 1.2f},  {1, 1.1f}, {1, 1},     {1.15f, 1}, {1.25f, 1}, {1.2f, 1}, {1.15f, 1},
    {1, 1},     {1, 1},     {1, 1.1f}, {1, 1.15f}, {1, 1.1f}, {1, 1},
};

// --- cups and steam ---
inline constexpr eng::Vec2 kCupAt{363, 170};
inline constexpr eng::Vec2 kCupSteamAt{396, 188};
inline constexpr eng::Vec2 kTeaSteamAt{404, 270};
inline constexpr float kTeaSteamAfter = 1.3f;

// --- buttons that drop in from above the screen (the table rises from below) ---
inline constexpr hub::Drop kPlayDrop{.start = {394, 868}, .end = {394, 268}, .delay = 1.0f, .duration = 1.0f};
inline constexpr hub::Drop kMiniGamesDrop{
    .anchor = {0.5f, 1.0f}, .start = {840, 855}, .end = {840, 755}, .delay = 1.0f, .duration = 1.0f};
inline constexpr hub::Drop kLanguageDrop{
    .anchor = {0.5f, 1.0f}, .start = {962, 855}, .end = {962, 755}, .delay = 1.2f, .duration = 1.0f};
inline constexpr hub::Drop kTableRise{.start = {811, -134}, .end = {811, 134}, .delay = 1.0f, .duration = 0.8f};
inline constexpr float kPlayPressScale = 1.5f;
inline constexpr float kPlayPressStep = 0.1f;
inline constexpr float kGotoStoryAfter = 1.0f;
inline constexpr float kStoryTransition = 0.3f;
// The play button bobs between these two places once it has landed.
inline constexpr float kPlayBobAfter = 3.0f;
inline constexpr eng::Vec2 kPlayBobHigh{394, 300};
inline constexpr eng::Vec2 kPlayBobLow{394, 258};
inline constexpr float kPlayBobHalf = 2.0f;

// --- the friends peeking in ---
struct Eyes {
    const char* pattern;
    eng::Vec2 start;
    float delay;
    eng::Vec2 end;
    float frameTime, pause;
};
inline constexpr float kEyesEnter = 0.5f;
inline constexpr Eyes kEyes[] = {
    {"main_character3_eye_animation_%d.png", {1155, 217}, 2.0f, {655, 217}, 0.1f, 0.6f},
    {"main_character_eye_animation_%d.png", {1155, 273}, 2.1f, {816, 217}, 0.2f, 1.0f},
    {"main_character2_eye_animation_%d.png", {1155, 217}, 2.2f, {971, 217}, 0.1f, 0.5f},
};
inline constexpr int kBlinkFrames[] = {1, 2, 3, 4, 4, 3, 2, 1};

// --- stars: place, when it appears, how long one cycle of two hops lasts ---
struct Star {
    eng::Vec2 at;
    float appear, cycle;
};
inline constexpr const char* kStarPattern = "main_star_%d.png";
inline constexpr float kStarStartScale = 5.5f;
inline constexpr float kStarShrink = 0.1f;
inline constexpr float kStarHop = 10;
inline constexpr int kStarHopsPerCycle = 2;
inline constexpr Star kStars[] = {
    {{658, 682}, 0.5f, 1.5f}, {{708, 632}, 1.5f, 2.5f}, {{708, 567}, 2.5f, 3.5f}, {{154, 585}, 3.5f, 2.0f},
    {{449, 477}, 4.5f, 3.0f}, {{298, 345}, 5.5f, 2.0f}, {{405, 693}, 6.5f, 3.0f}, {{196, 425}, 7.5f, 4.0f},
};

// --- button wiggle: a pause, then these scales in 0.1 s steps ---
inline constexpr float kWiggleStep = 0.1f;
inline constexpr float kMiniGamesWigglePause = 5.0f;
inline constexpr float kLanguageWigglePause = 4.0f;
inline constexpr eng::Vec2 kWiggle[] = {{1.1f, 1}, {1, 1.1f}, {1.1f, 1}, {1, 1.1f}, {1, 1}};

// --- mini-game badge on the mini-games button ---
inline constexpr eng::Vec2 kBadgeAt{72, 10};
inline constexpr float kBadgeLabelRise = 3;
inline constexpr float kBadgeFontSize = 20;
inline constexpr eng::Color3 kBadgeColour{255, 250, 0};

// --- settings panel ---
inline constexpr int kGearTag = 1000;
inline constexpr int kSoundTag = 1002;
inline constexpr int kShareTag = 1003;
inline constexpr int kEmptyTag = 1004;
inline constexpr int kEmptyClickTag = 10005;
inline constexpr eng::Vec2 kPanelMenuAt{0, 270};
inline constexpr eng::Vec2 kPanelItemAt{80, 438};   // the gear wholly on the canvas
inline constexpr eng::Vec2 kPanelItemScale{0.8f, 1.0f};
inline constexpr float kPanelGap = 15;
inline constexpr float kPanelMove = 1.0f;
inline constexpr float kPanelEnableAfter = 1.0f;
inline constexpr float kShareLock = 2.0f;
inline constexpr float kShareMoreAfter = 0.5f;
inline constexpr const char* kGearPicture = "Setting_setting-button.png";
inline constexpr const char* kSoundOnPicture = "Setting_sound-on--button.png";
inline constexpr const char* kSoundOffPicture = "Setting_sound-off-button.png";
inline constexpr const char* kSharePicture = "Setting_share-button.png";
inline constexpr float kSoundOnVolume = 10.0f;

}  // namespace mainscreen

#pragma once
// What level selection is made of, and which activity each picture opens.
#include "Routes.h"
#include "frame/HubHelpers.h"

#include <engine/math.h>

namespace levelselection {

inline constexpr int kCoinCounterZ = 1000000;
inline constexpr int kLanguagePopupZ = 2000000;
inline constexpr int kPickerZ = 10000000;
inline constexpr int kBurstZ = 50;
inline constexpr int kBadgeZ = 3;
inline constexpr eng::Vec2 kLayerAnchor{1.0f, 0.5f};
inline constexpr float kLayerShrinkX = 0.08f;
inline constexpr float kBackgroundWidenX = 0.2f;
inline constexpr float kBackKeyAfter = 2.0f;
inline constexpr float kOpenActivityAfter = 1.0f;
inline constexpr float kMainScreenFade = 0.5f;

inline constexpr const char* kBackground = "level_bg.png";
inline constexpr const char* kBadge = "Minigame_Counter_Back_button.png";
inline constexpr const char* kBurst = "Play_btn_particale.plist";
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kChoose = "dress changing.mp3";

// Buttons that drop in from above the top edge.
inline constexpr const char* kBackButton = "Setting_back-button.png";
inline constexpr const char* kLanguageButton = "Main_Multi_lang.png";
inline constexpr const char* kMiniGamesButton = "Main_minigames.png";
inline constexpr hub::Drop kBackDrop{.start = {56, 855}, .end = {56, 700}, .delay = 1.0f, .duration = 0.8f};
inline constexpr hub::Drop kLanguageDrop{.start = {962, 855}, .end = {962, 700}, .delay = 1.2f, .duration = 1.0f};
inline constexpr hub::Drop kMiniGamesDrop{.start = {840, 855}, .end = {840, 700}, .delay = 1.0f, .duration = 1.0f};
// The mini-games button rocks: turns by these angles, 0.8 s each, for ever.
inline constexpr float kRockStep = 0.8f;
inline constexpr float kRock[] = {5, -5, -5, 5};

inline constexpr eng::Vec2 kBadgeAt{72, 10};
inline constexpr float kBadgeLabelRise = 3;
inline constexpr float kBadgeFontSize = 20;
inline constexpr eng::Color3 kBadgeColour{255, 250, 0};

// The activity pictures "phase%d.png", k = 1..8, tagged 1000 + k.
inline constexpr int kActivities = 8;
inline constexpr int kItemTagBase = 1000;
inline constexpr const char* kItemPattern = "phase%d.png";
inline constexpr float kItemScale = 0.9f;
inline constexpr eng::Rect kStripTouchRect{10, 0, 1024, 768};
// A locked activity's picture carries its padlock and price in its lower right corner (item-local,
// measured from that corner), a little larger than on the popup so it reads on the shrunk strip.
inline constexpr eng::Vec2 kLockBadgeFromCorner{-150, 76};
inline constexpr float kLockBadgeScale = 1.1f;
inline constexpr int kLockBadgeZ = 5;

// Activity k's screen, in the order of the party; its route, null until that screen is built.
struct Activity {
    const char* className;
    routes::SceneFactory scene;
};
inline constexpr Activity kActivityScreens[kActivities] = {
    {"Card_View", routes::card},
    {"TeaMakeing_View", routes::teaMaking},
    {"CookieMaking_View", routes::cookieMaking},
    {"Dressup_View", routes::dressup},
    {"TableDecorate_View", routes::tableDecoration},
    {"HatDecoration_View", routes::hatDecoration},
    {"Eating_View", routes::eating},
    {"Camera_View", routes::camera},
};

}  // namespace levelselection

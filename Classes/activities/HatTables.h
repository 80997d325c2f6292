#pragma once
// What the hat decoration is made of besides the table (PartyTables.h): the hat panel with its preview
// cap, tabs, eight thumbnails and done button, the eight cap colours, and where the bubble goes next.
#include "activities/PartyTables.h"

#include <engine/math.h>

#include <array>

namespace hat {

enum Mode { NoMode = 0, Colours = 1, Ribbons = 2 };
inline constexpr int kChoices = 8;
inline constexpr int kFriends = 3;

// Cap colour n (1..8).
inline constexpr std::array<eng::Color3, kChoices> kColours{{
    {36, 44, 185}, {84, 37, 156}, {117, 30, 129}, {145, 8, 65}, {47, 82, 29}, {102, 35, 3}, {54, 57, 148}, {117, 41, 173}}};

// The bubble asks for a hat; its text is smaller in every language but the first.
inline constexpr const char* kBubbleText = "lets make hat!";
inline constexpr float kBubbleTextSize = 30, kBubbleTextSizeTranslated = 20;
inline constexpr int kFullSizeLanguage = 10;
// Where the bubble and the hand go once a friend has her cap: over the next friend.
struct NextFriend {
    eng::Vec2 bubble;
    bool mirrored = false;
    eng::Vec2 hand;
};
inline constexpr std::array<NextFriend, 2> kNextFriends{{
    {.bubble = {322, 555}, .hand = party::handFor({322, 555})},
    {.bubble = {669, 555}, .mirrored = true, .hand = party::handFor({669, 555}, true)},
}};
inline constexpr eng::Vec2 kAway{7787877, 754544};

// The hat panel: parked left of the screen, in, then parked right once a cap is done.
inline constexpr eng::Vec2 kPanelParkedLeft{-1100, 0};
inline constexpr eng::Vec2 kPanelIn{0, 0};
inline constexpr eng::Vec2 kPanelParkedRight{1124, 0};
inline constexpr float kPanelAfter = 0.5f, kPanelSlide = 0.5f;
inline constexpr float kWindowWidth = 1024;   // a touch beyond it, as the parked panel sees it, is for nobody

inline constexpr const char* kPanelBackground = "hat_bg.png";
inline constexpr eng::Vec2 kPanelBackgroundAt{512, 384};
inline constexpr const char* kSidePanel = "panel_01.png";
inline constexpr eng::Vec2 kSidePanelAt{790, 420};

// The preview: a tinted cap under the cap that carries the ribbon.
inline constexpr const char* kTintedCap = "hatview_cap_02.png";
inline constexpr const char* kRibbonCap = "hatview_cap_01.png";
inline constexpr const char* kRibbons = "hat_ribbion_%d.png";
inline constexpr eng::Vec2 kPreviewAt{257, 510};
inline constexpr eng::Vec2 kCapAnchor{0.5f, 0.8f};
inline constexpr float kRibbonAcross = 1.7f, kRibbonUp = 1.6f;   // the ribbon at (width / 1.7, height / 1.6)
inline constexpr float kWobble[] = {20, -20, 20, -20, 0};
inline constexpr float kWobbleStep = 0.1f;

// Two tabs, colours above ribbons.
inline constexpr int kColourTab = 701, kRibbonTab = 702;
inline constexpr const char* kColourThumbs = "hat_color_thumb_%d.png";
inline constexpr const char* kRibbonThumbs = "hat_flower_thumb_%d.png";
inline constexpr float kTabGap = 20;
inline constexpr eng::Vec2 kTabsParked{94467, 410};
inline constexpr eng::Vec2 kTabsAt{950, 410};   // wholly on the canvas, even as a tab bounces

// The eight thumbnails, row by row; out of view until the panel first opens.
inline constexpr eng::Vec2 kThumbsParked{94467, 45454};
inline constexpr std::array<eng::Vec2, kChoices> kThumbsAt{{
    {625, 638}, {790, 638}, {625, 490}, {790, 490}, {625, 339}, {790, 339}, {625, 189}, {790, 189}}};
inline constexpr float kWiggleAfter = 1.5f, kWiggleStep = 0.2f;
inline constexpr float kPressScale = 1.1f, kPressStep = 0.2f;

// The done button: nothing until the first colour, then a bounce and a pulse.
inline constexpr const char* kDone = "done_button.png";
inline constexpr eng::Vec2 kDoneAt{76, 153};
inline constexpr int kDoneZ = 100;
inline constexpr float kDoneBounce = 1.5f, kDoneBounceStep = 0.3f;
inline constexpr float kDonePulseLow = 1.0f, kDonePulseHigh = 1.1f, kDonePulseStep = 0.2f;

// A choice of either kind: what it sounds like, its occasional cheer and its sparkle.
struct ModeLook {
    const char* cheer = "";
    int cheerOneIn = 6;
    const char* sound = "";
    const char* sparkle = "";
    bool sparkleOnPanel = false;   // else on the screen
};
inline constexpr ModeLook kColourPick{.cheer = "Wow beautiful colour.mp3", .sound = "Card taking.mp3",
                                      .sparkle = "Hat_particale.plist", .sparkleOnPanel = true};
inline constexpr ModeLook kRibbonPick{.cheer = "Lets decorate them.mp3", .sound = "Ribbon taking.mp3",
                                      .sparkle = "curedParticles.plist"};
inline constexpr eng::Vec2 kSparkleAt{245, 384};
inline constexpr int kSparkleZ = 200;

inline constexpr float kCelebrateAfter = 2.0f;
inline constexpr const char* kCelebration = "Ahaa they look so cool.mp3";

}  // namespace hat

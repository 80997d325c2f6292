#pragma once
// What the table decoration is made of besides the table itself (PartyTables.h): the top bar, the
// category and item menus, the back tab, and each kind of choice's sounds, cheers and sparkles.
#include <engine/math.h>

#include <array>

namespace tabledeco {

enum Kind { Cloth = 1, TeaSet, Flowers, Balloons };
inline constexpr int kKinds = 4;
inline constexpr int kItems = 6;

inline constexpr const char* kTopBar = "Table_panel_01.png";
inline constexpr eng::Vec2 kTopBarAt{512, 706};

// The category menu: one thumbnail per kind, in a row.
inline constexpr int kCategoryTagBase = 500;   // + kind
inline constexpr eng::Vec2 kCategoriesAt{521, 701};
inline constexpr float kCategoryGap = 10;
inline constexpr float kCategoryAfter = 0.5f, kCategorySlide = 0.5f;
inline constexpr eng::Vec2 kCategoryRise{0, 200};   // up out of view, and back down

// The item menus: six thumbnails each (tag = the item's number), in a row without gaps, off screen
// until their kind is chosen; they come down from above the screen and go back there.
inline constexpr eng::Vec2 kItemsParked{5112, 701};
inline constexpr eng::Vec2 kItemsAbove{512, 901};
inline constexpr eng::Vec2 kItemsShown{512, 701};
inline constexpr float kItemsAfter = 0.5f, kItemsSlide = 0.8f;

// The back tab: hidden at scale 0 while the categories show; it grows in beside the item menus.
inline constexpr const char* kBackTab = "Table_panel_03.png";
inline constexpr eng::Vec2 kBackTabStart{176, 560};
inline constexpr eng::Vec2 kBackTabAt{70, 560};   // under the home button, clear of it
inline constexpr float kBackTabAfter = 1.2f, kBackTabGrow = 0.1f;
inline constexpr eng::Vec2 kBackTabPress{0, -15};
inline constexpr float kBackTabPressTime = 0.2f;

// A tapped thumbnail wiggles.
inline constexpr float kWiggleStep = 0.1f;

inline constexpr int kSparkleZ = 200;
inline constexpr const char* kSparkle = "curedParticles.plist";

// One kind of choice: its thumbnails, what the host says when its menu opens, what a choice sounds like
// and where it sparkles.
struct KindLook {
    const char* thumbs = "";      // "%d" = item number; item 1 is also the category's thumbnail
    const char* voice = "";       // on opening the kind's menu
    const char* sound = "";       // on every choice
    const char* cheer = "";       // now and then, with the sound
    int cheerOneIn = 8;
    bool cheerFirst = false;      // the cheer comes before the sound
    const char* sparkle = kSparkle;
    eng::Vec2 sparkleAt{};        // flowers sparkle at each vase instead
    float sparkleDuration = -1;   // -1: the file's own
};
inline constexpr std::array<KindLook, kKinds> kKindLooks{{
    {.thumbs = "thumb_table_%d.png", .voice = "This table cloth is nice.mp3", .sound = "Clipart taking.mp3",
     .cheer = "good one.mp3", .sparkleAt = {601, 286}},
    {.thumbs = "thumb_tea_%d.png", .voice = "thats the cup soccer set.mp3", .sound = "Text changing.mp3",
     .cheer = "ahaa.mp3", .cheerOneIn = 5, .sparkleAt = {603, 267}},
    {.thumbs = "thumb_flower_%d.png", .voice = "lets arrange some flowers.mp3", .sound = "Ribbon taking.mp3",
     .cheer = "ahaa.mp3"},
    {.thumbs = "thumb_bullon_%d.png", .voice = "Let me place some balloons.mp3", .sound = "Card taking.mp3",
     .cheer = "wow.mp3", .cheerOneIn = 6, .cheerFirst = true, .sparkle = "bullon_particale.plist",
     .sparkleAt = {582, 397}, .sparkleDuration = 0.5f},
}};
// Before each vase's sparkle.
inline constexpr const char* kVaseCheer = "wow its beautiful now.mp3";
inline constexpr int kVaseCheerOneIn = 6;

}  // namespace tabledeco

#pragma once
// What the eating screen is made of besides the table (PartyTables.h): the four foods and where their
// pieces wait, the friends' mouths, the request bubble, the time bar, and the meal's timings.
#include <engine/math.h>

#include <array>
#include <span>

namespace eating {

// Food numbers as the requests draw them: random mod 4, plus 1.
enum Food { Burger = 1, Cake = 2, Cookie = 3, Chips = 4 };
inline constexpr int kFoods = 4;
inline constexpr int kFriends = 3;
// No request open: the food and the friend after a piece has been eaten.
inline constexpr int kNone = 100;

inline constexpr std::array<eng::Vec2, 3> kBurgersAt{{{364, 290}, {556, 330}, {844, 293}}};
inline constexpr std::array<eng::Vec2, 3> kCakesAt{{{367, 256}, {635, 327}, {824, 261}}};
inline constexpr std::array<eng::Vec2, 3> kChipsAt{{{320, 278}, {548, 317}, {791, 283}}};
inline constexpr std::array<eng::Vec2, 10> kCookiesAt{{{330.254578f, 251.136169f},
                                                       {397.21344f, 289.074097f},
                                                       {414.236847f, 277.07663f},
                                                       {406.130463f, 260.134277f},
                                                       {543.939209f, 303.098175f},
                                                       {632.785278f, 345.00824f},
                                                       {875, 293},
                                                       {880, 274},
                                                       {870, 265},
                                                       {850, 261}}};

// One kind of food: its pieces' picture and homes, what a friend says asking for it, her bubble.
struct FoodLook {
    const char* picture = "";
    std::span<const eng::Vec2> homes;
    const char* voice = "";
    const char* bubble = "";
};
inline constexpr std::array<FoodLook, kFoods> kFoodLooks{{
    {.picture = "burger.png", .homes = kBurgersAt, .voice = "there is burger also.mp3", .bubble = "burger_popup.png"},
    {.picture = "cake.png", .homes = kCakesAt, .voice = "HAve some cake.mp3", .bubble = "cake_popup.png"},
    {.picture = "cookie.png", .homes = kCookiesAt, .voice = "Lets have some cookies.mp3", .bubble = "cookie_popup.png"},
    {.picture = "chips.png", .homes = kChipsAt, .voice = "HAve some french fries.mp3", .bubble = "ff_popup.png"},
}};
// The pieces are laid on the table in this order (later ones drawn over earlier ones).
inline constexpr std::array<Food, kFoods> kLaidOut{Chips, Burger, Cake, Cookie};
// Until the meal starts the food waits out of view.
inline constexpr eng::Vec2 kFoodParked{52296, 342};
inline constexpr int kHeldZ = 50;

// Friend n's mouth, where her food goes as she eats it, and where her request bubble opens.
inline constexpr std::array<eng::Vec2, kFriends> kMouths{{{584, 419}, {304, 395}, {890, 396}}};
inline constexpr std::array<eng::Vec2, kFriends> kRequestsAt{{{719, 622}, {404, 592}, {944, 584}}};

// The start bubble and the hand that points at it.
inline constexpr const char* kStartText = "lets eat some cookies!!";
inline constexpr int kEnglish = 10, kJapanese = 6;
inline constexpr float kStartTextSize = 20, kStartTextSizeTranslated = 15, kStartTextSizeJapanese = 10;
inline constexpr eng::Vec2 kStartAway{4545454, 4545454};
inline constexpr eng::Vec2 kHandAway{4454, 454545};
inline constexpr const char* kStartVoice = "Lets enjoy our tea party.mp3";

// The request bubble: opens, stays, closes.
inline constexpr const char* kFirstRequestBubble = "burger_popup.png";
inline constexpr eng::Vec2 kRequestParked{723, 693};
inline constexpr float kRequestOpen = 0.2f, kRequestStays = 2.0f, kRequestClose = 0.2f;
inline constexpr int kVoiceOneIn = 5;
inline constexpr float kRequestEvery = 4.0f;

// The time bar fills from the left, 0.5 % every 0.01 s: full 2 s after each request.
inline constexpr const char* kBarFrame = "progressBar_01.png";
inline constexpr const char* kBarFill = "progressBar_02.png";
inline constexpr const char* kBarCover = "progressBar_03.png";
inline constexpr eng::Vec2 kBarAt{488, 732};
inline constexpr float kBarPercentPerSecond = 0.5f / 0.01f;

// Eating: the piece goes into the mouth and shrinks away, the friend chews three times.
inline constexpr float kSwallow = 1.0f;
inline constexpr std::array<int, 8> kChewFrames{14, 15, 16, 17, 17, 16, 15, 14};
inline constexpr float kChewFrameTime = 0.05f;
inline constexpr unsigned kChews = 3;
inline constexpr int kLipsRest = 14;
inline constexpr const char* kMunch = "Eating_1.mp3";
inline constexpr const char* kCrumbs = "eating_particale.plist";
inline constexpr eng::Vec2 kCrumbsFirstAt{245, 384};
inline constexpr int kCrumbsZ = 200;

// The meal is over: the celebration a second after the request that finds nothing left.
inline constexpr float kCelebrateAfter = 1.0f;
inline constexpr const char* kCheer = "wow.mp3";

}  // namespace eating

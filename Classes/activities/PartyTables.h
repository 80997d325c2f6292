#pragma once
// What the party table is made of: the room, the chairs, the tableware the table decoration chooses, the
// three friends around it, and the speech bubble the hat decoration and the eating screen open over it.
#include <engine/math.h>

#include <array>

namespace party {

// Who sits at the table.
enum class Guests {
    Host,       // nobody: the screen draws friend 1 itself (the table decoration's host)
    Arriving,   // the three friends, 2 and 3 sliding in from the sides
    Seated,     // the three friends already in their places
};

// How one screen's table differs from the others'.
struct TableLook {
    bool everyItem = true;        // tea set, dishes, spoons and vases whatever var_chk_kettle / var_chk_flower say
    float thirdChairY = 313;      // the mirrored chair on the left
    int teaSetZ = 0;
    Guests guests = Guests::Seated;
};
// The table decoration shows only what has been placed, and its tea set stands above the cups.
inline constexpr TableLook kDecoratingTable{.everyItem = false, .thirdChairY = 333, .teaSetZ = 5,
                                            .guests = Guests::Host};
inline constexpr TableLook kHatTable{.guests = Guests::Arriving};
// Eating and the photo booth.
inline constexpr TableLook kSeatedTable{};

// --- the room ---
inline constexpr const char* kBackground = "TableDecoration_bg.png";
inline constexpr eng::Vec2 kBackgroundAt{512, 384};
inline constexpr const char* kBackWall = "TableDecoration_bg_02.png";
inline constexpr eng::Vec2 kBackWallAt{81, 414};

// Two bunches of balloons, tied at the bottom, swinging for ever between two angles.
struct Balloon {
    eng::Vec2 at;
    float turn = 0;              // to +turn, then to -turn
    float there = 0, back = 0;   // seconds of each swing
};
inline constexpr const char* kBalloons = "baloons_0%d.png";
inline constexpr eng::Vec2 kBalloonAnchor{0.6f, 0.1f};
inline constexpr std::array<Balloon, 2> kBalloonRows{{
    {.at = {283, 268}, .turn = 10, .there = 2.5f, .back = 3.5f},
    {.at = {869, 268}, .turn = 15, .there = 4.5f, .back = 4.5f},
}};

inline constexpr const char* kChair = "Table_chair.png";
inline constexpr std::array<eng::Vec2, 2> kChairsAt{{{872, 327}, {576, 376}}};
inline constexpr float kThirdChairX = 320;   // mirrored; its y is the look's

// --- the table and what stands on it ---
inline constexpr const char* kCloth = "table_0%d.png";
inline constexpr eng::Vec2 kClothAt{606, 115};
inline constexpr const char* kDishes = "dis_0%d.png";
inline constexpr std::array<eng::Vec2, 3> kDishesAt{{{363, 276}, {584, 317}, {824, 281}}};
struct Spoon {
    eng::Vec2 at;
    float turn = 0;
};
inline constexpr const char* kSpoon = "Table_spoon.png";
inline constexpr std::array<Spoon, 6> kSpoons{{
    {.at = {505, 295}},              {.at = {664, 295}},
    {.at = {746, 293}, .turn = 35},  {.at = {891, 248}, .turn = 35},
    {.at = {434, 300}, .turn = -35}, {.at = {294, 238}, .turn = -35},
}};
inline constexpr const char* kVases = "flowers0%d.png";
inline constexpr std::array<eng::Vec2, 4> kVasesAt{{{265, 231}, {471, 333}, {715, 331}, {910, 215}}};
inline constexpr const char* kTeaSet = "tea_0%d.png";
inline constexpr eng::Vec2 kTeaSetAt{613, 216};

// --- the friends ---
// Each rig is placed whole; a rig turns about its lower left corner, the point the story scales its
// rigs about (the layer's own anchor), so friends 2 and 3 lean in over their chairs.
struct Guest {
    eng::Vec2 from;                 // where an arriving friend starts
    eng::Vec2 at;                   // her seat
    float turn = 0;                 // degrees, clockwise
    float expressionEvery = 6.0f;   // RandomExpression, seconds
};
inline constexpr std::array<Guest, 3> kGuests{{
    {.from = {0, 0}, .at = {0, 0}, .expressionEvery = 6.0f},
    {.from = {-1000, -50}, .at = {0, -50}, .turn = -4, .expressionEvery = 11.0f},
    {.from = {1500, -50}, .at = {-10, 50}, .turn = 5, .expressionEvery = 15.0f},
}};
inline constexpr float kArrival = 1.5f;
// A friend's cap shows when one was made for her: a colour was chosen and she has been tinted with it
// (255 in any channel is the untinted value the main screen's reset writes).
inline constexpr int kUntinted = 255;

// --- the speech bubble over the table ---
inline constexpr const char* kBubble = "hat_popup.png";
inline constexpr eng::Vec2 kBubbleAt{630, 559};
inline constexpr float kBubbleOpenAfter = 1.8f, kBubbleOpen = 0.2f;
inline constexpr const char* kBubbleFont = "Arial";
inline constexpr eng::Color3 kBubbleText{255, 0, 0};
// The hand points up at the bubble from below its body, right of the tail (left of it when the bubble is
// mirrored): even at the top of its hop it stays clear of the words.
inline constexpr eng::Vec2 kHandBelowBubble{150, -34};
inline constexpr float kBubbleWidth = 216;   // "hat_popup.png"
constexpr eng::Vec2 handFor(eng::Vec2 bubble, bool mirrored = false) {
    return {bubble.x + (mirrored ? kBubbleWidth - kHandBelowBubble.x : kHandBelowBubble.x), bubble.y + kHandBelowBubble.y};
}
inline constexpr eng::Vec2 kHandAt = handFor(kBubbleAt);
inline constexpr float kHandGrowAfter = 2.0f;

}  // namespace party

#pragma once
// The decorated party table and the friends around it, drawn from the party globals: the scene the
// table decoration builds up and the hat decoration, eating and the photo booth sit the friends at. A
// screen builds it into its own layer, everything at z 0 in drawing order, and adds its own things
// between the table's parts at the slots; its differences are a TableLook (PartyTables.h).
//
//     table_.build(this, party::kSeatedTable, [this](PartyTable::Slot s) {
//         if (s == PartyTable::Slot::Dishes) addFood();
//     });
//     for (Characters* c : table_.guests()) followFinger(c);
#include "activities/PartyTables.h"

#include <engine/node.h>
#include <engine/sprite.h>

#include <array>
#include <functional>

class Characters;

class PartyTable {
public:
    // Where a screen's own things go in the drawing order.
    enum class Slot {
        BackWall,   // after the back wall, before the balloons
        Chairs,     // after the chairs and the friends, before the tablecloth (the host stands here)
        Cloth,      // after the tablecloth, before the dishes
        Dishes,     // after the dishes, before the spoons, the vases and the tea set
    };
    using Insert = std::function<void(Slot)>;

    // Builds the table into `screen` (once), calling `insert` at every slot.
    void build(eng::Node* screen, const party::TableLook& look, const Insert& insert = {});

    // --- the choices, number 1..6, drawn at once ---
    void showCloth(int n);
    void showTeaSet(int n);      // the tea set, the three dishes and the six spoons
    void showFlowers(int n);     // the four vases
    void showBalloons(int n);    // both bunches

    // --- parts, children of the screen ---
    eng::Sprite* cloth() const { return cloth_; }
    eng::Sprite* teaSet() const { return teaSet_; }
    const std::array<eng::Sprite*, 2>& balloons() const { return balloons_; }
    const std::array<eng::Sprite*, 3>& chairs() const { return chairs_; }
    const std::array<eng::Sprite*, 3>& dishes() const { return dishes_; }
    const std::array<eng::Sprite*, 6>& spoons() const { return spoons_; }
    const std::array<eng::Sprite*, 4>& vases() const { return vases_; }
    // The friends 1..3 (none with Guests::Host).
    const std::array<Characters*, 3>& guests() const { return guests_; }
    Characters* guest(int n) const { return n >= 1 && n <= 3 ? guests_[size_t(n - 1)] : nullptr; }

    // --- caps, on any friend's rig ---
    // Friend n's caps as the hat decoration left them: both caps where a colour was made, the ribbon
    // where one was chosen (the rig tinted them and picked the ribbon's picture when it was created).
    static void showMadeCap(Characters& rig);
    // Puts on a cap of this colour; a ribbon number of 1 or more adds that ribbon.
    static void putOnCap(Characters& rig, eng::Color3 colour);
    static void putOnRibbon(Characters& rig, int ribbon);

    // --- the speech bubble over the table ---
    // "hat_popup.png" at its place, shut (scale 0), with the translated text in red; it opens after
    // 1.8 s. The screen picks the font size for the language.
    static eng::Sprite* addBubble(eng::Node* screen, const char* textKey, float fontSize);
    // The bubble shut at once, placed, and opening again after 1.8 s.
    static void openBubbleLater(eng::Sprite* bubble, eng::Vec2 at);

private:
    eng::Sprite* add(const char* picture, eng::Vec2 at, int z = 0);
    void seatGuests(party::Guests how);

    eng::Node* screen_ = nullptr;
    eng::Sprite* cloth_ = nullptr;   // all children of the screen
    eng::Sprite* teaSet_ = nullptr;
    std::array<eng::Sprite*, 2> balloons_{};
    std::array<eng::Sprite*, 3> chairs_{};
    std::array<eng::Sprite*, 3> dishes_{};
    std::array<eng::Sprite*, 6> spoons_{};
    std::array<eng::Sprite*, 4> vases_{};
    std::array<Characters*, 3> guests_{};
};

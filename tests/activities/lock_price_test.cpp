// What a locked activity costs, shown without words: the padlock and price on its picture in level
// selection (gone once bought) and the price beside the coin total in the popup a lock opens.
#include "activities_fixture.h"

#include "hub/LevelSelection.h"

#include <engine/label.h>

#include <string>

using mgtest::ActivitiesTest;

namespace {

class LockPriceTest : public ActivitiesTest {
protected:
    // The number a price plate shows.
    static std::string plateNumber(const eng::Node* plate) {
        for (const eng::Node* c : plate->children())
            if (const auto* l = dynamic_cast<const eng::Label*>(c)) return l->string();
        return "";
    }
    // The plate lies on its picture, wholly inside it.
    static bool inside(const eng::Node* plate, const eng::Node* picture) {
        const eng::Rect p = plate->boundingBox();   // in the picture's space
        const eng::Size s = picture->contentSize();
        return p.minX() >= 0 && p.minY() >= 0 && p.maxX() <= s.width && p.maxY() <= s.height;
    }
};

// The eight pictures in the order of the party and the price each one's lock asks (0: never locked).
constexpr int kPrices[8] = {0, 50, 100, 100, 200, 200, 100, 50};

}  // namespace

TEST_F(LockPriceTest, EveryLockedPictureCarriesItsPriceAndAnOpenOneNone) {
    LevelSelection* levels = toLevelSelection();
    ASSERT_NE(levels, nullptr);
    h().step(2.1f);
    for (int k = 1; k <= 8; ++k) {
        eng::Sprite* badge = levels->lockBadge(k);
        if (kPrices[k - 1] == 0) {
            EXPECT_EQ(badge, nullptr) << "card making is never locked";
            continue;
        }
        ASSERT_NE(badge, nullptr) << "picture " << k;
        EXPECT_EQ(badge->parent(), levels->items()[size_t(k - 1)]) << "on its own picture " << k;
        EXPECT_TRUE(badge->isVisible());
        EXPECT_TRUE(inside(badge, badge->parent())) << "picture " << k;
        EXPECT_EQ(badge->pictureName(), "Shop_Popup_Price.png");
        EXPECT_EQ(plateNumber(badge), std::to_string(kPrices[k - 1])) << "picture " << k;
    }
}

TEST_F(LockPriceTest, TheBadgeIsGoneOnceTheActivityIsBought) {
    // Tea making bought with exactly its price, then back to level selection.
    TeaMakeing_View* tea = openTea(50);
    ASSERT_NE(tea, nullptr);
    tapNode(tea->lockItem());
    ASSERT_FALSE(tea->isLocked());
    h().step(2.1f);
    h().back();
    ASSERT_EQ(h().screenName(), "LevelSelection");
    auto* levels = h().screenAs<LevelSelection>();
    h().step(2.1f);
    EXPECT_EQ(levels->lockBadge(2), nullptr) << "bought: no padlock any more";
    EXPECT_TRUE(h().findByPicture("Shop_Popup_Price.png", levels->items()[1]).empty());
    ASSERT_NE(levels->lockBadge(3), nullptr) << "cookie making is still closed";
    EXPECT_EQ(plateNumber(levels->lockBadge(3)), "100");
}

TEST_F(LockPriceTest, TheCoinPopupShowsThePriceBesideTheTotal) {
    // 30 coins, and the tea's lock wants 50.
    TeaMakeing_View* tea = openTea(30);
    ASSERT_NE(tea, nullptr);
    h().step(2.1f);
    tapNode(tea->lockItem());
    auto* popup = dynamic_cast<Shop_Popup*>(tea->coinPopup());
    ASSERT_NE(popup, nullptr);
    h().step(0.7f);   // the rows have grown in

    eng::Sprite* price = popup->pricePlate();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(plateNumber(price), "50");
    EXPECT_EQ(popup->rowLabel(0)->string(), "30");
    // On the total's row, right of the total, and neither covers the other.
    EXPECT_EQ(price->parent(), popup->rowItem(0));
    EXPECT_TRUE(inside(price, popup->rowItem(0)));
    const eng::Rect total = popup->rowLabel(0)->boundingBox(), plate = price->boundingBox();
    EXPECT_LT(total.maxX(), plate.minX()) << "the total reads left of the price";
    EXPECT_TRUE(h().isOnScreen(price));

    // A popup opened from a hub screen (no lock behind it) shows the total alone.
    eng::Layer* plain = routes::coinPopup();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(static_cast<Shop_Popup*>(plain)->pricePlate(), nullptr);
}

#pragma once
// The coin popup: the child's coin total and the way to earn more (the mini-game picker).
#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>

class Shop_Popup : public eng::Layer {
public:
    static eng::Scene* scene();
    static Shop_Popup* create();
    bool init() override;
    ~Shop_Popup() override;
    // Spreads the blocker over the whole canvas once the pop-up shows over a (possibly shrunk) screen.
    void onEnter() override;
    const char* className() const override { return "Shop_Popup"; }

    void Button_Action(eng::MenuItem* item);   // close, coins row (nothing) or mini-games row

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;

    // Beside the coin total, the price of what the child tried to open: a padlock, a coin and the number,
    // so a child who cannot read yet sees how far the coins are from it. 0 or less shows none.
    void showPrice(int price);
    eng::Sprite* pricePlate() const { return price_; }
    // A padlock, a coin and `price` on a tag: the price of something locked, wherever it is shown.
    static eng::Sprite* createPricePlate(int price);
    static constexpr const char* kPricePicture = "Shop_Popup_Price.png";

    static constexpr int kRows = 2;
    static constexpr int kRowLabelTag = 450;   // + row
    static constexpr int kPickerZ = 1100000000;

    eng::MenuItemImage* closeItem() const { return close_; }
    eng::MenuItemImage* rowItem(int i) const { return (i >= 0 && i < kRows) ? rows_[i] : nullptr; }
    eng::Label* rowLabel(int i) const { return (i >= 0 && i < kRows) ? rowLabels_[i] : nullptr; }
    // The picker opened from the popup, while it is still alive and still in the popup.
    eng::Node* openPicker() const;
    eng::Vec2 lastTouch() const { return lastTouch_; }

private:
    eng::Vec2 lastTouch_;
    eng::MenuItemImage* background_ = nullptr;
    eng::Menu* backgroundMenu_ = nullptr;
    eng::Sprite* popup_ = nullptr;
    eng::MenuItemImage* close_ = nullptr;
    eng::Menu* closeMenu_ = nullptr;
    eng::MenuItemImage* rows_[kRows] = {};
    eng::Menu* rowMenus_[kRows] = {};
    eng::Label* rowLabels_[kRows] = {};
    int listening_ = 0;   // the bank's id for the coins row
    eng::Sprite* price_ = nullptr;
};

#include "popups/Shop_Popup.h"

#include "Routes.h"
#include "frame/Canvas.h"
#include "frame/GameState.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <host/demoClass.h>

#include <string>

namespace {

// The picker last opened from a coin popup. Weak: the picker removes itself when it closes, and the
// popup must never touch a freed one.
eng::Weak<eng::Node> shop_mini;

constexpr eng::Vec2 kCloseAt{900, 680};
constexpr float kRowX = 528, kRowTopY = 500, kRowStep = 120;
constexpr float kRowDelayStep = 0.1f, kRowGrow = 0.5f;
constexpr int kRowMenuZ = 1, kRowLabelZ = 2;
// With a price shown, the total moves left on its row and the price takes the row's right end.
constexpr float kTotalWithPriceX = 0.36f, kPriceX = 0.79f;   // fractions of the row's width
// The number sits right of the plate's coin, centred in what is left of the plate.
constexpr float kPriceNumberX = 0.82f;
constexpr float kPriceNumberSize = 40;


}  // namespace

eng::Scene* Shop_Popup::scene() { return sceneOf<Shop_Popup>(); }

Shop_Popup* Shop_Popup::create() { return createScreen<Shop_Popup>(); }

bool Shop_Popup::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;

    setTouchEnabled(true);
    const Vec2 centre = canvas::kCentre;

    // Catches every touch below the popup and does nothing with it.
    background_ = MenuItemImage::create("Shop_bg.png", "Shop_bg.png");
    background_->setScale(canvas::kSx, canvas::kSy);
    backgroundMenu_ = Menu::create({background_});
    backgroundMenu_->setPosition(centre);
    addChild(backgroundMenu_);

    popup_ = ZelImage::imageAdd(this, "Shop_Popup.png", centre.x, centre.y);
    if (popup_) popup_->setScale(canvas::kSx, canvas::kSy);

    auto action = [this](MenuItem* it) { Button_Action(it); };
    close_ = MenuItemImage::create("Shop_Close.png", "Shop_Close.png", action);
    closeMenu_ = Menu::create({close_});
    closeMenu_->setPosition(kCloseAt);
    addChild(closeMenu_);

    for (int i = 0; i < kRows; ++i) {
        MenuItemImage* row = MenuItemImage::create("Shop_Popup_Restore.png", "Shop_Popup_Restore.png", action);
        row->setScale(0);
        rows_[i] = row;
        rowMenus_[i] = Menu::create({row});
        rowMenus_[i]->setPosition(kRowX, kRowTopY - kRowStep * i);
        addChild(rowMenus_[i], kRowMenuZ);
        row->runAction(act::sequence(
            {act::delay(kRowDelayStep * i), act::ease(act::scaleTo(kRowGrow, 1), Ease::BounceInOut)}));
    }
    rows_[0]->setNormalImage("Shop_Popup_Totalcoins.png");
    rows_[0]->setSelectedImage("Shop_Popup_Totalcoins.png");

    for (int i = 0; i < kRows; ++i) {
        const std::string text = i == 0 ? std::to_string(gameState().coins.balance()) : std::string(ZelMultiLanguageString("PlayMiniGame"));
        const float size = (i == 1 && gameState().LanguageID == 6) ? 30 : 40;
        rowLabels_[i] = Label::create(text, "Cars", size);
        const Size sz = rows_[i]->contentSize();
        rowLabels_[i]->setPosition(sz.width / 2, sz.height / 2);
        rows_[i]->addChild(rowLabels_[i], kRowLabelZ, kRowLabelTag + i);
    }

    listening_ = gameState().coins.listen([this](int balance) { rowLabels_[0]->setString(std::to_string(balance)); });
    return true;
}

Shop_Popup::~Shop_Popup() { gameState().coins.unlisten(listening_); }

eng::Sprite* Shop_Popup::createPricePlate(int price) {
    eng::Sprite* plate = eng::Sprite::create(kPricePicture);
    const eng::Size s = plate->contentSize();
    eng::Label* number = eng::Label::create(std::to_string(price), "Cars", kPriceNumberSize);
    number->setOutline(2);
    number->setPosition(s.width * kPriceNumberX, s.height / 2);
    plate->addChild(number, 1);
    return plate;
}

void Shop_Popup::showPrice(int price) {
    if (price <= 0 || price_) return;
    eng::MenuItemImage* row = rows_[0];
    const eng::Size sz = row->contentSize();
    rowLabels_[0]->setX(sz.width * kTotalWithPriceX);
    price_ = createPricePlate(price);
    price_->setPosition(sz.width * kPriceX, sz.height / 2);
    row->addChild(price_, kRowLabelZ);
}

eng::Node* Shop_Popup::openPicker() const {
    eng::Node* p = shop_mini.get();
    return (p && p->parent() == this) ? p : nullptr;
}

void Shop_Popup::Button_Action(eng::MenuItem* item) {
    if (item == rows_[1]) {
        ZelSound::playEffect("Other button.mp3");
        if (eng::Layer* picker = routes::miniGamePicker(MiniGameEntry::CoinPopup)) {
            shop_mini = picker;
            addChild(picker, kPickerZ);
            // The back key closes the picker and keeps the popup.
            gameState().overlays.push(picker, Overlay::Picker, [this] {
                if (eng::Node* p = openPicker()) removeChild(p);
            });
        }
    } else if (item == close_) {
        gameState().overlays.remove(this);
        ZelSound::playEffect("Other button.mp3");
        demoClass::ZelPromotion_HideMoreButton();
        // Keep the popup (and the menu running this call-back) alive until the frame ends.
        retain();
        autorelease();
        removeFromParent();
    }
}

void Shop_Popup::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) lastTouch_ = touches.front().location;
}

void Shop_Popup::onEnter() {
    eng::Layer::onEnter();
    ZelImage::coverCanvas(background_);
}

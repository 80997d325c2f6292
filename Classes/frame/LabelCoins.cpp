/*
 * Draws the coin balance on a picture and follows the coin bank. init shows the present balance
 * and then registers a callback holding a bare `this`, which is why the destructor must end the
 * registration.
 */
#include "frame/LabelCoins.h"

#include "frame/GameState.h"
#include "frame/ScreenFactory.h"

#include <engine/store.h>

#include <string>

eng::Scene* LabelCoins::scene() { return sceneOf<LabelCoins>(); }

LabelCoins* LabelCoins::create() { return createScreen<LabelCoins>(); }

bool LabelCoins::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);

    background_ = eng::Sprite::create("shop_Coin_back.png");
    background_->setScale(1);
    background_->setPosition(512, 720);
    addChild(background_, kBackgroundZ, 0);

    const eng::Size sz = background_->contentSize();
    label_ = eng::Label::create("0", "Arial Rounded MT Bold", 30);
    // Measured from the picture's corner, as the label is its child: 30 right of the middle.
    label_->setPosition(sz.width / 2 + 30, sz.height / 2);
    background_->addChild(label_, kBackgroundZ);

    CoinBank& bank = gameState().coins;
    showCoins(bank.balance());
    listening_ = bank.listen([this](int balance) { showCoins(balance); });
    return true;
}

LabelCoins::~LabelCoins() { gameState().coins.unlisten(listening_); }

void LabelCoins::showCoins(int balance) { label_->setString(std::to_string(balance)); }

void LabelCoins::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    // An empty list leaves the earlier touch in place.
    if (!touches.empty()) lastTouch_ = touches.front().location;
}

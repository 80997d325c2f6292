/*
 * Shows a full-screen picture with a play picture on it and goes to the main screen when a touch
 * is lifted on the latter. The three touch handlers pass through keepTouch, which holds the last
 * point for onTouchesEnded to test.
 */
#include "popups/SplashActivity.h"

#include "Routes.h"
#include "frame/Canvas.h"
#include "frame/ScreenFactory.h"
#include "host/demoClass.h"

#include <engine/audio.h>
#include <engine/director.h>

namespace {
constexpr const char* kSplashPicture = "splash_tovrenta_landscape.png";
constexpr const char* kPlayPicture = "play_portrait.png";
constexpr eng::Vec2 kPlayAt{538, 203};
}  // namespace

eng::Scene* SplashActivity::scene() { return sceneOf<SplashActivity>(); }

SplashActivity* SplashActivity::create() { return createScreen<SplashActivity>(); }

bool SplashActivity::init() {
    if (!eng::Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    demoClass::ZelPromotion_HideMoreButton();

    splash_ = eng::Sprite::create(kSplashPicture);
    splash_->setPosition(canvas::kCentre);
    splash_->setScale(canvas::kSx, canvas::kSy);
    addChild(splash_);

    play_ = eng::Sprite::create(kPlayPicture);
    play_->setPosition(canvas::at(kPlayAt));
    play_->setScale(canvas::kSx, canvas::kSy);
    addChild(play_);
    return true;
}

// Follows the first touch of a batch; the point is turned into the layer's space because the
// bounding box of play_ is measured there.
void SplashActivity::keepTouch(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) touchPoint_ = toNodeSpace(touches.front().location);
}

void SplashActivity::onTouchesBegan(const std::vector<eng::Touch>& touches) { keepTouch(touches); }

void SplashActivity::onTouchesMoved(const std::vector<eng::Touch>& touches) { keepTouch(touches); }

// Only the place of lifting counts: sliding onto the picture starts the game, sliding off it does
// not. The empty check keeps an older point from being tested.
void SplashActivity::onTouchesEnded(const std::vector<eng::Touch>& touches) {
    keepTouch(touches);
    if (touches.empty() || !play_->boundingBox().contains(touchPoint_)) return;
    // The music starts here whatever the sound setting says: every launch starts with sound on.
    eng::Audio::get().playMusic("BG.mp3", true);
    eng::Audio::get().setMusicVolume(10.0f);
    eng::Director::get().replaceScene(routes::mainScreen());
}

void SplashActivity::onBackKey() { demoClass::getInstance(); }

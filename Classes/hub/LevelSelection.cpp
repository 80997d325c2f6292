/*
 * Builds the hub screen with its strip of activity pictures and three drop-in buttons, and turns
 * taps into scene changes or pop-ups. A tapped picture goes through Level_Method, which shuts
 * input and notes the choice; a second later gotoNextLevel looks up the route and either replaces
 * the scene or hands input back through answerAgain. The three buttons are plain sprites, so
 * onTouchesBegan tests their boxes against a point in the layer's own space. Pop-ups go on the
 * overlay stack in the shared game state, which onBackKey empties from the top before it leaves
 * the screen.
 */
#include "hub/LevelSelection.h"

#include "Routes.h"
#include "frame/ActivityLocks.h"
#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "frame/MiniGameCounter.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "host/GoogleAnalytics.h"
#include "host/ZoVavovizuvora.h"
#include "host/demoClass.h"
#include "frame/HubHelpers.h"
#include "hub/LevelSelectionTables.h"
#include "hub/PagedScrollLayer.h"
#include "popups/Shop_Popup.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/particles.h>
#include <engine/store.h>

#include <string>

using namespace eng;
using namespace levelselection;

namespace {
// What the host hears once the back key has taken a pop-up off this screen.
void overlayClosed() {
    demoClass::ZelPromotion_ShowMoreButton();
}
}  // namespace

// Asks the shared overlay stack each time, so no pointer to a pop-up is kept here that could
// outlive it.
Node* LevelSelection::lastPicker() { return gameState().overlays.newest(Overlay::Picker); }
Node* LevelSelection::lastLanguagePopup() { return gameState().overlays.newest(Overlay::LanguagePopup); }

Scene* LevelSelection::scene() { return sceneOf<LevelSelection>(); }

LevelSelection* LevelSelection::create() { return createScreen<LevelSelection>(); }

bool LevelSelection::init() {
    if (!Layer::init()) return false;
    screenSize_ = Director::get().winSize();
    const Vec2 centre{screenSize_.width / 2, screenSize_.height / 2};

    GoogleAnalytics::sendScreen("Marbleglen_LevelSelection");
    gameState().Which_Phase = 2;
    gameState().var_which_level = 2;
    gameState().overlays.clear();   // a fresh screen has none open
    demoClass::ZelPromotion_ShowHomeScreenPopup(false);
    demoClass::ZelPromotion_ShowMoreButton();
    setTouchEnabled(true);

    // Added before the background, yet its z-order of 1000000 keeps it drawn above the rest of the
    // screen.
    coins_ = LabelCoins::create();
    addChild(coins_, kCoinCounterZ);
    ZoVavovizuvora::ShowFullAds();

    background_ = ZelImage::imageAdd(this, kBackground, centre.x, centre.y);

    back_ = hub::addDropping(this, kBackButton, kBackDrop);
    language_ = hub::addDropping(this, kLanguageButton, kLanguageDrop);
    miniGames_ = hub::addDropping(this, kMiniGamesButton, kMiniGamesDrop);
    {
        // The turns add up to zero (5, 0, -5, 0 degrees after each step), so the endless 3.2 s
        // cycle does not drift.
        std::vector<TimedAction*> rock;
        for (float a : kRock) rock.push_back(act::rotateBy(kRockStep, a));
        miniGames_->runAction(act::repeatForever(act::sequence(rock)));
    }

    auto onPick = [this](MenuItem* item) { Level_Method(item); };
    // k counts from 1 to match the file names and tags: k = 3 gives "phase3.png" and tag 1003,
    // while the lock table is read at index 2.
    for (int k = 1; k <= kActivities; ++k) {
        const std::string picture = numberedName(kItemPattern, k);
        MenuItemImage* item = MenuItemImage::create(picture, picture, onPick);
        item->setScale(kItemScale);
        item->setTag(kItemTagBase + k);
        items_.push_back(item);
        // A null is stored for an open activity too, which keeps index k - 1 in step with items_
        // and with lockBadge(k).
        lockBadges_.push_back(addLockBadge(item, locks::kInPartyOrder[size_t(k - 1)]));
    }

    // Comes after the loop because the strip is built from the finished list.
    strip_ = PagedScrollLayer::create(items_, kStripTouchRect);
    addChild(strip_);

    const hub::Badge b =
        hub::addMiniGameBadge(miniGames_, {kBadge, kBadgeAt, kBadgeZ, kBadgeFontSize, kBadgeColour, kBadgeLabelRise});
    badge_ = b.sprite;
    badgeLabel_ = b.label;
    // Called once by hand so that the badge is filled at once; the schedule then keeps it up to
    // date.
    MiniGameCounter(0);
    schedule("MiniGameCounter", [this](float dt) { MiniGameCounter(dt); });

    hub::shrinkTowardsRight(this, background_, kLayerAnchor, kLayerShrinkX, kBackgroundWidenX);

    // For the first 2 s backKeyReady_ stays false, which is how answerAgain knows not to switch
    // the key on early.
    scheduleOnce("keypad_delay", [this](float dt) { keypad_delay(dt); }, kBackKeyAfter);
    return true;
}

// The price on a picture whose activity is still closed, so the child knows before going in.
Sprite* LevelSelection::addLockBadge(MenuItem* item, const locks::Lock& lock) {
    // No plate when the lock names no purchase (0 or less) or when the store already holds that
    // purchase as true.
    if (lock.purchase <= 0 || Store::get().getBool(numberedKey(keys::isPurchase_N, lock.purchase))) return nullptr;
    Sprite* plate = Shop_Popup::createPricePlate(lock.price);
    const Size s = item->contentSize();
    // Item-local and unscaled: on a picture 400 wide the plate stands at x = 250, y = 76. The
    // item's own 0.9 scale applies on top of the plate's 1.1, giving 0.99 on the strip.
    plate->setPosition(s.width + kLockBadgeFromCorner.x, kLockBadgeFromCorner.y);
    plate->setScale(kLockBadgeScale);
    item->addChild(plate, kLockBadgeZ);
    return plate;
}

void LevelSelection::keypad_delay(float) {
    backKeyReady_ = true;
    setBackKeyEnabled(true);
}

// The leading :: picks the free function, which the member of the same name would otherwise hide.
void LevelSelection::MiniGameCounter(float) { ::MiniGameCounter(badge_, badgeLabel_); }

void LevelSelection::Level_Method(MenuItem* item) {
    if (!item) return;
    // Both stay off until the choice is resolved, so the layer's buttons cannot start another
    // scene change during the wait.
    setBackKeyEnabled(false);
    setTouchEnabled(false);
    ZelSound::playEffect(kClick);
    ZelSound::playEffect(kChoose);
    auto* burst = ParticleSystem::create(kBurst);
    burst->setPosition(screenSize_.width / 2, screenSize_.height / 2);
    addChild(burst, kBurstZ);
    demoClass::ZelPromotion_HideMoreButton();
    // Tag 1003 becomes 3. The range is checked in gotoNextLevel, before the number is used as an
    // index.
    chosen_ = item->tag() - kItemTagBase;
    scheduleOnce("gotoNextLevel", [this](float dt) { gotoNextLevel(dt); }, kOpenActivityAfter);
}

void LevelSelection::gotoNextLevel(float) {
    if (chosen_ < 1 || chosen_ > kActivities) return answerAgain();
    const Activity& a = kActivityScreens[chosen_ - 1];
    // A null route and a route that yields no scene end the same way: the child stays on this
    // screen.
    Scene* next = a.scene ? a.scene() : nullptr;
    if (!next) return answerAgain();   // that activity's screen is not in the game yet
    // Repeated because keypad_delay may have run since the tap: a pick 1.5 s after opening leads
    // here at 2.5 s, after the key was enabled at 2 s.
    setBackKeyEnabled(false);
    setTouchEnabled(false);
    demoClass::ZelPromotion_HideMoreButton();
    gameState().var_which_level = 3;
    Director::get().replaceScene(next);
}

// A picture that opened nothing: the child stays here, so the screen takes touches and the back key
// again (the back key only once its first two seconds are over).
void LevelSelection::answerAgain() {
    setTouchEnabled(true);
    setBackKeyEnabled(backKeyReady_);
    demoClass::ZelPromotion_ShowMoreButton();
}

void LevelSelection::keepTouch(const std::vector<Touch>& touches) {
    // The layer is shrunk about its right edge, so the screen point is converted to layer space,
    // where the buttons' boxes are measured. An empty list keeps the last point.
    if (!touches.empty()) lastTouch_ = toNodeSpace(touches.front().location);
}

void LevelSelection::onTouchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    keepTouch(touches);
    const Vec2 p = lastTouch_;
    if (back_->boundingBox().contains(p)) {
        ZelSound::playEffect(kClick);
        Director::get().replaceScene(routes::mainScreen(), Transition::fade(kMainScreenFade));
    }
    if (language_->boundingBox().contains(p)) {
        ZelSound::playEffect(kClick);
        Layer* popup = routes::languagePopup();
        // Its z-order lies above the coin counter and below the picker.
        addChild(popup, kLanguagePopupZ);
        hub::pushOverlay(this, popup, Overlay::LanguagePopup, overlayClosed);
        // Hidden while the pop-up is up; overlayClosed shows it again after the back key.
        demoClass::ZelPromotion_HideMoreButton();
    }
    if (miniGames_->boundingBox().contains(p)) {
        ZelSound::playEffect(kClick);
        // The picker centres itself over the screen; it needs no further placing.
        Layer* picker = routes::miniGamePicker(MiniGameEntry::Hub);
        addChild(picker, kPickerZ);
        hub::pushOverlay(this, picker, Overlay::Picker, overlayClosed);
    }
}

void LevelSelection::onTouchesMoved(const std::vector<Touch>& touches) { keepTouch(touches); }

void LevelSelection::onTouchesEnded(const std::vector<Touch>& touches) { keepTouch(touches); }

void LevelSelection::onBackKey() {
    // One press closes one pop-up; the screen is left only when closeTop found none to close.
    if (!gameState().overlays.closeTop()) Director::get().replaceScene(routes::mainScreen());
}


/*
 * Runs one party activity from its table row: init() builds the screen in the row's step order,
 * and touches, buttons and the back key then drive it until another scene replaces it. Derived
 * screens fill in the hooks, which are called from the build, the touch handlers, the unlock and
 * the capture. The parts are plain pointers that stay null until their step has run, or for good
 * where the row leaves them out, so step order decides what a hook can use. The row is held by
 * reference and must outlive the screen.
 */
#include "activities/ActivityFrame.h"

#include "Routes.h"
#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "frame/MiniGameCounter.h"
#include "frame/ScreenCapture.h"
#include "popups/ZelRewards.h"
#include "frame/ZelToolkit.h"
#include "host/GoogleAnalytics.h"
#include "host/demoClass.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/store.h>
#include <engine/texture.h>

using namespace eng;
using namespace activity;

namespace {
std::string purchaseKey(const ActivityRules& r) { return numberedKey(keys::isPurchase_N, r.purchase); }

void toLevelSelection() { Director::get().replaceScene(routes::levelSelection()); }
}  // namespace

bool ActivityFrame::init() {
    if (!Layer::init()) return false;
    // Exactly one of the two tests on hostCallsFirst passes, so the host calls are made once,
    // before or after the analytics report.
    if (rules_.hostCallsFirst) tellHostNoPromotion();
    GoogleAnalytics::sendScreen(rules_.analyticsName);
    if (!rules_.hostCallsFirst) tellHostNoPromotion();
    gameState().var_which_level = rules_.whichLevel;
    if (rules_.coinCounter) addCoinCounter();
    setTouchEnabled(true);
    for (Step s : rules_.order) runStep(s);
    finishBuild();
    return true;
}

void ActivityFrame::tellHostNoPromotion() {
    demoClass::ZelPromotion_ShowHomeScreenPopup(false);
    demoClass::ZelPromotion_HideMoreButton();
}

void ActivityFrame::runStep(Step s) {
    switch (s) {
        case Step::VoiceOver: playVoiceOver(); break;
        case Step::Content: buildContent(); break;
        case Step::Lock: addLock(); break;
        case Step::Navigation: addNavigation(); break;
        case Step::Bookkeeping:
            MiniGameCounter();
            schedule("MiniGameCounter", [this](float) { MiniGameCounter(); });
            break;
        case Step::Stages: buildStages(); break;
        case Step::Home: addHome(); break;
    }
}

void ActivityFrame::addCoinCounter() {
    coins_ = LabelCoins::create();
    addChild(coins_, kCoinCounterZ);
    if (rules_.coinCounterAt) coins_->background()->setPosition(*rules_.coinCounterAt);
}

void ActivityFrame::playVoiceOver() {
    if (!rules_.voiceOver) return;
    if (rules_.stopEffectsBeforeVoice) Audio::get().stopAllEffects();
    ZelSound::playEffect(rules_.voiceOver);
}

Characters* ActivityFrame::addFaceRig() {
    if (!rules_.rig || rig_) return rig_;
    const FaceRig& f = *rules_.rig;
    CharacterOptions o;
    o.eyeFollowFactor = f.eyeFollow;
    o.bodyPicture = f.body ? f.body : "";
    o.dressPicture = f.dress ? f.dress : "";
    o.caps = false;
    o.expressionIntervalAfterTouch = f.expressionAfterTouch;
    o.expressions.assign(f.expressions.begin(), f.expressions.end());
    o.customExpression = [this](Characters& c) { customExpression(c); };
    o.leftGlanceEyebrow = f.leftGlanceEyebrow;
    o.rightGlanceEyebrow = f.rightGlanceEyebrow;
    if (f.layout) o.layout = *f.layout;
    rig_ = Characters::create(std::move(o));
    rig_->Character_Create(1);
    rig_->Character_Position();
    rig_->Character_Breathing();
    addChild(rig_);
    rig_->scheduleRandomExpression(f.expressionEvery);
    followFinger(rig_);
    return rig_;
}

// --- the coin lock ---

bool ActivityFrame::isLocked() const { return rules_.purchase > 0 && !Store::get().getBool(purchaseKey(rules_)); }

// The tea, cookie, hat and eating rows reveal the hint hand and run Content before Lock: the hand
// has to exist by now to be hidden. The rows that run Lock first reveal nothing.
void ActivityFrame::addLock() {
    if (!isLocked()) return;
    lock_ = MenuItemImage::create(kLockPicture, kLockPicture, [this](MenuItem*) { lockChecker(); });
    lockMenu_ = Menu::create({lock_});
    lockMenu_->setPosition(kCentre);
    addChild(lockMenu_, kLockZ);
    badge_ = Sprite::create(rules_.badge ? rules_.badge : "");
    badge_->setScale(kBadgeScale);
    badge_->setPosition(kBadgeAt);
    addChild(badge_, kLockZ);
    if (rules_.reveal == Reveal::HintHand && hintHand_) hintHand_->setVisible(false);
}

void ActivityFrame::lockChecker() {
    ZelSound::playEffect(kClick);
    // Read from the store again: a tap after the purchase only clicks and cannot spend the price
    // twice.
    if (!isLocked()) return;
    if (!gameState().coins.spend(rules_.price)) {
        Layer* popup = routes::coinPopup(rules_.price);
        if (!popup) return;
        addChild(popup, kCoinPopupZ);
        popup->setX(0);
        popup_ = popup;
        gameState().overlays.push(popup, Overlay::CoinPopup, [this] { closeCoinPopup(); });
        return;
    }
    if (rules_.reveal == Reveal::HintHand && hintHand_) hintHand_->setVisible(true);
    // Stored and flushed before onUnlocked(), so isLocked() is already false inside the hook.
    Store::get().setBool(purchaseKey(rules_), true);
    Store::get().flush();
    // Moved away rather than removed: the lock item's own callback is still running here, and
    // captureScreen() goes on using lockMenu_ and badge_.
    lock_->setPosition(kUnlockedAway);
    badge_->setPosition(kUnlockedAway);
    onUnlocked();
}

// --- navigation, home, back key, bookkeeping ---

void ActivityFrame::addNavigation() {
    if (!rules_.nextButton) return;
    next_ = MenuItemImage::create(kNextButton, kNextButton, [this](MenuItem* item) { Settings(item); });
    next_->setTag(kNextTag);
    next_->setScale(kButtonScale.x, kButtonScale.y);
    // Item positions count from the menu, which stands at the centre: for kNextUsual (898.67, 712)
    // - (512, 384) = (386.67, 328), and the menu's place adds the centre back.
    next_->setPosition(rules_.nextAt - kCentre);
    navigation_ = Menu::create({next_});
    navigation_->setPosition(kCentre);
    addChild(navigation_, kNavigationZ);
}

void ActivityFrame::addHome() {
    home_ = MenuItemImage::create(kHomeButton, kHomeButton, [this](MenuItem*) { method_one(); });
    home_->setTag(kHomeTag);
    home_->setScale(kButtonScale.x, kButtonScale.y);
    homeMenu_ = Menu::create({home_});
    homeMenu_->setPosition(kHomeMenuAt);
    addChild(homeMenu_, kNavigationZ);
    if (rules_.backKeyAtOnce)
        keypad_delay();
    else
        scheduleOnce("keypad_delay", [this](float) { keypad_delay(); }, kBackKeyAfter);
}

void ActivityFrame::Settings(MenuItem* item) {
    if (rules_.stopEffectsOnButtons) Audio::get().stopAllEffects();
    ZelSound::playEffect(kClick);
    if (!item || item->tag() != kNextTag) return;
    // The capture comes before rules_.next() builds the next scene, because the drawing pad starts
    // from that picture.
    if (rules_.captureBeforeNext) captureForNext();
    item->runAction(act::sequence({act::scaleTo(kPressStep, kPressScale), act::scaleTo(kPressStep, 1.0f)}));
    // The chain ends where the next screen is not in the game yet: the button only clicks.
    if (rules_.next) Director::get().replaceScene(rules_.next(), Transition::moveInRight(rules_.nextTransition));
}

// Switches off the button, the touches and the back key before leaving, so a second press during
// the change cannot ask for another scene.
void ActivityFrame::method_one() {
    home_->setEnabled(false);
    Audio::get().stopAllEffects();
    ZelSound::playEffect(kClick);
    setTouchEnabled(false);
    setBackKeyEnabled(false);
    toLevelSelection();
}

void ActivityFrame::keypad_delay() { setBackKeyEnabled(true); }

void ActivityFrame::onBackKey() {
    if (!gameState().overlays.closeTop()) toLevelSelection();
}

void ActivityFrame::closeCoinPopup() {
    if (Node* p = popup_.get(); p && p->parent() == this) removeChild(p);
}

// The leading :: picks the free function; without it this method would call itself endlessly.
void ActivityFrame::MiniGameCounter() { ::MiniGameCounter(); }

// --- the capture ---

bool ActivityFrame::captureScreen() {
    // Entries can be null, such as lockMenu_ in an activity that was already open. The hint hand
    // is not listed; a screen that wants it left out returns it from hiddenInCapture().
    std::vector<Node*> hidden{navigation_, homeMenu_, lockMenu_, badge_, coins_};
    for (Node* n : hiddenInCapture()) hidden.push_back(n);
    // The callback captures nothing of the screen, so it can still run after the screen has gone.
    // A true result of captureScreen() means that the picture was drawn, not that the file was
    // written.
    Texture* picture = captureScene(this, hidden, kCaptureFile, [](bool saved, const std::string& why) {
        if (saved) logInfo("Image Captured Successfully");
        else Files::reportProgressNotSaved(why);
    });
    if (!picture) return false;
    // The pad starts from this picture in memory; the file is for the next run.
    TextureCache::get().add(kCaptureKey, picture);
    handToPad(kCaptureKey);
    return true;
}

// --- touches ---

Vec2 ActivityFrame::touchPoint(const std::vector<Touch>& touches) {
    // Only the first finger counts. Both points are turned into this layer's space; an empty list
    // leaves them unchanged and the last one is returned.
    if (!touches.empty()) {
        lastTouch_ = toNodeSpace(touches.front().location);
        previousTouch_ = toNodeSpace(touches.front().previous);
    }
    return lastTouch_;
}

void ActivityFrame::onTouchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    touchBegan(touchPoint(touches));
}

void ActivityFrame::onTouchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    const Vec2 p = touchPoint(touches);
    for (Characters* c : followers_) {
        c->fun_eyeRotateStart(p);
        c->fun_faceRotateStart(p);
    }
    touchMoved(p);
}

void ActivityFrame::onTouchesEnded(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    const Vec2 p = touchPoint(touches);
    // Before the hook, so a screen that hides the buttons again in touchEnded() has the last word.
    endTouch();
    touchEnded(p);
}

int ActivityFrame::playLoop(const char* file) {
    const int id = ZelSound::playEffect(file, true);
    if (id > 0) loops_.push_back(id);
    return id;
}

void ActivityFrame::onExit() {
    for (int id : loops_) Audio::get().stopEffect(id);
    loops_.clear();
    Layer::onExit();
}

void ActivityFrame::endTouch() {
    for (Characters* c : followers_) {
        c->fun_eyeRotateStop();
        c->fun_faceRotateStop();
    }
    showButtons(true);
}

void ActivityFrame::showButtons(bool shown) {
    if (next_) next_->setVisible(shown);
    if (home_) home_->setVisible(shown);
}

bool ActivityFrame::hits(const Node* n, Vec2 p) {
    if (!n) return false;
    const Rect b = n->boundingBox();
    // The size test is needed because a box of zero size could still contain its own corner point.
    // Visibility is not tested here.
    return b.size.width > 0 && b.size.height > 0 && b.contains(p);
}

// n = 1 always comes true, n = 4 when the draw divides by 4. For n of 0 or less it is false
// without a draw, which also avoids a division by zero.
bool ActivityFrame::oneIn(int n) { return n > 0 && eng::random::next() % uint32_t(n) == 0; }

// --- the pointing hand and the closing celebration ---

Sprite* ActivityFrame::addHintHand(Vec2 at, int z) {
    hintHand_ = ZelImage::imageAdd(this, kHintHand, at.x, at.y);
    hintHand_->setZOrder(z);
    return hintHand_;
}

void ActivityFrame::loopHand(Vec2 from, Vec2 to, float time, float returnTurn, std::optional<Vec2> back) {
    if (!hintHand_) return;
    hintHand_->stopAllActions();
    hintHand_->setScale(1);
    hintHand_->setRotation(0);
    hintHand_->setPosition(from);
    // Shrinking to 0 hides the jump back. moveTo starts from wherever the hand is, so with `back`
    // given each round after the first starts there, not at `from`.
    hintHand_->runAction(act::repeatForever(act::sequence({act::moveTo(time, to), act::delay(0.5f),
                                                           act::scaleTo(0.01f, 0), act::moveTo(0.01f, back.value_or(from)),
                                                           act::scaleTo(0.01f, 1)})));
    // Runs beside the move and must last as long: time + 0.5 + 0.01 + 0.02 here and time + 0.5 + 3
    // x 0.01 there, both time + 0.53. A change to one alone lets turn and move drift apart.
    hintHand_->runAction(act::repeatForever(act::sequence(
        {act::rotateTo(time, 40), act::delay(0.5f), act::rotateTo(0.01f, returnTurn), act::delay(0.02f)})));
}

void ActivityFrame::hopHand(Vec2 at, float angle) {
    if (!hintHand_) return;
    hintHand_->stopAllActions();
    hintHand_->setScale(1);
    hintHand_->setRotation(angle);
    hintHand_->setPosition(at);
    hintHand_->runAction(act::repeatForever(act::ease(act::jumpBy(kHopTime, {0, 0}, kHopHeight, 1), Ease::BackInOut)));
}

void ActivityFrame::popUpHand(Vec2 at, float after) {
    if (!hintHand_) return;
    // hopHand() must come first: it stops all actions and sets the scale to 1, which would undo
    // the shrinking and the growing below. The hop moves and the growth scales, so both can run at
    // once.
    hopHand(at, 0);
    hintHand_->setScale(0);
    hintHand_->runAction(act::sequence({act::delay(after), act::scaleTo(kHandGrowTime, 1.0f)}));
}

void ActivityFrame::parkHand(Vec2 away) {
    if (!hintHand_) return;
    // Without the stop, a running loop would fetch the hand back.
    hintHand_->stopAllActions();
    hintHand_->setPosition(away);
}

Layer* ActivityFrame::addSidePanel(const char* picture, Vec2 at, Vec2 start, float delay, float slide) {
    Layer* panel = Layer::create();
    panel->setPosition(start);
    addChild(panel);
    ZelImage::imageAdd(panel, picture, at.x, at.y);
    panel->runAction(act::sequence({act::delay(delay), act::ease(act::moveTo(slide, {0, 0}), Ease::BackInOut)}));
    return panel;
}

TimedAction* ActivityFrame::wiggle(float delay, float step, bool eased) {
    std::vector<TimedAction*> steps;
    if (delay > 0) steps.push_back(act::delay(delay));
    for (float a : kWiggleTurns) {
        TimedAction* turn = act::rotateTo(step, a);
        steps.push_back(eased ? act::ease(turn, Ease::BackInOut) : turn);
    }
    return act::sequence(steps);
}

// Without a next button only the sound and the confetti remain. Each call adds another confetti,
// since none is remembered.
void ActivityFrame::celebrate(const char* sound) {
    ZelSound::playEffect(sound);
    if (next_)
        next_->runAction(act::repeatForever(
            act::sequence({act::scaleTo(kPulseStep, 1.0f), act::scaleTo(kPulseStep, kPulseLow)})));
    auto* confetti = ParticleSystem::create(kConfetti);
    confetti->setPosition(kConfettiAt);
    addChild(confetti, kCelebrationZ);
}

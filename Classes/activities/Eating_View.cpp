/*
 * Runs the meal as a chain of requests, each naming one friend and one food. Tapping the start
 * bubble calls start, which brings the food to the table and has openHint draw a request now and
 * again every 4 s. Touches drag pieces of the requested food, and feed closes the request when one
 * meets the asking friend's lips. food_ and asking_ hold the open request, and left_ counts the
 * uneaten pieces that decide when the meal ends.
 */
#include "activities/Eating_View.h"

#include "frame/ByNumber.h"
#include "frame/GameState.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/device.h>

using namespace eng;
using namespace eating;

namespace {
const FoodLook& look(int food) { return byNumber(kFoodLooks, food); }

float startTextSize() {
    if (gameState().LanguageID == kEnglish) return kStartTextSize;
    return gameState().LanguageID == kJapanese ? kStartTextSizeJapanese : kStartTextSizeTranslated;
}
}  // namespace

Scene* Eating_View::scene() { return sceneOf<Eating_View>(); }

Eating_View* Eating_View::create() { return createScreen<Eating_View>(); }

void Eating_View::buildContent() {
    table_.build(this, party::kSeatedTable, [this](PartyTable::Slot s) {
        if (s == PartyTable::Slot::Dishes) layFood();
    });
    for (Characters* c : table_.guests()) followFinger(c);

    startBubble_ = PartyTable::addBubble(this, kStartText, startTextSize());
    addHintHand(party::kHandAt, 0);
    popUpHand(party::kHandAt, party::kHandGrowAfter);
}

// Between the dishes and the spoons, out of view until the meal starts.
void Eating_View::layFood() {
    for (Food f : kLaidOut) {
        for (Vec2 home : look(f).homes) {
            Sprite* s = ZelImage::imageAdd(this, look(f).picture, kFoodParked.x, kFoodParked.y);
            pieces_.push_back({.sprite = s, .food = f, .home = home});
        }
        // Indexed by food number, so slot 0 stays unused. Cookie gets 10 and the other three foods
        // 3 each, 19 in all.
        left_[size_t(f)] = int(look(f).homes.size());
    }
}

// After the lock: the request bubble, shut, and the time bar, empty.
void Eating_View::buildStages() {
    request_ = ZelImage::imageAdd(this, kFirstRequestBubble, kRequestParked.x, kRequestParked.y);
    // Scale 0 keeps the bubble invisible until openHint grows it.
    request_->setScale(0);
    ZelImage::imageAdd(this, kBarFrame, kBarAt.x, kBarAt.y);
    bar_ = ProgressBar::create(kBarFill);
    bar_->setBarChangeRate({1, 0});
    bar_->setMidpoint({0, 1});
    bar_->setPercentage(0);
    bar_->setPosition(kBarAt);
    addChild(bar_);
    ZelImage::imageAdd(this, kBarCover, kBarAt.x, kBarAt.y);
}

// --- the meal ---

void Eating_View::start() {
    // Set first so that a later tap cannot start the meal and its timers twice.
    started_ = true;
    ZelSound::playEffect(kStartVoice);
    // Every frame with its own length, so the bar fills at its rate whatever the frame rate.
    schedule("progressAction", [this](float dt) { progressAction(dt); });
    asItIs();
    startBubble_->stopAllActions();
    startBubble_->setPosition(kStartAway);
    parkHand(kHandAway);
    openHint();
    schedule("openHint", [this](float) { openHint(); }, kRequestEvery);
}

void Eating_View::progressAction(float dt) { bar_->setPercentage(bar_->percentage() + kBarPercentPerSecond * dt); }

// Both resting values fall outside the ranges: 0 before the first request and kNone (100) after a
// bite. The bubble does not count here: it has shrunk away after 0.2 + 2.0 + 0.2 = 2.4 s, yet the
// request can be served until the next one replaces it.
bool Eating_View::requestOpen() const {
    return food_ >= 1 && food_ <= kFoods && asking_ >= 1 && asking_ <= kFriends;
}

bool Eating_View::mealOver() const {
    for (int f = 1; f <= kFoods; ++f)
        if (left_[size_t(f)] > 0) return false;
    return true;
}

void Eating_View::openHint() {
    // A food that has run out is drawn again at once, friend and all; one that is left always comes up.
    for (;;) {
        for (Characters* c : table_.guests()) c->resume();
        // This test is also what ends the loop: with every count at 0, each draw below would be
        // rejected for ever.
        if (mealOver()) {
            unschedule("openHint");
            scheduleOnce("eatingAnimation", [this](float) { eatingAnimation(); }, kCelebrateAfter);
            return;
        }
        // A new request also sends home a piece still being dragged and clears its held flag, so
        // the finger must pick one up again.
        asItIs();
        bar_->setPercentage(0);
        for (Characters* c : table_.guests()) c->lips()->setTexture(c->framePicture("lips_%d.png", kLipsRest));

        const int n = int(random::next() % kFriends) + 1;
        request_->setPosition(kRequestsAt[size_t(n - 1)]);
        const int food = int(random::next() % kFoods) + 1;
        if (left_[size_t(food)] == 0) continue;
        if (oneIn(kVoiceOneIn)) ZelSound::playEffect(look(food).voice);
        request_->setTexture(look(food).bubble);
        // Stored only after the count was checked, so an open request names a food with at least
        // one piece left.
        food_ = food;
        asking_ = n;
        request_->stopAllActions();
        request_->runAction(act::sequence({act::ease(act::scaleTo(kRequestOpen, 1.0f), Ease::BackInOut),
                                           act::delay(kRequestStays), act::scaleTo(kRequestClose, 0)}));
        return;
    }
}

void Eating_View::asItIs() {
    // Eaten pieces are left to finish shrinking in the mouth.
    for (Piece& p : pieces_) {
        if (p.eaten) continue;
        p.held = false;
        p.sprite->setOpacity(255);
        p.sprite->setZOrder(0);
        p.sprite->setPosition(p.home);
    }
    table_.teaSet()->setZOrder(0);
}

// --- the finger ---

void Eating_View::touchBegan(Vec2 p) {
    // start opens the first request at once, so this same touch goes on to the search below and
    // may pick up a piece.
    if (!started_ && hits(startBubble_, p)) start();
    if (!requestOpen()) return;
    for (Piece& piece : pieces_) {
        if (piece.food != food_ || piece.eaten || !hits(piece.sprite, p)) continue;
        piece.held = true;
        return;
    }
}

void Eating_View::touchMoved(Vec2 p) {
    if (!requestOpen()) return;
    showButtons(false);
    for (Piece& piece : pieces_) {
        if (piece.food != food_ || !piece.held) continue;
        piece.sprite->setPosition(p);
        piece.sprite->setZOrder(kHeldZ);
    }
    const Rect lips = lipsOf(asking_);
    for (Piece& piece : pieces_) {
        if (piece.food != food_ || piece.eaten || !piece.sprite->boundingBox().intersects(lips)) continue;
        // One bite per request: feed closes it, so further moves of this finger return at the top
        // until the next request opens.
        feed(piece);
        return;
    }
}

void Eating_View::touchEnded(Vec2) {
    if (requestOpen() && started_) asItIs();
}

// The box in the rig's own space, as the friend sits unturned at the table's corner: the mouths of
// friends 2 and 3, turned and moved with their rigs, still reach it (the pieces are larger than lips).
Rect Eating_View::lipsOf(int n) const {
    const Characters* rig = table_.guest(n);
    return rig->featuresLayer()->nodeToParent().applyRect(rig->lips()->boundingBox());
}

void Eating_View::feed(Piece& piece) {
    // Copied because asking_ is reset to kNone below while the friend's number is still needed.
    const int n = asking_;
    table_.guest(n)->pause();
    // Must run before the count goes down. On the last piece left_ is still 1 here, so she munches
    // like any other time; the next openHint then finds 0 and calls eatingAnimation a second later
    // for the celebration.
    eatingAnimation();
    const Vec2 mouth = kMouths[size_t(n - 1)];
    // eatingAnimation starts the crumbs at a fixed place, so they are moved to the mouth here.
    if (ParticleSystem* c = crumbs_.get()) c->setPosition(mouth);
    chewing_ = n;
    food_ = asking_ = kNone;
    lipAnimation();

    piece.held = false;
    // From here asItIs passes the piece over, or the next request would pull it back to the table
    // in mid-swallow.
    piece.eaten = true;
    piece.sprite->stopAllActions();
    piece.sprite->runAction(act::spawn({act::moveTo(kSwallow, mouth), act::scaleTo(kSwallow, 0)}));
    int& left = left_[size_t(piece.food)];
    if (left > 0) --left;
}

void Eating_View::eatingAnimation() {
    if (mealOver()) {
        celebrate();
        ZelSound::playEffect(kCheer);
        return;
    }
    ZelSound::playEffect(kMunch);
    auto* crumbs = ParticleSystem::create(kCrumbs);
    crumbs->setPosition(kCrumbsFirstAt);
    addChild(crumbs, kCrumbsZ);
    crumbs_ = crumbs;
}

// Reads chewing_, which feed must set first. Eight frames of 0.05 s, three times over, make 1.2 s,
// a little longer than the 1 s swallow, and the last frame is 14, the resting lips.
void Eating_View::lipAnimation() {
    Characters* rig = table_.guest(chewing_);
    if (!rig) return;
    std::vector<std::string> frames;
    for (int f : kChewFrames) frames.push_back(rig->framePicture("lips_%d.png", f));
    rig->lips()->stopAllActions();
    rig->lips()->runAction(act::repeat(act::animate(frames, kChewFrameTime), kChews));
}

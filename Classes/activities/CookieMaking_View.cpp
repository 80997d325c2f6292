/*
 * Runs the game as a step machine: step_ decides what a touch means, and each event sets the next
 * step. pickUp may start a drag, touchMoved carries the thing and drops it on contact, and
 * touchEnded accepts a near miss or sends it home. indicateLater sets a timer for
 * indicationAction, which shows the step's hint and also moves the timed steps on, so those steps
 * stall if the timer is not set. The done button ends a stage through kStageEnds. The stages are
 * built together at the start, because events use the sprites in parts_ without a null check.
 */
#include "activities/CookieMaking_View.h"

#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/assert.h>
#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace eng;
using namespace cookie;

namespace {
constexpr int kDoneMoveTag = 7;   // the done button's comings and goings, apart from its pulses

// The time is for each half: a pop of 0.3 takes 0.6 seconds, up to twice the size and back to
// exactly 1.
TimedAction* pop(float time) {
    return act::sequence({act::scaleTo(time, kPopScale), act::scaleTo(time, 1.0f)});
}

Action* pulse() {
    return act::repeatForever(
        act::sequence({act::scaleTo(kDonePulseStep, kDonePulseLow), act::scaleTo(kDonePulseStep, kDonePulseHigh)}));
}

TimedAction* easedMove(float time, Vec2 to) { return act::ease(act::moveTo(time, to), Ease::BackInOut); }

// Both ends count: the milk's 2 to 4 gives three names.
std::vector<std::string> frames(const char* pattern, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(numberedName(pattern, i));
    return out;
}

// The id is the index, so the rows of kParts must stay in the order of the Id enum.
const Part& partOf(Id id) { return kParts[size_t(id)]; }
}  // namespace

Scene* CookieMaking_View::scene() { return sceneOf<CookieMaking_View>(); }

CookieMaking_View* CookieMaking_View::create() { return createScreen<CookieMaking_View>(); }

// --- the build ---

void CookieMaking_View::buildContent() {
    ZelImage::imageAdd(this, kBackground, 512, 384);
    addHintHand(kHandAt, kHandZ);
    done_ = ZelImage::imageAdd(this, kDone, kDoneWaiting.x, kDoneWaiting.y);
    done_->setZOrder(kDoneZ);
    // Scale 0 does not keep the button hidden, as the pulse sets absolute scales. What keeps it
    // out of sight and reach is its waiting place at x 88940.
    done_->setScale(0);
    done_->runAction(pulse());
    ovenPoint_ = ZelImage::imageAdd(this, kOvenPoint, kDoneWaiting.x, kDoneWaiting.y);
    ovenPoint_->setZOrder(kDoneZ);
    ovenPoint_->setScale(0);
}

void CookieMaking_View::buildStages() {
    createFirstPhase();
    createSecondPhase();
    createThirdPhase();
    createFourthdPhase();
    indicateLater(kFirstHintAfter);
}

// Makes the layer and the sprites of stage n from the rows of kParts marked with that stage. The
// first stage waits at x 1000 and the others at x -1100; a part's place in the table holds on
// screen once its stage rests at 0.
void CookieMaking_View::buildStage(int n) {
    MG_ASSERT(n >= 1 && n <= kStages, "cookie stages are 1..kStages");
    Layer* stage = Layer::create();
    stage->setPosition(n == 1 ? kFirstStageStart : kStageStart);
    addChild(stage);
    stages_[size_t(n - 1)] = stage;
    for (const Part& part : kParts) {
        if (part.stage != n) continue;
        Sprite* s = ZelImage::imageAdd(stage, part.picture, part.at.x, part.at.y);
        s->setZOrder(part.z);
        s->setVisible(!part.hidden);
        if (part.wiggles) s->runAction(wiggle(kDishWiggleAfter, kWiggleStep));
        parts_[size_t(part.id)] = s;
    }
}

void CookieMaking_View::createFirstPhase() {
    buildStage(1);
    stage(1)->runAction(easedMove(kStageMove, {0, 0}));
    // The dough is faded out rather than made invisible, so that the fade-in of crackEgg can bring
    // it back.
    sprite(BowlDough)->runAction(act::fadeOut(kDoughHide));
}

void CookieMaking_View::createSecondPhase() { buildStage(2); }
void CookieMaking_View::createThirdPhase() { buildStage(3); }
void CookieMaking_View::createFourthdPhase() { buildStage(4); }

// --- the pointing hand ---

void CookieMaking_View::indicateLater(float after) {
    scheduleOnce("indicationAction", [this](float) { indicationAction(); }, after);
}

// Some cases are events rather than hints: Mixed and Baking end here when their time is up. Bake
// turns into OvenOn and goes on to the table, so the oven's hint shows in the same call.
void CookieMaking_View::indicationAction() {
    switch (step_) {
        case Mixed: mixed(); return;
        case Bake: step_ = OvenOn; break;
        // The oven point waits far off screen until now. The tray's drop is tested against it, so
        // it must be in place before the tray can go in.
        case TapTray: ovenPoint_->setPosition(kOvenPointAt); break;
        case Baking: ring(); return;
        case Served:
            ZelSound::playEffect(kServedVoice);
            celebrate();
            return;
        default: break;
    }
    // A step without a row, such as CutDone, shows no hand.
    for (const Hint& h : kHints)
        if (h.step == step_) {
            showHint(h);
            return;
        }
}

void CookieMaking_View::showHint(const Hint& h) {
    if (h.voice) {
        if (h.loopVoice) playLoop(h.voice);
        else ZelSound::playEffect(h.voice);
    }
    Vec2 base{};
    if (h.relativeTo) {
        const Sprite* s = sprite(*h.relativeTo);
        // The hand is placed in this layer's space while the part lives in its stage's, so the
        // place goes through world space. With the cutter on the first cookie at (461, 465), the
        // Cut hint hops at (461, 502.5).
        base = toNodeSpace(s->parent()->toWorldSpace(s->position()));
    }
    if (h.hop)
        hopHand(base + h.from, h.turn);
    else
        loopHand(base + h.from, h.to, h.time, 0, h.back);
}

// --- touches ---

void CookieMaking_View::touchBegan(Vec2 p) {
    // A thing still flying home is home at once: a new pick-up starts from its dish.
    landHome();
    carried_ = false;
    // A changed step tells that this touch began something. If the new step is a drag, the thing's
    // place and z are kept for sendHome. This includes the touch that cuts a cookie, since cut()
    // can lead straight into DragCutter.
    const int before = step_;
    pickUp(before, p);
    if (step_ == before) return;
    for (const DragRow& d : kDrags)
        if (d.step == step_) {
            pickedFrom_ = sprite(d.carried)->position();
            pickedZ_ = sprite(d.carried)->zOrder();
        }
}

// The point is in this layer's space and the sprites' boxes are in their stage's, so the two agree
// once the stage rests at 0.
void CookieMaking_View::pickUp(int now, Vec2 p) {
    const bool onHand = hintHand()->boundingBox().contains(p);
    switch (now) {
        case TapEgg:
            if (on(Dish1, p)) step_ = DragEgg;
            break;
        case CrackEgg:
            if (on(Egg, p)) crackEgg();
            break;
        case TapButter:
            if (on(Dish6, p)) step_ = DragButter;
            break;
        case TapMilk:
            if (!on(Dish4, p)) break;
            // The second check pops as the milk is picked up, not when the butter drops.
            showCheck(2, kCheckPop);
            sparkle();
            step_ = DragMilk;
            break;
        case TapMixer:
            if (on(Dish12, p)) step_ = DragMixer;
            break;
        // Any touch leaves MixDone, wherever it lands. When it lands on the done button, the test
        // after the switch already sees Roll and ends stage 1 with the same touch.
        case MixDone: step_ = Roll; break;
        case TapCutter:
            if (on(Cutter, p)) step_ = DragCutter;
            break;
        case Cut: cut(); break;
        // The oven answers its pointing hand, not its own picture.
        case OvenOn:
            if (onHand) openOven();
            break;
        case TapTray:
            if (on(Tray, p)) step_ = DragTray;
            break;
        case CloseOven:
            if (onHand) startTimer();
            break;
        default: break;
    }
    if (done_->boundingBox().contains(p)) pressDone();
}

// A drop changes step_, so the later moves of the same touch no longer carry the thing.
void CookieMaking_View::touchMoved(Vec2 p) {
    switch (step_) {
        case DragEgg:
            // The dish turns empty on the first move, not on the tap, so a mere tap leaves its
            // picture alone.
            sprite(Dish1)->setTexture(kEmptyEggDish);
            carry(Egg, p);
            if (meets(Egg, kBowl)) dropEgg();
            break;
        case DragButter:
            sprite(Dish6)->setTexture(kEmptyDish);
            carry(Butter, p);
            if (meets(Butter, kBowl)) dropButter();
            break;
        case DragMilk:
            carry(Dish4, p, kMilkDragZ);
            if (meets(Dish4, kBowl)) dropMilk();
            break;
        case DragMixer:
            sprite(Dish12)->setPosition(kDishAway);
            carry(Mixer, p, kMixerDragZ);
            if (meets(Mixer, kBowl)) dropMixer();
            break;
        case Roll: roll(p); break;
        case DragCutter:
            carry(Cutter, p);
            // A visible cookie is already cut, so only the hidden places take the cutter.
            for (Id place : kCookies)
                if (!sprite(place)->isVisible() && meets(Cutter, place)) {
                    dropCutter(place);
                    break;
                }
            break;
        case DragTray:
            carry(Tray, p);
            if (sprite(Tray)->boundingBox().contains(ovenPoint_->position())) dropTray();
            break;
        default: break;
    }
}

bool CookieMaking_View::meets(Id a, Id b) const { return sprite(a)->boundingBox().intersects(sprite(b)->boundingBox()); }

Rect CookieMaking_View::reachOf(Id id) const {
    Rect reach = sprite(id)->boundingBox();
    // The origin moves out by 48 and the size grows by 96, so that both sides gain the reach: a
    // box from 200 to 300 becomes 152 to 348.
    reach.origin = reach.origin - Vec2{kDropReach, kDropReach};
    reach.size.width += 2 * kDropReach;
    reach.size.height += 2 * kDropReach;
    return reach;
}

bool CookieMaking_View::nearly(Id a, Id b) const { return reachOf(a).intersects(sprite(b)->boundingBox()); }

// A dropped thing goes in when it is let go near where it belongs, else home: it never hangs where the
// finger left it, holding the next drag.
void CookieMaking_View::touchEnded(Vec2) {
    // A step without a drag row needs nothing on release; this is also the case after a drop made
    // during the move.
    const auto row = std::find_if(kDrags.begin(), kDrags.end(), [&](const DragRow& d) { return d.step == step_; });
    if (row == kDrags.end()) return;
    // Picked up and let go without a move (a tap on it, or the touch that cut): it stays where it is.
    if (!carried_) return sendHome(*row);
    // These are the drops of touchMoved with a wider reach: a move needs the boxes to touch, while
    // a release may fall up to 48 units short.
    switch (step_) {
        case DragEgg:
            if (nearly(Egg, kBowl)) return dropEgg();
            break;
        case DragButter:
            if (nearly(Butter, kBowl)) return dropButter();
            break;
        case DragMilk:
            if (nearly(Dish4, kBowl)) return dropMilk();
            break;
        case DragMixer:
            if (nearly(Mixer, kBowl)) return dropMixer();
            break;
        case DragCutter:
            for (Id place : kCookies)
                if (!sprite(place)->isVisible() && nearly(Cutter, place)) return dropCutter(place);
            break;
        case DragTray:
            if (reachOf(Tray).contains(ovenPoint_->position())) return dropTray();
            break;
        default: break;
    }
    sendHome(*row);
}

void CookieMaking_View::sendHome(const DragRow& d) {
    // The step goes back before the flight starts, so the child can pick the thing up again while
    // it is still in the air.
    step_ = d.retry;
    Sprite* s = sprite(d.carried);
    s->setZOrder(pickedZ_);
    s->stopActionByTag(kHomeTag);
    // Back into its dish: the dish shows it again once it is there.
    homing_ = &d;
    // Not moved yet (a tap on its dish): it is home already.
    if (s->position() == pickedFrom_) {
        landHome();
        indicateLater(kAfterHome);
        return;
    }
    // The dish and the thing share a stage, so the dish's place is in the thing's space.
    const Vec2 to = d.dish ? partOf(*d.dish).at : pickedFrom_;
    // The egg, butter and mixer fly to their dish, not to where they were picked up, because that
    // place is off screen. The egg flies to (233, 609), then landHome puts it back at its waiting
    // place as the dish shows it again.
    TimedAction* home = act::sequence({act::moveTo(kHomeTime, to), act::call([this] { landHome(); })});
    home->setTag(kHomeTag);
    s->runAction(home);
    indicateLater(kAfterHome);
}

void CookieMaking_View::landHome() {
    // Clearing homing_ first makes a second call harmless, whether it comes from the flight's end
    // or from the next touch.
    const DragRow* d = std::exchange(homing_, nullptr);
    if (!d) return;
    Sprite* s = sprite(d->carried);
    s->stopActionByTag(kHomeTag);
    s->setPosition(pickedFrom_);
    if (!d->dish) return;
    sprite(*d->dish)->setTexture(partOf(*d->dish).picture);
    sprite(*d->dish)->setPosition(partOf(*d->dish).at);
}

void CookieMaking_View::carry(Id id, Vec2 p, int z) {
    showButtons(false);
    // The egg's hand keeps pointing until the egg is in the bowl.
    if (step_ != DragEgg) parkHand(kHandAway);
    Sprite* s = sprite(id);
    // Tells touchEnded that this was a real drag and not just a tap.
    carried_ = true;
    if (z) s->setZOrder(z);
    // Under the finger, even while the stage is still sliding in.
    s->setPosition(s->parent()->toNodeSpace(toWorldSpace(p)));
}

// --- the shared moments ---

void CookieMaking_View::sparkle() {
    auto* p = ParticleSystem::create(kSparkle);
    p->setPosition(partOf(kRecipe).at);
    addChild(p, kSparkleZ);
}

void CookieMaking_View::showCheck(int n, float time) {
    Sprite* check = sprite(kChecks[size_t(n - 1)]);
    check->setVisible(true);
    check->runAction(pop(time));
}

void CookieMaking_View::placeDone() {
    // A slide still running from endStage would pull the button away from its new place. The tag
    // stops that slide and leaves the pulse running.
    done_->stopActionByTag(kDoneMoveTag);
    done_->setPosition(kDoneShown);
    done_->runAction(pop(kDonePop));
}

void CookieMaking_View::pressDone() {
    ZelSound::playEffect(activity::kClick);
    // At a step that ends no stage, the press only clicks.
    for (const StageEnd& e : kStageEnds)
        if (e.step == step_) {
            endStage(e);
            return;
        }
}

void CookieMaking_View::endStage(const StageEnd& e) {
    step_ = e.next;
    // The step is Roll both before and after this press, so this flag is what tells roll() that
    // stage 2 has been called in.
    if (e.leaving == 1) rollingOpen_ = true;
    stage(e.leaving)->runAction(easedMove(kStageMove, kStageGone));
    done_->stopActionByTag(kDoneMoveTag);
    done_->runAction(easedMove(kStageMove, kDoneGone))->setTag(kDoneMoveTag);
    if (e.voice) ZelSound::playEffect(e.voice);
    // The next stage starts after 0.5 seconds and slides for 1, so it rests 1.5 seconds after the
    // press, before the hint comes at 2.
    stage(e.leaving + 1)->runAction(act::sequence({act::delay(kNextStageAfter), easedMove(kStageMove, {0, 0})}));
    indicateLater(kAfterStageEnd);
}

// --- stage 1: egg, butter, milk, mixer ---

void CookieMaking_View::dropEgg() {
    step_ = CrackEgg;
    // carry() leaves the hand pointing during the egg's drag, so it is put away here.
    parkHand(kHandAway);
    sprite(Egg)->runAction(act::moveTo(kEggDrop, kEggInBowl));
    indicateLater(kEggHintAfter);
}

void CookieMaking_View::crackEgg() {
    // The butter can be taken at once; the hint waits 2 seconds, until the egg's 1 second of
    // frames and the dough's 1.5 second fade are over.
    step_ = TapButter;
    parkHand(kHandAway);
    ZelSound::playEffect(kEggBreaking);
    showCheck(1, kCheckPopEgg);
    sparkle();
    sprite(Egg)->runAction(act::animate(frames(kEggFrames, 0, kEggFrameCount - 1), kFrameTime));
    sprite(BowlDough)->runAction(act::fadeIn(kDoughFadeIn));
    indicateLater(kAfterEgg);
}

void CookieMaking_View::dropButter() {
    step_ = TapMilk;
    sprite(Butter)->runAction(act::moveTo(kButterDrop, kButterInBowl));
    // The rise is relative and adds to the one in dropMixer: the dough goes from y 254 to 261.5,
    // then to 272.75.
    sprite(BowlDough)->runAction(act::moveBy(kDoughRiseTime, kDoughRise));
    indicateLater(kAfterButter);
}

void CookieMaking_View::dropMilk() {
    // PourMilk answers no touch and has no drag row, so the dish is left alone while it pours. The
    // pouring starts after 0.6 seconds, when the move and the turn are done, and milkBack follows
    // 0.8 seconds later.
    step_ = PourMilk;
    sprite(Dish4)->runAction(act::moveTo(kMilkMove, kMilkPouring));
    sprite(Dish4)->runAction(act::rotateTo(kMilkTurnTime, kMilkTurn));
    scheduleOnce("milkAction", [this](float) { milkAction(); }, kMilkAfter);
}

void CookieMaking_View::milkAction() {
    ZelSound::playEffect(kMilkSound);
    sprite(Milk)->setVisible(true);
    sprite(Milk)->runAction(act::animate(frames(kMilkFrames, kMilkFirstFrame, kMilkLastFrame), kFrameTime));
    scheduleOnce("milkBack", [this](float) { milkBack(); }, kMilkBackAfter);
}

void CookieMaking_View::milkBack() {
    step_ = TapMixer;
    sprite(Dish4)->runAction(act::moveTo(kMilkBack, partOf(Dish4).at));
    sprite(Dish4)->runAction(act::rotateTo(kMilkBack, 0));
    showCheck(3, kCheckPop);
    sparkle();
    indicateLater(kAfterMilk);
}

void CookieMaking_View::dropMixer() {
    // Nothing answers a touch in this step. The timer set at the end calls mixed() after 1.5
    // seconds, when the 1 second of fading and growing is over.
    step_ = Mixed;
    Sprite* mixer = sprite(Mixer);
    mixer->runAction(act::moveTo(kMixerMove, kMixerInBowl));
    ZelSound::playEffect(kMixerSound);
    mixer->runAction(act::repeatForever(act::animate({kMixerFrames[0], kMixerFrames[1]}, kFrameTime)));
    for (Id id : {Butter, Milk}) sprite(id)->runAction(act::fadeOut(kMixTime));
    sprite(BowlDough)->runAction(act::scaleTo(kMixTime, kMixedScale.x, kMixedScale.y));
    sprite(BowlDough)->runAction(act::moveBy(kMixTime, kMixedRise));
    indicateLater(kAfterMixer);
}

void CookieMaking_View::mixed() {
    step_ = MixDone;
    sprite(Mixer)->runAction(act::moveTo(kMixerMove, kMixerGone));
    // The dish was moved far away when the drag began; it returns as the mixer leaves.
    sprite(Dish12)->setPosition(partOf(Dish12).at);
    placeDone();
}

// --- stage 2: rolling and cutting ---

void CookieMaking_View::roll(Vec2 p) {
    // A touch after the mixing sets Roll while stage 1 may still be showing, so rolling waits
    // until the done button has called stage 2 in.
    if (!rollingOpen_) return;
    showButtons(false);
    parkHand(kHandAway);
    Sprite* pin = sprite(Pin);
    if (p.x + stage(2)->x() > kRollMaxX || !pin->boundingBox().contains(p) || p.y <= kRollMinY) return;
    // The pin follows the finger up and down only.
    pin->setY(p.y);
    // The second cookie is still hidden here, but its box marks the part of the dough where
    // rolling counts.
    if (!meets(Pin, Cookie2)) return;
    Sprite* dough = sprite(Dough);
    // Each counted move adds 0.01, so from a scale of 1 it takes about fifty to get here. The test
    // is a range because the added fractions may not hit 1.5 exactly.
    if (dough->scale() >= kRolledFrom && dough->scale() <= kRolledTo) {
        step_ = TapCutter;
        dough->setScale(1);
        dough->setTexture(kRolledDough);
        pin->runAction(act::moveTo(kPinAway, {pin->x(), kPinAwayY}));
        sprite(Cutter)->runAction(act::moveTo(kCutterMove, kCutterShown));
        indicateLater(kAfterRolling);
    }
    dough->setScale(dough->scale() + kRollGrowth);
}

void CookieMaking_View::dropCutter(Id place) {
    step_ = Cut;
    sprite(Cutter)->runAction(act::moveTo(kCutterDrop, sprite(place)->position()));
    indicateLater(kAfterCutterDrop);
}

// Shows each cookie the cutter overlaps, then looks whether all three are out. If not, the same
// touch may carry the cutter on to the next place without a new tap.
void CookieMaking_View::cut() {
    bool all = true;
    for (Id place : kCookies) {
        if (meets(Cutter, place)) sprite(place)->setVisible(true);
        all = all && sprite(place)->isVisible();
    }
    if (!all) {
        step_ = DragCutter;
        return;
    }
    step_ = CutDone;
    sprite(Cutter)->runAction(act::moveTo(kCutterMove, kCutterGone));
    placeDone();
}

// --- stage 3: baking ---

void CookieMaking_View::openOven() {
    step_ = TapTray;
    ZelSound::playEffect(kDoorClose);
    parkHand(kHandOffOven);
    sprite(OvenDoor)->setTexture(kDoorOpen);
    indicateLater(kAfterDoor);
}

void CookieMaking_View::dropTray() {
    step_ = CloseOven;
    sprite(Tray)->runAction(act::moveTo(kTrayMove, kTrayInOven));
    // The hand was put away during the drag, and closing the oven needs a touch on it, so this
    // timer must bring it back.
    indicateLater(kAfterTray);
}

void CookieMaking_View::startTimer() {
    step_ = Baking;
    parkHand(kHandAway);
    sprite(OvenDoor)->setTexture(kDoorShut);
    for (Id id : {TimerFace, TimerHand}) sprite(id)->setVisible(true);
    ZelSound::playEffect(kTimerSound);
    // The turn takes the same 8 seconds as the wait for ring(), so the hand completes one full
    // circle as the bell sounds.
    sprite(TimerHand)->runAction(act::rotateBy(kBakeTime, kTimerTurn));
    indicateLater(kBakeTime);
}

// The step stays Baking, and that is the step the done button's last row in kStageEnds answers.
// The effects must stop before the bell is played, or the bell would be cut off too.
void CookieMaking_View::ring() {
    Audio::get().stopAllEffects();   // the oven's hum ends with the bell
    ZelSound::playEffect(kBell);
    for (Id id : {TimerFace, TimerHand}) sprite(id)->runAction(act::moveTo(kTimerMove, kTimerGone));
    sprite(Tray)->setTexture(kBakedTray);
    done_->stopActionByTag(kDoneMoveTag);
    done_->setPosition(kDoneShown);
    done_->runAction(pulse());
}

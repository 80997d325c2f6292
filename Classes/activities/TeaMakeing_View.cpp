/*
 * Leads the player through heating a kettle: light the burner, lift the lid, pour from the jug,
 * close the lid, boil, then take the kettle off. step_ drives it all: the touch handlers and the
 * hints switch on it, and a touch that does not fit the current step is ignored. A tap turns a Tap
 * step into its Drag step, touchMoved() carries the part until it overlaps hitZone_, and the
 * matching drop method starts the animation and moves the step on. Pouring and boiling end by
 * timer or action callback rather than by touch.
 */
#include "activities/TeaMakeing_View.h"

#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/audio.h>

#include <string>
#include <vector>

using namespace eng;
using namespace tea;

namespace {
bool on(const Sprite* s, Vec2 p) { return s->boundingBox().contains(p); }

// Undoes what carry() set, at once and without animation. The z becomes 0, not home.z.
void putBack(Sprite* s, const Part& home) {
    s->setZOrder(0);
    s->setPosition(home.at);
}
}  // namespace

Scene* TeaMakeing_View::scene() { return sceneOf<TeaMakeing_View>(); }

TeaMakeing_View* TeaMakeing_View::create() { return createScreen<TeaMakeing_View>(); }

Sprite* TeaMakeing_View::add(const Part& part) {
    Sprite* s = ZelImage::imageAdd(this, part.picture, part.at.x, part.at.y);
    s->setZOrder(part.z);
    return s;
}

void TeaMakeing_View::buildContent() {
    add(kBackground);
    addFaceRig();
    addHintHand(kHand.at, kHand.z);
    // Only its rectangle counts: the drop zone of the drags.
    hitZone_ = add(kHitZone);
    hitZone_->setVisible(false);
    add(kTablePanel);
    add(kStove);

    flame_ = add(kFlame);
    flame_->setVisible(false);
    std::vector<std::string> flames;
    for (int i = 1; i <= kFlameFrameCount; ++i) flames.push_back(numberedName(kFlameFrames, i));
    // The loop starts once, here; dropLighter() and the last kettle tap only switch the flame's
    // visibility. The water works the same way.
    flame_->runAction(act::repeatForever(act::animate(flames, kFrameTime)));

    lighter_ = add(kLighter);
    add(kCup);
    jug_ = add(kJug);
    water_ = add(kWater);
    water_->setVisible(false);
    water_->runAction(act::repeatForever(act::animate({kWaterFrames[0], kWaterFrames[1]}, kFrameTime)));
    kettle_ = add(kKettle);
    lid_ = add(kLid);
    add(kTimerFace);
    timerHand_ = add(kTimerHand);

    indicateLater();
}

void TeaMakeing_View::indicateLater() {
    scheduleOnce("indicationAction", [this](float) { indicationAction(); }, kIndicationAfter);
}

// step_ is read when the timer fires, not when it was set, so a step without a case shows no hint.
// The jug and kettle cases also move hitZone_, the rectangle carry() tests against.
void TeaMakeing_View::indicationAction() {
    switch (step_) {
        case TapLighter: loop(kLighterHint); break;
        case OpenLid: hopHand(kLidHintAt, kLidHintTurn); break;
        case TapJug:
            hitZone_->setPosition(kZoneForJug);
            loop(kJugHint);
            break;
        case CloseLid: loop(kCloseLidHint); break;
        case TapKettle:
            hitZone_->setPosition(kZoneForKettle);
            loop(kKettleHint);
            break;
        default: break;
    }
}

// --- touches ---

void TeaMakeing_View::touchBegan(Vec2 p) {
    switch (step_) {
        case TapLighter:
            if (!on(lighter_, p)) return;
            ZelSound::playEffect(activity::kClick);
            ZelSound::playEffect(kSwitchOn);
            lighter_->runAction(act::rotateTo(kLighterTurnTime, kLighterTurn));
            step_ = DragLighter;
            return;
        case OpenLid:
            if (!on(lid_, p)) return;
            ZelSound::playEffect(kLidSound);
            ZelSound::playEffect(kTakeWater);
            parkHand(kHandAway);
            lid_->runAction(act::moveTo(kLidOffTime, kLidOff));
            step_ = TapJug;
            indicateLater();
            return;
        case TapJug:
            if (!on(jug_, p)) return;
            ZelSound::playEffect(activity::kClick);
            step_ = DragJug;
            return;
        case CloseLid:
            if (!on(lid_, p)) return;
            step_ = TapKettle;
            parkHand(kHandAway);
            ZelSound::playEffect(kLidSound);
            lid_->runAction(act::moveTo(kLidOnTime, kLid.at));
            indicateLater();
            return;
        case TapKettle:
            if (!on(kettle_, p)) return;
            ZelSound::playEffect(activity::kClick);
            step_ = DragKettle;
            return;
        case TakeKettle:
            if (!on(kettle_, p)) return;
            // Done has no touch case, so further taps cannot schedule phaseCompleted() a second
            // time.
            step_ = Done;
            ZelSound::playEffect(activity::kClick);
            parkHand(kHandAway);
            for (Sprite* s : {kettle_, lid_}) s->runAction(act::moveTo(kKettleMove, kKettle.at));
            // Stops effects of every kind, so it has to come before the closing sound, which
            // phaseCompleted() plays kCompletedAfter seconds later.
            Audio::get().stopAllEffects();   // the burner's loop ends with the flame
            flame_->setVisible(false);
            scheduleOnce("phaseCompleted", [this](float) { phaseCompleted(); }, kCompletedAfter);
            return;
        default: return;
    }
}

// Puts the part at the finger and reports whether its bounding box now overlaps the drop zone. The
// test follows the move, so a drop happens during the drag, without waiting for the finger to
// lift.
bool TeaMakeing_View::carry(Sprite* s, int z, Vec2 p) {
    s->setZOrder(z);
    s->setPosition(p);
    showButtons(false);
    return s->boundingBox().intersects(hitZone_->boundingBox());
}

void TeaMakeing_View::touchMoved(Vec2 p) {
    // What is carried depends on the step alone, not on where the touch began.
    switch (step_) {
        case DragLighter:
            if (carry(lighter_, kLighterDragZ, p)) dropLighter();
            break;
        case DragJug:
            if (carry(jug_, kJugDragZ, p)) dropJug();
            break;
        case DragKettle:
            // The lid travels with the kettle, but its overlap result is ignored: the kettle's box
            // alone decides the drop.
            carry(lid_, kKettleDragZ, p);
            if (carry(kettle_, kKettleDragZ, p)) dropKettle();
            break;
        default: break;
    }
}

// Handles a lift before the part has reached the zone. After a drop the step is no longer a Drag
// step, so the same finger's lift falls to default and does not undo it.
void TeaMakeing_View::touchEnded(Vec2 p) {
    switch (step_) {
        case DragLighter:
            if (!on(lighter_, p)) return;
            lighter_->runAction(act::rotateTo(kPutBackTurnTime, 0));
            putBack(lighter_, kLighter);
            step_ = TapLighter;
            return;
        case DragJug:
            if (!on(jug_, p)) return;
            jug_->runAction(act::rotateTo(kPutBackTurnTime, 0));
            putBack(jug_, kJug);
            step_ = TapJug;
            return;
        case DragKettle:
            // The step stays: the next move takes the kettle to the finger again.
            if (!on(kettle_, p)) return;
            putBack(kettle_, kKettle);
            putBack(lid_, kLid);
            return;
        default: return;
    }
}

// --- the drops ---

void TeaMakeing_View::dropLighter() {
    ZelSound::playEffect(kLighterSound);
    // This loop runs on through the following steps until the last kettle tap stops the effects.
    playLoop(kBurner);
    parkHand(kHandAway);
    step_ = OpenLid;
    indicateLater();
    flame_->setVisible(true);
    lighter_->runAction(act::sequence({act::delay(kLighterBackAfter),
                                       act::spawn({act::moveTo(kLighterBack, kLighter.at),
                                                   act::rotateTo(kLighterBack, 0)})}));
}

void TeaMakeing_View::dropJug() {
    parkHand(kHandAway);
    // No touch handler has a case for Pouring, so the jug cannot be grabbed until stopPouring()
    // sets CloseLid.
    step_ = Pouring;
    jug_->runAction(act::moveTo(kJugMove, kJugPouring));
    jug_->runAction(act::rotateTo(kJugMove, kJugTurn));
    schedule("stopPouring", [this](float) { stopPouring(); }, kPourInterval);
}

// Runs twice, kPourInterval apart. The first tick finds pouring_ false and starts the water; the
// second hides it, sends the jug home and asks for the lid. Without the unschedule, a later tick
// would set the step back to CloseLid.
void TeaMakeing_View::stopPouring() {
    if (!pouring_) {
        pouring_ = true;
        water_->setVisible(true);
        ZelSound::playEffect(kPouringSound);
        return;
    }
    step_ = CloseLid;
    unschedule("stopPouring");
    water_->setVisible(false);
    jug_->runAction(act::moveTo(kJugMove, kJug.at));
    jug_->runAction(act::rotateTo(kJugMove, 0));
    indicateLater();
}

void TeaMakeing_View::dropKettle() {
    setTouchEnabled(false);
    // The finger's lift will not reach a screen whose touches are off: the buttons must stay usable
    // through the boiling, and friend 1 lets go of the finger now.
    endTouch();
    ZelSound::playEffect(kTimerSound);
    ZelSound::playEffect(kPutForBoiling);
    step_ = Boiling;
    for (Sprite* s : {kettle_, lid_}) s->runAction(act::moveTo(kKettleMove, kKettleOnFlame));
    // The hand's turn is the boiling clock: lastIndication() runs when it ends, after kBoilTime,
    // and turns the touches back on.
    timerHand_->runAction(act::sequence({act::rotateBy(kBoilTime, kTimerTurn), act::call([this] { lastIndication(); })}));
}

void TeaMakeing_View::lastIndication() {
    setTouchEnabled(true);
    step_ = TakeKettle;
    loop(kTakeKettleHint);
}

void TeaMakeing_View::phaseCompleted() {
    ZelSound::playEffect(kGoodJob);
    celebrate();
}

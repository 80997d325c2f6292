/*
 * Plays one round in which falling jellies are shot by a character that turns towards the finger.
 * Touches set the character's rotation and call for shots, each shot adds a ball to balls_, and a
 * scheduled timer adds jellies to jellies_. The per-frame update tests the two lists against each
 * other, parks what was hit, drops finished sprites and only then looks for a landed jelly.
 * buildPlay must come before the rest, since aiming, posing and shooting use the sprites it
 * stores.
 */
#include "minigames/ShootTheJelly_Playarea.h"

#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/device.h>

using namespace eng;
using namespace jelly;
using canvas::kBaseScale;
using canvas::kCentre;
using canvas::kSx;
using canvas::kSy;

namespace {
// A part's endless move between two states, each reached over `half` seconds.
Action* swing(const Part& p, float amount, float half) {
    // The swell goes to amount times the base scale and back, so an amount of 1.05 means 5 percent
    // larger.
    if (p.motion == Motion::Swell)
        return act::repeatForever(
            act::sequence({act::scaleTo(half, amount * kBaseScale), act::scaleTo(half, kBaseScale)}));
    // Targets are absolute heights around the part's table position, so repeats cannot drift. The
    // shoes, with amount 2 and down first, go to 2 * kSy below it and then 2 * kSy above.
    const float first = p.downFirst ? -amount : amount;
    return act::repeatForever(act::sequence({act::moveTo(half, {p.at.x, p.at.y + first * kSy}),
                                             act::moveTo(half, {p.at.x, p.at.y - first * kSy})}));
}
}  // namespace

Scene* ShootTheJelly_Playarea::scene(MiniGameEntry entry) { return sceneOf<ShootTheJelly_Playarea>(entry); }

ShootTheJelly_Playarea* ShootTheJelly_Playarea::create(MiniGameEntry entry) { return createScreen<ShootTheJelly_Playarea>(entry); }

ShootTheJelly_Playarea::ShootTheJelly_Playarea(MiniGameEntry entry) : MiniGameFrame(minigame::kShootTheJelly, entry) {}

void ShootTheJelly_Playarea::buildPlay() {
    setTouchEnabled(true);
    auto* background = Sprite::create(kBackground);
    background->setPosition(kCentre);
    background->setScale(kSx, kSy);
    addChild(background);

    character_ = Layer::create();
    character_->setAnchor(kCharacterPivot);
    addChild(character_);
    for (int i = 0; i < kParts; ++i) {
        const Part& p = kCharacterParts[size_t(i)];
        auto* s = Sprite::create(p.picture);
        s->setPosition(p.at);
        s->setScale(kSx, kSy);
        character_->addChild(s);
        parts_[size_t(i)] = s;
        moveAtRest(PartIndex(i));
    }
    Sprite* gun = parts_[kGun];
    // The two markers stay invisible because only their positions matter. The muzzle is a child of
    // the gun and follows its bob as well as the character's turn; the aim point is a child of the
    // character and follows the turn alone.
    muzzle_ = Sprite::create(kMarkerPicture);
    muzzle_->setPosition(gun->contentSize().width / 2, gun->contentSize().height / kMuzzleHeightDivisor);
    muzzle_->setVisible(false);
    gun->addChild(muzzle_);
    aim_ = Sprite::create(kMarkerPicture);
    aim_->setPosition(kAimAt);
    aim_->setVisible(false);
    character_->addChild(aim_);
}

void ShootTheJelly_Playarea::moveAtRest(PartIndex i) {
    const Part& p = kCharacterParts[size_t(i)];
    parts_[size_t(i)]->runAction(swing(p, p.idle, kIdleTime));
}

void ShootTheJelly_Playarea::START_THE_GAME() {
    beginPlay();
    scheduleTimer(rules().tick);
    schedule("Create_Jelly", [this](float) { Create_Jelly(); }, kSpawnTick);
    scheduleUpdate();
}

// The picture number is a remainder of 0 to 10 plus 1, so 1 to 11. The fall time is 0 to 5 plus 7
// seconds, and as the distance is fixed, a shorter time means a faster jelly.
void ShootTheJelly_Playarea::Create_Jelly() {
    auto* j = Sprite::create(numberedName(kJellyPattern, int(random::next() % uint32_t(kJellyKinds)) + 1));
    j->setScale(kSx, kSy);
    const float x = (kSpawnFromX + float(random::next() % uint32_t(kSpawnSpread))) * kSx;
    j->setPosition(x, kSpawnY * kSy);
    addChild(j, 0, kFirstJellyTag + jelliesMade_++);
    j->runAction(aiming::squashForever());
    const float fall = float(int(random::next() % uint32_t(kFallSpread)) + kFallShortest);
    j->runAction(act::moveTo(fall, {x, kFallToY * kSy}));
    jellies_.push_back(j);
}

// On false the rotation keeps its last value, and a drag that dips below the line leaves shooting
// already scheduled running at that angle.
bool ShootTheJelly_Playarea::aim(const Touch& t) {
    const Vec2 p = toNodeSpace(t.location);
    if (p.y < kLowestAim * kSy) return false;
    character_->setRotation(aiming::angleFromUp(parts_[kHair]->position(), p));
    return true;
}

// The firing swing runs beside the idle one until resetPose stops both. The shoes have a firing
// amount of 0 and are skipped.
void ShootTheJelly_Playarea::characterAction() {
    for (int i = 0; i < kParts; ++i) {
        const Part& p = kCharacterParts[size_t(i)];
        if (p.firing > 0) parts_[size_t(i)]->runAction(swing(p, p.firing, kFiringTime));
    }
}

void ShootTheJelly_Playarea::touchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty() || !aim(touches.front())) return;
    characterAction();
    Shoot();
}

void ShootTheJelly_Playarea::touchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty() || !aim(touches.front())) return;
    Shoot();
    // Held and dragged, the gun tries again every frame; the one-ball rule paces it.
    schedule("Shoot", [this](float) { Shoot(); });
}

void ShootTheJelly_Playarea::touchesEnded(const std::vector<Touch>& touches) {
    unschedule("Shoot");
    resetPose();
}

// Starts after the shoes, which never get a firing swing and keep their idle one. Stopping all
// actions first matters: otherwise every touch would leave another pair of swings running on each
// part.
void ShootTheJelly_Playarea::resetPose() {
    for (int i = kCloth; i < kParts; ++i) {
        Sprite* s = parts_[size_t(i)];
        s->stopAllActions();
        s->setPosition(kCharacterParts[size_t(i)].at);
        moveAtRest(PartIndex(i));
    }
}

void ShootTheJelly_Playarea::Shoot() {
    // One ball at a time climbs through the lower screen. A ball whose flight has ended no longer
    // climbs: shot at the steepest turn it ends beside the canvas short of the line, and would hold
    // the gun for the rest of the round.
    if (!balls_.empty() && balls_.back()->y() < kBallClear * kSy && balls_.back()->numberOfRunningActions() > 0)
        return;
    ZelSound::playEffect(kShotSound);
    // Both ends are converted to this layer's space, where the ball is added, so the shot follows
    // the character's turn at this moment.
    const Vec2 from = aiming::positionIn(muzzle_, this);
    const Vec2 to = aiming::positionIn(aim_, this);
    aiming::fire(this, kBallPicture, from, to, kFlightTime, kFirstBallTag + ballsMade_++, balls_);
    aiming::burst(this, from, kMuzzlePuff, kMuzzlePuffZ);
}

void ShootTheJelly_Playarea::update(float) {
    // Hits only park sprites, so neither list changes while it is being walked. The break lets a
    // jelly use up one ball and score its 2 points once, even when two balls overlap it.
    for (Sprite* j : jellies_) {
        if (j->y() >= kHitBelow * kSy) continue;   // still too high to be hit (or parked after a hit)
        const Rect box = j->boundingBox();
        for (Sprite* b : balls_) {
            if (!box.intersects(b->boundingBox())) continue;
            ZelSound::playEffect(kKillSounds[random::next() & 1]);
            aiming::burst(this, j->position());
            aiming::park(j);
            aiming::park(b);
            setScore(score() + kJellyPoints);
            break;
        }
    }
    // Must precede the landing test, so that a jelly hit in this frame is out of the list before
    // the heights are checked.
    dropFinished();
    for (Sprite* j : jellies_)
        if (j->y() <= kLanding * kSy) {
            // Returning at once ends the round a single time when several jellies are below the
            // line in the same frame.
            endRound();
            return;
        }
}

void ShootTheJelly_Playarea::dropFinished() {
    aiming::leaveScene({&jellies_}, [&](size_t i) { return aiming::isParked(jellies_[i]); });
    // Balls fly to a point farther from the gun than any jelly can be hit. The newest stays whatever
    // happens to it: the gun waits on where it is.
    aiming::leaveScene({&balls_}, [&](size_t i) {
        const Sprite* b = balls_[i];
        // With three balls, indexes 0 and 1 may leave and 2 stays; a lone ball stays too, so Shoot
        // can still read the last one.
        return i + 1 < balls_.size() && (aiming::isParked(b) || aiming::hasLanded(b));
    });
}

void ShootTheJelly_Playarea::onGameOverPause() {
    for (Sprite* j : jellies_) j->setVisible(false);
}

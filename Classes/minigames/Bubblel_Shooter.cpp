/*
 * Runs a shooting game in which hidden sprites decide the hits and visible ones only show them.
 * Once the play is built and started, a timer adds balloons; a touch turns the bow's layer first
 * and then fires, since the shot's path is read from points that turn with that layer. Four lists
 * carry the state in two pairs: a balloon and its marker share one index, an arrow and its tip
 * another. Each frame tests markers against tips, parks what was hit, and only then drops finished
 * pairs, so the indexes hold during the test.
 */
#include "minigames/Bubblel_Shooter.h"

#include "frame/ScreenFactory.h"
#include "frame/NumberedName.h"
#include "frame/ZelToolkit.h"
#include "minigames/Bubblel_ShooterTables.h"

#include <engine/device.h>

using namespace eng;
using namespace balloon;
using canvas::kCentre;
using canvas::kSx;
using canvas::kSy;

Scene* Bubblel_Shooter::scene(MiniGameEntry entry) { return sceneOf<Bubblel_Shooter>(entry); }

Bubblel_Shooter* Bubblel_Shooter::create(MiniGameEntry entry) { return createScreen<Bubblel_Shooter>(entry); }

Bubblel_Shooter::Bubblel_Shooter(MiniGameEntry entry) : MiniGameFrame(minigame::kBalloonShooter, entry) {}

Sprite* Bubblel_Shooter::addPiece(Node* parent, const char* picture, Vec2 at, bool visible) {
    auto* s = Sprite::create(picture);
    s->setPosition(at);
    s->setScale(kSx, kSy);
    s->setVisible(visible);
    parent->addChild(s);
    return s;
}

void Bubblel_Shooter::buildPlay() {
    setTouchEnabled(true);
    addPiece(this, kBackground, kCentre);

    bowLayer_ = Layer::create();
    // The layer turns about its anchor and carries its children along, so one rotation moves bow,
    // string, arrow and aim point together.
    bowLayer_->setAnchor(kBowPivot);
    addChild(bowLayer_);
    bow_ = addPiece(bowLayer_, kBowPicture, kBowAt);
    addPiece(bowLayer_, kStringPicture, kStringAt);
    readyArrow_ = addPiece(bowLayer_, kArrowPicture, kReadyArrowAt);
    const Size a = readyArrow_->contentSize();
    launch_ = Sprite::create(kMarkerPicture);
    // A child is placed in its parent's unscaled content space, so half the content size is the
    // middle of the arrow picture.
    launch_->setPosition(a.width / 2, a.height / 2);
    launch_->setVisible(false);
    readyArrow_->addChild(launch_);
    aim_ = Sprite::create(kMarkerPicture);
    aim_->setPosition(kAimAt);
    aim_->setVisible(false);
    bowLayer_->addChild(aim_);

    ready_ = true;
}

void Bubblel_Shooter::START_THE_GAME() {
    beginPlay();
    // The first balloon comes at once; the timer alone would leave the field empty for its first
    // 1.2 seconds.
    Create_Baloon();
    schedule("Create_Baloon", [this](float) { Create_Baloon(); }, kSpawnTick);
    scheduleUpdate();
    scheduleTimer(rules().tick);
}

void Bubblel_Shooter::Create_Baloon() {
    const uint32_t r1 = random::next(), r2 = random::next();
    const float x = aiming::kPortraitSx * (kSpawnFromX + float(random::next() % uint32_t(kSpawnSpread)));
    const float y = aiming::kPortraitSy * kSpawnY;
    // The remainder gives 0 to 5 on top of 7 seconds: r1 = 10 leaves 4, so this balloon rises for
    // 11 seconds.
    const float rise = float(int(r1 % uint32_t(kRiseSpread)) + kRiseShortest);
    const float top = aiming::kPortraitSy * kRiseToY;

    auto* b = Sprite::create(numberedName(kBalloonPattern, int(r2 % uint32_t(kBalloonColours)) + 1));
    b->setScale(kSx, kSy);
    b->setPosition(x, y);
    addChild(b, 0, kFirstBalloonTag + balloonsMade_);
    b->runAction(aiming::squashForever());
    b->runAction(act::moveTo(rise, {x, top}));
    balloons_.push_back(b);

    auto* m = Sprite::create(kHitPicture);
    // The marker starts beside its balloon but heads for the same end point in the same time, so
    // the offset closes as they rise.
    m->setPosition(Vec2{x, y} + kHitOffset);
    m->setScale(kHitScale * kSx, kHitScale * kSy);
    m->setVisible(false);
    addChild(m, 0, kFirstHitTag + balloonsMade_);
    m->runAction(aiming::squashForever());
    m->runAction(act::moveTo(rise, {x, top}));
    markers_.push_back(m);
    ++balloonsMade_;
}

void Bubblel_Shooter::aimAt(Vec2 touch) {
    // The pictures already face kBowFacing degrees with the layer unturned, so that much comes
    // off: a touch at 90 degrees turns the layer by 25.
    bowLayer_->setRotation(aiming::angleFromUp(bow_->position(), touch) - kBowFacing);
}

void Bubblel_Shooter::touchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty() || isOnPauseIcon(touches.front())) return;
    // The bow follows the touch even during the cooldown, when Shoot refuses to fire.
    aimAt(toNodeSpace(touches.front().location));
    Shoot();
}

void Bubblel_Shooter::touchesMoved(const std::vector<Touch>& touches) {
    if (!touches.empty()) aimAt(toNodeSpace(touches.front().location));
}

void Bubblel_Shooter::Shoot() {
    if (!ready_) return;
    ready_ = false;
    ZelSound::playEffect(kShotSound);
    // Both ends are fixed here in this node's coordinates, so turning the bow later does not bend
    // a shot in flight.
    const Vec2 from = aiming::positionIn(launch_, this);
    const Vec2 to = aiming::positionIn(aim_, this);

    // Tip and arrow get the same path and flight time, which keeps the hidden hit box with the
    // picture; the shared counter gives the first shot tags 1 and 5000.
    aiming::fire(this, kMarkerPicture, from, to, kFlightTime, kFirstTipTag + shotsMade_, tips_)->setVisible(false);
    aiming::fire(this, kArrowPicture, from, to, kFlightTime, kFirstArrowTag + shotsMade_, arrows_)
        ->setRotation(bowLayer_->rotation());
    ++shotsMade_;

    readyArrow_->setVisible(false);
    // The cooldown is shorter than the flight, so shots at 0, 0.6, 1.2 and 1.8 seconds can all be
    // in the air together.
    runAction(act::sequence({act::delay(kCooldown), act::call([this] { isShootMethod(); })}));
}

void Bubblel_Shooter::isShootMethod() {
    ready_ = true;
    readyArrow_->setVisible(true);
}

void Bubblel_Shooter::update(float) {
    const float top = canvas::kSize.height;
    for (size_t m = 0; m < markers_.size(); ++m) {
        Sprite* marker = markers_[m];
        // Above the window's top a balloon has got away; one parked after a pop is up there too.
        if (marker->y() >= top) continue;
        const Rect box = marker->boundingBox();
        for (size_t t = 0; t < tips_.size(); ++t) {
            Sprite* tip = tips_[t];
            if (!box.intersects(tip->boundingBox())) continue;
            ZelSound::playEffect(kPopSound);
            aiming::burst(this, marker->position());
            // Index m finds the marker's balloon and t the tip's arrow. Parking moves the four
            // pieces but leaves the lists as they are, so both loops can go on.
            for (Sprite* s : {marker, tip, balloons_[m], arrows_[t]}) aiming::park(s);
            setScore(score() + 1);
            break;   // this marker is gone; on to the next
        }
    }
    dropFinished();
}

void Bubblel_Shooter::dropFinished() {
    const float top = canvas::kSize.height;
    // A popped balloon is parked far above; one that got away has risen wholly above the top, where its
    // marker can no longer be hit. Its box is taken unsquashed, so no wobble brings an edge back in sight.
    aiming::leaveScene({&balloons_, &markers_}, [&](size_t k) {
        const Sprite* b = balloons_[k];
        // This is the balloon's lower edge: with anchor 0.5, height 100 and kSy 1, its position
        // must be more than 50 above the top.
        return aiming::isParked(b) || b->y() - b->anchor().y * b->contentSize().height * kSy > top;
    });
    // Arrows fly to a point farther from the bow than any balloon can be, so one that has landed there
    // meets nothing again.
    aiming::leaveScene({&tips_, &arrows_}, [&](size_t t) {
        return aiming::isParked(arrows_[t]) || aiming::hasLanded(arrows_[t]);
    });
}

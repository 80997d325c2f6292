/*
 * Turns a tap on one of the nine thumbnails into a new dress for friend 1 and gives her a happy
 * face. touchBegan finds the thumbnail and choose does the rest: it stores the number in the
 * shared game state, swaps the picture on the face rig and adds the pop, sounds and sparkles. The
 * face is separate: customExpression hands a rig to HappyExpression. Thumbnail, picture and stored
 * choice share one number from 1 to 9, while the arrays are indexed by k - 1.
 */
#include "activities/Dressup_View.h"

#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/device.h>
#include <engine/particles.h>

#include <string>
#include <vector>

using namespace eng;
using namespace dressup;
using Part = Characters::Part;

namespace {
constexpr int kPopTag = 8;   // the dress's pop, so that a quick second change starts it afresh

void addParticles(Node* parent, const char* file, Vec2 at, int z) {
    auto* p = ParticleSystem::create(file);
    p->setPosition(at);
    parent->addChild(p, z);
}
}  // namespace

Scene* Dressup_View::scene() { return sceneOf<Dressup_View>(); }

Dressup_View* Dressup_View::create() { return createScreen<Dressup_View>(); }

void Dressup_View::buildContent() {
    ZelImage::imageAdd(this, kBackground, kScreenCentre.x, kScreenCentre.y);
    addParticles(this, kSparkles, kScreenCentre, 0);
}

// Both parts must exist before a touch arrives: touchBegan reads the thumbnails, and choose reads
// the rig's dress.
void Dressup_View::buildStages() {
    createThumb();
    addFaceRig();
}

void Dressup_View::createThumb() {
    panel_ = addSidePanel(kPanel, kPanelAt, kPanelStart, kPanelDelay, kPanelSlide);
    for (int k = 1; k <= kDresses; ++k) {
        const Vec2 at = kThumbAt[size_t(k - 1)];
        Sprite* t = ZelImage::imageAdd(panel_, numberedName(kThumb, k), at.x, at.y);
        t->setTag(k);
        // The 1.5 s wait equals the panel's 1 s delay plus its 0.5 s slide, so the wiggle begins
        // as the panel comes to rest.
        t->runAction(wiggle(kWiggleDelay, kWiggleStep));
        thumbs_[size_t(k - 1)] = t;
    }
}

void Dressup_View::touchBegan(Vec2 p) {
    // The thumbnails answer at their resting places, even while the panel slides in.
    for (int k = 1; k <= kDresses; ++k)
        if (thumb(k)->boundingBox().contains(p)) {
            choose(k);
            return;
        }
}

void Dressup_View::choose(int k) {
    gameState().party.var_selected_dress = k;
    thumb(k)->runAction(wiggle(0, kChosenWiggleStep, false));
    Sprite* dress = faceRig()->dress();
    // A pop cut short can leave the dress at, say, 1.05; the new one scales to absolute values, so
    // it still ends at 1.0.
    dress->stopActionByTag(kPopTag);
    dress->runAction(act::sequence({act::scaleTo(kDressPopStep, kDressPopScale), act::scaleTo(kDressPopStep, 1.0f)}))
        ->setTag(kPopTag);
    // Counted before the test, so changes 3, 6 and 9 bring a compliment and the first does not.
    if (++changes_ % kComplimentEvery == 0)
        ZelSound::playEffect(kCompliments[eng::random::next() % kCompliments.size()]);
    dress->setTexture(numberedName(kDress, k));
    ZelSound::playEffect(kChangeSound);
    addParticles(this, kThumbSparkle, thumb(k)->position(), kSparkleZ);
    addParticles(this, kDressSparkle, dress->position(), kSparkleZ);
}

// Targets are measured from each part's rest place, not from where it is now, so repeated calls do
// not make the face drift upwards. Each part's running actions are stopped first, or they would go
// on pulling against the new pose.
void Dressup_View::HappyExpression(Characters& rig) {
    auto stopped = [&](Part p) {
        Sprite* s = rig.part(p);
        s->stopAllActions();
        return s;
    };
    auto rest = [&](Part p) { return rig.restPosition(p); };

    stopped(Part::Face)->runAction(act::scaleTo(kFaceTime, 1.0f, kFaceStretch));
    Sprite* lips = stopped(Part::Lips);
    lips->setScale(kLipsScale);
    lips->setPosition(rest(Part::Lips));
    std::vector<std::string> smile;
    for (int f : kSmileFrames) smile.push_back(rig.framePicture("lips_%d.png", f));
    lips->runAction(act::animate(smile, kSmileFrameTime));
    stopped(Part::Hair)->runAction(act::moveTo(kHairTime, rest(Part::Hair) + kLift));
    for (Part ear : {Part::EarL, Part::EarR})
        stopped(ear)->runAction(act::ease(act::moveTo(kEarTime, rest(ear) + kLift), Ease::BackInOut));
    stopped(Part::Nose)->runAction(act::moveTo(kNoseTime, rest(Part::Nose) + kNoseLift));
    // The whites jump to their lifted place at once; only their scale takes 0.1 s.
    for (Part white : {Part::WhiteL, Part::WhiteR}) {
        stopped(white)->runAction(act::scaleTo(kWhitesTime, 1.0f));
        rig.part(white)->setPosition(rest(white) + kLift);
    }
    const std::pair<Part, const char*> lids[] = {{Part::EyelidL, "eye_ani_L_%d.png"},
                                                 {Part::EyelidR, "eye_ani_R_%d.png"}};
    for (const auto& [lid, pattern] : lids) {
        stopped(lid)->setPosition(rest(lid) + kLift);
        std::vector<std::string> opening;
        // The frames run down from 5 to 1 at 0.01 s each, so the lids finish in 0.05 s.
        for (int f : kOpeningFrames) opening.push_back(rig.framePicture(pattern, f));
        rig.part(lid)->runAction(act::animate(opening, kOpeningFrameTime));
    }
    for (Part eye : {Part::EyeballL, Part::EyeballR}) {
        stopped(eye)->setScale(1);
        rig.part(eye)->setPosition(rest(eye) + kLift);
    }
    // Friend 3 never changes her eyebrows.
    if (rig.friendNumber() == 3) return;
    for (auto [brow, pattern] : {std::pair{Part::EyebrowL, "eyebrow_L_%d.png"}, std::pair{Part::EyebrowR, "eyebrow_R_%d.png"}}) {
        stopped(brow)->setTexture(rig.framePicture(pattern, kBrowPicture));
        rig.part(brow)->runAction(act::jumpTo(kBrowJumpTime, rest(brow) + kBrowLift, kBrowJumpHeight, 1));
    }
}

/*
 * Animates a cartoon figure assembled from sprites on three sub-layers: body, head and features.
 * Character_Create builds the layers and sprites, then Character_Position places them and records
 * their rest positions; that order matters, because the later movements aim at rest plus an
 * offset. RandomExpression stops breathing and blinking, plays one chosen expression and books
 * NormalExpression, which restores the neutral look and starts both again. The fun_ methods shift
 * the eyes or the head by a finger point and send them back to rest afterwards. Timers and touch
 * share the same nodes, so old actions are stopped before new ones take over.
 */
#include "rig/Characters.h"

#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"

#include <engine/actions.h>
#include <engine/device.h>

#include <span>

using eng::Vec2;
namespace act = eng::act;
using Part = Characters::Part;

namespace {

// Timer keys. The touch methods and RandomExpression cancel the first two by key, so schedule and
// unschedule must use the same constant.
constexpr const char* kRandomExpressionKey = "RandomExpression";
constexpr const char* kBreathingKey = "Character_Breathing";
constexpr const char* kNormalExpressionKey = "NormalExpression";

// Makes one file name per number, in the given order. Repeated numbers stay repeated, so a list
// can hold a frame longer by naming it twice.
std::vector<std::string> framesOf(std::span<const int> numbers, const std::string& pattern) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(numberedName(pattern.c_str(), n));
    return out;
}

// The anchor is the bottom centre, (512, 0) in a 1024 x 768 layer, so the breathing swell and the
// turns of a glance work about that point and not about the middle of the picture.
eng::Node* newSubLayer() {
    eng::Node* layer = eng::Node::create();
    layer->setContentSize({1024, 768});
    layer->setAnchor({0.5f, 0});
    layer->setPosition(rig::kSubLayerPivot);
    return layer;
}

eng::TimedAction* moveEased(float d, Vec2 to, eng::Ease e) { return act::ease(act::moveTo(d, to), e); }

}  // namespace

Characters* Characters::create() { return create(CharacterOptions{}); }

Characters* Characters::create(CharacterOptions options) { return createScreen<Characters>(std::move(options)); }

// Adds no sprites. Until Character_Create has run, bodyLayer_ stays unset, and that is what the
// breathing, touch and expression methods test before they touch a part.
bool Characters::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Joins the friend's prefix to a numbered frame: friend 2 with "lips_%d.png" and frame 4 gives
// "char2_lips_4.png".
std::string Characters::framePicture(const char* pattern, int frame) const {
    return numberedName("char%d_", friend_) + numberedName(pattern, frame);
}

// Records the sprite under its Part as well as adding it to the layer; the expressions reach
// sprites through that record. A second call for the same Part replaces the record but leaves the
// earlier sprite on its layer.
eng::Sprite* Characters::addPart(Part p, eng::Node* layer, const std::string& picture) {
    eng::Sprite* s = eng::Sprite::create(picture);
    layer->addChild(s);
    parts_[size_t(p)] = s;
    return s;
}

// Needs Character_Position after it: most parts are added here without a position, and their rest
// positions are recorded only there.
void Characters::Character_Create(int friendNumber) {
    friend_ = friendNumber;
    const int n = friend_;
    auto pic = [n](const char* what) { return numberedName("char%d_", n) + what; };

    bodyLayer_ = newSubLayer();
    headLayer_ = newSubLayer();
    featuresLayer_ = newSubLayer();
    for (eng::Node* l : {bodyLayer_, headLayer_, featuresLayer_}) addChild(l);
    // Stored in the order body, head, features, which layerRest relies on for its indices.
    layerRest_ = {bodyLayer_->position(), headLayer_->position(), featuresLayer_->position()};

    // A non-empty picture in the options wins over the friend's own body and over the dress
    // selected in the game state.
    addPart(Part::Body, bodyLayer_, options_.bodyPicture.empty() ? pic("body.png") : options_.bodyPicture);
    addPart(Part::Dress, bodyLayer_,
            options_.dressPicture.empty() ? numberedName("dress_0%d.png", gameState().party.var_selected_dress) : options_.dressPicture);

    addPart(Part::BackHair, headLayer_, pic("backhair.png"));
    addPart(Part::EarL, headLayer_, pic("ear_L.png"));
    addPart(Part::EarR, headLayer_, pic("ear_R.png"));
    addPart(Part::Face, headLayer_, pic("face.png"));

    addPart(Part::Lips, featuresLayer_, framePicture("lips_%d.png", rig::kLipsRest));
    addPart(Part::WhiteL, featuresLayer_, pic("white_part_L.png"));
    addPart(Part::WhiteR, featuresLayer_, pic("white_part_R.png"));
    addPart(Part::EyeballL, featuresLayer_, pic("eyeball_L.png"));
    addPart(Part::EyeballR, featuresLayer_, pic("eyeball_R.png"));
    addPart(Part::EyelidL, featuresLayer_, framePicture("eye_ani_L_%d.png", 1));
    addPart(Part::EyelidR, featuresLayer_, framePicture("eye_ani_R_%d.png", 1));
    addPart(Part::Nose, featuresLayer_, pic("nose.png"));
    addPart(Part::EyebrowL, featuresLayer_, framePicture("eyebrow_L_%d.png", 5));
    addPart(Part::EyebrowR, featuresLayer_, framePicture("eyebrow_R_%d.png", 5));
    addPart(Part::Hair, featuresLayer_, pic("hair.png"));

    if (n == 1) dress()->setPosition(rig::kDressAtCreate);

    if (options_.caps) {
        // Friends 1 to 5 have their own colour and ribbon entry; any other number reads entry 0.
        const int slot = (n >= 1 && n <= 5) ? n : 0;
        eng::Sprite* tinted = addPart(Part::TintedCap, featuresLayer_, "hatview_cap_02.png");
        tinted->setScale(rig::kCapScale);
        tinted->setColor({uint8_t(gameState().party.R[slot]), uint8_t(gameState().party.G[slot]), uint8_t(gameState().party.B[slot])});
        // Both caps and the ribbon start hidden; nothing in the expressions shows them.
        tinted->setVisible(false);
        eng::Sprite* capped = addPart(Part::RibbonCap, featuresLayer_, "hatview_cap_01.png");
        capped->setScale(rig::kCapScale);
        capped->setVisible(false);
        eng::Sprite* bow = eng::Sprite::create(numberedName("hat_ribbion_%d.png", gameState().party.var_cap_flower[slot]));
        const eng::Size cap = capped->contentSize();
        // The bow is a child of the cap, so this is measured inside the cap's own picture: a cap
        // 170 wide and 100 high puts it at (100, 50).
        bow->setPosition(cap.width / 1.7f, cap.height * 0.5f);
        bow->setVisible(false);
        capped->addChild(bow);
        // Recorded by hand because addPart would hang the bow on a layer, where it would no longer
        // move, scale and turn with its cap.
        parts_[size_t(Part::Ribbon)] = bow;
    }

    startIdleBlink();
}

// Moves the parts to the layout's places, taken from the options if given and otherwise chosen by
// friend number. Calling it again discards earlier movePart shifts, since both positions and rests
// are set anew.
void Characters::Character_Position() {
    const rig::CharacterLayout& L = options_.layout ? *options_.layout : rig::layoutFor(friend_);
    // Only friend 1 has the dress in view; for the others it is parked off screen. Parts that were
    // not created, such as the caps without options_.caps, are skipped below.
    const std::pair<Part, Vec2> places[] = {
        {Part::Body, L.body},         {Part::Dress, friend_ == 1 ? L.dress : rig::kOffScreen},
        {Part::EarL, L.earL},         {Part::EarR, L.earR},
        {Part::Face, L.face},         {Part::WhiteL, L.whiteL},
        {Part::WhiteR, L.whiteR},     {Part::EyeballL, L.eyeballL},
        {Part::EyeballR, L.eyeballR}, {Part::EyelidL, L.eyelidL},
        {Part::EyelidR, L.eyelidR},   {Part::Nose, L.nose},
        {Part::Lips, L.lips},         {Part::EyebrowL, L.eyebrowL},
        {Part::EyebrowR, L.eyebrowR}, {Part::Hair, L.hair},
        {Part::TintedCap, L.caps},    {Part::RibbonCap, L.caps},
        {Part::BackHair, L.backHair},
    };
    for (const auto& [p, at] : places)
        if (eng::Sprite* s = part(p)) s->setPosition(at);
    for (Part cap : {Part::TintedCap, Part::RibbonCap})
        if (eng::Sprite* s = part(cap)) s->setRotation(L.capRotation);
    // Must follow the placing above, as it copies the actual positions. The ribbon is not in the
    // table, so its rest is the place inside the cap given by Character_Create.
    for (int i = 0; i < kPartCount; ++i)
        if (parts_[size_t(i)]) rest_[size_t(i)] = parts_[size_t(i)]->position();
}

// Shifts the rest position together with the sprite; otherwise the next expression would pull the
// part back to its old place.
void Characters::movePart(Part p, Vec2 delta) {
    if (eng::Sprite* s = part(p)) s->setPosition(s->position() + delta);
    rest_[size_t(p)] = rest_[size_t(p)] + delta;
}

// Any layer other than body or head gets the features layer's rest, so pass only one of the three.
Vec2 Characters::layerRest(const eng::Node* layer) const {
    if (layer == bodyLayer_) return layerRest_[0];
    if (layer == headLayer_) return layerRest_[1];
    return layerRest_[2];
}

void Characters::placeAt(Vec2 offset, float scale) {
    setScale(scale);
    setPosition(offset + rig::kRigPivot * (1.0f - scale));
}

// Adds an endless loop to each eyelid without stopping an earlier one, so the lids must be idle or
// just cleared, or loops would pile up. The eyelid sprites must already exist.
void Characters::startIdleBlink() {
    const std::pair<Part, const char*> lids[] = {{Part::EyelidL, "eye_ani_L_%d.png"},
                                                 {Part::EyelidR, "eye_ani_R_%d.png"}};
    for (const auto& [p, pattern] : lids) {
        // Only the friend number is filled in here; "%d" stays in the pattern for framesOf, as in
        // "char2_eye_ani_L_%d.png" for friend 2.
        auto frames = framesOf(rig::kIdleBlinkFrames, "char" + std::to_string(friend_) + "_" + pattern);
        part(p)->runAction(act::repeatForever(act::sequence(
            {act::animate(frames, rig::kIdleBlinkFrameTime), act::delay(rig::kIdleBlinkPause)})));
    }
}

// Safe to repeat while already breathing: each layer's actions are cleared and the new cycle is
// measured from the stored rest, not from wherever the layer happens to be, so restarts do not add
// up.
void Characters::Character_Breathing() {
    if (!bodyLayer_) return;
    for (eng::Node* l : {bodyLayer_, featuresLayer_, headLayer_}) {
        const Vec2 rest = layerRest(l);
        l->stopAllActions();
        l->runAction(act::repeatForever(act::sequence({
            act::spawn({act::moveTo(rig::kBreathInTime, rest + rig::kBreathRise),
                        act::scaleTo(rig::kBreathInTime, rig::kBreathSwell)}),
            act::spawn({act::moveTo(rig::kBreathOutTime, rest), act::scaleTo(rig::kBreathOutTime, 1.0f)}),
        })));
    }
}

// Repeats at this interval until a touch method cancels it by key.
void Characters::scheduleRandomExpression(float interval) {
    schedule(kRandomExpressionKey, [this](float) { RandomExpression(); }, interval);
}

// --- the finger ---

void Characters::fun_eyeRotateStart(Vec2 p) {
    if (!bodyLayer_) return;
    unschedule(kRandomExpressionKey);
    for (Part eye : {Part::EyeballL, Part::EyeballR}) {
        const Vec2 rest = restPosition(eye);
        // A return move still running would pull the eye back over the finger's point.
        part(eye)->stopAllActions();
        // The eye covers only a fraction of the way to the finger: with a factor of 0.1, a finger
        // 50 units right of the rest position moves it 5 units right. Both eyes are measured from
        // their own rest.
        part(eye)->setPosition(rest + (p - rest) * options_.eyeFollowFactor);
    }
}

// Sends the eyes home but does not restart the random expressions; fun_faceRotateStop does that.
void Characters::fun_eyeRotateStop() {
    if (!bodyLayer_) return;
    for (Part eye : {Part::EyeballL, Part::EyeballR}) {
        part(eye)->stopAllActions();
        part(eye)->runAction(act::moveTo(rig::kEyeReturnTime, restPosition(eye)));
    }
}

void Characters::fun_faceRotateStart(Vec2 p) {
    if (!bodyLayer_) return;
    unschedule(kRandomExpressionKey);
    unschedule(kBreathingKey);
    // The features lean toward the finger; the face, back hair and left ear away from it.
    const Vec2 featuresRest = layerRest(featuresLayer_);
    // Character_Create puts the layer at kSubLayerPivot, so this comes out as (0, 0) and the shift
    // below is simply p times kHeadParallax.
    const Vec2 logicalRest = featuresRest - rig::kSubLayerPivot;
    // All three stop breathing, or the head would rise and sink under the held features.
    stopSubLayers();
    featuresLayer_->setPosition(featuresRest + (p - logicalRest) * rig::kHeadParallax);
    for (Part away : {Part::Face, Part::BackHair, Part::EarL}) {
        const Vec2 rest = restPosition(away);
        part(away)->stopAllActions();
        // The minus sign moves these parts opposite to the finger. With a parallax of 0.02, a
        // finger 100 units right of the rest position moves the part 2 units left.
        part(away)->setPosition(rest - (p - rest) * rig::kHeadParallax);
    }
}

void Characters::fun_faceRotateStop() {
    if (!bodyLayer_) return;
    featuresLayer_->stopAllActions();
    // Only the features layer is moved back here, as it alone was displaced; the body and head
    // layers stay where their breath was stopped until breathing or an expression takes them over.
    featuresLayer_->runAction(act::moveTo(rig::kFaceReturnTime, layerRest(featuresLayer_)));
    for (Part p : {Part::Face, Part::BackHair, Part::EarL}) {
        part(p)->stopAllActions();
        part(p)->runAction(act::moveTo(rig::kFaceReturnTime, restPosition(p)));
    }
    // Breathing comes back through a timer, leaving the return moves time to run;
    // Character_Breathing would stop the one on the features layer. The timer repeats until the
    // next face touch or random expression cancels it.
    schedule(kBreathingKey, [this](float) { Character_Breathing(); }, rig::kBreathingRestartInterval);
    // A positive option fixes the wait; otherwise the remainder 0, 1 or 2 gives 7, 8 or 9 seconds.
    const float interval = options_.expressionIntervalAfterTouch > 0
                               ? options_.expressionIntervalAfterTouch
                               : float(7 + eng::random::next() % 3);
    scheduleRandomExpression(interval);
}

// --- expressions ---

void Characters::stopSubLayers() {
    for (eng::Node* l : {bodyLayer_, headLayer_, featuresLayer_}) l->stopAllActions();
}

void Characters::showFrame(Part p, const char* pattern, int frame) {
    part(p)->setTexture(framePicture(pattern, frame));
}

// Returns the sprite so that a new action can be chained on, with no older one left to compete for
// its position or scale.
eng::Sprite* Characters::stopped(Part p) {
    part(p)->stopAllActions();
    return part(p);
}

// The scale eases back over 0.1 seconds while the position jumps at once.
void Characters::resetWhites(Vec2 offset) {
    for (Part white : {Part::WhiteL, Part::WhiteR}) {
        stopped(white)->runAction(act::scaleTo(0.1f, 1.0f));
        part(white)->setPosition(restPosition(white) + offset);
    }
}

// Plays the frames once in place of the idle blink; the loop returns only when NormalExpression
// calls startIdleBlink.
void Characters::playEyelids(std::span<const int> frames, float frameTime) {
    const std::string who = "char" + std::to_string(friend_) + "_";
    const std::pair<Part, const char*> lids[] = {{Part::EyelidL, "eye_ani_L_%d.png"},
                                                 {Part::EyelidR, "eye_ani_R_%d.png"}};
    for (const auto& [p, pattern] : lids) {
        stopped(p)->setPosition(restPosition(p));
        part(p)->runAction(act::animate(framesOf(frames, who + pattern), frameTime));
    }
}

// Undoes flip, scale and offset before the frame is set, so that nothing from an earlier or custom
// expression carries over.
void Characters::resetMouth(int lipsFrame) {
    eng::Sprite* mouth = stopped(Part::Lips);
    mouth->setFlipX(false);
    mouth->setScale(1);
    mouth->setPosition(restPosition(Part::Lips));
    showFrame(Part::Lips, "lips_%d.png", lipsFrame);
}

void Characters::resetEyeballs(Vec2 offset) {
    for (Part eye : {Part::EyeballL, Part::EyeballR}) {
        stopped(eye)->setScale(1);
        part(eye)->setPosition(restPosition(eye) + offset);
    }
}

void Characters::showEyebrows(int frame) {
    showFrame(Part::EyebrowL, "eyebrow_L_%d.png", frame);
    showFrame(Part::EyebrowR, "eyebrow_R_%d.png", frame);
}

// One round of the expression cycle. The breathing timer goes first, or it could restart the
// layers in the middle of an expression, and the layers are set to rest so that each expression
// begins from the same pose.
void Characters::RandomExpression() {
    if (!bodyLayer_) return;
    unschedule(kBreathingKey);
    part(Part::EyelidL)->stopAllActions();
    part(Part::EyelidR)->stopAllActions();
    stopSubLayers();
    for (eng::Node* l : {bodyLayer_, headLayer_, featuresLayer_}) l->setPosition(layerRest(l));

    const auto& choices = options_.expressions;
    // With no choices the face stays as it is, but NormalExpression is still booked below, so
    // breathing and blinking resume.
    if (!choices.empty()) {
        switch (choices[eng::random::next() % choices.size()]) {
        case Expression::RightEye: RightEyeExpression(); break;
        case Expression::LeftEye: LeftEyeExpression(); break;
        case Expression::Smile: showFrame(Part::Lips, "lips_%d.png", rig::kLipsSmile); break;
        case Expression::Blinking: BlinkingEyeExpression(); break;
        case Expression::Sad: SadExpression(); break;
        case Expression::Custom:
            if (options_.customExpression) options_.customExpression(*this);
            break;
        }
    }
    scheduleOnce(kNormalExpressionKey, [this](float) { NormalExpression(); }, rig::kNeutralDelay);
}

// The two glances differ only in their numbers.
void Characters::glance(bool right) {
    // A right glance lifts head and features by 5 and turns them to -1 and then 1 degree; a left
    // one lifts by 2 and turns to 1 and then -1. Neither ends at 0, so NormalExpression has to
    // reset the rotation.
    const float lift = right ? 5.0f : 2.0f;
    const float firstTurn = right ? -1.0f : 1.0f;
    for (eng::Node* l : {featuresLayer_, headLayer_}) {
        l->stopAllActions();
        l->runAction(act::spawn({
            moveEased(0.5f, layerRest(l) + Vec2{0, lift}, eng::Ease::BackIn),
            act::sequence({act::ease(act::rotateTo(0.5f, firstTurn), eng::Ease::BackOut),
                           act::ease(act::rotateTo(0.5f, -firstTurn), eng::Ease::BackIn)}),
        }));
    }
    bodyLayer_->stopAllActions();
    // Two hops, 2 units high, of half a second each; with no displacement the body lands where it
    // started.
    bodyLayer_->runAction(act::sequence({act::jumpBy(0.5f, {0, 0}, 2, 1), act::jumpBy(0.5f, {0, 0}, 2, 1)}));

    stopped(Part::Face)->runAction(act::scaleTo(0.2f, 1.0f, 1.05f));
    stopped(Part::Hair)->runAction(act::moveTo(0.2f, restPosition(Part::Hair) + Vec2{0, right ? 2.0f : 0.0f}));
    for (Part ear : {Part::EarL, Part::EarR})
        stopped(ear)->runAction(moveEased(0.2f, restPosition(ear) + Vec2{0, 2}, eng::Ease::BackInOut));
    resetWhites({0, right ? -2.0f : 2.0f});
    // The lids are placed without being stopped, relying on RandomExpression having ended the
    // blink loop; a running loop would soon replace the open frame.
    part(Part::EyelidL)->setPosition(restPosition(Part::EyelidL));
    part(Part::EyelidR)->setPosition(restPosition(Part::EyelidR));
    showFrame(Part::EyelidL, "eye_ani_L_%d.png", 1);
    showFrame(Part::EyelidR, "eye_ani_R_%d.png", 1);
    eng::Sprite* mouth = stopped(Part::Lips);
    mouth->setScale(1);
    mouth->setPosition(restPosition(Part::Lips) + Vec2{0, right ? -2.0f : 0.0f});
    showFrame(Part::Lips, "lips_%d.png", rig::kLipsSmile);

    // Both eyes look the same way: 5 units to the right or 5 to the left of rest, and slightly up.
    const Vec2 lookL = right ? Vec2{5, 4} : Vec2{-5, 3};
    const Vec2 lookR = right ? Vec2{5, 3} : Vec2{-5, 3};
    for (Part eye : {Part::EyeballL, Part::EyeballR}) {
        stopped(eye)->setScale(right ? 0.9f : 1.0f);
        // Friend 3 keeps looking ahead.
        if (friend_ != 3)
            part(eye)->runAction(act::moveTo(0.1f, restPosition(eye) + (eye == Part::EyeballL ? lookL : lookR)));
    }
    // Friend 3's eyebrows are left alone here and in the other expressions.
    if (friend_ != 3) {
        const int brow = right ? options_.rightGlanceEyebrow : options_.leftGlanceEyebrow;
        const Vec2 drop{0, right ? -5.0f : 0.0f};
        showEyebrows(brow);
        for (Part b : {Part::EyebrowL, Part::EyebrowR})
            stopped(b)->runAction(act::jumpTo(0.3f, restPosition(b) + drop, 2, 2));
    }
}

// The check belongs here because glance uses the layers without testing them.
void Characters::LeftEyeExpression() {
    if (bodyLayer_) glance(false);
}

void Characters::RightEyeExpression() {
    if (bodyLayer_) glance(true);
}

// Squashes the face to 99% of its height, drops the hair by 5 and hops the eyebrows once while the
// lids play the double blink.
void Characters::BlinkingEyeExpression() {
    if (!bodyLayer_) return;
    stopped(Part::Face)->runAction(act::scaleTo(0.1f, 1.0f, 0.99f));
    stopped(Part::Hair)->runAction(act::moveTo(0.1f, restPosition(Part::Hair) - Vec2{0, 5}));
    stopped(Part::EarL)->runAction(moveEased(0.2f, restPosition(Part::EarL), eng::Ease::BackInOut));
    stopped(Part::EarR)->runAction(moveEased(0.2f, restPosition(Part::EarR) + Vec2{0, 2}, eng::Ease::BackInOut));
    stopped(Part::Nose)->runAction(act::moveTo(0.1f, restPosition(Part::Nose)));
    resetWhites({});
    playEyelids(rig::kDoubleBlinkFrames, rig::kDoubleBlinkFrameTime);
    resetMouth(rig::kLipsRest);
    resetEyeballs({});
    if (friend_ != 3) {
        showEyebrows(5);
        for (Part b : {Part::EyebrowL, Part::EyebrowR})
            stopped(b)->runAction(act::jumpTo(0.1f, restPosition(b), 10, 1));
    }
}

// Ears and eyeballs sink 5 units below rest and the face stretches by 1.5% in height;
// NormalExpression brings them back.
void Characters::SadExpression() {
    if (!bodyLayer_) return;
    stopped(Part::Face)->runAction(act::scaleTo(0.1f, 1.0f, 1.015f));
    stopped(Part::Hair)->runAction(act::moveTo(0.1f, restPosition(Part::Hair)));
    for (Part ear : {Part::EarL, Part::EarR})
        stopped(ear)->runAction(moveEased(0.2f, restPosition(ear) - Vec2{0, 5}, eng::Ease::BackInOut));
    stopped(Part::Nose)->runAction(act::moveTo(0.1f, restPosition(Part::Nose)));
    resetWhites({});
    playEyelids(rig::kSadFrames, rig::kSadFrameTime);
    resetMouth(rig::kLipsSad);
    resetEyeballs({0, -5});
    if (friend_ != 3) {
        showEyebrows(5);
        for (Part b : {Part::EyebrowL, Part::EyebrowR})
            stopped(b)->runAction(act::jumpTo(0.3f, restPosition(b), 2, 2));
    }
}

// Undoes whatever the expressions may have changed, whichever one ran, and then starts the idle
// movement.
void Characters::NormalExpression() {
    if (!bodyLayer_) return;
    setTouchEnabled(true);
    for (eng::Node* l : {bodyLayer_, headLayer_, featuresLayer_}) {
        l->stopAllActions();
        l->setRotation(0);
    }
    resetMouth(rig::kLipsRest);

    stopped(Part::Hair)->runAction(act::moveTo(0.1f, restPosition(Part::Hair)));
    headLayer_->runAction(act::moveTo(0.1f, layerRest(headLayer_)));
    featuresLayer_->runAction(act::moveTo(0.1f, layerRest(featuresLayer_)));
    stopped(Part::Face)->setScale(1);

    for (Part ear : {Part::EarL, Part::EarR})
        stopped(ear)->runAction(moveEased(0.2f, restPosition(ear), eng::Ease::BackInOut));
    stopped(Part::Nose)->runAction(act::moveTo(0.1f, restPosition(Part::Nose)));

    resetWhites({});
    playEyelids(rig::kOpenFrames, rig::kOpenFrameTime);
    resetEyeballs({});
    if (friend_ != 3) {
        // Placed directly after stopping, since a brow hop cut short would otherwise leave the
        // brow in mid-air.
        for (Part b : {Part::EyebrowL, Part::EyebrowR}) stopped(b)->setPosition(restPosition(b));
        showEyebrows(5);
    }
    // playEyelids has just cleared the lids, so exactly one new blink loop is added to each.
    startIdleBlink();
    // Comes last because it clears the actions of all three layers before starting its own cycle.
    Character_Breathing();
}

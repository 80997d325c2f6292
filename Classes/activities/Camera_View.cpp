/*
 * Runs a photo booth on a timer: a touch clears the last result, and a touch on the camera button
 * also starts the shutter and schedules the capture half a second later. The capture draws the
 * scene inside the frame, puts the picture in the texture cache and hands the cached texture to a
 * new sprite that flies out. State and the weak photo pointer tie the steps together, since
 * clearing, capturing and passing a picture to the pad each look at the last photo through them.
 */
#include "activities/Camera_View.h"

#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "frame/ScreenCapture.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/files.h>
#include <engine/particles.h>
#include <engine/texture.h>

#include <vector>

using namespace eng;
using namespace camera;

Scene* Camera_View::scene() { return sceneOf<Camera_View>(); }

Camera_View* Camera_View::create() { return createScreen<Camera_View>(); }

void Camera_View::buildContent() {
    table_.build(this, party::kSeatedTable);
    for (Characters* c : table_.guests()) followFinger(c);

    // Depths run frame 500, backdrop 520, flash 550, photo 1040, confetti 2000, so the backdrop
    // hides the booth while the flash still shows over it.
    frame_ = ZelImage::imageAdd(this, kPhotoFrame, kCentre.x, kCentre.y);
    frame_->setVisible(false);
    frame_->setZOrder(kPhotoFrameZ);
    flash_ = ZelImage::imageAdd(this, kFlash, kCentre.x, kCentre.y);
    flash_->setOpacity(0);
    flash_->setZOrder(kFlashZ);
    backdrop_ = ZelImage::imageAdd(this, kBackdrop, kCentre.x, kCentre.y);
    backdrop_->setOpacity(0);
    backdrop_->setZOrder(kBackdropZ);
    camera_ = ZelImage::imageAdd(this, kCameraButton, kCameraAt.x, kCameraAt.y);
}

void Camera_View::touchBegan(Vec2 p) {
    // Any touch puts the last photo away, even one still in flight.
    if (state_ == PhotoShown)
        if (Sprite* photo = photo_.get()) {
            // The flight must stop before the photo is moved, or its remaining moves would bring
            // it back into view.
            photo->stopAllActions();
            photo->setPosition(kPhotoAway);
        }
    frame_->setVisible(false);
    for (Sprite* s : {flash_, backdrop_}) {
        s->stopAllActions();
        s->setOpacity(0);
    }
    if (!hits(camera_, p)) return;

    ZelSound::playEffect(kShutter);
    std::vector<TimedAction*> squash;
    // Five steps of 0.1 s end at scale 1 after 0.5 s, just when the photo is taken.
    for (Vec2 s : kSquash) squash.push_back(act::scaleTo(kSquashStep, s.x, s.y));
    camera_->stopAllActions();
    camera_->runAction(act::sequence(squash));
    scheduleOnce("takePhoto", [this](float) { takePhoto(); }, kPhotoAfter);
}

void Camera_View::takePhoto() {
    flash_->stopAllActions();
    flash_->runAction(act::sequence({act::fadeIn(kFlashIn), act::fadeOut(kFlashOut)}));

    // The photo shows the party in its frame, without the things a child presses.
    Sprite* earlier = photo_.get();
    frame_->setVisible(true);
    // The earlier photo is left out here and removed only afterwards. The callback captures
    // nothing from this screen, so it does not depend on the screen's lifetime.
    Texture* picture = captureScene(this, {coins(), camera_, nextButton(), homeButton(), earlier},
                                    activity::kCaptureFile, [](bool saved, const std::string& why) {
                                        if (!saved) Files::reportProgressNotSaved(why);
                                    });
    frame_->setVisible(false);
    // Darkened only after the capture, otherwise the picture would show the backdrop instead of
    // the party.
    backdrop_->setOpacity(255);

    Texture* texture = TextureCache::get().add(kPhotoKey, picture);
    if (earlier) removeChild(earlier);

    auto* confetti = ParticleSystem::create(kConfetti);
    confetti->setPosition(kConfettiAt);
    addChild(confetti, kConfettiZ);
    printPhoto(texture);
    state_ = PhotoShown;
}

void Camera_View::printPhoto(Texture* picture) {
    Sprite* photo = Sprite::createWithTexture(picture);
    photo->setAnchor({0.5f, 0.5f});
    photo->setPosition(kPrintedAt);
    photo->setScale(kPrintedScale);
    addChild(photo, kPhotoZ);
    photo_ = photo;

    TimedAction* swing = act::sequence({act::moveTo(kSwingStep, kSwingLow), act::moveTo(kSwingStep, kHangAt)});
    TimedAction* flip = act::spawn({act::scaleTo(kFlip, kShownScale),
                                    act::orbit(kFlip, kOrbitRadius, 0, kOrbitFrom, kOrbitTurn), swing});
    // Waiting 0.6 s, sliding 1 s and flipping 1 s take 2.6 s in all; the two swing steps of 0.5 s
    // fill the flip exactly. The 1.5 s turn runs beside this and ends just before the slide does.
    photo->runAction(act::sequence({act::delay(kFlightWait), act::moveTo(kSlide, kSlideTo), flip}));
    photo->runAction(act::rotateTo(kTurnTime, kTurn));
}

bool Camera_View::isPhotoShowing() const {
    const Sprite* photo = photo_.get();
    // Exact comparison works because putting a photo away stops its actions and sets this very
    // constant.
    return state_ == PhotoShown && photo && photo->position() != kPhotoAway;
}

void Camera_View::captureForNext() {
    // A photo out of the camera, flying or hanging, is what the child wants to draw on: the pad starts
    // from that whole picture as the camera saved it, never from the backdrop behind it.
    if (isPhotoShowing()) {
        handToPad(kPhotoKey);
        return;
    }
    ActivityFrame::captureForNext();
}

/*
 * Adds buttons, badges and pop-up handling to the hub screens. Nodes are handed to the parent
 * given, so returned pointers are borrowed. wiggleForever loops the sequence scaleSteps builds,
 * and an overlay registered by pushOverlay is taken down through removeIfChild when the stack
 * closes it.
 */
#include "frame/HubHelpers.h"

#include "frame/GameState.h"
#include "frame/ZelToolkit.h"

#include <engine/director.h>

#include <string>
#include <vector>

using namespace eng;

namespace hub {

Sprite* addDropping(Node* parent, const char* picture, const Drop& d) {
    Sprite* s = ZelImage::imageAdd(parent, picture, d.start.x, d.start.y);
    // Start and end are where this anchor point lands, so another anchor shifts the picture though
    // the coordinates stay the same.
    s->setAnchor(d.anchor);
    s->runAction(act::sequence({act::delay(d.delay), act::ease(act::moveTo(d.duration, d.end), Ease::BounceOut)}));
    return s;
}

TimedAction* scaleSteps(std::span<const Vec2> scales, float step, float pause) {
    std::vector<TimedAction*> steps;
    if (pause > 0) steps.push_back(act::delay(pause));
    for (Vec2 s : scales) steps.push_back(act::scaleTo(step, s.x, s.y));
    return act::sequence(steps);
}

void wiggleForever(Node* button, std::span<const Vec2> scales, float step, float pause) {
    // The pause opens each round, so between wiggles the button rests at the last of the scales.
    button->runAction(act::repeatForever(scaleSteps(scales, step, pause)));
}

Badge addMiniGameBadge(Node* button, const BadgeLook& look) {
    Badge b;
    b.sprite = Sprite::create(look.picture);
    b.sprite->setPosition(look.at);
    button->addChild(b.sprite, look.z);
    b.label = Label::create(std::to_string(gameState().RemainingMinigameToPlay), "Babycakes", look.fontSize);
    b.label->setColor(look.colour);
    const Size bs = b.sprite->contentSize();
    // The label is the sprite's child, so half the sprite's size is its middle.
    b.label->setPosition(bs.width / 2, bs.height / 2 + look.labelRise);
    b.sprite->addChild(b.label, look.z);
    return b;
}

void shrinkTowardsRight(Layer* screen, Node* background, Vec2 anchor, float shrinkX, float widenX) {
    const Size size = Director::get().winSize();
    screen->setIgnoreAnchorForPosition(false);
    screen->setAnchor(anchor);
    screen->setPosition(anchor.x * size.width, anchor.y * size.height);
    // Taken off the current scale, so a second call shrinks the screen further.
    screen->setScaleX(screen->scaleX() - shrinkX);
    background->setScaleX(background->scaleX() + widenX);
}

void removeIfChild(Node* screen, Weak<Node>& overlay) {
    if (Node* n = overlay.get(); n && n->parent() == screen) screen->removeChild(n);
}

void pushOverlay(Node* screen, Node* overlay, Overlay kind, void (*closed)()) {
    // The stack drops the entry once the pop-up leaves the scene, so `screen` is alive when it closes.
    gameState().overlays.push(overlay, kind, [screen, w = Weak<Node>(overlay), closed]() mutable {
        removeIfChild(screen, w);
        // Runs even when the overlay was already gone and nothing was removed.
        if (closed) closed();
    });
}

}  // namespace hub

/*
 * Puts the mini-game badge on a button, narrows a screen about its anchor and takes down overlays.
 * The badge's label hangs under its sprite, so moving or removing the sprite takes the label
 * along.
 */
#include "hub/HubOverlays.h"

#include "frame/GameGlobals.h"

#include <engine/director.h>

#include <string>

using namespace eng;

namespace hub {

Badge addMiniGameBadge(Node* button, const BadgeLook& look) {
    Badge b;
    b.sprite = Sprite::create(look.picture);
    b.sprite->setPosition(look.at);
    button->addChild(b.sprite, look.z);
    b.label = Label::create(std::to_string(RemainingMinigameToPlay), "Babycakes", look.fontSize);
    b.label->setColor(look.colour);
    const Size bs = b.sprite->contentSize();
    // The position is relative to the badge's own lower left corner: half its size centres the
    // text, labelRise lifts it.
    b.label->setPosition(bs.width / 2, bs.height / 2 + look.labelRise);
    b.sprite->addChild(b.label, look.z);
    return b;
}

void shrinkTowardsRight(Layer* screen, Node* background, Vec2 anchor, float shrinkX, float widenX) {
    const Size size = Director::get().winSize();
    screen->setIgnoreAnchorForPosition(false);
    screen->setAnchor(anchor);
    screen->setPosition(anchor.x * size.width, anchor.y * size.height);
    screen->setScaleX(screen->scaleX() - shrinkX);
    background->setScaleX(background->scaleX() + widenX);
}

void removeIfChild(Node* screen, Weak<Node>& overlay) {
    // The parent test skips an overlay that is alive but already detached.
    if (Node* n = overlay.get(); n && n->parent() == screen) screen->removeChild(n);
}

}  // namespace hub

/*
 * Helpers that aim, launch and retire the pieces of a layer. A shot goes out through fire(), which
 * also lists it, and hasLanded() reports when it may leave that list. A piece taken out by park()
 * is later recognised by isParked(), which compares with the same far point.
 */
#include "minigames/AimingKit.h"

#include <engine/particles.h>

#include <cmath>

using namespace eng;

namespace aiming {

float angleFromUp(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    // With x passed first the angle grows clockwise from up: d = (1, 0) gives 90, d = (-1, 0)
    // gives -90.
    return std::atan2(d.x, d.y) * kDegreesPerRadian;
}

Vec2 positionIn(const Node* n, const Node* space) { return space->toNodeSpace(n->toWorldSpace(n->anchorInPoints())); }

Action* squashForever() {
    return act::repeatForever(act::sequence({act::scaleTo(kSquashTime, canvas::kSx, kSquashTo * canvas::kSy),
                                             act::scaleTo(kSquashTime, canvas::kSx, canvas::kSy)}));
}

Sprite* fire(Node* layer, const char* picture, Vec2 from, Vec2 to, float flight, int tag,
             std::vector<Sprite*>& shots) {
    auto* s = Sprite::create(picture);
    s->setScale(canvas::kSx, canvas::kSy);
    s->setPosition(from);
    layer->addChild(s, 0, tag);
    s->runAction(act::moveTo(flight, to));
    shots.push_back(s);
    return s;
}

void park(Node* n) {
    n->setVisible(false);
    n->stopAllActions();
    n->setPosition(kParked);
}

bool isParked(const Node* n) { return n->position() == kParked; }

bool hasLanded(const Node* shot) {
    // A shot that has stopped inside the canvas still counts as in play.
    return shot->numberOfRunningActions() == 0 &&
           !shot->boundingBox().intersects({0, 0, canvas::kSize.width, canvas::kSize.height});
}

void burst(Node* layer, Vec2 at, const char* file, int z) {
    auto* p = ParticleSystem::create(file);
    p->setPosition(at);
    p->setScale(canvas::kSx, canvas::kSy);
    p->setAutoRemoveOnFinish(true);
    layer->addChild(p, z);
}

}  // namespace aiming

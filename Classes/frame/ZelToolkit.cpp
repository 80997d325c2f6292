#include "frame/ZelToolkit.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/menu.h>

#include <cmath>

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture, float x, float y) {
    eng::Sprite* s = imageAdd(parent, picture);
    if (s) s->setPosition(x, y);
    return s;
}

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture) {
    eng::Sprite* s = eng::Sprite::create(picture);
    if (parent && s) parent->addChild(s);
    return s;
}

eng::Sprite* ZelImage::imageAdd(const std::string& picture) { return eng::Sprite::create(picture); }

void ZelImage::applyPosition(eng::Node* sprite, float x, float y) { sprite->setPosition(x, y); }
void ZelImage::applyScale(eng::Node* sprite, float factor) { sprite->setScale(factor); }
void ZelImage::applyScaleX(eng::Node* sprite, float factor) { sprite->setScaleX(factor); }
void ZelImage::applyScaleY(eng::Node* sprite, float factor) { sprite->setScaleY(factor); }

bool ZelImage::coverCanvas(eng::Node* blocker) {
    eng::Node* parent = blocker ? blocker->parent() : nullptr;
    const eng::Size pic = blocker ? blocker->contentSize() : eng::Size{};
    if (!parent || pic.width <= 0 || pic.height <= 0) return false;
    const eng::Size win = eng::Director::get().winSize();
    const eng::Vec2 a = parent->toNodeSpace({0, 0});
    const eng::Vec2 b = parent->toNodeSpace({win.width, win.height});
    const float kx = std::abs(b.x - a.x) / pic.width, ky = std::abs(b.y - a.y) / pic.height;
    if (!(kx > 0) || !(ky > 0) || !std::isfinite(kx) || !std::isfinite(ky)) return false;
    // Only the blocker spreads: what sits on it keeps its place and size on screen. A child at p shows
    // at position + scale * (p - anchor) in the parent; that point is kept as position and scale change.
    const float rx = blocker->scaleX() / kx, ry = blocker->scaleY() / ky;
    const eng::Vec2 from = blocker->position();
    eng::Vec2 to{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Rounding alone must not nudge a blocker that already sits at the canvas centre, nor what is on it.
    if (std::abs(to.x - from.x) < 1e-3f) to.x = from.x;
    if (std::abs(to.y - from.y) < 1e-3f) to.y = from.y;
    const eng::Vec2 pivot = blocker->anchorInPoints();
    const auto* item = dynamic_cast<eng::MenuItemImage*>(blocker);
    for (eng::Node* child : blocker->children()) {
        if (item && (child == item->normalImage() || child == item->selectedImage())) continue;   // they fill it
        const eng::Vec2 p = child->position();
        child->setScale(child->scaleX() * rx, child->scaleY() * ry);
        child->setPosition(pivot.x + ((from.x - to.x) + blocker->scaleX() * (p.x - pivot.x)) / kx,
                           pivot.y + ((from.y - to.y) + blocker->scaleY() * (p.y - pivot.y)) / ky);
    }
    blocker->setPosition(to);
    blocker->setScale(kx, ky);
    return true;
}

int ZelSound::playEffect(const std::string& file) { return playEffect(file, false); }

int ZelSound::playEffect(const std::string& file, bool loop) { return eng::Audio::get().playEffect(file, loop); }

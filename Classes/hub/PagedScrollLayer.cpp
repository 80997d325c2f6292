/*
 * Slides a row of menu items sideways by moving the whole layer. Page n is centred when the
 * layer's x is the negative of item n's x inside the menu. A touch that begins in the allowed area
 * drags the strip, and its release picks one of the move methods, which change the page number at
 * once while the slide catches up. update reads the same positions to size the items.
 */
#include "hub/PagedScrollLayer.h"

#include "frame/Canvas.h"
#include "frame/GameState.h"

#include <engine/actions.h>
#include <engine/director.h>

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {
// A touch x in whole units that always fits an int, however far out a nearly flat strip puts it.
int wholeX(float x) { return std::isfinite(x) ? int(std::clamp(x, -1e8f, 1e8f)) : 0; }
}  // namespace

PagedScrollLayer* PagedScrollLayer::create(const std::vector<MenuItem*>& items, Rect touchRect) {
    auto* p = new PagedScrollLayer();
    if (!p->initWith(items, touchRect)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool PagedScrollLayer::initWith(const std::vector<MenuItem*>& items, Rect touchRect) {
    if (!Layer::init()) return false;
    // Half a page apart, so the neighbours peek in at both edges.
    pageWidth_ = int(canvas::kSize.width + canvas::kSx * 300);
    touchRect_ = touchRect;
    // Nulls are dropped before the spacing is worked out, so they leave no gap and don't count as
    // pages.
    for (MenuItem* it : items)
        if (it) items_.push_back(it);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setPosition(float(int(i) * pageWidth_ / 2), 0);

    menu_ = ZelScrollingMenuNew::createWithArray(items_);
    menu_->setPosition(kMenuStart);
    addChild(menu_);
    menu_->runAction(act::moveTo(kMenuEnter, kMenuAt));
    currentPage_ = 1;

    scheduleUpdate();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowTouches(false);
    setTouchEnabled(true);
    return true;
}

// Measured in the parent's space because the layer follows the finger; in its own space the drag
// would cancel itself out.
float PagedScrollLayer::pointX(const Touch& t) const {
    return parent() ? parent()->toNodeSpace(t.location).x : t.location.x;
}

void PagedScrollLayer::slideTo(float x) {
    stopActionByTag(kPageMoveTag);
    Action* a = runAction(act::moveTo(kPageMove, {x, y()}));
    a->setTag(kPageMoveTag);
}

// The division truncates as it does in initWith, so the sum tested in update is exactly 0: at a
// page width of 1365, item 2 sits at 682 and page 2 slides to -682. The caller must keep n in
// range.
void PagedScrollLayer::moveToPage(int n) {
    slideTo(float(pageWidth_ * (n - 1) / -2));
    currentPage_ = n;
}

void PagedScrollLayer::moveToNextPage() {
    slideTo(float(currentPage_ * pageWidth_ / -2));
    ++currentPage_;
}

void PagedScrollLayer::moveToPreviousPage() {
    slideTo(float(pageWidth_ * (currentPage_ - 2) / -2));
    --currentPage_;
}

void PagedScrollLayer::update(float) {
    // Only the item that sits exactly in the middle is full size; while the strip moves, none is.
    for (MenuItem* it : items_) it->setScale(x() + it->x() == 0 ? kCentredScale : kSideScale);
}

bool PagedScrollLayer::onTouchBegan(const Touch& t) {
    const Vec2 p = parent() ? parent()->toNodeSpace(t.location) : t.location;
    if (!touchRect_.contains(p)) return false;
    state_ = Dragging;
    startX_ = wholeX(p.x);
    return true;
}

void PagedScrollLayer::onTouchMoved(const Touch& t) {
    if (gameState().overlays.isOpen(Overlay::LanguagePopup)) return;
    if (state_ != Dragging) return;
    // The finger takes over from a snap still under way.
    stopActionByTag(kPageMoveTag);
    setX(float((1 - currentPage_) * pageWidth_ / 2) + (pointX(t) - float(startX_)));
}

void PagedScrollLayer::onTouchEnded(const Touch& t) {
    if (gameState().overlays.isOpen(Overlay::LanguagePopup)) return;
    if (state_ != Dragging) return;
    const int d = wholeX(pointX(t)) - startX_;
    const int sixth = pageWidth_ / 6;
    // At a page width of 1200, -201 moves on, -200 to 200 snaps back and 201 returns a page. A
    // long left drag on the last page falls through to the second test and stays.
    if (d < -sixth && currentPage_ < pageCount())
        moveToNextPage();
    else if (d <= sixth)
        moveToPage(currentPage_);
    else if (currentPage_ < 2)
        moveToPage(currentPage_);
    else
        moveToPreviousPage();
    state_ = Ended;
}

#include "hub/ZelScrollingMenuNew.h"

using namespace eng;

ZelScrollingMenuNew* ZelScrollingMenuNew::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new ZelScrollingMenuNew();
    if (!m->init()) {
        m->release();
        return nullptr;
    }
    for (MenuItem* it : items)
        if (it) m->addItem(it);
    m->autorelease();
    return m;
}

bool ZelScrollingMenuNew::isTap(float b, float m, float e) {
    const bool inBand = e > kCentreX - kBandHalfWidth && e < kCentreX + kBandHalfWidth;
    // A touch without a move opens only the picture in the middle too: the neighbours peeking in at
    // the screen edges are for swiping to, not for opening.
    if (m == b) return inBand;
    if (b < m) return e - b < kTapSlack && inBand;
    return (e == b || b - e < kTapSlack) && inBand;
}

bool ZelScrollingMenuNew::onTouchBegan(const Touch& t) {
    if (!Menu::onTouchBegan(t)) return false;
    began_ = moved_ = ended_ = t.location.x;
    return true;
}

void ZelScrollingMenuNew::onTouchMoved(const Touch& t) {
    if (!tracking_) return;
    moved_ = t.location.x;
    Menu::onTouchMoved(t);
}

void ZelScrollingMenuNew::onTouchEnded(const Touch& t) {
    if (!tracking_) return;
    ended_ = t.location.x;
    // No new pick at the release point: the item last under the finger is the one released.
    endTouch(isTap(began_, moved_, ended_));
}


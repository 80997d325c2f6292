/*
 * Turns swipes into slides across a grid of stops and scores a point when the character meets the
 * star. A touch that moves far enough goes through swipeDirection() to slide(), which asks
 * slideTarget() where the character comes to rest. Meanwhile update() tests the character against
 * the star on each frame, and a catch switches that test off until Reset_Intersect() places the
 * next star. The member resting_ holds the end point of the latest slide, to which the character
 * is set exactly once the slide's time is up.
 */
#include "minigames/Boo_Slide.h"

#include "frame/Canvas.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/device.h>
#include <engine/label.h>

#include <cmath>

using namespace eng;
using namespace slide;
using canvas::kBaseScale;
using canvas::kCentre;
using canvas::kSx;
using canvas::kSy;

namespace {
// Slide offsets are counted on the window's height, across and down alike.
constexpr float kCellOffset = kCell * canvas::kSize.height / 768;
// Resting points are set exactly, so a stop's point and the character's compare closer than this.
constexpr float kSamePoint = 0.5f;

bool same(float a, float b) { return std::fabs(a - b) < kSamePoint; }
}  // namespace

Scene* Boo_Slide::scene(MiniGameEntry entry) { return sceneOf<Boo_Slide>(entry); }

Boo_Slide* Boo_Slide::create(MiniGameEntry entry) { return createScreen<Boo_Slide>(entry); }

Boo_Slide::Boo_Slide(MiniGameEntry entry) : MiniGameFrame(minigame::kSlide, entry) {}

void Boo_Slide::buildPlay() {
    starTestOn_ = true;
    setTouchEnabled(true);

    auto* background = Sprite::create(kBackground);
    background->setPosition(kCentre);
    background->setScale(kSx, kSy);
    background->setRotation(kBackgroundTurn);
    addChild(background, kBackgroundZ);
    auto* board = Sprite::create(kBoard);
    board->setPosition(kCentre);
    board->setScale(kSx, kSy);
    addChild(board, kBoardZ);

    character_ = Sprite::create(kCharacterPicture);
    character_->setScale(kSx, kSy);
    character_->setColor(kCharacterColour);
    resting_ = gridPoint(kCharacterStart);
    character_->setPosition(resting_);
    addChild(character_, kCharacterZ);

    // Layouts are numbered from 1, so the table lookup below subtracts one.
    layout_ = Generate_Int_Value(1, kLayouts);
    const std::array<int, kStopsPerLayout> types = Get_Stop_Type(layout_);
    const Layout& cells = kLayoutStops[size_t(layout_ - 1)];
    for (int i = 0; i < kStopsPerLayout; ++i) {
        auto* s = Sprite::create(kStopTypes[size_t(types[size_t(i)])].picture);
        s->setPosition(gridPoint(cells[size_t(i)].at));
        s->setScale(kStopScale * kBaseScale);
        addChild(s, kStopZ);
        // Both the cell and the sprite are kept: slideTarget() matches rows and columns by cell
        // but measures distances by the sprite's position.
        stops_.push_back({s, cells[size_t(i)].at, types[size_t(i)]});
    }

    star_ = Sprite::create(kStarPicture);
    star_->setScale(kBaseScale);
    star_->setPosition(kStarWaiting);
    star_->runAction(act::repeatForever(act::sequence({act::scaleTo(kStarPulseTime, kStarPulseLow * kBaseScale),
                                                       act::scaleTo(kStarPulseTime, kStarPulseHigh * kBaseScale)})));
    addChild(star_, kStarZ);

    plusOne_ = Label::create("+1", kPlusOneFont, kPlusOneSize);
    plusOne_->setColor(kPlusOneColour);
    plusOne_->setScale(kSx, kSy);
    plusOne_->setVisible(false);
    addChild(plusOne_, kPlusOneZ);
}

// --- the board ---

Vec2 Boo_Slide::gridPoint(Cell c) {
    // Rows count downward from the top, so y falls as the row number grows.
    return {(kLeftX + kColumnStep * float(c.col)) * kSx, (kTopY - kRowStep * float(c.row)) * kSy};
}

// Column 0 serves for the comparison because y doesn't depend on the column. A y near no row also
// gives 0, the same answer as the top row, so the argument should be a resting point.
int Boo_Slide::Get_Row_No(float y) const {
    for (int r = 0; r < kRows; ++r)
        if (std::fabs(gridPoint({r, 0}).y - y) <= kLookupReach) return r;
    return 0;
}

int Boo_Slide::Get_Col_No(float x) const {
    for (int c = 0; c < kCols; ++c)
        if (std::fabs(gridPoint({0, c}).x - x) <= kLookupReach) return c;
    return 0;
}

std::array<int, kStopsPerLayout> Boo_Slide::Get_Stop_Type(int layout) {
    std::array<int, kStopsPerLayout> types{};
    if (layout < 1 || layout > kLayouts) return types;
    const Layout& l = kLayoutStops[size_t(layout - 1)];
    for (int i = 0; i < kStopsPerLayout; ++i) types[size_t(i)] = l[size_t(i)].type;
    return types;
}

// Both ends are included: (1, 3) takes a remainder of 0 to 2 and returns 1 to 3. b must not be
// less than a; with b = a - 1 the divisor would be zero.
int Boo_Slide::Generate_Int_Value(int a, int b) { return a + int(random::next() % uint32_t(b - a + 1)); }

bool Boo_Slide::swipeDirection(Vec2 delta, Dir& d) {
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    // The order of the tests decides slanted swipes. With T for kThreshold, a move of (0.8 T, 0.8
    // T) is long enough to count and passes as Up before Right is tried. A move of (2 T, 2 T)
    // fails the first three tests and becomes Right.
    if (delta.y > 0 && ax < kThreshold) d = Dir::Up;
    else if (delta.y < 0 && ax < kThreshold) d = Dir::Down;
    else if (delta.x < 0 && ay < kThreshold) d = Dir::Left;
    else if (delta.x >= 0) d = Dir::Right;
    else return false;   // a steep swipe to the left
    return true;
}

bool Boo_Slide::slideTarget(Vec2 from, Dir d, Vec2& target) const {
    const int r = Get_Row_No(from.y), c = Get_Col_No(from.x);
    const bool vertical = d == Dir::Up || d == Dir::Down;
    // Already at the edge it would move toward, so there is nowhere to slide.
    if ((d == Dir::Up && r == 0) || (d == Dir::Down && r == kRows - 1) || (d == Dir::Left && c == 0) ||
        (d == Dir::Right && c == kCols - 1))
        return false;

    const PlacedStop* nearest = nullptr;
    // Starting at kStopReach rather than at infinity leaves out stops that far away or farther.
    float nearestGap = kStopReach;
    for (const PlacedStop& s : stops_) {
        const Vec2 p = s.sprite->position();
        const bool inLine = vertical ? s.at.col == c : s.at.row == r;
        if (!inLine) continue;
        if (vertical ? same(p.y, from.y) : same(p.x, from.x)) {
            // Each stop type carries a mask of the directions in which the character can't leave
            // it.
            if (kStopTypes[size_t(s.type)].noLeave & bit(d)) return false;
            continue;   // the stop it stands on is not ahead of it
        }
        float gap = 0;
        switch (d) {
            case Dir::Up: gap = p.y - from.y; break;
            case Dir::Down: gap = from.y - p.y; break;
            case Dir::Left: gap = from.x - p.x; break;
            case Dir::Right: gap = p.x - from.x; break;
        }
        // A negative gap means the stop lies behind. Moving up from y = 300 with stops at 200, 400
        // and 600, the gaps are -100, 100 and 300, and the stop at 400 is taken.
        if (gap > 0 && gap < nearestGap) {
            nearestGap = gap;
            nearest = &s;
        }
    }

    // Nothing in the way: slide to the last row or column in that direction, keeping the other
    // coordinate.
    if (!nearest) {
        switch (d) {
            case Dir::Up: target = {from.x, gridPoint({0, 0}).y}; break;
            case Dir::Down: target = {from.x, gridPoint({kRows - 1, 0}).y}; break;
            case Dir::Left: target = {gridPoint({0, 0}).x, from.y}; break;
            case Dir::Right: target = {gridPoint({0, kCols - 1}).x, from.y}; break;
        }
        return true;
    }
    target = nearest->sprite->position();
    // The type's mask tells from which directions the character may slide onto the stop itself.
    // From the others it halts one cell offset short, on the side it came from.
    if (kStopTypes[size_t(nearest->type)].onto & bit(d)) return true;
    switch (d) {
        case Dir::Up: target.y -= kCellOffset; break;
        case Dir::Down: target.y += kCellOffset; break;
        case Dir::Left: target.x += kCellOffset; break;
        case Dir::Right: target.x -= kCellOffset; break;
    }
    return true;
}

bool Boo_Slide::isSliding() const { return character_->numberOfRunningActions() > 0; }

// --- play ---

void Boo_Slide::startGame() {
    beginPlay();
    scheduleUpdate();
    Generate_Star();
    schedule("Schedule_Star", [this](float) { Schedule_Star(); }, kStarTick);
    scheduleTimer(rules().tick);
}

void Boo_Slide::Generate_Star() {
    starAge_ = 0;
    Vec2 p;
    for (;;) {
        // Draws again while the cell is close to the character on both axes, so a new star isn't
        // caught the moment it appears. The loop needs at least one star cell away from the
        // character to end.
        p = gridPoint(kStarCells[size_t(Generate_Int_Value(0, int(kStarCells.size()) - 1))]);
        const Vec2 at = character_->position();
        if (std::fabs(at.x - p.x) <= kStarNear && std::fabs(at.y - p.y) <= kStarNear) continue;
        break;
    }
    star_->setPosition(p);
    star_->setVisible(true);
}

void Boo_Slide::Schedule_Star() {
    // The star outlasts kStarMaxAge ticks and moves on the one after; Generate_Star() sets the age
    // back to zero.
    if (++starAge_ > kStarMaxAge) Generate_Star();
}

void Boo_Slide::Reset_Intersect() {
    starTestOn_ = true;
    Generate_Star();
}

// Removes what rounding the move may have left, so that slideTarget() recognises the stop the
// character stands on.
void Boo_Slide::Reset_Boo_Postion() { character_->setPosition(resting_); }

void Boo_Slide::update(float) {
    // Without this flag one catch would score again on each frame the two overlap.
    if (!starTestOn_) return;
    const float half = kStarTarget / 2;
    // A fixed square around the star's position, so its pulsing doesn't change how easily it is
    // caught.
    const Rect target{star_->x() - half, star_->y() - half, kStarTarget, kStarTarget};
    if (!character_->boundingBox().intersects(target)) return;
    setScore(score() + 1);
    showPlusOne();
    star_->setVisible(false);
    starTestOn_ = false;
    scheduleOnce("Reset_Intersect", [this](float) { Reset_Intersect(); }, kStarPause);
}

void Boo_Slide::showPlusOne() {
    // One label serves every catch: it has faded out before the next star can be caught, and its words
    // are drawn once instead of at every catch.
    plusOne_->stopAllActions();
    // The label rises from the latest touch point, not from the star.
    plusOne_->setPosition(touchNow_);
    // The previous fade has left the label transparent.
    plusOne_->setOpacity(255);
    plusOne_->setVisible(true);
    plusOne_->runAction(act::sequence({act::spawn({act::moveBy(kPlusOneTime, {0, kPlusOneRise * kSy}),
                                                   act::fadeOut(kPlusOneTime)}),
                                       act::hide()}));
}

void Boo_Slide::touchesBegan(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    touchStart_ = touchNow_ = toNodeSpace(touches.front().location);
    // A swipe begun while the character still slides makes nothing.
    armed_ = !isSliding();
}

void Boo_Slide::touchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    touchNow_ = toNodeSpace(touches.front().location);
    if (!armed_ || touchNow_.distance(touchStart_) <= kThreshold) return;
    armed_ = false;   // one slide per touch
    Dir d;
    // A direction refused here has still used up the touch, since armed_ is already off; the
    // finger must lift and start again.
    if (swipeDirection(touchNow_ - touchStart_, d)) slide(d);
}

void Boo_Slide::touchesEnded(const std::vector<Touch>& touches) {
    armed_ = false;
}

void Boo_Slide::slide(Dir d) {
    Vec2 target;
    // A blocked slide returns before the sound and leaves resting_ as it was.
    if (!slideTarget(character_->position(), d, target)) return;
    ZelSound::playEffect(kSlideSound);
    character_->stopAllActions();
    character_->runAction(act::moveTo(kSlideTime, target));
    // Set while the character is still on its way, so the reset scheduled for the end of the slide
    // finds the new point and not the old one.
    resting_ = target;
    scheduleOnce("Reset_Boo_Postion", [this](float) { Reset_Boo_Postion(); }, kSlideTime);
}

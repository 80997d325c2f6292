/*
 * Drops coloured boxes into a physics world and lets the player tap groups of one colour away. The
 * table of rows and columns only names the pieces; who is next to whom is worked out from the
 * sprites' current positions, which each physics step refreshes. Two gaps measured once after the
 * start set the reach of that test, and until then no piece has a neighbour. A tap runs a
 * recursive colour search that fills the shared group and visited tables, and a large enough group
 * is scored, recoloured and thrown back in, so bodies and sprites are reused.
 */
#include "minigames/Matching.h"

#include "frame/Canvas.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/device.h>
#include <engine/label.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace eng;
using namespace matching;
using canvas::at;
using canvas::kBaseScale;
using canvas::kSx;
using canvas::kSy;

namespace {
// Each search goes on from a found piece in its own direction and the two across it.
struct Onward {
    // These are Direction values. The way straight back is left out: a search going Left (0) goes
    // on with Left, Up and Down (0, 2, 3).
    int first, second, third;
};
// Indexed by Left, Right, Up, Down.
constexpr Onward kOnward[4] = {{0, 2, 3}, {1, 2, 3}, {2, 0, 1}, {3, 0, 1}};

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

Scene* Matching::scene(MiniGameEntry entry) { return sceneOf<Matching>(entry); }

Matching* Matching::create(MiniGameEntry entry) { return createScreen<Matching>(entry); }

Matching::Matching(MiniGameEntry entry) : MiniGameFrame(minigame::kMatching, entry) { group_.reserve(kGroupCapacity); }

void Matching::buildPlay() {

    physics_ = std::make_unique<physics::PhysicsWorld>(kWorld);
    b2Body* ground = physics_->addBody({.type = b2_staticBody}, at(kGroundAt));
    for (const Edge& e : kEdges) physics_->addEdge(ground, at(e.a), at(e.b), {.density = e.density});

    auto* sky = Sprite::create(kSky);
    sky->setPosition(canvas::kCentre);
    sky->setScale(kSx, kSy);
    addChild(sky);

    // Every piece of a column starts at one point; the physics pushes them apart into a heap.
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            b2Body* body = physics_->addBody(kPieceBody, at(kFirstColumnX + kColumnStep * float(j), kDropY));
            physics_->addBox(body, {kPieceHalfSize.width * kSx, kPieceHalfSize.height * kSy}, kSkinRadius, kPieceFixture);
            bodies_[size_t(i)][size_t(j)] = body;

            auto* s = Sprite::create(kPiecePicture);
            // The piece stays invisible until its own random delay is over, while its body already
            // falls and collides.
            s->setScale(0);
            // The mask limits the index to 0 up to the mask itself, so kColours needs at least one
            // entry more than the mask's value.
            s->setColor(kColours[eng::random::next() & kFirstBoardColourMask]);
            physics::followBody(s, body);
            physics::PhysicsWorld::attach(body, s);
            addChild(s);
            sprites_[size_t(i)][size_t(j)] = s;
            const float wait = kPopInWait + float(eng::random::unit());
            s->runAction(act::sequence({act::delay(wait), act::scaleTo(kPopInStep, kPopInGrow * kBaseScale),
                                        act::scaleTo(kPopInStep, kBaseScale)}));
        }
    }

    // The gaps cannot be measured yet: pieces (0, 0) and (1, 0) start at the same point, so their
    // distance would be zero.
    scheduleOnce("Init_Box_Gap", [this](float) { Init_Box_Gap(); }, kGapDelay);
    // The heap settles during the hint and the count-down.
    scheduleUpdate();
    setTouchEnabled(true);
}

// Takes three pieces as the yardstick for the whole heap. The sideways test in neighbour accepts
// distances between vGap_ and hGap_, so it finds something only while vGap_ is the smaller.
void Matching::Init_Box_Gap() {
    const Vec2 origin = piece(0, 0)->position();
    hGap_ = distance(origin, piece(0, 1)->position()) + kGapSlack;
    vGap_ = distance(origin, piece(1, 0)->position()) + kGapSlack;
}

void Matching::Set_Color(Sprite* s) { s->setColor(kColours[eng::random::next() & kRecolourMask]); }

void Matching::startGame() {
    beginPlay();
    scheduleTimer(rules().tick);
}

void Matching::update(float) {
    // A fixed step whatever the frame took: the heap falls the same way on every device and every run.
    physics_->stepOnce();
    // Follows the step so that sprites show this frame's positions, which neighbour and tapAt read
    // instead of the bodies.
    physics_->syncNodes();
}

// Scans the whole table for a piece lying in direction d, and returns none if there is none. With
// hGap_ 70 and vGap_ 50, a piece 60 to the left has d2 = 3600, between 2500 and 4900, and counts
// as Left; one 45 straight above has 2025 and counts as Up. The piece itself never matches, as its
// dx and dy are zero.
Matching::Cell Matching::neighbour(int i, int j, Direction d) const {
    const Vec2 p = piece(i, j)->position();
    // Squared distances: the same comparisons as with the distances, without a root per piece.
    const float h2 = hGap_ * hGap_, v2 = vGap_ * vGap_;
    Cell found;
    for (int a = 0; a < kRows; ++a) {
        for (int b = 0; b < kColumns; ++b) {
            const Vec2 q = piece(a, b)->position();
            const float dx = q.x - p.x, dy = q.y - p.y;
            const float d2 = dx * dx + dy * dy;
            bool hit = false;
            switch (d) {
                case Left: hit = v2 < d2 && d2 < h2 && dx < 0; break;
                case Right: hit = v2 < d2 && d2 < h2 && dx > 0; break;
                case Down: hit = d2 < v2 && std::abs(dx) < kColumnTolerance * kSx && dy < 0; break;
                case Up: hit = d2 < v2 && std::abs(dx) < kColumnTolerance * kSx && dy > 0; break;
                case kDirections: break;
            }
            // There is no early exit, so of several matches the last in table order is returned,
            // not the nearest.
            if (hit) found = {a, b};
        }
    }
    return found;
}

void Matching::check(int i, int j, Direction d) {
    // Marked before going deeper, and kept per direction, since a piece reached from one side may
    // still lead on another way. Nested calls take only unmarked pairs, at most 4 x 66 = 264, so
    // the recursion ends even when pieces form a ring.
    visited_[d][size_t(i)][size_t(j)] = true;
    const Cell n = neighbour(i, j, d);
    if (n.none() || piece(n.i, n.j)->color() != piece(i, j)->color()) return;
    // A piece already in the group is not added twice, which would inflate the score, but the
    // search still goes on from it.
    if (!Check_For_Duplicate_Control_Point(n.i, n.j)) group_.push_back(n);
    for (int next : {kOnward[d].first, kOnward[d].second, kOnward[d].third})
        if (!visited_[size_t(next)][size_t(n.i)][size_t(n.j)]) check(n.i, n.j, Direction(next));
}

bool Matching::Check_For_Duplicate_Control_Point(int i, int j) const {
    return std::find(group_.begin(), group_.end(), Cell{i, j}) != group_.end();
}

void Matching::resetSearch() {
    for (Visited& v : visited_)
        for (auto& row : v) row.fill(false);
    group_.clear();
}

const std::vector<Matching::Cell>& Matching::findGroup(int i, int j) {
    resetSearch();
    check_right(i, j);
    check_left(i, j);
    check_up(i, j);
    check_down(i, j);
    // The searches add only pieces they reach, so the start is added here unless one came back to
    // it. A piece with a single matching neighbour thus gives a group of 2. The returned reference
    // is to group_ and holds its contents until the next reset.
    if (!Check_For_Duplicate_Control_Point(i, j)) group_.push_back({i, j});
    return group_;
}

void Matching::touchesBegan(const std::vector<Touch>&) { resetSearch(); }

void Matching::touchesEnded(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        // A tap on the pause icon only pauses, even over a piece flying past it.
        if (isOnPauseIcon(t) || pauseLayer()->isVisible()) continue;
        tapAt(toNodeSpace(t.location));
    }
}

void Matching::tapAt(Vec2 p) {
    Cell hit;
    // Both loops stop at the first hit, so where boxes overlap the piece earlier in the table
    // takes the tap.
    for (int i = 0; i < kRows && hit.none(); ++i)
        for (int j = 0; j < kColumns && hit.none(); ++j)
            if (piece(i, j)->boundingBox().contains(p)) hit = {i, j};
    if (hit.none()) return;

    ZelSound::playEffect("tap.mp3");
    findGroup(hit.i, hit.j);
    // The colour is passed by value before scoreGroup recolours the pieces, so the label shows the
    // colour that was matched.
    if (int(group_.size()) >= kMinGroup) scoreGroup(p, piece(hit.i, hit.j)->color());
}

void Matching::scoreGroup(Vec2 p, Color3 colour) {
    ZelSound::playEffect("when match slides aways.mp3");
    const int n = int(group_.size());
    setScore(scoreRef() + n);

    auto* label = Label::create("+" + std::to_string(n), kScoreFont, kScoreLabelSize);
    label->setScale(kSx, kSy);
    label->setColor(colour);
    label->setPosition(p);
    addChild(label, kScoreLabelZ);
    label->runAction(act::sequence({act::spawn({act::moveBy(kScoreTime, {0, kScoreRise * kSy}), act::fadeOut(kScoreTime)}),
                                    act::removeSelf()}));

    // Back over the heap in a new colour, pushed down into it.
    for (const Cell& c : group_) {
        b2Body* b = body(c.i, c.j);
        // Only the height and angle are set anew; x stays, so each piece falls back about where it
        // was. Box2D works in metres, hence the conversion.
        b->SetTransform({b->GetPosition().x, physics::toMetres(kThrowY * kSy)}, 0);
        // SetTransform does not wake a sleeping body, and the solver skips a body that sleeps,
        // which would leave it hanging.
        b->SetAwake(true);
        b->ApplyForceToCenter({kThrowForce.x, kThrowForce.y}, true);
        // The draw ignores the old colour, so a piece may get the same one again.
        Set_Color(piece(c.i, c.j));
    }
}

/*
 * Runs one board of the sums game from its layout to the next board. buildPlay makes the panel,
 * the physics world and the template, then createNoofBox fills the parallel arrays, where one
 * index names a box, its label, its ghost and its alive flag. A touch goes through select, which
 * ends in clearSelection when the sum overshoots and in takeMatch when it fits; a match leads
 * after a delay to createNextTarget, which sets a new sum or replaces the scene. Which boxes are
 * selected is kept in their opacity, with selectionSum_ as the running total.
 */
#include "minigames/SumOn_Playarea.h"

#include "frame/Canvas.h"
#include "frame/GameState.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/label.h>
#include <engine/particles.h>
#include <engine/store.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace eng;
using namespace sumon;
using canvas::at;
using canvas::kBaseScale;
using canvas::kSx;
using canvas::kSy;

namespace {
// Shuffles the first n entries, each order equally likely, from the game's random draws.
void shuffle(std::vector<int>& v, size_t n) {
    n = std::min(n, v.size());
    for (size_t k = n; k > 1; --k) std::swap(v[k - 1], v[eng::random::next() % k]);
}

// With fewer than n numbers it adds what there is, so a lone 7 gives 7 and an empty list gives 0.
// Box numbers are at least 1, so createNextTarget can read 0 as a cleared board.
int sumOfFirst(const std::vector<int>& v, size_t n) {
    int sum = 0;
    for (size_t k = 0; k < std::min(n, v.size()); ++k) sum += v[k];
    return sum;
}

BitmapLabel* numberOn(Node* box, int number, const char* font) {
    auto* l = BitmapLabel::create(std::to_string(number), font);
    l->setColor({255, 255, 255});
    l->setScale(kNumberScale * kBaseScale);
    const Size s = box->contentSize();
    l->setPosition(s.width / 2, s.height / 2);
    box->addChild(l, kNumberZ);
    return l;
}
}  // namespace

Scene* SumOn_Playarea::scene(MiniGameEntry entry) { return sceneOf<SumOn_Playarea>(entry); }

SumOn_Playarea* SumOn_Playarea::create(MiniGameEntry entry) { return createScreen<SumOn_Playarea>(entry); }

SumOn_Playarea::SumOn_Playarea(MiniGameEntry entry) : MiniGameFrame(minigame::kNumberSums, entry) {}

SumOn_Playarea::~SumOn_Playarea() {
    // The boxes are freed after the layer's members: none may reach into the world after it is gone.
    for (AddBox* b : boxes_)
        if (b) b->forgetBody();
}

void SumOn_Playarea::buildPlay() {
    setTouchEnabled(true);
    selectionSum_ = 0;
    target_ = 0;
    touchAllowed_ = true;

    // A fresh game starts the clock; a board built again in a running game keeps it and the score.
    Store& store = Store::get();
    // The flag outlives the scene in the store; onQuit clears it so that the next game counts as
    // fresh.
    if (!store.getBool(keys::isRestartSum)) {
        gameState().round.var_timer = minigame::kRoundSeconds;
        store.setBool(keys::isRestartSum, true);
    }
    // Fills all 12 slots even when the board has 9 boxes, so loops must stop at boxCount_: past it
    // alive_ is true while boxes_ is null.
    alive_.fill(true);
    gameState().round.var_score = store.getInt(keys::MyScoreSumOn);

    auto* bg = Sprite::create(kBackground);
    bg->setPosition(canvas::kCentre);
    bg->setScale(kSx, kSy);
    addChild(bg);

    targetPanel_ = Sprite::create(kTargetPanel);
    targetPanel_->setPosition(at(kTargetPanelAt));
    targetPanel_->setScale(kSx, kSy);
    addChild(targetPanel_, kTargetPanelZ);
    const Size panel = targetPanel_->contentSize();
    targetLabel_ = BitmapLabel::create("0", kTargetFont);
    targetLabel_->setColor({255, 255, 255});
    targetLabel_->setPosition(panel.width / kTargetLabelWidthDivisor, panel.height / kTargetLabelHeightDivisor);
    targetLabel_->setScale(kTargetLabelScale);
    targetPanel_->addChild(targetLabel_);

    physics_ = std::make_unique<physics::PhysicsWorld>(kWorld);
    ground_ = physics_->addBody({.type = b2_staticBody}, {0, 0});

    template_ = Sprite::create(kBoxPicture);
    template_->setPosition(at(kTemplateAt));
    template_->setScale(kSx, kSy);
    template_->setVisible(false);
    addChild(template_);

    createNoofBox();
}

void SumOn_Playarea::createEdge(float x1, float y1, float x2, float y2, int group) {
    physics::FixtureDef f = kEdgeFixture;
    f.group = int16(group);
    physics_->addEdge(ground_, at(x1, y1), at(x2, y2), f);
}

void SumOn_Playarea::createNoofBox() {
    const Grid& grid = eng::random::next() % 2 == 1 ? kWideGrid : kNarrowGrid;
    columns_ = grid.columns;
    boxCount_ = columns_ * kRows;
    template_->setPosition(at(grid.templateAt));
    for (const Edge& e : kEdges) createEdge(e.a.x, e.a.y, e.b.x, e.b.y, kEdgeGroup);

    // Bottom row first, left to right.
    const Size pic = template_->contentSize();
    std::vector<int> numbers;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 1; c <= columns_; ++c) {
            // The count so far is the box's index, so each pass must push exactly one number. On
            // the wide board row 1, column 2 gets index 5.
            const int i = int(numbers.size());
            const int v = int(eng::random::next() % kMaxNumber) + 1;
            const Vec2 p{template_->x() + float(c) * pic.width * kSx, template_->y() + float(r) * pic.height * kSy};

            AddBox* box = AddBox::create(kBoxPicture);
            box->setScale(kSx, kSy);
            addChild(box, kBoxZ, kFirstBoxTag + i);
            box->setBody(*physics_, p.x, p.y, v);
            boxes_[size_t(i)] = box;
            numberLabels_[size_t(i)] = numberOn(box, v, kBoxNumberFont);

            auto* ghost = Sprite::create(kBoxPicture);
            ghost->setPosition(p);
            ghost->setVisible(false);
            addChild(ghost, 0, kFirstGhostTag + i);
            numberOn(ghost, v, kGhostNumberFont);
            ghosts_[size_t(i)] = ghost;
            numbers.push_back(v);
        }
    }

    // The first target comes from the lower boxes only, so it never waits on the top of the pile.
    shuffle(numbers, kFirstTargetPool);
    // The terms belong to three different boxes, so an answer exists: 4, 9 and 2 give 15.
    target_ = sumOfFirst(numbers, kTargetTerms);
    showTarget();
}

void SumOn_Playarea::showTarget() { targetLabel_->setString(std::to_string(target_)); }

void SumOn_Playarea::START_THE_GAME() {
    beginPlay();
    started_ = true;
    // The rebuilt board goes on at the tick the running game has reached.
    scheduleTimer(startsAtOnce() ? rules().tickAfterPause : rules().tick);
    scheduleUpdate();
}

// A fresh game and a restart both set the full round time, so any other value means the clock has
// already run on an earlier board.
bool SumOn_Playarea::startsAtOnce() const { return gameState().round.var_timer != minigame::kRoundSeconds; }

void SumOn_Playarea::update(float dt) {
    physics_->advance(dt);
    physics_->syncNodes();
}

void SumOn_Playarea::touchesBegan(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        const Vec2 p = toNodeSpace(t.location);
        // touchAllowed_ is tested for each box because select can end in a match, which turns it
        // off at once and drops the remaining touches of this batch too.
        for (int i = 0; i < boxCount_ && touchAllowed_; ++i) {
            AddBox* b = boxes_[size_t(i)];
            if (!alive_[size_t(i)] || !b->isExist() || b->opacity() == kSelectedOpacity) continue;
            if (b->boundingBox().contains(p)) select(i);
        }
    }
}

// Dims the box before comparing sums, since clearSelection and takeMatch find the selected boxes
// by opacity, the last one included. With target 12, taps on 5 and 4 wait at 9; a 6 then makes 15
// and clears all three, while a 3 makes 12 and takes them.
void SumOn_Playarea::select(int i) {
    AddBox* b = boxes_[size_t(i)];
    auto* sparkle = ParticleSystem::create(kTapParticles);
    sparkle->setPosition(b->position());
    sparkle->setScale(kSx, kSy);
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, kParticlesZ);

    // The number is the box's child, so it dims with it.
    b->setOpacity(kSelectedOpacity);
    ZelSound::playEffect("number press.mp3");
    selectionSum_ += b->value();
    if (selectionSum_ > target_) clearSelection();
    else if (selectionSum_ == target_) takeMatch();
}

void SumOn_Playarea::clearSelection() {
    for (int i = 0; i < boxCount_; ++i)
        if (alive_[size_t(i)] && boxes_[size_t(i)]->opacity() == kSelectedOpacity) boxes_[size_t(i)]->setOpacity(255);
    selectionSum_ = 0;
}

void SumOn_Playarea::takeMatch() {
    for (int i = 0; i < boxCount_; ++i) {
        AddBox* b = boxes_[size_t(i)];
        if (!alive_[size_t(i)] || b->opacity() != kSelectedOpacity) continue;
        Audio::get().stopAllEffects();
        ZelSound::playEffect("number press.mp3");
        ZelSound::playEffect("Partical.mp3");
        touchAllowed_ = false;
        // Touches return after 1.5 seconds and the next target comes after 1, so no tap is counted
        // towards the target just met.
        scheduleOnce("getingTouch", [this](float) { getingTouch(); }, kTouchBlockAfterMatch);

        alive_[size_t(i)] = false;
        b->death();
        b->destroyBody();
        b->setVisible(false);
        b->setOpacity(0);
        selectionSum_ = 0;

        // The ghost takes the box's place and jumps off the bottom of the screen, spinning.
        Sprite* ghost = ghosts_[size_t(i)];
        // The ghost still stands at the box's first grid place, while the box has since moved with
        // its body.
        const Vec2 p = b->position();
        ghost->setPosition(p);
        ghost->setVisible(true);
        // The drop of 800 is more than the 768 between the board's bottom and its ceiling, so the
        // ghost ends below the screen from any height.
        ghost->runAction(act::jumpTo(kGhostJumpTime, {p.x, p.y - kGhostDrop * kSy}, kGhostJumpHeight * kSy, kGhostJumps));
        ghost->setZOrder(kGhostZ);
        ghost->runAction(act::rotateBy(kGhostJumpTime, kGhostSpin));

        setScore(scoreRef() + kPointsPerBox);
        scheduleTimer(rules().tickAfterPause);   // from the first match on, the clock ticks faster
    }
    scheduleOnce("createNextTarget", [this](float) { createNextTarget(); }, kNextTargetDelay);
}

// Draws from the boxes still alive, so the target can be reached with them; with two or one left
// it is the sum of those.
void SumOn_Playarea::createNextTarget() {
    selectionSum_ = 0;
    std::vector<int> numbers;
    for (int i = 0; i < boxCount_; ++i)
        if (alive_[size_t(i)]) numbers.push_back(boxes_[size_t(i)]->value());
    shuffle(numbers, numbers.size());
    target_ = sumOfFirst(numbers, kTargetTerms);
    showTarget();
    targetLabel_->runAction(act::sequence({act::scaleTo(kTargetPulseTime, kTargetPulseScale),
                                           act::scaleTo(kTargetPulseTime, kTargetLabelScale)}));

    // An empty board is built again while there is time to play it; otherwise the clock runs out.
    if (target_ != 0 || gameState().round.var_timer < kMinTimeToRebuild) return;
    unschedule("TimerMethod");
    Store& store = Store::get();
    // The next scene's buildPlay reads the score from the store, not from gameState, so it must be
    // written before the scene is replaced. isRestartSum stays true, which keeps the clock.
    store.setInt(keys::MyScoreSumOn, gameState().round.var_score);
    store.flush();
    Director::get().replaceScene(scene());
}

// isRestartSum is left as it is, so buildPlay would not reset a running clock; the full time is
// set here instead, which also makes startsAtOnce false.
void SumOn_Playarea::onRestart() {
    gameState().round.var_timer = minigame::kRoundSeconds;
    gameState().round.var_score = 0;
    Store::get().setInt(keys::MyScoreSumOn, 0);
    Store::get().flush();
}

// Clearing the flag makes the next buildPlay reset the clock, and the stored 0 becomes its score.
void SumOn_Playarea::onQuit() {
    Store::get().setBool(keys::isRestartSum, false);
    Store::get().setInt(keys::MyScoreSumOn, 0);
    Store::get().flush();
}

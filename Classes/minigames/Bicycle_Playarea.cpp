/*
 * Runs a scrolling road on scheduled clocks: one moves tiles and obstacles, one lays out new
 * obstacles, one tests them against the cart and one counts the hurdles passed. buildPlay() must
 * come first, as it makes the nodes and the first hurdle, after which the spawner measures its
 * distances. START_THE_GAME() then enables the buttons and starts the clocks. The clocks meet in
 * the three obstacle lists: spawning appends, scrolling shifts, a hit marks, and the score clock
 * removes what has gone past the left edge.
 */
#include "minigames/Bicycle_Playarea.h"

#include "frame/Canvas.h"
#include "frame/GameState.h"
#include "frame/NumberedName.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/device.h>
#include <engine/director.h>

#include <cstdio>

using namespace eng;
using canvas::at;
using canvas::kBaseScale;
using canvas::kSx;
using canvas::kSy;
using namespace bicycle;

namespace {
// Indexed by family in the same order as the lists in addObstacle() and dropPassed(): hurdle,
// watch, arrow.
constexpr int kFirstTag[3] = {Bicycle_Playarea::kFirstHurdleTag, Bicycle_Playarea::kFirstWatchTag,
                              Bicycle_Playarea::kFirstArrowTag};

// Moves its node by a distance over its duration, relative to wherever the node is on each step.
// Overlapping shifts therefore add up, and a tile re-placed at the end of the ring keeps moving from
// there. That is how the boost shows: its 220 units per tick come on top of the normal 200, so the
// road covers 420 units per 0.19 s, about twice its normal speed, until the boost ends.
class ShiftBy : public TimedAction {
public:
    static ShiftBy* create(float duration, Vec2 delta) {
        auto* a = new ShiftBy(duration, delta);
        a->autorelease();
        return a;
    }
    void start(Node* target) override {
        TimedAction::start(target);
        // Progress starts again from zero, so an action that is started twice moves its node by
        // the full distance both times.
        applied_ = 0;
    }
    void update(float t) override {
        if (!target_) return;
        // Adds just the part of the distance gained since the last step: going from t = 0.25 to t
        // = 0.75 moves the node by half of delta_, wherever others have put it meanwhile.
        target_->setPosition(target_->position() + delta_ * (t - applied_));
        applied_ = t;
    }
    Action* clone() const override { return create(duration_, delta_); }

private:
    ShiftBy(float duration, Vec2 delta) : TimedAction(duration), delta_(delta) {}
    Vec2 delta_;
    float applied_ = 0;
};

// The two low bits give 0 to 3, so the pictures run from 1 to 4.
std::string hurdlePicture() { return numberedName("L10_Hurdle_%d.png", int((eng::random::next() & 3) + 1)); }
}  // namespace

Scene* Bicycle_Playarea::scene(MiniGameEntry entry) { return sceneOf<Bicycle_Playarea>(entry); }

Bicycle_Playarea* Bicycle_Playarea::create(MiniGameEntry entry) { return createScreen<Bicycle_Playarea>(entry); }

Bicycle_Playarea::Bicycle_Playarea(MiniGameEntry entry) : MiniGameFrame(minigame::kBicycle, entry) {}

void Bicycle_Playarea::buildPlay() {
    started_ = false;
    lane_ = 1;
    gameState().round.Current_Level_Score = 0;
    gameState().round.var_timer = minigame::kRoundSeconds;

    // Four tiles in a ring; every other one mirrored so the seams match.
    background_ = Layer::create();
    addChild(background_, kRoadZ);
    for (int i = 0; i < kTiles; ++i) {
        auto* t = Sprite::create("Bicycle_bg.png");
        t->setAnchor({0, 0.5f});
        t->setScale(kSx, kSy);
        t->setFlipX(i % 2 == 1);
        // The anchor is on the left edge, so a tile's x plus its scaled width is where the next
        // one begins.
        float x = i == 0 ? 0 : tiles_[i - 1]->x() + tiles_[i - 1]->boundingBox().size.width;
        t->setPosition(x, kTileY * kSy);
        background_->addChild(t, kTileZ);
        tiles_[i] = t;
    }

    cart_ = Sprite::create("Bicycle_Cart.png");
    cart_->setPosition(at(kCartAt));
    cart_->setScale(kCartScale * kSx, kCartScale * kSy);
    addChild(cart_, kCartZ);
    for (int i = 0; i < 2; ++i) {
        wheels_[i] = Sprite::create("Bicycle_Tyre_Both.png");
        wheels_[i]->setPosition(at(kWheelX[i], kWheelY));
        wheels_[i]->setScale(kWheelScale * kBaseScale);
        addChild(wheels_[i], kWheelZ);
    }

    // The button's action captures `this` and `up` by value because it outlives this call; the
    // references are used just to fill the members during it.
    auto button = [this](const LaneButton& b, MenuItemImage*& item, eng::Menu*& menu, bool up) {
        item = MenuItemImage::create(b.picture, b.picture, [this, up](MenuItem*) {
            if (up) fun_btn_UpAction(); else fun_btn_DownAction();
        });
        item->setScale(kBaseScale);
        item->setAnchor({0.5f, 0});
        menu = eng::Menu::create({item});
        menu->setPosition(at(b.x, kButtonY));
        // Stays off until START_THE_GAME(), so the cart can't change lanes through the buttons
        // before play begins.
        menu->setEnabled(false);
        addChild(menu, kButtonZ);
    };
    button(kUpButton, upBtn_, upMenu_, true);
    button(kDownButton, downBtn_, downMenu_, false);

    // The list of hurdles must not be empty once the clocks run: fun_Generate_Pattern() and
    // laneSpawnX() read its last entry without a check.
    addObstacle(0, hurdlePicture(), at(kFirstHurdleAt), true);

    char bonus[128];
    // The temporary string lives until snprintf returns, by which time its text is copied into the
    // buffer. A translation too long for the 128 bytes is cut off.
    std::snprintf(bonus, sizeof bonus, "+4 \n %s", std::string(ZelMultiLanguageString("seconds")).c_str());
    plusFour_ = Label::create(bonus, kBonusFont, kBonusFontSize);
    plusFour_->setScale(kBaseScale);
    plusFour_->setColor(kBonusColour);
    plusFour_->setOutline(kBonusOutline);
    plusFour_->setPosition(at(kBonusAt));
    plusFour_->setVisible(false);
    addChild(plusFour_, kBonusZ);

    setTouchEnabled(false);
}

Sprite* Bicycle_Playarea::addObstacle(int family, const std::string& picture, Vec2 pos, bool fitToCanvas) {
    std::vector<Sprite*>* lists[3] = {&hurdles_, &watches_, &arrows_};
    auto& list = *lists[family];
    auto* s = Sprite::create(picture);
    s->setPosition(pos);
    if (fitToCanvas) s->setScale(kSx, kSy); else s->setScale(kBaseScale);
    // The count isn't lowered when an obstacle leaves the scene, so a later one of the family
    // doesn't get its tag again.
    addChild(s, kObstacleZ, kFirstTag[family] + spawned_[family]++);
    list.push_back(s);
    return s;
}

void Bicycle_Playarea::START_THE_GAME() {
    beginPlay();
    upMenu_->setEnabled(true);
    downMenu_->setEnabled(true);
    // A second call enables the buttons again but doesn't schedule the clocks or start the wheels
    // twice.
    if (!started_) {
        started_ = true;
        fun_Start_game();
    }
}

void Bicycle_Playarea::fun_Start_game() {
    schedule("fun_backGround_Move", [this](float) { fun_backGround_Move(); }, kScrollTick);
    schedule("fun_Generate_Pattern", [this](float) { fun_Generate_Pattern(); }, kSpawnTick);
    // Between two checks an obstacle travels about 105 design units (200 / 0.19 * 0.1), or about
    // 221 during a boost. A longer tick could let one jump past the cart unnoticed.
    schedule("fun_Check_InterSect", [this](float) { fun_Check_InterSect(); }, kCollisionTick);
    schedule("fun_ProgressFill", [this](float) { fun_ProgressFill(); }, kScoreTick);
    scheduleTimer(rules().tick);
    spinWheels();
}

void Bicycle_Playarea::spinWheels() {
    for (Sprite* w : wheels_) w->runAction(act::repeatForever(act::rotateBy(kWheelTurnTime, kWheelTurn)));
}

// The scheduled clock itself is the boost's state, so there is no separate flag to keep in step
// with it.
bool Bicycle_Playarea::isBoosting() const { return isScheduled("fun_SpeedAction"); }

void Bicycle_Playarea::scroll(float distance) {
    Vec2 step{-distance * kSx, 0};
    // Each shift lasts exactly one tick, so it ends about when the next begins and the road glides
    // instead of jumping.
    for (Sprite* t : tiles_) t->runAction(ShiftBy::create(kScrollTick, step));
    // A tile that has left the canvas goes in behind its predecessor in the ring.
    for (int i = 0; i < kTiles; ++i) {
        Sprite* t = tiles_[i];
        if (t->x() > -canvas::kSize.width) continue;
        // Adding kTiles before the remainder keeps the index from going negative: tile 0 follows
        // tile 3. Since all tiles receive the same shifts, the seam made here stays closed.
        Sprite* before = tiles_[(i + kTiles - 1) % kTiles];
        t->setX(before->x() + before->boundingBox().size.width);
    }
    for (auto* list : {&hurdles_, &watches_, &arrows_})
        for (Sprite* o : *list) o->runAction(ShiftBy::create(kScrollTick, step));
}

void Bicycle_Playarea::fun_backGround_Move() { scroll(kNormalStep); }

void Bicycle_Playarea::fun_SpeedAction() { scroll(kBoostStep); }

void Bicycle_Playarea::ensureRoadMoving() {
    if (!isScheduled("fun_backGround_Move"))
        schedule("fun_backGround_Move", [this](float) { fun_backGround_Move(); }, kScrollTick);
}

void Bicycle_Playarea::fun_Reset_Speed() {
    // Stops further boost shifts; one already running still plays out its remaining distance.
    unschedule("fun_SpeedAction");
    ensureRoadMoving();
}

float Bicycle_Playarea::laneSpawnX() const {
    // Lands 200 to 800 design units past the newest hurdle. The next hurdle comes 1400 past it, so
    // a pick-up lies between the two, at least 600 short of the next one.
    return hurdles_.back()->x() + (kSpawnGapMin + float(eng::random::unit()) * kSpawnGapRange) * kSx;
}

void Bicycle_Playarea::fun_Generate_Pattern() {
    if (hurdles_.back()->x() > canvas::kSize.width + kLayoutAhead * kSx) return;
    uint32_t r = eng::random::next();
    std::string picture = hurdlePicture();
    // The draw picks the height from the top lane down: 0 gives 605, 1 gives 455 and 2 gives 300.
    addObstacle(0, picture, {hurdles_.back()->x() + kHurdleSpacing * kSx, kLaneY[r % 3] * kSy}, true);

    // Watches and arrows are drawn for after the new hurdle is listed, so laneSpawnX() measures
    // from that one. The early return above means no draw happens on a tick that adds no hurdle.
    if (eng::random::next() % kWatchOdds == kWatchDraw) {
        float x = laneSpawnX();
        addObstacle(1, "L10_Watch.png", {x, kLaneY[eng::random::next() % 3] * kSy}, false);
    }
    uint32_t m = eng::random::next() & kArrowMask;
    if (m == kArrowDraws[0] || m == kArrowDraws[1]) {
        float x = laneSpawnX();
        addObstacle(2, "L10_aRROW.png", {x, kLaneY[eng::random::next() % 3] * kSy}, true);
    }
}

bool Bicycle_Playarea::touches(Node* o) const {
    // Whatever the cart already hit is done with, even while it is still falling out of the band.
    if (o->zOrder() == kHitZ) return false;
    // Back to design units, in which the bands are given. The spawn heights sit just above the
    // lower bounds: 300 is in lane 1 (above 299), 455 in lane 2 (above 454) and 605 in lane 3
    // (above 604).
    float y = o->y() / kSy;
    if (lane_ < 1 || lane_ > int(kLaneBands.size())) return false;
    const LaneBand& b = kLaneBands[size_t(lane_ - 1)];
    const bool inBand = y > b.low && (b.highIncluded ? y <= b.high : y < b.high);
    return inBand && o->boundingBox().intersects(cart_->boundingBox());
}

// Handles at most one hit per family on each check. Hurdles come first, so a hurdle and an arrow
// met on the same check end the old boost and then start a new one.
void Bicycle_Playarea::fun_Check_InterSect() {
    for (Sprite* h : hurdles_) {
        if (!touches(h)) continue;
        ZelSound::playEffect("Cycle passing.mp3");
        // This also drops the scroll shifts in progress, but the hurdle stays in hurdles_, so the
        // next scroll tick carries it on and it still counts once it has passed.
        h->stopAllActions();
        // The z order doubles as the "already hit" mark that touches() looks for; obstacles spawn
        // at a different one.
        h->setZOrder(kHitZ);
        // Knocked down and out of the band, so it is hit only once.
        h->runAction(act::spawn({act::rotateTo(kKnockTime, kKnockTurn), ShiftBy::create(kKnockDropTime, {0, -kKnockDrop * kSy})}));
        unschedule("fun_SpeedAction");
        ensureRoadMoving();
        break;
    }

    for (Sprite* w : watches_) {
        if (!touches(w)) continue;
        ZelSound::playEffect("time collect.mp3");
        // Read before the watch is sent away, since the bonus label appears at this point.
        Vec2 where = w->position();
        w->stopAllActions();
        w->setZOrder(kHitZ);
        // The far point lies left of the canvas, so dropPassed() later removes the hidden watch
        // like one that was missed. Arrows go the same way.
        w->runAction(act::sequence({act::hide(), act::place(kPickedUp)}));
        gameState().round.var_timer += kWatchBonus;
        showTime();
        float half = kBaseScale / 2;
        plusFour_->stopAllActions();
        // The label is placed and shrunk to half size while hidden, then grows to full size over
        // 0.5 s as it rises. Stopping its old actions first lets a second watch restart it midway.
        plusFour_->runAction(act::sequence({
            act::hide(), act::place(where), act::callWithNode([half](Node* n) { n->setScale(half); }), act::show(),
            act::spawn({act::scaleTo(kBonusGrow, kBaseScale), act::moveTo(kBonusGrow, {where.x, where.y + kBonusRise * kSy})}),
            act::delay(kBonusHold), act::hide()}));
        break;
    }

    for (Sprite* a : arrows_) {
        if (!touches(a)) continue;
        a->stopAllActions();
        a->setZOrder(kHitZ);
        a->runAction(act::sequence({act::hide(), act::place(kPickedUp)}));
        // The direct call gives the first boost shift at the moment of the pick-up; the schedule
        // repeats it.
        fun_SpeedAction();
        schedule("fun_SpeedAction", [this](float) { fun_SpeedAction(); }, kScrollTick);
        // A second arrow during a boost does not push its end further out.
        if (!isScheduled("fun_Reset_Speed"))
            scheduleOnce("fun_Reset_Speed", [this](float) { fun_Reset_Speed(); }, kBoostSeconds);
        return;
    }
}

// Packs the survivors to the front of each list in their old order; kept can't overtake i, so no
// unread entry is overwritten.
void Bicycle_Playarea::dropPassed() {
    std::vector<Sprite*>* lists[3] = {&hurdles_, &watches_, &arrows_};
    for (int family = 0; family < 3; ++family) {
        auto& list = *lists[family];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Sprite* o = list[i];
            // The newest hurdle stays whatever happens to it: the next spawns are laid out after it.
            const bool newest = family == 0 && i + 1 == list.size();
            if (!newest && o->boundingBox().maxX() < 0) {
                if (family == 0) ++passedHurdles_;
                o->removeFromParent(true);
                continue;
            }
            list[kept++] = o;
        }
        list.resize(kept);
    }
}

void Bicycle_Playarea::fun_ProgressFill() {
    // Hurdles already removed plus those still listed but past the edge. With 3 removed and 2 past
    // the edge the score is 5; when one of the two is removed it becomes 4 + 1, still 5.
    int passed = passedHurdles_;
    for (Sprite* h : hurdles_)
        if (h->x() < 0) ++passed;
    gameState().round.Current_Level_Score = passed;
    if (passed > 0) showScore();
    // Counted: whatever has left the canvas for good leaves the scene too.
    dropPassed();
}

void Bicycle_Playarea::changeLane(int step, MenuItemImage* button) {
    ZelSound::playEffect("number press.mp3");
    // A press toward a lane that doesn't exist, such as up from lane 3, makes its sound and
    // changes nothing else.
    if (lane_ + step < 1 || lane_ + step > int(kLaneBands.size())) return;
    button->stopAllActions();
    button->setScale(kSx, kSy);
    button->runAction(act::sequence({act::scaleTo(kButtonPress, kSx, kButtonSquash * kSy), act::scaleTo(kButtonPress, kBaseScale)}));
    cart_->stopAllActions();
    // The jump is immediate and lane_ must move with it, as touches() judges by lane_: the cart
    // stands at 350, 490 and 630 for lanes 1 to 3.
    cart_->setY(cart_->y() + step * kLaneStep * kSy);
    for (Sprite* w : wheels_) {
        // Clears the endless turn before spinWheels() adds a new one; otherwise the turns would
        // add up and the wheels would speed up with each lane change.
        w->stopAllActions();
        w->setY(cart_->y() - kWheelBelowCart * kSy);
    }
    spinWheels();
    lane_ += step;
}

void Bicycle_Playarea::fun_btn_UpAction() { changeLane(+1, upBtn_); }

void Bicycle_Playarea::fun_btn_DownAction() { changeLane(-1, downBtn_); }

void Bicycle_Playarea::onRestart() { gameState().round.Current_Level_Score = 0; }

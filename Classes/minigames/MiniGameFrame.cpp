/*
 * Runs the shared life of a mini-game scene: hint, count-down, clock, pause menu, game over and
 * coin reward, with per-game differences read from a GameRules row and the play itself left to
 * virtual hooks. init() builds the play field, then the HUD and pause layer over it, and ends in
 * the hint step. From there control goes through Count_Down_Action to the game's startOperation,
 * then to TimerMethod until endRound opens the result panels. Clock and score are reached through
 * two pointers, so the same code works on layer members or on shared globals. pauseLayer_ stays
 * out of every freeze, because its buttons and timers must work while play stands still.
 */
#include "minigames/MiniGameFrame.h"

#include "frame/Canvas.h"
#include "frame/GameState.h"
#include "frame/ZelMultiLanguage.h"
#include "popups/ZelRewards.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/store.h>

using namespace eng;
using namespace minigame;
using canvas::at;
using canvas::kBaseScale;
using canvas::kCentre;
using canvas::kSx;
using canvas::kSy;

namespace {
// Picks the int that the frame counts in. The global cases outlive the scene, so a value left
// there by one round is what the next scene starts from; Member hands back the caller's own field.
int* counterFor(Counter c, int* member) {
    switch (c) {
        case Counter::VarTimer: return &gameState().round.var_timer;
        case Counter::VarScore: return &gameState().round.var_score;
        case Counter::CurrentLevelScore: return &gameState().round.Current_Level_Score;
        case Counter::Member: break;
    }
    return member;
}

// Looks up a caption by its key, so callers pass keys such as "Restart" rather than finished text.
std::string text(const char* key) { return ZelMultiLanguageString(key); }

BitmapLabel* bitmapLabel(const std::string& s) {
    auto* l = BitmapLabel::create(s, kNumberFont);
    l->setAnchor({0.5f, 0.5f});
    return l;
}

Label* blackLabel(const std::string& s, float size) {
    auto* l = Label::create(s, kButtonFont, size);
    l->setColor({0, 0, 0});
    return l;
}

// A HUD panel with its title above and its value label on it.
void addPanel(Layer* layer, float x, float panelY, const std::string& title, const std::string& value,
              Sprite*& panel, Label*& titleLabel, BitmapLabel*& valueLabel) {
    // The three pointers are references to the caller's fields, so one helper fills either the
    // score or the target set. The fields that it does not fill stay null, as the target ones do
    // outside coin mode.
    panel = Sprite::create("Panel_score.png");
    panel->setPosition(at(x, panelY));
    panel->setScale(kSx, kSy);
    layer->addChild(panel, kHudZ);
    titleLabel = Label::create("", kHudTitleFont, kHudTitleSize);
    const float top = panelY + kHudPlateTopAboveCentre;
    // The box is given in design units and starts at the plate's top edge. For the score panel in
    // coin mode, x 620 and y 688 give a box from 520 to 720 across and from 731 to 765 up.
    ZelText::fit(titleLabel, title, kHudTitleSize,
                 {x - kHudTitleBox.width / 2, top, kHudTitleBox.width, kHudTitleBox.height});
    // fit() was given design units, so the position it leaves is converted to screen units here.
    titleLabel->setPosition(at(titleLabel->position()));
    layer->addChild(titleLabel, kHudZ);
    valueLabel = bitmapLabel(value);
    valueLabel->setPosition(at(x, kPanelValueY));
    valueLabel->setScale(kPanelValueScale * kSx, kPanelValueScale * kSy);
    layer->addChild(valueLabel, kHudZ);
}
}  // namespace

// time_ and score_ may point into this very object, and rules_ is kept as a reference, so the row
// must outlive the layer. The kGames rows are namespace constants and do.
MiniGameFrame::MiniGameFrame(const GameRules& rules, MiniGameEntry entry)
    : rules_(rules), entry_(entry), time_(counterFor(rules.time, &timeMember_)), score_(counterFor(rules.score, &scoreMember_)) {}

bool MiniGameFrame::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    // This resets the members alone. A game whose row names a shared counter keeps whatever that
    // global holds.
    timeMember_ = kRoundSeconds;
    scoreMember_ = 0;
    // buildPlay() comes first so that the field exists before the hint step, which may call
    // startOperation() while init() is still running. HUD labels are still null inside
    // buildPlay().
    buildPlay();
    Create_Gameover_PauseScreen();
    return true;
}

void MiniGameFrame::Create_Gameover_PauseScreen() {
    const bool coinMode = entry_ == MiniGameEntry::CoinPopup;

    // --- HUD ---
    topPanel_ = Sprite::create("Panel_penal.png");
    // Positions pass through at(), which turns design units into screen units, while growths are
    // added to the scale factors themselves.
    topPanel_->setPosition(at(kTopPanelX, rules_.topPanelY));
    topPanel_->setScale(kSx + kTopPanelGrowth.x, kSy + kTopPanelGrowth.y);
    addChild(topPanel_, kHudZ);
    pauseIcon_ = Sprite::create("FallDown_Pause.png");
    pauseIcon_->setPosition(at(kPauseIconAt));
    pauseIcon_->setScale(kBaseScale);
    addChild(pauseIcon_, kHudZ);
    clock_ = Sprite::create("Panel_clock.png");
    clock_->setPosition(at(kClockAt));
    clock_->setScale(kBaseScale);
    addChild(clock_, kHudZ);
    timeLabel_ = bitmapLabel(std::to_string(*time_));
    timeLabel_->setPosition(at(kTimeLabelAt));
    timeLabel_->setScale(kTimeLabelScale * kSx, kTimeLabelScale * kSy);
    addChild(timeLabel_, kHudZ);

    addPanel(this, coinMode ? kScoreXInCoinMode : kScoreX, kScorePanelY, text("Score"), "00", scorePanel_,
             scoreTitle_, scoreLabel_);
    // Replaces the "00" placeholder with the real score, which can already be non-zero if
    // buildPlay() set it or a shared counter carried it over.
    showScore();
    if (coinMode)
        addPanel(this, kTargetX, kTargetPanelY, text("Target"), std::to_string(rules_.target), targetPanel_,
                 targetTitle_, targetLabel_);

    // --- pause / game-over layer ---
    pauseLayer_ = Layer::create();
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);
    addChild(pauseLayer_, kHudZ);
    auto onPauseItem = [this](MenuItem* item) { PauseGameMethods(item); };

    // A full-screen menu item under the box and buttons: it takes taps that miss them, and
    // PauseGameMethods ignores it because it matches none of the button tags.
    auto* blocker = MenuItemImage::create(rules_.pauseBlocker, rules_.pauseBlocker, onPauseItem);
    blocker->setPosition(kCentre);
    blocker->setScale(kSx + kPauseBlockerGrowth, kSy + kPauseBlockerGrowth);
    pauseLayer_->addChild(eng::Menu::create({blocker}), kPauseBlockerZ);

    box_ = Sprite::create("Pausegame_Box.png");
    box_->setPosition(kCentre);
    box_->setScale(kSx, kSy);
    pauseLayer_->addChild(box_, kPauseBoxZ);

    coinBar_ = Sprite::create("Status_bar_back.png");
    coinBar_->setPosition(at(kCoinBarAt));
    coinBar_->setScale(kSx, kSy);
    coinBar_->setVisible(false);
    pauseLayer_->addChild(coinBar_, kCoinBarZ);
    // The icon and count are children of the bar, so they are placed in its unscaled local size
    // and inherit its scale.
    Size bar = coinBar_->contentSize();
    auto* coinIcon = Sprite::create("TotalCoin.png");
    coinIcon->setPosition(bar.width / 6 + kCoinIconFromBarSixth, bar.height / 2);
    coinBar_->addChild(coinIcon);
    coinCount_ = Label::create(std::to_string(gameState().coins.balance()), kCoinCountFont, kCoinCountSize);
    coinCount_->setColor(kCoinCountColour);
    coinCount_->setPosition(kCoinCountAt);
    coinBar_->addChild(coinCount_);

    // All three buttons share one callback and are told apart by tag. The caption is a child
    // centred in the item's own size, so it scales with the button; a null caption leaves the
    // picture bare.
    auto button = [&](const char* picture, int tag, Vec2 pos, const char* caption) {
        auto* item = MenuItemImage::create(picture, picture, onPauseItem);
        item->setTag(tag);
        item->setPosition(pos);
        item->setScale(kSx, kSy);
        if (caption) {
            Size s = item->contentSize();
            auto* l = blackLabel(text(caption), kButtonCaptionSize);
            l->setPosition(s.width / 2, s.height / 2);
            item->addChild(l);
        }
        return item;
    };
    closeBtn_ = button("Pausegame_Close.png", kCloseTag, at(rules_.closePos), nullptr);
    restartBtn_ = button("Pausegame_Button.png", kRestartTag, at(kRestartAt), "Restart");
    quitBtn_ = button("Pausegame_Button.png", kQuitTag, at(rules_.quitPos), "Quit");
    pauseLayer_->addChild(eng::Menu::create({closeBtn_, restartBtn_, quitBtn_}), kPauseButtonsZ);

    // Builds a hidden result plate and hands its label back through the reference. The start text
    // is replaced in Open_Game_Complete before the plate is shown.
    auto panel = [&](float y, BitmapLabel*& label) {
        auto* p = Sprite::create("GameOver_Score.png");
        p->setPosition(at(kGameOverPanelX, y));
        p->setScale(kSx, kSy);
        p->setVisible(false);
        Size s = p->contentSize();
        label = bitmapLabel(kPanelStartText);
        label->setPosition(s.width / 2, s.height / kPanelLabelHeightDivisor);
        p->addChild(label);
        pauseLayer_->addChild(p, kScorePanelsZ);
        return p;
    };
    lowerPanel_ = panel(kLowerPanelY, lowerLabel_);
    upperPanel_ = panel(kUpperPanelY, upperLabel_);

    // --- hint ---
    auto* hint = MenuItemImage::create("Pausegame_Bg.png", "Pausegame_Bg.png", [this](MenuItem*) { Hint_Method(); });
    hint->setPosition(kCentre);
    hint->setScale(kSx + kHintGrowth, kSy + kHintGrowth);
    auto* hintPicture = Sprite::create(rules_.hintPicture);
    Size hs = hint->contentSize();
    hintPicture->setPosition(hs.width / 2, hs.height / 2);
    hint->addChild(hintPicture);
    hintMenu_ = eng::Menu::create({hint});
    addChild(hintMenu_, kHudZ);

    // A false help key skips the wait for a tap and goes straight to the count-down. This must
    // stay last, since Hint_Method uses hintMenu_ and may start the game at once.
    if (!Store::get().getBool(rules_.helpKey)) Hint_Method();
}

void MiniGameFrame::Hint_Method() {
    if (hintStepDone_) return;   // one hint step, and so one count-down, per scene
    hintStepDone_ = true;
    if (startsAtOnce()) {
        hintMenu_->setEnabled(false);
        hintMenu_->setVisible(false);
        startOperation();
        return;
    }
    ZelSound::playEffect("Button_Sound_5.mp3");
    // Cleared once the hint has been passed, so a restart goes straight to the count-down;
    // quitting sets the key again.
    Store::get().setBool(rules_.helpKey, false);
    Store::get().flush();
    hintMenu_->setEnabled(false);
    hintMenu_->setVisible(false);

    countStep_ = kCountDownFrom;
    countSprite_ = Sprite::create(kCountDown[0].picture);
    countSprite_->setPosition(kCentre);
    countSprite_->setScale(kBaseScale);
    countSprite_->setOpacity(0);
    addChild(countSprite_, kCountDownZ);

    // A full-screen item just below the numbers and above the HUD, with an empty handler, so taps
    // during the count-down have no effect through it. The row decides its look.
    auto* item = MenuItemImage::create("SemiBackground.png", "SemiBackground.png", [this](MenuItem*) { Count_Down_Method(); });
    item->setPosition(kCentre);
    item->setScale(kBaseScale);
    switch (rules_.countBlocker) {
        case CountBlocker::Shown: break;
        case CountBlocker::Transparent: item->setOpacity(0); break;
        case CountBlocker::Hidden: item->setVisible(false); break;
    }
    countBlocker_ = eng::Menu::create({item});
    addChild(countBlocker_, kCountDownZ - 1);

    // Touch stays off until beginPlay(), so every startOperation() has to call that or the game
    // gets no input.
    setTouchEnabled(false);
    schedule("Count_Down_Action", [this](float) { Count_Down_Action(); }, kCountDownStep);
}

void MiniGameFrame::Count_Down_Action() {
    // Keeps the array index within 0 to 3. After the last picture the step is kCountDownDone, -10,
    // so a late tick falls out here.
    if (countStep_ < 0 || countStep_ > kCountDownFrom) return;
    const CountDownStep& s = kCountDown[countStep_];
    countSprite_->stopAllActions();
    countSprite_->setScale(kCountDownGrowFrom * kBaseScale);
    countSprite_->setTexture(s.picture);
    // Fade, shrink and hold take 0.2 s each, 0.6 s in all, which fits inside the 1 s step. Longer
    // times would be cut off by stopAllActions on the next tick.
    countSprite_->runAction(act::sequence({act::show(), act::fadeIn(kCountDownFadeIn),
                                           act::scaleTo(kCountDownShrink, kBaseScale), act::delay(kCountDownHold),
                                           act::hide()}));
    ZelSound::playEffect(s.sound);
    // Steps run 3, 2, 1, 0, so four pictures are shown. The tick at 0 falls through, stops the
    // count-down and books the start, for example 1.2 s later with a startDelay of 1.2.
    if (countStep_ > 0) {
        --countStep_;
        return;
    }
    countStep_ = kCountDownDone;
    unschedule("Count_Down_Action");
    scheduleOnce(rules_.startName, [this](float) { startOperation(); }, rules_.startDelay);
}

void MiniGameFrame::beginPlay() {
    setTouchEnabled(true);
    unschedule("Count_Down_Action");
    // Null when the hint step started play at once, since no blocker was built then.
    if (countBlocker_) {
        countBlocker_->setVisible(false);
        countBlocker_->setEnabled(false);
        countBlocker_->setPosition(kCountBlockerParked);
    }
}

void MiniGameFrame::scheduleTimer(float interval) {
    // The key must match the one pauseFromIcon() unschedules, or a pause would leave the old clock
    // running beside the new one.
    schedule("TimerMethod", [this](float) { TimerMethod(); }, interval);
}

void MiniGameFrame::TimerMethod() {
    if (gameOver_) return;
    *time_ -= 1;
    showTime();
    // With the exact test, a clock at 1 ticks to 0 and ends the round, but one already moved to 0
    // by other means ticks to -1 and runs on. A game that takes time off through timeRef() needs
    // endAtOrBelowZero.
    const bool over = rules_.endAtOrBelowZero ? *time_ <= 0 : *time_ == 0;
    if (over) endRound();
}

void MiniGameFrame::endRound() {
    if (gameOver_) return;
    // Set before anything else, so a hook that calls endRound() again, or a tick that still
    // arrives, returns at once.
    gameOver_ = true;
    pause();
    // Freezing reaches the whole tree, while unscheduling covers the layer and its direct
    // children. Rows without this flag pause just the layer itself, so their child nodes keep
    // moving unless onGameOverPause() stops them.
    if (rules_.endStopsEverything) {
        freezePlay(true);
        unscheduleAll();
        for (Node* c : children())
            if (c != pauseLayer_) c->unscheduleAll();
    }
    onGameOverPause();
    // The time label is not refreshed, so it keeps showing the final time while timeLeft() already
    // reads 60 for a VarTimer game.
    if (rules_.endResetsTimer) gameState().round.var_timer = kRoundSeconds;
    Open_Game_Complete();
}

void MiniGameFrame::setScore(int s) {
    *score_ = s;
    showScore();
}

void MiniGameFrame::showScore() {
    // The null check lets a game set its score from buildPlay(), before the label exists.
    if (scoreLabel_) scoreLabel_->setString(*score_ == 0 ? "00" : std::to_string(*score_));
}

void MiniGameFrame::showTime() {
    if (timeLabel_) timeLabel_->setString(std::to_string(*time_));
}

bool MiniGameFrame::isOnPauseIcon(const Touch& t) const {
    // The icon is a direct child of this layer, so its bounding box and the converted touch are in
    // the same space.
    return pauseIcon_ && pauseIcon_->boundingBox().contains(toNodeSpace(t.location));
}

bool MiniGameFrame::hitsPauseIcon(const std::vector<Touch>& touches) const {
    for (const Touch& t : touches)
        if (isOnPauseIcon(t)) return true;
    return false;
}

void MiniGameFrame::onTouchesBegan(const std::vector<Touch>& touches) {
    // The full touch list is passed on even when one of them hit the icon and opened the pause, so
    // a game has to filter with isOnPauseIcon() itself.
    if (!rules_.pauseAtTouchEnd && hitsPauseIcon(touches)) pauseFromIcon();
    touchesBegan(touches);
}

void MiniGameFrame::onTouchesMoved(const std::vector<Touch>& touches) { touchesMoved(touches); }

void MiniGameFrame::onTouchesEnded(const std::vector<Touch>& touches) {
    if (rules_.pauseAtTouchEnd && hitsPauseIcon(touches)) pauseFromIcon();
    touchesEnded(touches);
}

void MiniGameFrame::pauseFromIcon() {
    // Without the visibility test a second touch on the icon would replay the sound and restart
    // the opening bounce.
    if (gameOver_ || pauseLayer_->isVisible()) return;
    ZelSound::playEffect("Button_Sound_5.mp3");
    if (rules_.pauseFreezesPlay) freezePlay(true);
    // Rows with a tickAfterPause drop the clock here and get a new one on closing, perhaps at
    // another pace: number sums starts at 1.2 s a tick and goes on at 1.0 s. With 0 the timer
    // stays scheduled, and freezePlay() is what holds it.
    if (rules_.tickAfterPause > 0) unschedule("TimerMethod");
    Open_Pause_Screen();
}

void MiniGameFrame::Open_Pause_Screen() {
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);
    coinBar_->setVisible(false);
    for (Node* n : std::initializer_list<Node*>{box_, closeBtn_, restartBtn_, quitBtn_}) {
        n->setScale(kPauseOpenScale * kSx, kPauseOpenScale * kSy);
        // The nodes are set to 0.8 of full size first, so each opening bounces from the same start
        // however the last one ended.
        n->runAction(act::ease(act::scaleTo(kPauseOpenTime, kSx, kSy), Ease::BounceOut));
    }
    ZelSound::playEffect("pop up_2.mp3");
}

void MiniGameFrame::Close_Pause_Screen() {
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);
    // Undoes pauseFromIcon() under the same two rules, so a change to one of these methods needs
    // its match in the other.
    if (rules_.pauseFreezesPlay) freezePlay(false);
    if (rules_.tickAfterPause > 0) scheduleTimer(rules_.tickAfterPause);
}

void MiniGameFrame::PauseGameMethods(MenuItem* item) {
    if (!item) return;
    switch (item->tag()) {
        case kCloseTag:
            ZelSound::playEffect("Button_Sound_5.mp3");
            Close_Pause_Screen();
            break;
        case kRestartTag:
            ZelSound::playEffect("Button_Sound_5.mp3");
            onRestart();
            // onRestart() runs even when the row has no scene factory; in that case the current
            // scene simply stays.
            if (rules_.scene) Director::get().replaceScene(rules_.scene(entry_), Transition::fade(kRestartFade));
            break;
        case kQuitTag:
            // A reward already earned reaches the bank even if the child leaves before it lands.
            if (rewardOwed_) addCoin();
            // Makes the hint appear again at the next entry, whereas a restart leaves the key
            // alone.
            Store::get().setBool(rules_.helpKey, true);
            Store::get().flush();
            ZelSound::playEffect("Button_Sound_5.mp3");
            onQuit();
            leave();
            break;
        default: break;   // the blocker
    }
}

void MiniGameFrame::Open_Game_Complete() {
    // Unused sound slots are null, and a row may leave both empty, as the matching game does.
    for (const char* s : rules_.overSounds)
        if (s) ZelSound::playEffect(s);
    box_->setTexture(kGameOverBox);
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);

    // The record goes in first, so the lower panel already shows a new best.
    Store& store = Store::get();
    // An equal score writes nothing. The record is kept in coin mode too, although the lower panel
    // shows the target there.
    if (*score_ > store.getInt(rules_.highScoreKey)) {
        store.setInt(rules_.highScoreKey, *score_);
        store.flush();
    }

    const bool coinMode = entry_ == MiniGameEntry::CoinPopup;
    if (coinMode) {
        lowerLabel_->setString(std::to_string(rules_.target));
        coinCount_->setString(std::to_string(gameState().coins.balance()));
        coinBar_->setVisible(true);
        // Reaching the target exactly is enough. The debt is noted before the label is scheduled,
        // so a quit during the delay still finds it.
        if (*score_ >= rules_.target) {
            rewardOwed_ = true;
            // Timers run on the game-over layer: the play field is paused by now.
            if (rules_.rewardDelay > 0)
                pauseLayer_->scheduleOnce("showGetCoinLable", [this](float) { showGetCoinLable(); }, rules_.rewardDelay);
            else
                showGetCoinLable();
        }
    } else {
        lowerLabel_->setString(std::to_string(store.getInt(rules_.highScoreKey)));
    }

    upperLabel_->setString(std::to_string(*score_));
    lowerPanel_->setVisible(true);
    upperPanel_->setVisible(true);
    // Disabled as well as hidden, which leaves quit as the one working button on the finished
    // round.
    for (MenuItemImage* b : {closeBtn_, restartBtn_}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    quitBtn_->setY(kQuitYAtGameOver * kSy);

    // Each title in the box right above its plate, fitted to it in every language.
    auto title = [&](const char* key, float plateY) {
        auto* l = blackLabel("", kGameOverTitleSize);
        // For the lower plate at 295 the title box starts at 295 + 30 + 4 = 329 and ends at 379;
        // for the upper one at 470 it spans 504 to 554.
        const float bottom = plateY + kPlateTopAboveCentre + kTitleGap;
        ZelText::fit(l, text(key), kGameOverTitleSize,
                     {kGameOverPanelX - kGameOverTitleBox.width / 2, bottom, kGameOverTitleBox.width,
                      kGameOverTitleBox.height});
        l->setPosition(at(l->position()));
        l->setScale(kSx, kSy);
        pauseLayer_->addChild(l, kGameOverTitlesZ);
    };
    title(coinMode ? "Target Score" : "High Score", kLowerPanelY);
    title("your score", kUpperPanelY);
}

void MiniGameFrame::showGetCoinLable() {
    rewardLabel_ = Label::create(kRewardText, kRewardFont, kRewardSize);
    rewardLabel_->setColor(kRewardColour);
    rewardLabel_->setPosition(kCentre);
    rewardLabel_->setScale(0);
    addChild(rewardLabel_, kRewardZ);
    // The bar's position is local to pauseLayer_ while the label hangs on this layer, so the
    // target goes through world space.
    Vec2 bar = toNodeSpace(pauseLayer_->toWorldSpace(coinBar_->position()));
    rewardLabel_->runAction(act::moveTo(kRewardFlight, bar));
    // Runs alongside the flight, not after it: 0.1 s to grow, 0.8 s held and 0.1 s to vanish, so
    // the label is gone at 1.0 s, just before the credit at 1.1 s.
    rewardLabel_->runAction(act::sequence({act::scaleTo(kRewardGrow, kBaseScale), act::delay(kRewardHold),
                                           act::scaleTo(kRewardShrink, 0)}));
    // Runs on pauseLayer_ because this layer is paused by now and an action on it would wait.
    pauseLayer_->runAction(act::sequence({act::delay(kRewardCreditDelay), act::call([this] { addCoin(); })}));
}

void MiniGameFrame::addCoin() {
    if (!rewardOwed_) return;   // paid once, whichever of the landing or a quit comes first
    // Cleared before paying, so the delayed call after a quit's payment, or the reverse, returns
    // at the test above.
    rewardOwed_ = false;
    gameState().coins.earn(kRewardCoins);
    coinCount_->setString(std::to_string(gameState().coins.balance()));
}

void MiniGameFrame::onBackKey() {
    // Resets the shared timer and score whichever counters this game uses, so the next game that
    // reads them starts clean. Back goes up one scene without consulting the row's leave rule.
    gameState().round.var_timer = kRoundSeconds;
    gameState().round.var_score = 0;
    Director::get().popScene();
}

void MiniGameFrame::leave() {
    if (rules_.leave == Leave::PopToRoot)
        Director::get().popToRootScene();
    else
        Director::get().popScene();
}

void MiniGameFrame::freezePlay(bool frozen) {
    if (frozen) pause(); else resume();
    // pauseLayer_ is skipped in both directions, so its own state is never touched by a pause or a
    // resume.
    for (Node* c : children())
        if (c != pauseLayer_) setFrozen(c, frozen);
}

void MiniGameFrame::setFrozen(Node* n, bool frozen) {
    if (frozen) n->pause(); else n->resume();
    // Recurses because pausing a node is applied here one node at a time. Resuming is just as
    // sweeping: a node that a game had paused for itself is running again after the pause menu
    // closes.
    for (Node* c : n->children()) setFrozen(c, frozen);
}

#include "minigames/MiniGameFrame.h"

#include "frame/GameGlobals.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelRewards.h"
#include "frame/ZelToolkit.h"

#include <engine/actions.h>
#include <engine/director.h>
#include <engine/store.h>

using namespace eng;
using namespace minigame;

namespace {
constexpr int kHudZ = 50;
constexpr int kCountDownZ = 100;
constexpr int kRewardZ = 100;
// Parked far away once play starts; it stays in the tree but can never be touched.
constexpr Vec2 kBlockerParked{54564, 645564};

int* counterFor(Counter c, int* member) {
    switch (c) {
        case Counter::VarTimer: return &var_timer;
        case Counter::VarScore: return &var_score;
        case Counter::CurrentLevelScore: return &Current_Level_Score;
        case Counter::Member: break;
    }
    return member;
}

std::string text(const char* key) { return ZelMultiLanguageString(key); }

BitmapLabel* bitmapLabel(const std::string& s) {
    auto* l = BitmapLabel::create(s, "MyFont.fnt");
    l->setAnchor({0.5f, 0.5f});
    return l;
}

Label* blackLabel(const std::string& s, float size) {
    auto* l = Label::create(s, "Cars", size);
    l->setColor({0, 0, 0});
    return l;
}
}  // namespace

MiniGameFrame::MiniGameFrame(const GameRules& rules)
    : rules_(rules), time_(counterFor(rules.time, &timeMember_)), score_(counterFor(rules.score, &scoreMember_)) {}

bool MiniGameFrame::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    win_ = Director::get().winSize();
    sx_ = win_.width / 1024.0f;
    sy_ = win_.height / 768.0f;
    base_ = (sx_ + sy_) / 2;
    timeMember_ = kRoundSeconds;
    scoreMember_ = 0;
    return true;
}

void MiniGameFrame::Create_Gameover_PauseScreen() {
    auto at = [this](float x, float y) { return Vec2{x * sx_, y * sy_}; };
    const bool coinMode = isComeFromToolsShopScreen;

    // --- HUD ---
    topPanel_ = Sprite::create("Panel_penal.png");
    topPanel_->setPosition(at(512, rules_.topPanelY));
    topPanel_->setScale(sx_ + 0.1f, sy_ + 0.05f);
    addChild(topPanel_, kHudZ);
    pauseIcon_ = Sprite::create("FallDown_Pause.png");
    pauseIcon_->setPosition(at(740, 718));
    pauseIcon_->setScale(base_);
    addChild(pauseIcon_, kHudZ);
    clock_ = Sprite::create("Panel_clock.png");
    clock_->setPosition(at(260, 720));
    clock_->setScale(base_);
    addChild(clock_, kHudZ);
    timeLabel_ = bitmapLabel(std::to_string(*time_));
    timeLabel_->setPosition(at(340, 716));
    timeLabel_->setScale(0.7f * sx_, 0.7f * sy_);
    addChild(timeLabel_, kHudZ);

    float scoreX = coinMode ? 620 : 539;
    scorePanel_ = Sprite::create("Panel_score.png");
    scorePanel_->setPosition(at(scoreX, 700));
    scorePanel_->setScale(sx_, sy_);
    addChild(scorePanel_, kHudZ);
    scoreTitle_ = Label::create(text("Score"), "Cars", 30);
    scoreTitle_->setPosition(at(scoreX, 745));
    addChild(scoreTitle_, kHudZ);
    scoreLabel_ = bitmapLabel("00");
    scoreLabel_->setPosition(at(scoreX, 696));
    scoreLabel_->setScale(0.5f * sx_, 0.5f * sy_);
    addChild(scoreLabel_, kHudZ);
    showScore();

    if (coinMode) {
        targetPanel_ = Sprite::create("Panel_score.png");
        targetPanel_->setPosition(at(450, 705));
        targetPanel_->setScale(sx_, sy_);
        addChild(targetPanel_, kHudZ);
        targetTitle_ = Label::create(text("Target"), "Cars", 30);
        targetTitle_->setPosition(at(450, 745));
        addChild(targetTitle_, kHudZ);
        targetLabel_ = bitmapLabel(std::to_string(rules_.target));
        targetLabel_->setPosition(at(450, 696));
        targetLabel_->setScale(0.5f * sx_, 0.5f * sy_);
        addChild(targetLabel_, kHudZ);
    }

    // --- pause / game-over layer ---
    pauseLayer_ = Layer::create();
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);
    addChild(pauseLayer_, kHudZ);
    auto onPauseItem = [this](MenuItem* item) { PauseGameMethods(item); };
    Vec2 centre{win_.width / 2, win_.height / 2};

    auto* blocker = MenuItemImage::create(rules_.pauseBlocker, rules_.pauseBlocker, onPauseItem);
    blocker->setPosition(centre);
    blocker->setScale(sx_ + 0.5f, sy_ + 0.5f);
    pauseLayer_->addChild(eng::Menu::create({blocker}), 0);

    box_ = Sprite::create("Pausegame_Box.png");
    box_->setPosition(centre);
    box_->setScale(sx_, sy_);
    pauseLayer_->addChild(box_, 1);

    coinBar_ = Sprite::create("Status_bar_back.png");
    coinBar_->setPosition(at(690, 640));
    coinBar_->setScale(sx_, sy_);
    coinBar_->setVisible(false);
    pauseLayer_->addChild(coinBar_, 2);
    Size bar = coinBar_->contentSize();
    auto* coinIcon = Sprite::create("TotalCoin.png");
    coinIcon->setPosition(bar.width / 6 - 20, bar.height / 2);
    coinBar_->addChild(coinIcon);
    coinCount_ = Label::create(std::to_string(ZelRewards::getCoins()), "Babycakes", 25);
    coinCount_->setColor({255, 0, 0});
    coinCount_->setPosition(119, 42);
    coinBar_->addChild(coinCount_);

    auto button = [&](const char* picture, int tag, Vec2 pos, const char* caption) {
        auto* item = MenuItemImage::create(picture, picture, onPauseItem);
        item->setTag(tag);
        item->setPosition(pos);
        item->setScale(sx_, sy_);
        if (caption) {
            Size s = item->contentSize();
            auto* l = blackLabel(text(caption), 40);
            l->setPosition(s.width / 2, s.height / 2);
            item->addChild(l);
        }
        return item;
    };
    closeBtn_ = button("Pausegame_Close.png", kCloseTag, at(rules_.closePos.x, rules_.closePos.y), nullptr);
    restartBtn_ = button("Pausegame_Button.png", kRestartTag, at(512, 490), "Restart");
    quitBtn_ = button("Pausegame_Button.png", kQuitTag, at(rules_.quitPos.x, rules_.quitPos.y), "Quit");
    pauseLayer_->addChild(eng::Menu::create({closeBtn_, restartBtn_, quitBtn_}), 3);

    auto panel = [&](float y, BitmapLabel*& label) {
        auto* p = Sprite::create("GameOver_Score.png");
        p->setPosition(at(512, y));
        p->setScale(sx_, sy_);
        p->setVisible(false);
        Size s = p->contentSize();
        label = bitmapLabel("5000");
        label->setPosition(s.width / 2, s.height / 2.5f);
        p->addChild(label);
        pauseLayer_->addChild(p, 4);
        return p;
    };
    lowerPanel_ = panel(325, lowerLabel_);
    upperPanel_ = panel(475, upperLabel_);

    // --- hint ---
    auto* hint = MenuItemImage::create("Pausegame_Bg.png", "Pausegame_Bg.png", [this](MenuItem*) { Hint_Method(); });
    hint->setPosition(centre);
    hint->setScale(sx_ + 0.4f, sy_ + 0.4f);
    auto* hintPicture = Sprite::create(rules_.hintPicture);
    Size hs = hint->contentSize();
    hintPicture->setPosition(hs.width / 2, hs.height / 2);
    hint->addChild(hintPicture);
    hintMenu_ = eng::Menu::create({hint});
    addChild(hintMenu_, kHudZ);

    if (!Store::get().getBool(rules_.helpKey)) Hint_Method();
}

void MiniGameFrame::Hint_Method() {
    if (countSprite_) return;   // the count-down runs once per scene
    ZelSound::playEffect("Button_Sound_5.mp3");
    Store::get().setBool(rules_.helpKey, false);
    Store::get().flush();
    hintMenu_->setEnabled(false);
    hintMenu_->setVisible(false);

    countStep_ = 3;
    Vec2 centre{win_.width / 2, win_.height / 2};
    countSprite_ = Sprite::create("countDown4.png");
    countSprite_->setPosition(centre);
    countSprite_->setScale(base_);
    countSprite_->setOpacity(0);
    addChild(countSprite_, kCountDownZ);

    auto* item = MenuItemImage::create("SemiBackground.png", "SemiBackground.png", [this](MenuItem*) { Count_Down_Method(); });
    item->setPosition(centre);
    item->setScale(base_);
    switch (rules_.countBlocker) {
        case CountBlocker::Shown: break;
        case CountBlocker::Transparent: item->setOpacity(0); break;
        case CountBlocker::Hidden: item->setVisible(false); break;
    }
    countBlocker_ = eng::Menu::create({item});
    addChild(countBlocker_, kCountDownZ - 1);

    setTouchEnabled(false);
    schedule("Count_Down_Action", [this](float) { Count_Down_Action(); }, kCountDownStep);
}

void MiniGameFrame::Count_Down_Action() {
    struct Step { const char* picture; const char* sound; };
    static constexpr Step kSteps[4] = {
        {"countDown4.png", "CountDown_SOund4.m4a"},   // step 0
        {"countDown3.png", "CountDown_SOund3.m4a"},
        {"countDown2.png", "CountDown_SOund2.m4a"},
        {"countDown1.png", "CountDown_SOund1.m4a"},   // step 3
    };
    if (countStep_ < 0 || countStep_ > 3) return;
    const Step& s = kSteps[countStep_];
    countSprite_->stopAllActions();
    countSprite_->setScale(3 * base_);
    countSprite_->setTexture(s.picture);
    countSprite_->runAction(act::sequence({act::show(), act::fadeIn(0.2f), act::scaleTo(0.2f, base_),
                                           act::delay(0.2f), act::hide()}));
    ZelSound::playEffect(s.sound);
    if (countStep_ > 0) {
        --countStep_;
        return;
    }
    countStep_ = -10;
    unschedule("Count_Down_Action");
    scheduleOnce(rules_.startName, [this](float) { startOperation(); }, rules_.startDelay);
}

void MiniGameFrame::beginPlay() {
    setTouchEnabled(true);
    unschedule("Count_Down_Action");
    if (countBlocker_) {
        countBlocker_->setVisible(false);
        countBlocker_->setEnabled(false);
        countBlocker_->setPosition(kBlockerParked);
    }
}

void MiniGameFrame::scheduleTimer(float interval) {
    schedule("TimerMethod", [this](float) { TimerMethod(); }, interval);
}

void MiniGameFrame::TimerMethod() {
    if (gameOver_) return;
    *time_ -= 1;
    showTime();
    bool over = rules_.endAtOrBelowZero ? *time_ <= 0 : *time_ == 0;
    if (!over) return;
    gameOver_ = true;
    pause();
    if (rules_.endStopsEverything) {
        freezePlay(true);
        unscheduleAll();
        for (Node* c : children())
            if (c != pauseLayer_) c->unscheduleAll();
    }
    onGameOverPause();
    if (rules_.endResetsTimer) var_timer = kRoundSeconds;
    Open_Game_Complete();
}

void MiniGameFrame::setScore(int s) {
    *score_ = s;
    showScore();
}

void MiniGameFrame::showScore() {
    if (scoreLabel_) scoreLabel_->setString(*score_ == 0 ? "00" : std::to_string(*score_));
}

void MiniGameFrame::showTime() {
    if (timeLabel_) timeLabel_->setString(std::to_string(*time_));
}

bool MiniGameFrame::hitsPauseIcon(const std::vector<Touch>& touches) const {
    if (!pauseIcon_) return false;
    for (const Touch& t : touches)
        if (pauseIcon_->boundingBox().contains(toNodeSpace(t.location))) return true;
    return false;
}

void MiniGameFrame::onTouchesBegan(const std::vector<Touch>& touches) {
    if (!rules_.pauseAtTouchEnd && hitsPauseIcon(touches)) pauseFromIcon();
}

void MiniGameFrame::onTouchesEnded(const std::vector<Touch>& touches) {
    if (rules_.pauseAtTouchEnd && hitsPauseIcon(touches)) pauseFromIcon();
}

void MiniGameFrame::pauseFromIcon() {
    if (gameOver_ || pauseLayer_->isVisible()) return;
    ZelSound::playEffect("Button_Sound_5.mp3");
    if (rules_.pauseFreezesPlay) freezePlay(true);
    if (rules_.tickAfterPause > 0) unschedule("TimerMethod");
    Open_Pause_Screen();
}

void MiniGameFrame::Open_Pause_Screen() {
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);
    coinBar_->setVisible(false);
    for (Node* n : std::initializer_list<Node*>{box_, closeBtn_, restartBtn_, quitBtn_}) {
        n->setScale(0.8f * sx_, 0.8f * sy_);
        n->runAction(act::ease(act::scaleTo(0.5f, sx_, sy_), Ease::BounceOut));
    }
    ZelSound::playEffect("pop up_2.mp3");
}

void MiniGameFrame::Close_Pause_Screen() {
    pauseLayer_->setVisible(false);
    pauseLayer_->setTouchEnabled(false);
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
            Director::get().replaceScene(freshScene(), Transition::fade(0.5f));
            break;
        case kQuitTag:
            // A reward already earned reaches the bank even if the child leaves before it lands.
            if (rewardOwed_) addCoin();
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
    for (const char* s : rules_.overSounds)
        if (s) ZelSound::playEffect(s);
    pauseLayer_->setVisible(true);
    pauseLayer_->setTouchEnabled(true);

    // The record goes in first, so the lower panel already shows a new best.
    Store& store = Store::get();
    if (*score_ > store.getInt(rules_.highScoreKey)) {
        store.setInt(rules_.highScoreKey, *score_);
        store.flush();
    }

    const bool coinMode = isComeFromToolsShopScreen;
    if (coinMode) {
        lowerLabel_->setString(std::to_string(rules_.target));
        coinCount_->setString(std::to_string(ZelRewards::getCoins()));
        coinBar_->setVisible(true);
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
    for (MenuItemImage* b : {closeBtn_, restartBtn_}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    quitBtn_->setY(kQuitYAtGameOver * sy_);

    float lowerY, upperY;
    if (rules_.titles == TitleLayout::Tall) {
        lowerY = win_.height * (coinMode ? 540.0f : 537.0f) / 1024.0f;
        upperY = win_.height * 725.0f / 1024.0f;
    } else {
        lowerY = 400 * sy_;
        upperY = 555 * sy_;
    }
    auto title = [&](const char* key, float y) {
        auto* l = blackLabel(text(key), 50);
        l->setScale(sx_, sy_);
        l->setPosition(win_.width / 2, y);
        pauseLayer_->addChild(l, 5);
    };
    title(coinMode ? "Target Score" : "High Score", lowerY);
    title("your score", upperY);
}

void MiniGameFrame::showGetCoinLable() {
    rewardLabel_ = Label::create("+25", "Brady Bunch Remastered", 100);
    rewardLabel_->setColor({255, 0, 0});
    rewardLabel_->setPosition(win_.width / 2, win_.height / 2);
    rewardLabel_->setScale(0);
    addChild(rewardLabel_, kRewardZ);
    Vec2 bar = toNodeSpace(pauseLayer_->toWorldSpace(coinBar_->position()));
    rewardLabel_->runAction(act::moveTo(0.8f, bar));
    rewardLabel_->runAction(act::sequence({act::scaleTo(0.1f, base_), act::delay(0.8f), act::scaleTo(0.1f, 0)}));
    pauseLayer_->runAction(act::sequence({act::delay(kRewardCreditDelay), act::call([this] { addCoin(); })}));
}

void MiniGameFrame::addCoin() {
    if (!rewardOwed_) return;   // paid once, whichever of the landing or a quit comes first
    rewardOwed_ = false;
    if (rules_.credit == Credit::Bank) {
        ZelRewards::EarnCoins(kRewardCoins);
        coinCount_->setString(std::to_string(ZelRewards::getCoins()));
    } else {
        totalGameCoin += kRewardCoins;
        Store::get().setInt(keys::TotalCoinsInGame, totalGameCoin);
        Store::get().flush();
        coinCount_->setString(std::to_string(totalGameCoin));
    }
}

void MiniGameFrame::onBackKey() {
    var_timer = kRoundSeconds;
    var_score = 0;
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
    for (Node* c : children())
        if (c != pauseLayer_) setFrozen(c, frozen);
}

void MiniGameFrame::setFrozen(Node* n, bool frozen) {
    if (frozen) n->pause(); else n->resume();
    for (Node* c : n->children()) setFrozen(c, frozen);
}

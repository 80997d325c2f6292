#pragma once
// Everything the six mini-games share around their play: HUD, hint, count-down, clock, pause menu,
// game over with the high score, and the coin reward of coin-popup mode. A game derives from it and
// fills in the hooks; the frame builds the game's play field, then its own parts over it, and hands the
// game the touches the pause icon leaves.
#include "minigames/MiniGameTable.h"

#include <engine/label.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/sprite.h>

#include <string>

class MiniGameFrame : public eng::Layer {
public:
    MiniGameFrame(const minigame::GameRules& rules, MiniGameEntry entry);
    bool init() override;
    const char* className() const override { return rules_.className; }

    // --- the frame's operations ---
    void Hint_Method();
    void Count_Down_Action();
    void Count_Down_Method() {}
    void TimerMethod();
    void Open_Pause_Screen();
    void Close_Pause_Screen();
    void PauseGameMethods(eng::MenuItem* item);
    void Open_Game_Complete();
    void showGetCoinLable();
    void addCoin();
    void onBackKey() override;
    // The pause icon first (at touch begin or end, as the row says), then the game's own hooks.
    void onTouchesBegan(const std::vector<eng::Touch>& touches) final;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) final;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) final;

    // --- state, for the game and for tests ---
    const minigame::GameRules& rules() const { return rules_; }
    MiniGameEntry entry() const { return entry_; }
    int timeLeft() const { return *time_; }
    int score() const { return *score_; }
    int countDownStep() const { return countStep_; }
    bool isGameOver() const { return gameOver_; }
    bool rewardOwed() const { return rewardOwed_; }

    eng::Sprite* pauseIcon() const { return pauseIcon_; }
    eng::BitmapLabel* timeLabel() const { return timeLabel_; }
    eng::BitmapLabel* scoreLabel() const { return scoreLabel_; }
    eng::BitmapLabel* targetLabel() const { return targetLabel_; }
    eng::Layer* pauseLayer() const { return pauseLayer_; }
    eng::Sprite* coinBar() const { return coinBar_; }
    eng::Label* coinCountLabel() const { return coinCount_; }
    eng::Sprite* lowerPanel() const { return lowerPanel_; }
    eng::Sprite* upperPanel() const { return upperPanel_; }
    eng::BitmapLabel* lowerPanelLabel() const { return lowerLabel_; }
    eng::BitmapLabel* upperPanelLabel() const { return upperLabel_; }
    eng::Menu* hintMenu() const { return hintMenu_; }
    eng::Sprite* countDownSprite() const { return countSprite_; }
    eng::Menu* countDownBlocker() const { return countBlocker_; }
    eng::Label* rewardLabel() const { return rewardLabel_; }

protected:
    // --- hooks: what a game adds to the frame ---
    // The game's play field, built in init() before the frame's HUD, pause and game-over parts.
    virtual void buildPlay() = 0;
    // The game's touches, after the frame has looked for the pause icon.
    virtual void touchesBegan(const std::vector<eng::Touch>& touches) {}
    virtual void touchesMoved(const std::vector<eng::Touch>& touches) {}
    virtual void touchesEnded(const std::vector<eng::Touch>& touches) {}
    // The game's named start operation (START_THE_GAME or startGame); it calls beginPlay() first.
    virtual void startOperation() = 0;
    // True when the hint step starts play at once, with no count-down, no sound and the help key left
    // as it is (a number-sums board rebuilt in a running game). Asked when the hint step runs.
    virtual bool startsAtOnce() const { return false; }
    // Extras at game over before the panels open (e.g. hiding the field's pieces).
    virtual void onGameOverPause() {}
    // Before restart builds the new scene (from the row's factory), and before quit leaves.
    virtual void onRestart() {}
    virtual void onQuit() {}

    // --- what the frame offers a game ---
    // The shared part of every start: touch on, count-down away.
    void beginPlay();
    // Starts (or restarts) the clock at the given interval.
    void scheduleTimer(float interval);
    // Ends the round now, exactly as the clock running out does: a game whose play can end it early
    // (a jelly that lands) calls this; nothing happens once the round is over.
    void endRound();
    // Whether a touch lands on the pause icon (a game that aims or taps must leave it alone).
    bool isOnPauseIcon(const eng::Touch& t) const;
    void setScore(int s);
    void showScore();
    void showTime();
    int& timeRef() { return *time_; }
    int& scoreRef() { return *score_; }

private:
    // The HUD, the pause and game-over layer and the hint, over the game's play field (from init()).
    void Create_Gameover_PauseScreen();
    bool hitsPauseIcon(const std::vector<eng::Touch>& touches) const;
    void pauseFromIcon();
    // Pauses or resumes the layer and every node under it except the pause/game-over layer.
    void freezePlay(bool frozen);
    void setFrozen(eng::Node* n, bool frozen);
    void leave();

    const minigame::GameRules& rules_;
    const MiniGameEntry entry_;
    int timeMember_ = minigame::kRoundSeconds;
    int scoreMember_ = 0;
    int* time_;
    int* score_;
    int countStep_ = minigame::kCountDownFrom;
    bool hintStepDone_ = false;   // the hint step runs once per scene
    bool gameOver_ = false;
    bool rewardOwed_ = false;   // earned at game over, not yet in the bank

    eng::Sprite* topPanel_ = nullptr;
    eng::Sprite* pauseIcon_ = nullptr;
    eng::Sprite* clock_ = nullptr;
    eng::BitmapLabel* timeLabel_ = nullptr;
    eng::Sprite* scorePanel_ = nullptr;
    eng::Label* scoreTitle_ = nullptr;
    eng::BitmapLabel* scoreLabel_ = nullptr;
    eng::Sprite* targetPanel_ = nullptr;
    eng::Label* targetTitle_ = nullptr;
    eng::BitmapLabel* targetLabel_ = nullptr;

    eng::Layer* pauseLayer_ = nullptr;
    eng::Sprite* box_ = nullptr;
    eng::Sprite* coinBar_ = nullptr;
    eng::Label* coinCount_ = nullptr;
    eng::MenuItemImage* closeBtn_ = nullptr;
    eng::MenuItemImage* restartBtn_ = nullptr;
    eng::MenuItemImage* quitBtn_ = nullptr;
    eng::Sprite* lowerPanel_ = nullptr;
    eng::Sprite* upperPanel_ = nullptr;
    eng::BitmapLabel* lowerLabel_ = nullptr;
    eng::BitmapLabel* upperLabel_ = nullptr;

    eng::Menu* hintMenu_ = nullptr;
    eng::Sprite* countSprite_ = nullptr;
    eng::Menu* countBlocker_ = nullptr;
    eng::Label* rewardLabel_ = nullptr;
};

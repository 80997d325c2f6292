#pragma once
// Everything the party activities share around their own content: the coin counter, the next and home
// buttons, the back key, the coin lock with its badge and popup, the mini-game bookkeeping, friend 1's
// face rig, the pointing hand's moves and the screen capture to "Image_Save.png". An activity derives
// from it, passes its row and builds its scene in buildContent().
#include "activities/ActivityTable.h"

#include <engine/actions.h>
#include <engine/layer.h>
#include <engine/menu.h>
#include <engine/object.h>
#include <engine/sprite.h>

#include <optional>
#include <vector>

class Characters;
class LabelCoins;

class ActivityFrame : public eng::Layer {
public:
    explicit ActivityFrame(const activity::ActivityRules& rules) : rules_(rules) {}
    bool init() override;
    const char* className() const override { return rules_.className; }

    // --- the frame's operations ---
    void Settings(eng::MenuItem* item);   // the navigation menu: tag 504 is the next button
    void method_one();                    // the home button
    void lockChecker();                   // the lock item
    void keypad_delay();                  // the back key works from now on
    void MiniGameCounter();
    void onBackKey() override;
    void onExit() override;               // also ends this screen's looping effects
    // Saves the screen without its buttons, lock, badge and coin counter as "Image_Save.png" in the
    // writable folder (written beside the game thread) and hands the picture to the drawing pad in
    // memory, kept in the texture cache under "key_name". False when nothing could be drawn.
    bool captureScreen();

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;

    // --- state, for the screens and for tests ---
    const activity::ActivityRules& rules() const { return rules_; }
    bool isLocked() const;
    eng::Vec2 lastTouch() const { return lastTouch_; }
    eng::Vec2 previousTouch() const { return previousTouch_; }   // where that touch was one event before
    LabelCoins* coins() const { return coins_; }
    eng::MenuItemImage* nextButton() const { return next_; }
    eng::MenuItemImage* homeButton() const { return home_; }
    eng::MenuItemImage* lockItem() const { return lock_; }
    eng::Sprite* badge() const { return badge_; }
    eng::Sprite* hintHand() const { return hintHand_; }
    Characters* faceRig() const { return rig_; }
    // The coin popup this screen opened, while it is still alive.
    eng::Node* coinPopup() const { return popup_.get(); }

protected:
    // --- hooks: what an activity adds to the frame ---
    virtual void buildContent() = 0;      // the screen's scene, at the row's Content step
    virtual void buildStages() {}         // what comes after the bookkeeping
    virtual void finishBuild() {}         // the very end of the build
    virtual void touchBegan(eng::Vec2 p) {}
    virtual void touchMoved(eng::Vec2 p) {}
    virtual void touchEnded(eng::Vec2 p) {}
    virtual void onUnlocked() {}          // after the lock has gone
    // The row's custom expression (Expression::Custom) on friend 1's rig.
    virtual void customExpression(Characters& rig) {}
    // What else the screen keeps out of the captured picture besides the buttons, lock, badge and coins.
    virtual std::vector<eng::Node*> hiddenInCapture() const { return {}; }
    // The picture the next screen starts from, made as the next button is pressed (the row says when).
    virtual void captureForNext() { captureScreen(); }

    // --- what the frame offers an activity ---
    // Friend 1 drawn with the row's rig, added here at z 0; it follows the finger from now on.
    Characters* addFaceRig();
    // Another rig that follows the finger (screens that draw the friends themselves).
    void followFinger(Characters* rig) { followers_.push_back(rig); }
    // The pointing hand, added at z; the lock hides it and the unlock shows it when the row says so.
    eng::Sprite* addHintHand(eng::Vec2 at, int z);
    // The hand, turned to 0 and placed at `from`, moves to `to` over `time` again and again, turning
    // towards 40 degrees on the way and to `returnTurn` as it jumps back (to `back`, else to `from`).
    void loopHand(eng::Vec2 from, eng::Vec2 to, float time, float returnTurn = 0,
                  std::optional<eng::Vec2> back = {});
    // The hand, turned by `angle` at `at`, hops in place for ever.
    void hopHand(eng::Vec2 at, float angle);
    // The hand, shrunk to nothing at `at`, grows to full size after `after` seconds and hops in place
    // for ever (it points at a speech bubble that opens just before).
    void popUpHand(eng::Vec2 at, float after);
    // The hand stops and goes far away.
    void parkHand(eng::Vec2 away);
    // The next and home buttons hide while something is dragged, and come back on every touch end.
    void showButtons(bool shown);
    // The sound ("Ribbon taking.mp3" unless told), the next button pulsing for ever and confetti from
    // the top edge.
    void celebrate(const char* sound = activity::kCelebrationSound);
    // True when p (in the node's parent's space) lies on it; a node shrunk to nothing covers no point.
    static bool hits(const eng::Node* n, eng::Vec2 p);
    // A fresh random draw that comes true one time in n.
    static bool oneIn(int n);
    // A side panel: a layer holding `picture` at `at` that waits at `start`, then after `delay` slides to
    // (0, 0) over `slide` seconds with back-in-out easing.
    eng::Layer* addSidePanel(const char* picture, eng::Vec2 at, eng::Vec2 start, float delay, float slide);
    // A picture turns to 10, -10 and 0 degrees, `step` seconds each, after `delay` (the activities' wiggle).
    static eng::TimedAction* wiggle(float delay, float step, bool eased = true);
    // A touch end the screen will never hear (its touches were switched off mid-drag): the buttons come
    // back and the friends let go of the finger.
    void endTouch();
    // The coin popup this screen opened goes, if it is still here.
    void closeCoinPopup();
    // A looping effect that belongs to this screen: it stops when the child leaves (by any button or
    // the back key), so a burner or an oven never hums on over the next screen. Returns its id.
    int playLoop(const char* file);

private:
    void tellHostNoPromotion();
    void runStep(activity::Step s);
    void addCoinCounter();
    void addLock();
    void addNavigation();
    void addHome();
    void playVoiceOver();
    eng::Vec2 touchPoint(const std::vector<eng::Touch>& touches);

    const activity::ActivityRules& rules_;
    eng::Vec2 lastTouch_;
    eng::Vec2 previousTouch_;
    LabelCoins* coins_ = nullptr;             // children of the layer
    eng::Menu* navigation_ = nullptr;
    eng::MenuItemImage* next_ = nullptr;
    eng::Menu* homeMenu_ = nullptr;
    eng::MenuItemImage* home_ = nullptr;
    eng::Menu* lockMenu_ = nullptr;
    eng::MenuItemImage* lock_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Sprite* hintHand_ = nullptr;
    Characters* rig_ = nullptr;
    std::vector<Characters*> followers_;
    // Weak: the popup's close button removes and frees it while this screen lives on.
    eng::Weak<eng::Node> popup_;
    std::vector<int> loops_;                  // ids of the looping effects this screen started
};

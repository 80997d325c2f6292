#pragma once
// Cookie making: the child mixes a dough from egg, butter and milk, rolls it out, cuts three cookies,
// bakes them and serves them, in four stages that slide in one after another; a pointing hand shows
// every step.
#include "activities/ActivityFrame.h"
#include "activities/CookieTables.h"

#include <engine/layer.h>

#include <array>

class CookieMaking_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static CookieMaking_View* create();

    void createFirstPhase();
    void createSecondPhase();
    void createThirdPhase();
    void createFourthdPhase();
    void indicationAction();   // the pointing hand for the current step, and the timed steps
    void milkAction();
    void milkBack();

    // --- state and parts, for tests ---
    int step() const { return step_; }
    eng::Sprite* sprite(cookie::Id id) const { return parts_[size_t(id)]; }
    eng::Layer* stage(int n) const { return stages_[size_t(n - 1)]; }   // 1..4
    eng::Sprite* doneButton() const { return done_; }
    eng::Sprite* ovenPoint() const { return ovenPoint_; }
    bool isRollingOpen() const { return rollingOpen_; }


protected:
    void buildContent() override;
    void buildStages() override;
    void touchBegan(eng::Vec2 p) override;
    void touchMoved(eng::Vec2 p) override;
    void touchEnded(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    CookieMaking_View() : ActivityFrame(activity::kCookie) {}

    void buildStage(int n);
    void indicateLater(float after);
    void showHint(const cookie::Hint& h);
    bool on(cookie::Id id, eng::Vec2 p) const { return sprite(id)->boundingBox().contains(p); }
    bool meets(cookie::Id a, cookie::Id b) const;
    // The sprite's box grown by kDropReach on every side; nearly: as meets, with `a` reaching that far.
    eng::Rect reachOf(cookie::Id id) const;
    bool nearly(cookie::Id a, cookie::Id b) const;
    // A let-go thing that did not go in flies back to where it was picked up; the step starts again.
    void sendHome(const cookie::DragRow& d);
    void landHome();                      // a flight home ends at once
    void pickUp(int step, eng::Vec2 p);   // what a touch begins at this step
    // The drag of the current step: the sprite follows the finger, above the others at z when given.
    void carry(cookie::Id id, eng::Vec2 p, int z = 0);
    void sparkle();
    void showCheck(int n, float pop);
    void placeDone();
    void pressDone();
    void endStage(const cookie::StageEnd& e);

    // The steps' own events.
    void crackEgg();
    void dropEgg();
    void dropButter();
    void dropMilk();
    void dropMixer();
    void mixed();
    void roll(eng::Vec2 p);
    void dropCutter(cookie::Id place);
    void cut();
    void openOven();
    void dropTray();
    void startTimer();
    void ring();

    int step_ = cookie::TapEgg;
    // Where the thing being dragged was picked up, and its z then.
    eng::Vec2 pickedFrom_;
    int pickedZ_ = 0;
    const cookie::DragRow* homing_ = nullptr;   // the thing flying home, if any
    bool carried_ = false;                      // the touch has moved the thing
    // The rolling counts once its stage has been called in.
    bool rollingOpen_ = false;

    // All owned by the layer's tree.
    std::array<eng::Layer*, cookie::kStages> stages_{};
    std::array<eng::Sprite*, cookie::kIds> parts_{};
    eng::Sprite* done_ = nullptr;
    eng::Sprite* ovenPoint_ = nullptr;
};

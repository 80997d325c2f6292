#pragma once
// Tea making: the child lights the gas, fills the kettle from the jug, puts it on the flame, waits for
// the timer and takes the kettle back, twelve steps each shown by the pointing hand.
#include "activities/ActivityFrame.h"
#include "activities/TeaTables.h"

class TeaMakeing_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static TeaMakeing_View* create();

    void indicationAction();   // the pointing hand for the current step
    void stopPouring();        // every 0.8 s while the jug pours
    void lastIndication();     // the timer has gone round
    void phaseCompleted();     // the closing celebration

    // --- state and parts, for tests ---
    int step() const { return step_; }
    bool isPouring() const { return pouring_; }
    eng::Sprite* hitZone() const { return hitZone_; }
    eng::Sprite* flame() const { return flame_; }
    eng::Sprite* lighter() const { return lighter_; }
    eng::Sprite* jug() const { return jug_; }
    eng::Sprite* water() const { return water_; }
    eng::Sprite* kettle() const { return kettle_; }
    eng::Sprite* lid() const { return lid_; }
    eng::Sprite* timerHand() const { return timerHand_; }

protected:
    void buildContent() override;
    void touchBegan(eng::Vec2 p) override;
    void touchMoved(eng::Vec2 p) override;
    void touchEnded(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    TeaMakeing_View() : ActivityFrame(activity::kTea) {}

    eng::Sprite* add(const tea::Part& part);
    void indicateLater();
    void loop(const tea::HandLoop& l) { loopHand(l.from, l.to, l.time); }
    // The sprite follows the finger above the others; true once it meets the hit zone.
    bool carry(eng::Sprite* s, int z, eng::Vec2 p);
    void dropLighter();
    void dropJug();
    void dropKettle();

    int step_ = tea::TapLighter;
    bool pouring_ = false;

    // All owned by the layer's tree.
    eng::Sprite* hitZone_ = nullptr;
    eng::Sprite* flame_ = nullptr;
    eng::Sprite* lighter_ = nullptr;
    eng::Sprite* jug_ = nullptr;
    eng::Sprite* water_ = nullptr;
    eng::Sprite* kettle_ = nullptr;
    eng::Sprite* lid_ = nullptr;
    eng::Sprite* timerHand_ = nullptr;
};

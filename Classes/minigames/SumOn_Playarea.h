#pragma once
// Number sums: a board of 9 or 12 number boxes drops onto the floor; the child taps boxes that add up
// to the target. A match jumps the boxes off and scores 2 a box; a cleared board is built again as a
// fresh scene that keeps the clock (var_timer) and the score (var_score).
#include "minigames/AddBox.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/PhysicsWorld.h"
#include "minigames/SumOnTables.h"

#include <array>
#include <memory>

class SumOn_Playarea : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static SumOn_Playarea* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit SumOn_Playarea(MiniGameEntry entry = MiniGameEntry::Hub);
    ~SumOn_Playarea() override;
    void buildPlay() override;

    void createNoofBox();
    void createEdge(float x1, float y1, float x2, float y2, int group);
    void createNextTarget();
    void getingTouch() { touchAllowed_ = true; }
    void START_THE_GAME();
    void update(float dt) override;
    void touchesBegan(const std::vector<eng::Touch>& touches) override;

    // --- state, for tests ---
    int boxCount() const { return boxCount_; }
    int columns() const { return columns_; }
    int target() const { return target_; }
    int selectionSum() const { return selectionSum_; }
    bool isTouchAllowed() const { return touchAllowed_; }
    bool isStarted() const { return started_; }
    bool isAlive(int i) const { return alive_[size_t(i)]; }
    AddBox* box(int i) const { return boxes_[size_t(i)]; }
    eng::BitmapLabel* numberLabel(int i) const { return numberLabels_[size_t(i)]; }
    eng::Sprite* ghost(int i) const { return ghosts_[size_t(i)]; }
    eng::BitmapLabel* targetValueLabel() const { return targetLabel_; }
    physics::PhysicsWorld& physics() { return *physics_; }

protected:
    void startOperation() override { START_THE_GAME(); }
    // A board built again in a running game: no count-down, the clock goes on.
    bool startsAtOnce() const override;
    void onRestart() override;
    void onQuit() override;

private:
    void select(int i);
    void clearSelection();
    void takeMatch();
    void showTarget();

    std::unique_ptr<physics::PhysicsWorld> physics_;
    b2Body* ground_ = nullptr;
    int columns_ = 0, boxCount_ = 0;
    int target_ = 0, selectionSum_ = 0;
    bool touchAllowed_ = true;
    bool started_ = false;
    std::array<bool, sumon::kMaxBoxes> alive_{};
    std::array<AddBox*, sumon::kMaxBoxes> boxes_{};
    std::array<eng::BitmapLabel*, sumon::kMaxBoxes> numberLabels_{};
    std::array<eng::Sprite*, sumon::kMaxBoxes> ghosts_{};
    eng::Sprite* template_ = nullptr;
    eng::Sprite* targetPanel_ = nullptr;
    eng::BitmapLabel* targetLabel_ = nullptr;
};

#pragma once
// The bicycle game: a cart on three lanes while the road scrolls left; hurdles knock, watches add time,
// arrows give a speed boost. The score is the number of hurdles that have left the screen.
#include "minigames/Bicycle_PlayareaTables.h"
#include "minigames/MiniGameFrame.h"

#include <engine/assert.h>

#include <vector>

class Bicycle_Playarea : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static Bicycle_Playarea* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit Bicycle_Playarea(MiniGameEntry entry = MiniGameEntry::Hub);
    void buildPlay() override;

    void START_THE_GAME();
    void fun_Start_game();
    void fun_backGround_Move();
    void fun_SpeedAction();
    void fun_Reset_Speed();
    void fun_Generate_Pattern();
    void fun_Check_InterSect();
    void fun_ProgressFill();
    void fun_btn_UpAction();
    void fun_btn_DownAction();

    // --- state, for tests ---
    static constexpr int kFirstHurdleTag = 10000;
    static constexpr int kFirstWatchTag = 20000;
    static constexpr int kFirstArrowTag = 30000;
    bool isStarted() const { return started_; }
    int lane() const { return lane_; }
    bool isBoosting() const;
    eng::Sprite* cart() const { return cart_; }
    eng::Sprite* wheel(int i) const {
        MG_ASSERT(i >= 0 && i < 2, "the cart has two wheels");
        return wheels_[i];
    }
    eng::Sprite* tile(int i) const {
        MG_ASSERT(i >= 0 && i < bicycle::kTiles, "the road is a ring of kTiles tiles");
        return tiles_[i];
    }
    eng::MenuItemImage* upButton() const { return upBtn_; }
    eng::MenuItemImage* downButton() const { return downBtn_; }
    eng::Menu* upMenu() const { return upMenu_; }
    eng::Menu* downMenu() const { return downMenu_; }
    eng::Label* bonusLabel() const { return plusFour_; }
    const std::vector<eng::Sprite*>& hurdles() const { return hurdles_; }
    const std::vector<eng::Sprite*>& watches() const { return watches_; }
    const std::vector<eng::Sprite*>& arrows() const { return arrows_; }
    int passedHurdles() const { return passedHurdles_; }
    // Adds an obstacle of a family (0 hurdle, 1 watch, 2 arrow) at a point, tagged like a spawned one.
    eng::Sprite* addObstacle(int family, const std::string& picture, eng::Vec2 pos, bool fitToCanvas);

protected:
    void startOperation() override { START_THE_GAME(); }
    void onRestart() override;

private:
    void scroll(float distance);
    void changeLane(int step, eng::MenuItemImage* button);
    void spinWheels();
    // True when the obstacle's y lies in the band of the cart's lane and the boxes meet.
    bool touches(eng::Node* obstacle) const;
    float laneSpawnX() const;
    void ensureRoadMoving();
    // Takes what has left the canvas on the left out of the scene; passed hurdles stay in the score.
    void dropPassed();

    bool started_ = false;
    int lane_ = 1;
    eng::Layer* background_ = nullptr;
    eng::Sprite* tiles_[bicycle::kTiles] = {};
    eng::Sprite* cart_ = nullptr;
    eng::Sprite* wheels_[2] = {};
    eng::MenuItemImage* upBtn_ = nullptr;
    eng::MenuItemImage* downBtn_ = nullptr;
    eng::Menu* upMenu_ = nullptr;
    eng::Menu* downMenu_ = nullptr;
    eng::Label* plusFour_ = nullptr;
    // The three families still on the road; the layer owns the nodes. What has gone past the left edge
    // leaves the scene, so a round holds a handful of each however long it lasts.
    std::vector<eng::Sprite*> hurdles_, watches_, arrows_;
    int spawned_[3] = {};      // per family, for the tags: the n-th one spawned is tagged first + n
    int passedHurdles_ = 0;    // hurdles that went past and left the scene
};

#pragma once
// Eating: the friends sit at the decorated table in their caps, and every 4 seconds one of them asks
// for a burger, a cake, a cookie or french fries in a thought bubble. The child drags a piece of that
// food into that friend's mouth and she chews; when all 19 pieces are eaten, confetti falls.
#include "activities/ActivityFrame.h"
#include "activities/EatingTables.h"
#include "activities/PartyTable.h"

#include <engine/object.h>
#include <engine/particles.h>
#include <engine/render_target.h>

#include <array>
#include <vector>

class Eating_View : public ActivityFrame {
public:
    static eng::Scene* scene();
    static Eating_View* create();

    void openHint();                 // a new request (every 4.0 s once the meal has started)
    void asItIs();                   // every piece still on the table back home
    void progressAction(float dt);   // the time bar fills
    void eatingAnimation();          // a munch and crumbs, or the celebration once nothing is left
    void lipAnimation();             // the friend who ate chews

    // One piece of food on the table.
    struct Piece {
        eng::Sprite* sprite = nullptr;   // a child of the screen
        eating::Food food = eating::Burger;
        eng::Vec2 home;
        bool held = false;
        bool eaten = false;              // in a mouth: never grabbed or eaten again
    };

    // --- state and parts, for tests ---
    bool started() const { return started_; }
    int requestedFood() const { return food_; }     // 0 before the first request, kNone between
    int askingFriend() const { return asking_; }    // 1..3, or kNone
    int chewingFriend() const { return chewing_; }  // the last friend who ate, 0 before
    int left(eating::Food f) const { return left_[size_t(f)]; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const PartyTable& table() const { return table_; }
    eng::Sprite* startBubble() const { return startBubble_; }
    eng::Sprite* requestBubble() const { return request_; }
    eng::ProgressBar* timeBar() const { return bar_; }
    eng::ParticleSystem* lastCrumbs() const { return crumbs_.get(); }

protected:
    void buildContent() override;
    void buildStages() override;
    void touchBegan(eng::Vec2 p) override;
    void touchMoved(eng::Vec2 p) override;
    void touchEnded(eng::Vec2 p) override;

private:
    template <class T, class... Args>
    friend T* createScreen(Args&&... args);
    Eating_View() : ActivityFrame(activity::kEating) {}

    void layFood();
    void start();
    bool requestOpen() const;
    bool mealOver() const;
    // Friend n's lips as her rig lays them out (the food is held against that box).
    eng::Rect lipsOf(int n) const;
    void feed(Piece& piece);

    PartyTable table_;
    std::vector<Piece> pieces_;
    std::array<int, eating::kFoods + 1> left_{};   // by food number
    bool started_ = false;
    int food_ = 0;
    int asking_ = 0;
    int chewing_ = 0;

    // All owned by the layer's tree.
    eng::Sprite* startBubble_ = nullptr;
    eng::Sprite* request_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    // Crumbs free themselves once finished: the last ones are only remembered.
    eng::Weak<eng::ParticleSystem> crumbs_;
};

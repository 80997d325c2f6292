#pragma once
// The balloon shooter: a bow at the lower left turns towards the touch and shoots an arrow along its
// direction; balloons rise from below the screen, and each arrow pops the first balloon it meets.
#include "minigames/MiniGameFrame.h"

#include <vector>

class Bubblel_Shooter : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static Bubblel_Shooter* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit Bubblel_Shooter(MiniGameEntry entry = MiniGameEntry::Hub);
    void buildPlay() override;

    void START_THE_GAME();
    void Create_Baloon();
    void Shoot();
    void isShootMethod();
    void update(float dt) override;
    void touchesBegan(const std::vector<eng::Touch>& touches) override;
    void touchesMoved(const std::vector<eng::Touch>& touches) override;

    // --- state, for tests and players ---
    eng::Layer* bowLayer() const { return bowLayer_; }
    eng::Sprite* bow() const { return bow_; }
    eng::Sprite* readyArrow() const { return readyArrow_; }
    eng::Sprite* launchPoint() const { return launch_; }
    eng::Sprite* aimPoint() const { return aim_; }
    bool isReady() const { return ready_; }
    // The balloons in play with their hit markers, and the shots in flight with their tips, oldest first:
    // popped, risen out or landed, a piece leaves the scene and its list.
    const std::vector<eng::Sprite*>& balloons() const { return balloons_; }
    const std::vector<eng::Sprite*>& hitMarkers() const { return markers_; }
    const std::vector<eng::Sprite*>& tips() const { return tips_; }
    const std::vector<eng::Sprite*>& arrows() const { return arrows_; }

protected:
    void startOperation() override { START_THE_GAME(); }

private:
    void aimAt(eng::Vec2 touch);
    void dropFinished();
    eng::Sprite* addPiece(eng::Node* parent, const char* picture, eng::Vec2 at, bool visible = true);

    eng::Layer* bowLayer_ = nullptr;
    eng::Sprite* bow_ = nullptr;
    eng::Sprite* readyArrow_ = nullptr;
    eng::Sprite* launch_ = nullptr;
    eng::Sprite* aim_ = nullptr;
    bool ready_ = true;
    // The layer owns them all: children found here by index, tagged as their pairing asks.
    std::vector<eng::Sprite*> balloons_, markers_, tips_, arrows_;
    // Tag counters: the balloons and the shots made so far.
    int balloonsMade_ = 0, shotsMade_ = 0;
};

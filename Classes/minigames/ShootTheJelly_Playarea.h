#pragma once
// Shoot the jelly: a character with a gun at the bottom centre turns towards touches in the upper part
// of the screen and fires balls, on and on while the finger is held and dragged. A ball destroys the
// first jelly it meets; a jelly that falls to the lower part of the screen ends the game at once.
#include "minigames/MiniGameFrame.h"
#include "minigames/ShootTheJellyTables.h"

#include <array>
#include <vector>

class ShootTheJelly_Playarea : public MiniGameFrame {
public:
    static eng::Scene* scene(MiniGameEntry entry = MiniGameEntry::Hub);
    static ShootTheJelly_Playarea* create(MiniGameEntry entry = MiniGameEntry::Hub);
    explicit ShootTheJelly_Playarea(MiniGameEntry entry = MiniGameEntry::Hub);
    void buildPlay() override;

    void START_THE_GAME();
    void Create_Jelly();
    void Shoot();
    void characterAction();
    void update(float dt) override;
    void touchesBegan(const std::vector<eng::Touch>& touches) override;
    void touchesMoved(const std::vector<eng::Touch>& touches) override;
    void touchesEnded(const std::vector<eng::Touch>& touches) override;

    // --- state, for tests and players ---
    eng::Layer* characterLayer() const { return character_; }
    eng::Sprite* part(jelly::PartIndex i) const { return parts_[size_t(i)]; }
    eng::Sprite* muzzle() const { return muzzle_; }
    eng::Sprite* aimPoint() const { return aim_; }
    // The jellies in play and the balls in flight, oldest first; a destroyed jelly, and a ball that hit or
    // landed, leave the scene and the list (the newest ball stays: the gun waits on it).
    const std::vector<eng::Sprite*>& jellies() const { return jellies_; }
    const std::vector<eng::Sprite*>& balls() const { return balls_; }

protected:
    void startOperation() override { START_THE_GAME(); }
    void onGameOverPause() override;

private:
    // Turns the character towards a touch; false for a touch too low, which is ignored entirely.
    bool aim(const eng::Touch& t);
    void moveAtRest(jelly::PartIndex i);
    void resetPose();
    void dropFinished();

    eng::Layer* character_ = nullptr;
    std::array<eng::Sprite*, jelly::kParts> parts_{};
    eng::Sprite* muzzle_ = nullptr;
    eng::Sprite* aim_ = nullptr;
    // The layer owns them: children found here by index, tagged from their counters.
    std::vector<eng::Sprite*> jellies_, balls_;
    // Tag counters: the jellies and the balls made so far.
    int jelliesMade_ = 0, ballsMade_ = 0;
};
